// The add-friend search window as a person meets it: logged in as 10001
// against the in-process local server, hosted in a top-level window of its own.
#include "CvLogCapture.h"
#include "CvShownWindows.h"
#include "LoginChainFixture.h"
#include "MyMessageBox.h"
#include "vAddFri.h"
#include "VAddFriDelegate.h"
#include "VAddFriHighlight.h"
#include "VDevContactCommands.h"
#include "VDevRecommendUsers.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VSearchUserInfoModel.h"
#include "VStartup.h"
#include "vUserInfoPanelManager.h"
#include "vUserListModel.h"
#include "WebEngineTestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// Drives a real vAddFri window through its form and checks it against what the local server
// received, what the list shows and what the log says. Each data row gets its own fixture and
// login from init; the test then calls openWindow, which forgets earlier requests, and usually
// search, which types and clicks. Replies arrive asynchronously, so the tests poll for rows,
// requests or log lines and wait for isSearching to drop before they go on. cleanup takes
// everything down again in a fixed order, window first.
class TstAddFri : public QObject
{
    Q_OBJECT

private slots:

    // Runs once before the first test, whereas init and cleanup run around each data row.
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void highlightPieces_data();
    void highlightPieces();
    void keyPaintedInTeal();
    void searchAndPages();
    void failedRequestKeepsSearching_data();
    void failedRequestKeepsSearching();
    void sensitiveTextRefused();
    void checkedOnlyWhenNotDigits_data();
    void checkedOnlyWhenNotDigits();
    void noResults();
    void addFriendAndCard();
    void addFriendAcceptsWaitingRequest();
    void searchLineHighlight();
    void buttonsTakeKeyboardFocus();
    void dragStrip_data();
    void dragStrip();

private:
    // Valid only between init and cleanup, while the fixture exists.
    VDevServer& server() { return m_fixture->server(); }
    // The hosted window after its reset, shown.
    vAddFri& openWindow();
    void search(const QString& text);
    QList<QPair<int, int>> pageRequests();
    int rows() const;

    std::unique_ptr<LoginChainFixture> m_fixture;
    // Declared after the fixture, so it is destroyed before it even without the explicit reset in
    // cleanup.
    std::unique_ptr<vAddFri> m_window;
};

namespace {
// An upper limit for each wait. The polling ends as soon as its condition holds, so a passing test
// does not take this long.
constexpr int kWaitMs = 20000;
const QString kCommand = QStringLiteral("CenterCmd.getRecommendUserInfoList");
const QString kCheck = QStringLiteral("SensitiveWordCmd.checkSensitiveWord");

QStringList visibleBoxTexts()
{
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<MyMessageBox*>(widget); box && box->isVisible())
            texts << box->text();
    return texts;
}

// Closes a modal box as soon as it shows (the box runs its own loop), noting
// its text and whether the window's mask covered the frame meanwhile.
struct BoxCloser
{
    QStringList texts;
    bool maskShown = false;
    QTimer timer;

    explicit BoxCloser(vAddFri& window)
    {
        // Modal boxes run a nested event loop in which timers still fire. That is how the box can
        // be closed while the code that opened it is blocked.
        timer.setInterval(20);
        // The lambda keeps references to this object and the window, so the window must outlive
        // the closer. With the timer as context the connection ends together with it.
        QObject::connect(&timer, &QTimer::timeout, &timer, [this, &window] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<MyMessageBox*>(widget);
                // A closed box may still be among the top-level widgets. Skipping invisible ones
                // keeps its text from being noted twice.
                if (!box || !box->isVisible())
                    continue;
                texts << box->text();
                // Sampled before the box is closed, since the mask is expected to go away
                // afterwards. Once seen, it stays noted.
                maskShown = maskShown || window.isMaskShown();
                box->close();
            }
        });
        timer.start();
    }
};

bool isTeal(QRgb pixel)
{
    // The border colour 14, 242, 209 passes all three limits. White fails on red with 255, and the
    // row background 59, 66, 79 fails on green with 66.
    return qRed(pixel) < 90 && qGreen(pixel) > 170 && qBlue(pixel) > 150;
}

int tealPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    // QRect's bottom and right are the last pixels inside the area, hence the inclusive
    // comparisons. The area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += isTeal(image.pixel(x, y)) ? 1 : 0;
    return count;
}
} // namespace

void TstAddFri::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    VStartup::registerPageActionsAndMakers();
    QVERIFY(m_fixture->loginViewer());
}

void TstAddFri::cleanup()
{
    // The window goes first, while the server, the shared instances and the fixture it may use
    // still exist. The fixture object itself goes last, after the instances were reset.
    m_window.reset();
    closeShownWindows();
    if (m_fixture)
        m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

vAddFri& TstAddFri::openWindow()
{
    // Drops the requests made by the login, so that the tests can compare exact counts.
    server().clearRequests();
    m_window = std::make_unique<vAddFri>();
    m_window->resetSearch();
    m_window->show();
    return *m_window;
}

void TstAddFri::search(const QString& text)
{
    m_window->form().lineEdit_search->setText(text); // typed text; keyClicks takes Latin-1 only
    // A failed check leaves only this helper, without the click. The calling test is marked as
    // failed but carries on with its next line.
    QVERIFY(m_window->form().pushButton_search->isEnabled());
    m_window->form().pushButton_search->click();
}

// (start, end) of every search request so far.
QList<QPair<int, int>> TstAddFri::pageRequests()
{
    // Positions count from 1 and include both ends: (1, 10) asks for ten rows and (11, 19) for
    // nine.
    QList<QPair<int, int>> pages;
    for (const VDevRequest& request : server().requests(kCommand))
        pages << qMakePair(int(request.message->intValue(QStringLiteral("start"))),
                           int(request.message->intValue(QStringLiteral("end"))));
    return pages;
}

int TstAddFri::rows() const
{
    return m_window->form().listView->model()->rowCount();
}

void TstAddFri::highlightPieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("pieces");
    // A hit gives exactly three pieces: the text before the key, the key, and the rest. Only the
    // first occurrence counts, so the second ab of xabyab stays inside yab.
    QTest::newRow("inside") << "xabyab"
                            << "ab" << QStringList { "x", "ab", "yab" };
    // Empty pieces are kept, so the key is the middle piece even at the start or the end of the
    // text.
    QTest::newRow("at the start") << "abc"
                                  << "ab" << QStringList { "", "ab", "c" };
    QTest::newRow("at the end") << "星河漫步"
                                << "漫步" << QStringList { "星河", "漫步", "" };
    QTest::newRow("whole text") << "20101"
                                << "20101" << QStringList { "", "20101", "" };
    QTest::newRow("case differs") << "xAByab"
                                  << "AB" << QStringList { "x", "AB", "yab" };
    // Matching is case-sensitive, and no match gives an empty list instead of the whole text as
    // one piece.
    QTest::newRow("other case only") << "xaby"
                                     << "AB" << QStringList {};
    QTest::newRow("absent") << "星河"
                            << "ab" << QStringList {};
}

void TstAddFri::highlightPieces()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QStringList, pieces);
    QCOMPARE(VAddFriHighlight::pieces(text, key), pieces);
}

// The row of nickname "xabyab" painted with the key ab shows teal where the
// name stands; with a key it does not hold, the name is all white.
void TstAddFri::keyPaintedInTeal()
{
    VSearchUserInfoModel model;
    VSearchUserInfo record;
    record.userId = QStringLiteral("30001");
    record.nickname = QStringLiteral("xabyab");
    record.isFriend = true; // no teal button in the row
    model.appendData(record);
    // Paints one row without a view: the option carries only the rectangle, and the record comes
    // from the model's first index.
    const auto paintRow = [&model](const QString& key) {
        VAddFriDelegate delegate;
        delegate.setSearchKey(key);
        QImage image(534, 72, QImage::Format_ARGB32);
        // A new QImage has undefined pixels. Filling it with a colour that isTeal rejects keeps
        // leftovers from being counted.
        image.fill(QColor(59, 66, 79));
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 534, 72);
        delegate.paint(&painter, option, model.index(0));
        return image;
    };
    // Covers x 80 to 279 and y 12 to 33, which keeps clear of the id line checked below from y 36
    // on.
    const QRect nameLine(80, 12, 200, 22);
    QVERIFY(tealPixels(paintRow(QStringLiteral("ab")), nameLine) > 0);
    // The same name with a key it lacks gives no teal, so the teal found above comes from the
    // highlight and not from other painting in that area.
    QCOMPARE(tealPixels(paintRow(QStringLiteral("zz")), nameLine), 0);
    // The id line holds no ab either way.
    QCOMPARE(tealPixels(paintRow(QStringLiteral("ab")), QRect(80, 36, 200, 20)), 0);
}

// The 25 users of the crowd keyword: a first page of 10, then pages from the
// row count on at the bottom, one at a time; an empty page keeps the list.
void TstAddFri::searchAndPages()
{
    CvLogCapture log;
    vAddFri& window = openWindow();
    QCOMPARE(window.form().label_text->text(), QStringLiteral("还没有搜索结果哦～"));
    QVERIFY(!window.form().listView->isVisible());
    QVERIFY(!window.form().pushButton_search->isEnabled());
    search(VDevRecommendUsers::kCrowdKeyword);
    QTRY_COMPARE_WITH_TIMEOUT(rows(), 10, kWaitMs);
    // The rows may appear before the flag drops, and a page asked for while it is set would be
    // ignored.
    QTRY_VERIFY_WITH_TIMEOUT(!window.isSearching(), kWaitMs);
    QVERIFY(window.form().listView->isVisible());
    QVERIFY(!window.form().widget_noStyle->isVisible());
    QVERIFY(window.form().pushButton_search->isEnabled());
    // The keyword is not all digits, so the search was preceded by one word check.
    QCOMPARE(server().requests(kCheck).size(), 1);

    QScrollBar* bar = window.form().listView->verticalScrollBar();
    // The list gets its scroll range only once it is laid out. With a maximum of 0, setValue would
    // change nothing and no page would be requested.
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, kWaitMs);
    bar->setValue(bar->maximum());
    // Checked without waiting: reaching the bottom must set the flag at once, or the repeated call
    // below would send a second request.
    QVERIFY(window.isSearching());
    // At the bottom again while the page runs: nothing more is asked.
    window.sltGetSearchUserListByScrollBar(bar->maximum());
    QTRY_COMPARE_WITH_TIMEOUT(rows(), 19, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isSearching(), kWaitMs);
    // A later page runs from the row count plus 1 to plus 9: 10 rows give 11 to 19. The list of
    // just two entries also shows that the repeated call sent nothing.
    QCOMPARE(pageRequests(), (QList<QPair<int, int>> { { 1, 10 }, { 11, 19 } }));

    window.sltGetSearchUserListByScrollBar(bar->maximum());
    // With 19 rows the third page asks for 20 to 28, but the crowd ends at 25, so six rows are
    // added.
    QTRY_COMPARE_WITH_TIMEOUT(rows(), 25, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isSearching(), kWaitMs);
    window.sltGetSearchUserListByScrollBar(bar->maximum());
    // The fourth page is empty and leaves the row count at 25, so the wait has to be for the
    // request itself and for the flag.
    QTRY_VERIFY_WITH_TIMEOUT(!window.isSearching() && pageRequests().size() == 4, kWaitMs);
    QCOMPARE(pageRequests().last(), qMakePair(26, 34));
    QCOMPARE(rows(), 25);
    QVERIFY(window.form().listView->isVisible());

    // The first row as the server sent it.
    auto* model = qobject_cast<VSearchUserInfoModel*>(window.form().listView->model());
    // The index's default data is the user id, which getRecord takes as its key.
    const VSearchUserInfo first = model->getRecord(model->index(0).data().toString());
    QCOMPARE(first.nickname, QStringLiteral("星河漫步者"));
    QCOMPARE(first.sex, 1);
    QVERIFY(first.age >= 18);
    QVERIFY(!first.isFriend);
    const QString lines = log.joined();
    QVERIFY(lines.contains(QStringLiteral("CenterCmd.getRecommendUserInfoList -> 1")));
    // On failure only the last 3000 characters of the log are printed.
    QVERIFY2(!lines.contains(QStringLiteral("has no route")), qPrintable(lines.right(3000)));

    // Without this environment variable the screenshot and the wait for the avatar are skipped.
    const QString shot = qEnvironmentVariable("CV_ADDFRI_SHOT");
    if (!shot.isEmpty()) {
        window.form().listView->scrollToTop();
        // The avatars come from the image server after their rows.
        QTRY_VERIFY_WITH_TIMEOUT(QImage(first.headPath).width() > 0, kWaitMs);
        QVERIFY(window.grab().save(shot));
    }
}

void TstAddFri::failedRequestKeepsSearching_data()
{
    QTest::addColumn<bool>("firstPageFails");
    QTest::newRow("first page") << true;
    QTest::newRow("next page") << false;
}

// A refused request leaves searching set: the bottom of the list loads
// nothing more until a later search succeeds.
void TstAddFri::failedRequestKeepsSearching()
{
    QFETCH(bool, firstPageFails);
    CvLogCapture log;
    vAddFri& window = openWindow();
    QScrollBar* bar = window.form().listView->verticalScrollBar();
    if (firstPageFails) {
        // Refusing starts before the search here, but only after a complete first page in the
        // other case, so that exactly the wanted request fails.
        VDevRecommendUsers::setRefused(server(), true);
        search(VDevRecommendUsers::kCrowdKeyword);
    } else {
        search(VDevRecommendUsers::kCrowdKeyword);
        QTRY_VERIFY_WITH_TIMEOUT(rows() == 10 && !window.isSearching(), kWaitMs);
        VDevRecommendUsers::setRefused(server(), true);
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, kWaitMs);
        bar->setValue(bar->maximum());
    }
    // The failure adds no rows and leaves the flag set, so the log line is the only sign that the
    // reply has come.
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("getRecommendUserInfoList fail")), kWaitMs);
    QVERIFY(window.isSearching());
    // The search button stays as the request left it until the text changes.
    QCOMPARE(window.form().pushButton_search->isEnabled(), !firstPageFails);
    // The server accepts requests again from here on. If the next call still sends nothing, it is
    // the window's flag that holds it back.
    VDevRecommendUsers::setRefused(server(), false);
    window.sltGetSearchUserListByScrollBar(bar->maximum());
    // Only the refused request counts in the first case. In the second it is the good first page
    // plus the refused next one.
    QCOMPARE(pageRequests().size(), firstPageFails ? 1 : 2);
    QCOMPARE(rows(), firstPageFails ? 0 : 10);

    // A new search succeeds and lets pages load again.
    window.form().lineEdit_search->clear();
    // Setting the same text again would not signal a change, and the button left disabled by a
    // failed first page would stay so. The line is therefore emptied before the keyword is typed
    // again.
    search(VDevRecommendUsers::kCrowdKeyword);
    QTRY_VERIFY_WITH_TIMEOUT(rows() == 10 && !window.isSearching(), kWaitMs);
}

void TstAddFri::sensitiveTextRefused()
{
    vAddFri& window = openWindow();
    // Must exist before the search, because the box blocks in its own loop and something has to be
    // ready to close it.
    BoxCloser closer(window);
    search(QStringLiteral("违禁用户"));
    // Comparing the whole list also demands that exactly one box appeared.
    QTRY_COMPARE_WITH_TIMEOUT(closer.texts, QStringList { QStringLiteral("没找到相关内容，请重新填写") }, kWaitMs);
    QVERIFY(closer.maskShown);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isMaskShown(), kWaitMs);
    // The word check comes before the search, so a refused text never becomes a search request.
    QVERIFY(pageRequests().isEmpty());
    QCOMPARE(window.form().label_text->text(), QStringLiteral("还没有搜索结果哦～"));
    QVERIFY(visibleBoxTexts().isEmpty());
}

void TstAddFri::checkedOnlyWhenNotDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("checks");
    QTest::newRow("digits") << "20101"
                            << "20101" << 0;
    // Surrounding spaces are dropped before the text is judged: " 1000 " becomes 1000, counts as
    // digits and needs no check.
    QTest::newRow("digits with spaces") << " 1000 "
                                        << "1000" << 0;
    QTest::newRow("digits and letters") << "2010a"
                                        << "2010a" << 1;
    // Spaces alone still enable the button, but leave an empty keyword. That is not a number, so
    // it is checked, and the search goes out with the empty keyword.
    QTest::newRow("spaces") << "   "
                            << "" << 1;
}

void TstAddFri::checkedOnlyWhenNotDigits()
{
    QFETCH(QString, typed);
    QFETCH(QString, keyword);
    QFETCH(int, checks);
    vAddFri& window = openWindow();
    search(typed);
    // The check is sent ahead of the search, so its count is final once the search request has
    // arrived.
    QTRY_COMPARE_WITH_TIMEOUT(pageRequests().size(), 1, kWaitMs);
    QCOMPARE(server().requests(kCommand).first().message->stringValue(QStringLiteral("keyword")), keyword);
    QCOMPARE(server().requests(kCheck).size(), checks);
    if (checks)
        QCOMPARE(server().requests(kCheck).first().message->intValue(QStringLiteral("sourceType")), 5001);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isSearching(), kWaitMs);
    QCOMPARE(window.keyword(), keyword);
}

void TstAddFri::noResults()
{
    vAddFri& window = openWindow();
    search(VDevRecommendUsers::kNoneKeyword);
    // The row count is 0 before the reply as well, so the changed hint is what shows that the
    // search is over.
    QTRY_COMPARE_WITH_TIMEOUT(window.form().label_text->text(), QStringLiteral("没有找到符合条件的用户～"), kWaitMs);
    QVERIFY(window.form().widget_noStyle->isVisible());
    QVERIFY(!window.form().listView->isVisible());
    QCOMPARE(rows(), 0);
}

// The demo users by id: the own account and the friends have no button and
// open their card; a stranger's button asks the server to add the friend.
void TstAddFri::addFriendAndCard()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->getFriendPageList();
    // The friend list loads asynchronously. Waiting for a known friend makes sure it is there
    // before any row is clicked.
    QTRY_VERIFY_WITH_TIMEOUT(live->getFriendListModel()->contains(QStringLiteral("10002")), kWaitMs);
    vAddFri& window = openWindow();
    search(QStringLiteral("100"));
    // A lower limit, because the short keyword may match more users than the ones used here.
    QTRY_VERIFY_WITH_TIMEOUT(rows() >= 4 && !window.isSearching(), kWaitMs);
    auto* model = qobject_cast<VSearchUserInfoModel*>(window.form().listView->model());
    // The own account carries the friend flag too, which is why its row has no button.
    QVERIFY(model->getRecord(QStringLiteral("10001")).isFriend);
    QVERIFY(model->getRecord(QStringLiteral("10002")).isFriend);
    QVERIFY(!model->getRecord(QStringLiteral("10010")).isFriend);

    QListView* view = window.form().listView;
    // Finds the row by id, so the test does not depend on the order of the results. The rectangle
    // is in viewport coordinates, hence the clicks on the viewport.
    const auto rowOf
        = [model, view](const QString& id) { return view->visualRect(model->index(int(model->getIds().indexOf(id)))); };
    // Serves only to compute where the button lies within a row; the view paints with its own
    // delegate.
    VAddFriDelegate delegate;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, delegate.buttonRect(rowOf("10010")).center());
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("MyCmd.addFriend")).size(), 1, kWaitMs);
    QCOMPARE(
        server().requests(QStringLiteral("MyCmd.addFriend")).first().message->stringValue(QStringLiteral("friendId")),
        QStringLiteral("10010"));
    // A click on a stranger's button must add the friend without also opening the card.
    QVERIFY(!vUserInfoPanelManager::getInstance()->panelOf(QStringLiteral("10010")));

    // Where a friend's row has no button, the click opens the card.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, delegate.buttonRect(rowOf("10002")).center());
    QTRY_VERIFY_WITH_TIMEOUT(vUserInfoPanelManager::getInstance()->panelOf(QStringLiteral("10002")), kWaitMs);
    // Still one request: the click on the friend's row sent none.
    QCOMPARE(server().requests(QStringLiteral("MyCmd.addFriend")).size(), 1);
}

// Adding a user whose own request waits makes the two friends at once. The
// row's flag is the search reply's: it stays until the next search, which
// drops the add-friend button; a click then opens the card.
void TstAddFri::addFriendAcceptsWaitingRequest()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->getFriendPageList();
    QTRY_VERIFY_WITH_TIMEOUT(live->getFriendListModel()->contains(QStringLiteral("10002")), kWaitMs);
    // The request from 10010 has to wait on the server before 10001 adds that user, otherwise the
    // click would only send a new request.
    QVERIFY(!VDevContactCommands::applyFriend(server(), QStringLiteral("10010"), QStringLiteral("10001")).isEmpty());
    vAddFri& window = openWindow();
    search(QStringLiteral("10010"));
    QTRY_VERIFY_WITH_TIMEOUT(rows() == 1 && !window.isSearching(), kWaitMs);
    auto* model = qobject_cast<VSearchUserInfoModel*>(window.form().listView->model());
    QVERIFY(!model->getRecord(QStringLiteral("10010")).isFriend);
    QListView* view = window.form().listView;
    VAddFriDelegate delegate;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      delegate.buttonRect(view->visualRect(model->index(0))).center());
    QTRY_VERIFY_WITH_TIMEOUT(live->getFriendListModel()->contains(QStringLiteral("10010")), kWaitMs);
    // The friend list already holds the user while the row still shows the old flag.
    QVERIFY(!model->getRecord(QStringLiteral("10010")).isFriend);

    search(QStringLiteral("10010"));
    // The row count is 1 before and after this search, so only the flag tells the new reply from
    // the old one.
    QTRY_VERIFY_WITH_TIMEOUT(model->getRecord(QStringLiteral("10010")).isFriend && !window.isSearching(), kWaitMs);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      delegate.buttonRect(view->visualRect(model->index(0))).center());
    QTRY_VERIFY_WITH_TIMEOUT(vUserInfoPanelManager::getInstance()->panelOf(QStringLiteral("10010")), kWaitMs);
    // The second click hit the same spot, but without a button there it sent no further request.
    QCOMPARE(server().requests(QStringLiteral("MyCmd.addFriend")).size(), 1);
}

// After a search the first press on the line only brings the teal border back.
void TstAddFri::searchLineHighlight()
{
    vAddFri& window = openWindow();
    QVERIFY(window.form().widget_searchLine->styleSheet().contains(QStringLiteral("rgba(14, 242, 209, 0.5)")));
    search(QStringLiteral("20101"));
    QTRY_VERIFY_WITH_TIMEOUT(!window.isSearching(), kWaitMs);
    QLineEdit* edit = window.form().lineEdit_search;
    QVERIFY(!window.form().widget_searchLine->styleSheet().contains(QStringLiteral("border: 1px")));
    // Setting the text leaves the cursor at the end, where the click would put it too. Moving it
    // to 0 first makes it visible whether a click reached the line.
    edit->setCursorPosition(0);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    QVERIFY(window.form().widget_searchLine->styleSheet().contains(QStringLiteral("rgba(14, 242, 209, 0.5)")));
    // The first press restored the border but was not passed on to the edit, so the cursor has not
    // moved. The second one places it behind the text, at 5 for 20101.
    QCOMPARE(edit->cursorPosition(), 0);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    QCOMPARE(edit->cursorPosition(), edit->text().size());

    window.form().pushButton_clear->click();
    QVERIFY(edit->text().isEmpty());
    QVERIFY(!window.form().pushButton_search->isEnabled());
    QVERIFY(!window.form().pushButton_clear->isVisible());
}

// The window's buttons are reached with Tab, and the focused search button
// starts a search with the space key.
void TstAddFri::buttonsTakeKeyboardFocus()
{
    vAddFri& window = openWindow();
    // Keyboard focus works only in the active window, so the test activates it and waits before it
    // relies on Tab.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QLineEdit* edit = window.form().lineEdit_search;
    // The text comes first, because with an empty line the clear button is hidden and the search
    // button disabled, and Tab would skip both.
    edit->setText(QStringLiteral("20101"));
    edit->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), kWaitMs);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.form().pushButton_clear);
    QTest::keyClick(window.form().pushButton_clear, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.form().pushButton_search);
    QTest::keyClick(window.form().pushButton_search, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(pageRequests(), (QList<QPair<int, int>> { qMakePair(1, 10) }), kWaitMs);
}

void TstAddFri::dragStrip_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("moves");
    QTest::newRow("top edge") << 0 << false;
    // The strip covers y 1 to 51, both included. The rows test the pixels on either side of each
    // border.
    QTest::newRow("first line of the strip") << 1 << true;
    QTest::newRow("last line of the strip") << 51 << true;
    QTest::newRow("below the strip") << 52 << false;
}

void TstAddFri::dragStrip()
{
    QFETCH(int, y);
    QFETCH(bool, moves);
    vAddFri& window = openWindow();
    window.move(100, 100);
    QTRY_COMPARE_WITH_TIMEOUT(window.pos(), QPoint(100, 100), kWaitMs);
    const QPoint local(300, y);
    // Computed once, before the window moves. Mapping again after the move would give different
    // global positions.
    const QPoint global = window.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &press);
    // A move event names no button of its own; the held left button is in the buttons argument,
    // which marks it as a drag.
    QMouseEvent drag(QEvent::MouseMove, local + QPoint(40, 30), global + QPoint(40, 30), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(&window, &drag);
    QMouseEvent release(QEvent::MouseButtonRelease, local + QPoint(40, 30), global + QPoint(40, 30), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(&window, &release);
    // A drag by (40, 30) takes the window from (100, 100) to (140, 130). The move may take effect
    // later, so it is polled; an unmoved window is compared at once.
    if (moves)
        QTRY_COMPARE_WITH_TIMEOUT(window.pos(), QPoint(140, 130), kWaitMs);
    else
        QCOMPARE(window.pos(), QPoint(100, 100));
}

CV_WEBENGINE_TEST_MAIN(TstAddFri)
#include "tst_addfri.moc"
