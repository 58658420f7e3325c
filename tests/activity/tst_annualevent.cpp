// The annual event results popup: one page per result in rank order, the
// indicators, the 4 s carousel and the 9 s after a manual switch, the close
// on the 30th tick, the hub's close signal, each final's artwork, name and
// score, the winner's picture from the image server and the rule page opened
// only below the H5 server.

#include "BuilderCheck.h"
#include "CvResources.h"
#include "CvServerAddresses.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "vAnnualEvent.h"
#include "vAnnualItem.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "vSignalsMgr.h"
#include "vUiKitRelay.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Longest wait in ms for a drag or a picture download. The QTRY macros return as soon as their
// condition holds, so the high value costs time only when a test fails.
constexpr int kWaitMs = 30000;

// Builds a result with a fixed score of 1200 and the unit 票, so that a test names only what it
// varies.
ActivityEndResult endResult(const QString& type, int rank, const QString& name = QStringLiteral("星光主播"),
                            const QString& h5Url = QString())
{
    ActivityEndResult result;
    result.activityType = type;
    // The id joins the last character of the type and the rank: "AC20_final_2" with rank 3 gives
    // "AE23", so results of both finals get different ids.
    result.id = QStringLiteral("AE%1%2").arg(type.right(1)).arg(rank);
    result.nickName = name;
    result.h5Url = h5Url;
    result.score = 1200;
    result.rank = rank;
    result.unit = QStringLiteral("票");
    return result;
}

// Searches all descendants by object name and gives null when there is none. The callers use the
// label straight away, so these names must match those in the item's form.
QLabel* itemLabel(QWidget* item, const char* name)
{
    return item->findChild<QLabel*>(QLatin1String(name));
}

} // namespace

// Each test function and each data row runs between init() and cleanup() with a dev server of its
// own, and makes its popup through popup(). The timer slots are called directly in the carousel
// and countdown tests, so neither waits for real seconds to pass.
class TstAnnualEvent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pagesInRankOrderWithIndicators();
    void carouselTurnsPages();
    void closesOnTheThirtiethTick();
    void closedByButtonsAndHub();
    void draggedWithTheLeftButton();
    void artworkByFinalAndRank_data();
    void artworkByFinalAndRank();
    void nameAndScore();
    void winnerPicture();
    void rulePage_data();
    void rulePage();

private:
    vAnnualEvent* popup();

    // Working folder for the whole run, shared by all the tests here; files written under
    // QDir::current(), such as broken.png, land in it.
    QTemporaryDir m_dir;
    std::unique_ptr<VDevServer> m_server;
    // Declared after the server, so that it is destroyed first even if cleanup() has not reset it.
    std::unique_ptr<vAnnualEvent> m_popup;
    // Address of this test's H5 server, ending in "/h5/". rulePage() builds its expected addresses
    // by appending to it, so the final slash matters.
    QString m_h5;
};

void TstAnnualEvent::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TstAnnualEvent::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    // winnerPicture() later reads the image server's address back from the config, so the
    // addresses have to be set for each new server before a test body runs.
    m_h5 = useServerPictureAndPageAddresses(*m_server);
}

void TstAnnualEvent::cleanup()
{
    // The popup goes while the server and the shared instances it is connected to still exist. The
    // shared instances are reset last, once nothing of this test can use them.
    m_popup.reset();
    closeShownWindows();
    m_server.reset();
    VInstanceOwner::resetAll();
}

// Replaces any earlier popup. The pointer stays owned by m_popup and is valid until the next call
// or cleanup(), so a test must not delete it.
vAnnualEvent* TstAnnualEvent::popup()
{
    m_popup = std::make_unique<vAnnualEvent>();
    return m_popup.get();
}

void TstAnnualEvent::pagesInRankOrderWithIndicators()
{
    vAnnualEvent* event = popup();
    // An empty QStackedWidget has index -1, so no page has been put in beforehand.
    QCOMPARE(event->pages()->currentIndex(), -1);
    for (int rank = 1; rank <= 3; ++rank)
        event->addResult(endResult(QStringLiteral("AC20_final_2"), rank, QStringLiteral("主播%1").arg(rank)));
    QCOMPARE(event->pages()->count(), 3);
    for (int i = 0; i < 3; ++i) {
        auto* item = qobject_cast<vAnnualItem*>(event->pages()->widget(i));
        QVERIFY(item);
        // Pages count from 0 and ranks from 1, so page 0 must hold rank 1.
        QCOMPARE(item->result().rank, i + 1);
    }
    // A later push adds its pages; a rank past the end appends.
    event->addResult(endResult(QStringLiteral("AC20_final_1"), 9, QStringLiteral("后来者")));
    // Rank 9 arrives when three pages exist. It lands at index 3, right behind them, and not at
    // index 8.
    QCOMPARE(qobject_cast<vAnnualItem*>(event->pages()->widget(3))->result().nickName, QStringLiteral("后来者"));

    event->startShow();
    QCOMPARE(event->indicators().size(), 4);
    QVERIFY(event->indicators().first()->isChecked());
    for (int i = 1; i < 4; ++i)
        QVERIFY(!event->indicators().at(i)->isChecked());
    QCOMPARE(event->carouselInterval(), 4000);
    QVERIFY(event->carouselActive());
    QVERIFY(event->closeTimerActive());
    // Shown again: one indicator per result still.
    event->startShow();
    QCOMPARE(event->indicators().size(), 4);
    // Counts the buttons themselves and not the popup's list: buttons left over from the first
    // startShow() would make this 8 while indicators() still gave 4.
    QCOMPARE(event->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^pushButton_page"))).size(), 4);

    event->show();
    QVERIFY(QTest::qWaitForWindowExposed(event));
    QCOMPARE(event->size(), QSize(430, 520));
    // The picture goes to the folder named by CV_SCREENSHOT_DIR, or else to the temporary folder.
    // The save is checked, so that folder must be writable.
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    QVERIFY(event->grab().save(QDir(shots).filePath(QStringLiteral("vAnnualEvent.png"))));
}

void TstAnnualEvent::carouselTurnsPages()
{
    vAnnualEvent* event = popup();
    for (int rank = 1; rank <= 4; ++rank)
        event->addResult(endResult(QStringLiteral("AC20_final_1"), rank));
    event->startShow();
    QList<int> shown;
    // The show starts on page 0 of four. Five timeouts give 1, 2, 3, then wrap to 0 and go on to
    // 1, and the checked indicator follows each time.
    for (int i = 0; i < 5; ++i) {
        event->sltCarouselTimerOut();
        shown << event->currentPage();
        QVERIFY(event->indicators().at(event->currentPage())->isChecked());
    }
    QCOMPARE(shown, (QList<int> { 1, 2, 3, 0, 1 }));
    QCOMPARE(event->carouselInterval(), 4000);

    // A manual switch holds its page 9 s, then the 4 s pages go on from it.
    for (int i = 0; i < 5; ++i)
        event->sltCloseWidgetTimerOut();
    QTest::mouseClick(event->indicators().at(2), Qt::LeftButton);
    QCOMPARE(event->currentPage(), 2);
    QVERIFY(event->indicators().at(2)->isChecked());
    QCOMPARE(event->carouselInterval(), 9000);
    // Five close ticks were counted just before the click, so a 0 here shows that the click set
    // the counter back.
    QCOMPARE(event->closeCounter(), 0);
    // One timeout ends the long hold: the page goes from 2 to 3 and the interval drops from 9000
    // back to 4000.
    event->sltCarouselTimerOut();
    QCOMPARE(event->currentPage(), 3);
    QCOMPARE(event->carouselInterval(), 4000);
    QVERIFY(event->carouselActive());
}

void TstAnnualEvent::closesOnTheThirtiethTick()
{
    vAnnualEvent* event = popup();
    event->addResult(endResult(QStringLiteral("AC20_final_1"), 1));
    // The second page gives the switch by hand further down a page to go to.
    event->addResult(endResult(QStringLiteral("AC20_final_1"), 2));
    event->startShow();
    event->show();
    for (int tick = 1; tick <= 20; ++tick)
        event->sltCloseWidgetTimerOut();
    // A switch by hand restarts the 30 ticks.
    event->sltSwitchButtonClicked(1);
    // With the 20 ticks before the switch this makes 49, well past 30. The popup still being
    // visible proves that the count began again, and the next tick is the 30th since the switch.
    for (int tick = 1; tick <= 29; ++tick)
        event->sltCloseWidgetTimerOut();
    QVERIFY(event->isVisible());
    QVERIFY(event->closeTimerActive());
    event->sltCloseWidgetTimerOut();
    QVERIFY(!event->isVisible());
    QVERIFY(!event->closeTimerActive());
    QVERIFY(!event->carouselActive());
    // The close also clears the count and stops both timers, so a later show gets its full 30
    // ticks.
    QCOMPARE(event->closeCounter(), 0);
}

void TstAnnualEvent::closedByButtonsAndHub()
{
    vAnnualEvent* event = popup();
    event->addResult(endResult(QStringLiteral("AC20_final_2"), 1));
    // One popup is shown three times and closed by the close button, the OK button and, in the
    // round without a button name, the hub's signal.
    for (const char* name : { "pushButton_close", "pushButton_ok", "" }) {
        event->startShow();
        event->show();
        QVERIFY(QTest::qWaitForWindowExposed(event));
        if (*name) {
            auto* button = event->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            emit vSignalsMgr::getInstance()->sigCloseAnnualEventWidget();
        }
        QVERIFY2(!event->isVisible(), name);
        // Only hidden: its timers run on until the countdown ends.
        QVERIFY(event->closeTimerActive());
    }
    // Closing hides the popup and keeps its result, and three startShow() calls have not added a
    // page.
    QCOMPARE(event->pages()->count(), 1);
}

void TstAnnualEvent::draggedWithTheLeftButton()
{
    vAnnualEvent* event = popup();
    event->move(200, 150);
    event->show();
    QVERIFY(QTest::qWaitForWindowExposed(event));
    const QPoint start = event->pos();
    // Points given where the popup stood at the press.
    const QPoint origin = event->mapToGlobal(QPoint(0, 0));
    // Turns a point given from the popup's first place into a screen position, and from that into
    // a local one at the popup's present place. Once it has moved by (50, 30), the point (80, 60)
    // is sent as local (30, 30), as a real pointer would report it.
    const auto send
        = [event, origin](QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held) {
              QMouseEvent mouse(type, event->mapFromGlobal(origin + at), origin + at, button, held, Qt::NoModifier);
              QApplication::sendEvent(event, &mouse);
          };
    send(QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(70, 50), Qt::NoButton, Qt::LeftButton);
    // The pointer went from (20, 20) to (70, 50), so the popup moves by (50, 30). The check is
    // repeated because a window system may carry out a move of a top-level window later.
    QTRY_COMPARE_WITH_TIMEOUT(event->pos(), start + QPoint(50, 30), kWaitMs);
    // The left button held among others still drags.
    send(QEvent::MouseMove, QPoint(80, 60), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    QTRY_COMPARE_WITH_TIMEOUT(event->pos(), start + QPoint(60, 40), kWaitMs);
    // The right button is the one released here and the left is still reported as held, yet the
    // drag ends: the moves that follow depend on the press state and not just on the held buttons.
    send(QEvent::MouseButtonRelease, QPoint(80, 60), Qt::RightButton, Qt::LeftButton);
    const QPoint dropped = event->pos();
    // Released: moves no longer drag it.
    send(QEvent::MouseMove, QPoint(90, 90), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(event->pos(), dropped);
}

void TstAnnualEvent::artworkByFinalAndRank_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("rank");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QPoint>("namePlace");
    QTest::addColumn<QRect>("picture");
    // Place and size of the winner's picture in each final's artwork. The name moves with it: y
    // 222 in the first final, 214 in the second.
    const QRect firstPicture(111, 99, 103, 101);
    const QRect secondPicture(116, 105, 93, 102);
    for (int rank = 1; rank <= 3; ++rank) {
        QTest::addRow("first final, rank %d", rank)
            << "AC20_final_1" << rank << QStringLiteral("year_fyzb_head%1").arg(rank)
            << QStringLiteral("year_fyzb_text%1").arg(rank) << QPoint(100, 222) << firstPicture;
        QTest::addRow("second final, rank %d", rank)
            << "AC20_final_2" << rank << QStringLiteral("year_fygh_head%1").arg(rank)
            << QStringLiteral("year_fygh_text%1").arg(rank) << QPoint(100, 214) << secondPicture;
    }
    // The form's first-rank pictures stay.
    QTest::newRow("second final, rank 4") << "AC20_final_2" << 4 << ""
                                          << "" << QPoint(100, 214) << secondPicture;
    // A type that is neither final gets no style of its own, and its picture rectangle differs
    // from both others.
    QTest::newRow("another final") << "AC21_final" << 1 << ""
                                   << "" << QPoint(100, 214) << QRect(116, 106, 92, 100);
}

void TstAnnualEvent::artworkByFinalAndRank()
{
    QFETCH(QString, type);
    QFETCH(int, rank);
    QFETCH(QString, frame);
    QFETCH(QString, title);
    QFETCH(QPoint, namePlace);
    QFETCH(QRect, picture);
    vAnnualItem item;
    QCOMPARE(item.objectName(), QStringLiteral("AnnualEventItem"));
    item.setResult(endResult(type, rank));
    const auto expected = [](const QString& name) {
        return QStringLiteral("border-image: url(:/AnnualEvent/AnnualEvent/%1.png);").arg(name);
    };
    // An empty expected name means that the label itself got no style. The picture then comes from
    // the item's own style sheet, which the check below looks for.
    QCOMPARE(itemLabel(&item, "label_frame")->styleSheet(), frame.isEmpty() ? QString() : expected(frame));
    QCOMPARE(itemLabel(&item, "label_textImage")->styleSheet(), title.isEmpty() ? QString() : expected(title));
    QVERIFY(!frame.isEmpty() || item.styleSheet().contains(QStringLiteral("year_fygh_head1.png")));
    QCOMPARE(itemLabel(&item, "label_uname")->pos(), namePlace);
    QCOMPARE(itemLabel(&item, "label_logo")->geometry(), picture);
    // A style sheet naming a missing picture draws nothing and fails no comparison of strings, so
    // the picture is also loaded from the resources.
    if (!frame.isEmpty())
        QVERIFY(!QPixmap(QStringLiteral(":/AnnualEvent/AnnualEvent/%1.png").arg(frame)).isNull());
}

void TstAnnualEvent::nameAndScore()
{
    vAnnualItem item;
    ActivityEndResult result = endResult(QStringLiteral("AC20_final_1"), 1, QStringLiteral("<i>名</i>"));
    item.setResult(result);
    QLabel* name = itemLabel(&item, "label_uname");
    QCOMPARE(name->text(), QStringLiteral("<i>名</i>"));
    // With QLabel's default format this name would be taken for markup and shown in italics
    // without its tags.
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(itemLabel(&item, "label_grade")->text(), QStringLiteral("成绩:1200票"));

    // The same item is filled a second time, so the old texts must be replaced.
    result.nickName = QStringLiteral("一位名字非常非常非常长的年度主播");
    // Too large for 32 bits, whose signed limit is 2147483647, so the score has to stay 64 bits
    // wide up to the label.
    result.score = 987654321012LL;
    result.unit = QStringLiteral("分");
    item.setResult(result);
    QVERIFY(name->text().endsWith(QChar(0x2026)));
    // The name is cut with an ellipsis to at most 90 pixels. Fonts differ between machines, so the
    // width is measured and the exact cut text is not compared.
    QVERIFY(QFontMetrics(name->font()).horizontalAdvance(name->text()) <= 90);
    QCOMPARE(itemLabel(&item, "label_grade")->text(), QStringLiteral("成绩:987654321012分"));
}

void TstAnnualEvent::winnerPicture()
{
    for (const QString& type : { QStringLiteral("AC20_final_1"), QStringLiteral("AC20_final_2") }) {
        vAnnualItem item;
        ActivityEndResult result = endResult(type, 1);
        result.avatar = VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))
            + QStringLiteral("app/logo/user/10001.png");
        item.setResult(result);
        QLabel* logo = itemLabel(&item, "label_logo");
        QTRY_VERIFY_WITH_TIMEOUT(!logo->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
        // The pictures are scaled to 102 x 102 in the first final and 93 x 102 in the second,
        // whatever the size of the file served.
        QCOMPARE(logo->pixmap(Qt::ReturnByValue).size(),
                 type.endsWith(QLatin1Char('1')) ? QSize(102, 102) : QSize(93, 102));
    }
    // A picture that is no picture leaves the label empty.
    vAnnualItem item;
    // This result has no avatar, so no download can fill the label while the broken file is tried.
    item.setResult(endResult(QStringLiteral("AC20_final_1"), 1));
    const QString broken = QDir::current().filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    item.setLogo(broken);
    QLabel* logo = itemLabel(&item, "label_logo");
    QVERIFY(logo->pixmap(Qt::ReturnByValue).isNull());
}

void TstAnnualEvent::rulePage_data()
{
    QTest::addColumn<QString>("h5Url");
    QTest::addColumn<QString>("opened"); // below the H5 server; "" nothing
    QTest::newRow("relative path") << "a/b.html"
                                   << "a/b.html";
    // A leading slash starts at the server's root, so "/h5/x.html" is the same page as "x.html"
    // below "/h5/" and the folder must not appear twice.
    QTest::newRow("path of the server's folder") << "/h5/x.html"
                                                 << "x.html";
    QTest::newRow("at sign stays a path") << "@x/"
                                          << "@x/";
    QTest::newRow("empty: the server itself") << ""
                                              << ".";
    // Two leading slashes name another host under the same scheme, although the text looks like a
    // path.
    QTest::newRow("another host") << "//x"
                                  << "";
    QTest::newRow("absolute foreign address") << "https://x"
                                              << "";
    QTest::newRow("script") << "javascript:1"
                            << "";
}

void TstAnnualEvent::rulePage()
{
    QFETCH(QString, h5Url);
    QFETCH(QString, opened);
    QVERIFY(m_h5.endsWith(QStringLiteral("/h5/")));
    vAnnualEvent* event = popup();
    event->addResult(endResult(QStringLiteral("AC20_final_1"), 1, QStringLiteral("主播"), h5Url));
    event->startShow();
    event->show();
    QVERIFY(QTest::qWaitForWindowExposed(event));
    QSignalSpy browser(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    QSignalSpy closing(vSignalsMgr::getInstance(), &vSignalsMgr::sigCloseAnnualEventWidget);
    QLabel* logo = itemLabel(event->pages()->widget(0), "label_logo");
    // A press is enough: the page opens without waiting for the release.
    QTest::mousePress(logo, Qt::LeftButton);
    if (opened.isEmpty()) {
        QCOMPARE(browser.size(), 0);
        QCOMPARE(closing.size(), 0);
        QVERIFY(event->isVisible());
        return;
    }
    QCOMPARE(browser.size(), 1);
    // "." in the table stands for the bare server address, because an empty entry already means
    // that nothing opens.
    const QString expected = opened == QLatin1String(".") ? m_h5 : m_h5 + opened;
    QCOMPARE(browser.first().at(0).toString(), expected);
    QCOMPARE(browser.first().at(1).toBool(), false);
    QCOMPARE(browser.first().at(2).toBool(), false);
    // An opened page also sends the hub's close signal, once, and that hides the popup. A refused
    // address sends neither signal and leaves it open.
    QCOMPARE(closing.size(), 1);
    QVERIFY(!event->isVisible());
}

CV_TEST_MAIN(TstAnnualEvent)
#include "tst_annualevent.moc"
