// The anchor rows in their two modes: the lobby's search rows (the whole row
// enters at once and records the search) and the connect-mic panel's rows
// (only the button, asking to switch rooms), with the live manager a double
// that keeps what the rows asked.
#include "CvLiveDouble.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "MyMessageBox.h"
#include "stRecoHistory.h"
#include "VAnchorMicListItem.h"
#include "VAnchorMicListItemLocation.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vRoomInfoManager.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {
// Drives the two anchor row classes through one set of tests, in search mode and in button mode.
// makeRow wraps a row of either class in an AnyRow, the tests fill it and send it mouse, hover and
// signal input, and AnchorRowsLive records as text what the row asked of the live manager. init
// creates that double before a test builds its rows, and cleanup drops it and resets the shared
// instances, so session and room settings made by a test go through the same singletons the rows
// read.
const QString kAnchor = QStringLiteral("10002");
const QString kRoom = QStringLiteral("LP10002");

// A row of either class behind one face.
struct AnyRow
{
    // Owns the row. The functions below capture the bare row pointer, so they may be called only
    // while this widget lives.
    std::unique_ptr<QWidget> widget;
    // Fills in the fixed anchor, room and union used throughout; just the nickname and the direct
    // flag vary between tests.
    std::function<void(const QString& nick, bool direct)> fill;
    std::function<void()> fromHistory;
    std::function<void(const QString&, const QString&, const QString&)> update;
    std::function<void(const QString&, const QString&, E_LoadImageType)> showImage;
    std::function<QString()> roomId;
};

// The row classes are wrapped by hand because their setAnchor signatures differ: the location row
// takes a place name before the last two arguments. With location false that text is simply not
// passed.
AnyRow makeRow(bool location, bool searchMode)
{
    AnyRow any;
    if (location) {
        auto* row = new VAnchorMicListItemLocation(nullptr, searchMode);
        any.widget.reset(row);
        any.fill = [row](const QString& nick, bool direct) {
            // The -1 leaves the name at full length; namesAsTextElidedOnAsk passes 60 there to get
            // a shortened one.
            row->setAnchor(kAnchor, kRoom, nick, QString(), QString(), QStringLiteral("7001"), QStringLiteral("杭州市"),
                           -1, direct);
        };
        any.fromHistory = [row] { row->setFromHistory(); };
        any.update
            = [row](const QString& a, const QString& r, const QString& u) { row->sltUpdateAnchorMicListItem(a, r, u); };
        any.showImage = [row](const QString& u, const QString& p, E_LoadImageType t) { row->sltToShowImage(u, p, t); };
        any.roomId = [row] { return row->roomId(); };
    } else {
        auto* row = new VAnchorMicListItem(nullptr, searchMode);
        any.widget.reset(row);
        any.fill = [row](const QString& nick, bool direct) {
            row->setAnchor(kAnchor, kRoom, nick, QString(), QString(), QStringLiteral("7001"), -1, direct);
        };
        any.fromHistory = [row] { row->setFromHistory(); };
        any.update
            = [row](const QString& a, const QString& r, const QString& u) { row->sltUpdateAnchorMicListItem(a, r, u); };
        any.showImage = [row](const QString& u, const QString& p, E_LoadImageType t) { row->sltToShowImage(u, p, t); };
        any.roomId = [row] { return row->roomId(); };
    }
    // A fixed size keeps the click positions used by the tests, such as (150, 20), inside the row
    // without depending on a surrounding layout.
    any.widget->resize(238, 41);
    return any;
}

// Looks through the top-level windows for visible message boxes whose text matches exactly. It
// returns a list so that a test can tell one box from two, and an empty list proves that none came
// up.
QList<MyMessageBox*> shownBoxes(const QString& text)
{
    QList<MyMessageBox*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<MyMessageBox*>(widget);
        if (box && box->isVisible() && box->text() == text)
            found.append(box);
    }
    return found;
}

// Stands in for the live manager and turns each request into one string, so that a whole call is
// checked with a single comparison.
class AnchorRowsLive : public CvLiveDouble
{
public:
    QStringList entries; // anchor|checkFightRoom|kind
    QStringList confirms; // anchor|room|union|nick
    int clears = 0;

    void enterRoomByPanelExt(const QString& anchorId, bool check, int kind) override
    {
        // The flag is written as 0 or 1: anchor 10002 with check false and kind 1 becomes
        // "10002|0|1".
        entries.append(QStringLiteral("%1|%2|%3").arg(anchorId).arg(check).arg(kind));
    }
    void clearSearchText() override { ++clears; }
    void confirmEnterRoom(const QString& a, const QString& r, const QString& u, const QString& n) override
    {
        // Empty parts keep their place between the bars, so a missing union would still show up as
        // a difference.
        confirms.append(QStringList { a, r, u, n }.join(QLatin1Char('|')));
    }
};
} // namespace

class TstAnchorRows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void modes_data();
    void modes();
    void doubleClickEntersTwice_data();
    void doubleClickEntersTwice();
    void buttonModeAlreadyInTheRoom();
    void newRoomOfTheAnchorOnly();
    void picturesOfTheRowsAnchorOnly();
    void namesAsTextElidedOnAsk();

private:
    std::unique_ptr<AnchorRowsLive> m_live;
};

void TstAnchorRows::init()
{
    // QSignalSpy stores signal arguments as QVariant, which needs the type to be registered; modes
    // reads the record back from there.
    qRegisterMetaType<stRecoHistory>("stRecoHistory");
    m_live = std::make_unique<AnchorRowsLive>();
}

void TstAnchorRows::cleanup()
{
    // Windows still open are closed while the double exists, and the shared instances are reset
    // last, so nothing shown by one test reaches the next.
    closeShownWindows();
    m_live.reset();
    VInstanceOwner::resetAll();
}

void TstAnchorRows::modes_data()
{
    QTest::addColumn<bool>("location");
    QTest::addColumn<bool>("searchMode");
    QTest::addColumn<bool>("direct");
    QTest::addColumn<bool>("history");
    QTest::addColumn<QStringList>("pressEntries");
    QTest::addColumn<QStringList>("buttonConfirms");
    // What one press on a search row must record, and below it what one button click on a panel
    // row must record. Each row of the table expects one of the two and an empty list for the
    // other.
    const QStringList entry { QStringLiteral("10002|0|1") };
    const QStringList confirm { QStringLiteral("10002|LP10002|7001|演示主播") };
    QTest::newRow("search row") << false << true << true << false << entry << QStringList();
    // Differs from the row above in the history flag alone, which has to come back in the saved
    // record.
    QTest::newRow("recent-search row") << false << true << true << true << entry << QStringList();
    QTest::newRow("location search row") << true << true << true << false << entry << QStringList();
    QTest::newRow("panel row") << false << false << false << false << QStringList() << confirm;
    QTest::newRow("location panel row") << true << false << false << false << QStringList() << confirm;
}

void TstAnchorRows::modes()
{
    QFETCH(bool, location);
    QFETCH(bool, searchMode);
    QFETCH(bool, direct);
    QFETCH(bool, history);
    QFETCH(QStringList, pressEntries);
    QFETCH(QStringList, buttonConfirms);
    // The row is built after init has created the live double, and it is destroyed at the end of
    // this function, before cleanup runs.
    AnyRow row = makeRow(location, searchMode);
    // The history mark is set before the anchor is filled in; the saved record is checked for it
    // further down.
    if (history)
        row.fromHistory();
    row.fill(QStringLiteral("演示主播"), direct);
    // The widget is held as a plain QWidget, so the signal is named by its text signature instead
    // of a member pointer.
    QSignalSpy saved(row.widget.get(), SIGNAL(sigSaveRecoHistory(stRecoHistory)));
    row.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(row.widget.get()));
    auto* button = row.widget->findChild<QPushButton*>(QStringLiteral("pushButton"));
    auto* name = row.widget->findChild<QLabel*>(QStringLiteral("label_name"));
    auto* bg = row.widget->findChild<QWidget*>(QStringLiteral("widget_bg"));
    QCOMPARE(button->text(), QStringLiteral("进入房间"));
    // The button is there in panel mode only; a search row is clickable as a whole.
    QCOMPARE(button->isVisible(), !searchMode);
    // These layout values are checked for the one-line class in search mode; the location class is
    // left out.
    if (!location && searchMode) {
        auto* rowLayout = qobject_cast<QHBoxLayout*>(bg->layout());
        QCOMPARE(rowLayout->spacing(), 10);
        QCOMPARE(rowLayout->contentsMargins(), QMargins(20, 0, 0, 0));
    }

    // Hovering highlights a search row only.
    QEvent enter(QEvent::Enter);
    // Enter and leave are sent straight to the row, so the outcome does not hang on where the real
    // mouse pointer is.
    QApplication::sendEvent(row.widget.get(), &enter);
    QCOMPARE(name->styleSheet(), searchMode ? QStringLiteral("color: rgba(14, 242, 209, 1);") : QString());
    QCOMPARE(bg->styleSheet().isEmpty(), !searchMode);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row.widget.get(), &leave);
    QVERIFY(name->styleSheet().isEmpty());
    QVERIFY(bg->styleSheet().isEmpty());

    // A left press on the row (off the button) enters only in search mode.
    QTest::mouseClick(row.widget.get(), Qt::LeftButton, {}, QPoint(150, 20));
    QCOMPARE(m_live->entries, pressEntries);
    // Each entry goes with one clearing of the search text: 1 for a search row, 0 for a panel row.
    QCOMPARE(m_live->clears, pressEntries.size());
    // The spy was set up after the row was filled, so it counts records saved by the press.
    QCOMPARE(saved.count(), searchMode ? 1 : 0);
    if (searchMode) {
        const auto rec = saved.first().first().value<stRecoHistory>();
        QCOMPARE(rec.anchorId, kAnchor);
        QCOMPARE(rec.nickName, QStringLiteral("演示主播"));
        QCOMPARE(rec.fromHistory, history);
    }
    QVERIFY(m_live->confirms.isEmpty());
    // A right click must leave the entries as the left click made them.
    QTest::mouseClick(row.widget.get(), Qt::RightButton, {}, QPoint(150, 20));
    QCOMPARE(m_live->entries, pressEntries);

    // The button asks to switch rooms when the row does not enter directly.
    if (!searchMode) {
        QTest::mouseClick(button, Qt::LeftButton);
        // One click gives "10002|LP10002|7001|演示主播". The request goes out for confirmation, so no
        // entry is recorded and no "already in the room" box appears.
        QCOMPARE(m_live->confirms, buttonConfirms);
        QVERIFY(m_live->entries.isEmpty());
        QVERIFY(shownBoxes(QStringLiteral("已经进入房间")).isEmpty());
    }
}

void TstAnchorRows::doubleClickEntersTwice_data()
{
    QTest::addColumn<bool>("location");
    QTest::newRow("one line") << false;
    QTest::newRow("location") << true;
}

// The press and the double click each run the enter action; in button mode
// neither does anything.
void TstAnchorRows::doubleClickEntersTwice()
{
    QFETCH(bool, location);
    AnyRow row = makeRow(location, true);
    row.fill(QStringLiteral("演示主播"), true);
    QSignalSpy saved(row.widget.get(), SIGNAL(sigSaveRecoHistory(stRecoHistory)));
    row.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(row.widget.get()));
    // A double click as the window system delivers it: press, release,
    // double click, release.
    QTest::mouseClick(row.widget.get(), Qt::LeftButton);
    // The click before has entered once already; this second press arrives as a double-click event
    // and has to enter again.
    QTest::mouseDClick(row.widget.get(), Qt::LeftButton);
    QTest::mouseRelease(row.widget.get(), Qt::LeftButton);
    // Two identical entries, two saved records and two clearings: the row does not merge the pair
    // into one action.
    QCOMPARE(m_live->entries, (QStringList { QStringLiteral("10002|0|1"), QStringLiteral("10002|0|1") }));
    QCOMPARE(saved.count(), 2);
    QCOMPARE(m_live->clears, 2);

    // A second row, now in button mode, next to the first one and reporting to the same double.
    AnyRow button = makeRow(location, false);
    button.fill(QStringLiteral("演示主播"), false);
    button.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(button.widget.get()));
    // Pressed in the corner, away from the button, which would ask for a room switch.
    QTest::mouseClick(button.widget.get(), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseDClick(button.widget.get(), Qt::LeftButton, {}, QPoint(2, 2));
    // Still the 2 entries of the search row, so the button-mode row added none.
    QCOMPARE(m_live->entries.size(), 2);
    QVERIFY(m_live->confirms.isEmpty());
}

// Being in the room is set up in the session, in the configured roomId and in the room's user
// list, all naming the same room as the row.
void TstAnchorRows::buttonModeAlreadyInTheRoom()
{
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = 1;
    session->liveRoomId = kRoom;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    vRoomInfoManager::getInstance()->addOnlineUser(kRoom, kAnchor);
    // Makes sure the user list took the entry; without it a failure further down could be misread
    // as a fault of the row.
    QVERIFY(vRoomInfoManager::getInstance()->isUserInRoom(kRoom, kAnchor));
    for (bool location : { false, true }) {
        AnyRow row = makeRow(location, false);
        row.fill(QStringLiteral("演示主播"), false);
        row.widget->show();
        QTest::mouseClick(row.widget->findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
        QVERIFY(m_live->confirms.isEmpty());
        // The box replaces the confirmation request: one box, and no entry in confirms.
        QCOMPARE(shownBoxes(QStringLiteral("已经进入房间")).size(), 1);
        // The box has to go before the next pass, because the count of 1 above covers every
        // visible box with this text.
        closeShownWindows({ row.widget.get() });
    }
    // A lobby row enters even the room the user is in.
    AnyRow lobbyRow = makeRow(false, true);
    lobbyRow.fill(QStringLiteral("演示主播"), true);
    lobbyRow.widget->show();
    QTest::mouseClick(lobbyRow.widget.get(), Qt::LeftButton);
    QCOMPARE(m_live->entries.size(), 1);
    QVERIFY(shownBoxes(QStringLiteral("已经进入房间")).isEmpty());
    // Undoes the room set at the start of this test.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
}

// A row listens to a signal of the shared session that is raised for any anchor, so it has to pick
// out its own by id. Each pass tries a foreign id, an empty id and its own id.
void TstAnchorRows::newRoomOfTheAnchorOnly()
{
    for (bool location : { false, true }) {
        AnyRow row = makeRow(location, false);
        row.fill(QStringLiteral("演示主播"), false);
        VLiveSession* session = VLiveSession::getInstance();
        emit session->sigUpdateAnchorMicListItem(QStringLiteral("10006"), QStringLiteral("LP10006"), QString());
        QCOMPARE(row.roomId(), kRoom);
        // An empty anchor id must not count as a match either; the room stays LP10002.
        emit session->sigUpdateAnchorMicListItem(QString(), QStringLiteral("LP10006"), QString());
        QCOMPARE(row.roomId(), kRoom);
        emit session->sigUpdateAnchorMicListItem(kAnchor, QStringLiteral("880002"), QStringLiteral("7001"));
        QCOMPARE(row.roomId(), QStringLiteral("880002"));
        // The slot is also called directly, with a different room from the signal's, so the check
        // cannot pass on the value already there.
        row.update(kAnchor, QStringLiteral("880006"), QString());
        QCOMPARE(row.roomId(), QStringLiteral("880006"));
        // The row is the connection's context: it ends with the row.
        QVERIFY(QObject::disconnect(session, &VLiveSession::sigUpdateAnchorMicListItem, row.widget.get(), nullptr));
    }
}

// Pictures arrive through one slot for all users and all kinds. The row must take a picture only
// when the user id, the image type and the file itself fit.
void TstAnchorRows::picturesOfTheRowsAnchorOnly()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("avatar.png"));
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(file));
    // This file exists and can be opened but holds no image data, so loading fails at decoding and
    // not at a missing path.
    const QString broken = folder.filePath(QStringLiteral("broken.png"));
    {
        // The inner block closes the file, which writes its content out before a row tries to load
        // it.
        QFile out(broken);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("no picture");
    }
    for (bool location : { false, true }) {
        AnyRow row = makeRow(location, true);
        row.fill(QStringLiteral("演示主播"), true);
        auto* logo = row.widget->findChild<QLabel*>(QStringLiteral("label_logo"));
        auto* frame = row.widget->findChild<QLabel*>(QStringLiteral("label_logoframe"));
        // Without an avatar address the default picture is told at once.
        const QImage atFill = logo->pixmap(Qt::ReturnByValue).toImage();
        // Three pictures that must change nothing: another user's, an undecodable one, and one of
        // a type that is neither avatar nor head frame.
        row.showImage(QStringLiteral("10006"), file, E_LoadImage_Avatar);
        row.showImage(kAnchor, broken, E_LoadImage_Avatar);
        row.showImage(kAnchor, file, E_LoadImage_Mount);
        QCOMPARE(logo->pixmap(Qt::ReturnByValue).toImage(), atFill);
        QVERIFY(frame->pixmap(Qt::ReturnByValue).isNull());
        row.showImage(kAnchor, file, E_LoadImage_Avatar);
        QVERIFY(!logo->pixmap(Qt::ReturnByValue).isNull());
        // The red picture must really have replaced the default; being non-null alone would also
        // hold for the default.
        QVERIFY(logo->pixmap(Qt::ReturnByValue).toImage() != atFill);
        // The avatar is cut round: a corner stays clear.
        QCOMPARE(qAlpha(logo->pixmap(Qt::ReturnByValue).toImage().pixel(0, 0)), 0);
        // The frame starts out empty, so an undecodable file has to leave it null; the next call
        // then fills it.
        row.showImage(kAnchor, broken, E_LoadImage_HeadFrame);
        QVERIFY(frame->pixmap(Qt::ReturnByValue).isNull());
        row.showImage(kAnchor, file, E_LoadImage_HeadFrame);
        QVERIFY(!frame->pixmap(Qt::ReturnByValue).isNull());
    }
}

void TstAnchorRows::namesAsTextElidedOnAsk()
{
    // Names come from other users. The tags must appear as typed, which the PlainText format
    // ensures; rich text would swallow them and show bold letters.
    const QString markup = QStringLiteral("<b>一位名字特别特别长的主播大人</b>");
    VAnchorMicListItem full(nullptr, true);
    full.setAnchor(kAnchor, kRoom, markup, QString(), QString(), QString(), -1, true);
    auto* name = full.findChild<QLabel*>(QStringLiteral("label_name"));
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(name->text(), markup);
    VAnchorMicListItem elided(nullptr, false);
    // The 60 limits the name, so the label holds a shorter text ending in the single character
    // U+2026.
    elided.setAnchor(kAnchor, kRoom, markup, QString(), QString(), QString(), 60, false);
    const QString shortName = elided.findChild<QLabel*>(QStringLiteral("label_name"))->text();
    QVERIFY(shortName.endsWith(QChar(0x2026)));
    QVERIFY(shortName.size() < markup.size());
    VAnchorMicListItemLocation nameless(nullptr, true);
    // With an empty nickname the name label falls back to the anchor id, here 10002, while the
    // place keeps its tags as plain text.
    nameless.setAnchor(kAnchor, kRoom, QString(), QString(), QString(), QString(), QStringLiteral("<i>杭州</i>"), -1,
                       true);
    QCOMPARE(nameless.findChild<QLabel*>(QStringLiteral("label_name"))->text(), kAnchor);
    auto* place = nameless.findChild<QLabel*>(QStringLiteral("label_location"));
    QCOMPARE(place->text(), QStringLiteral("<i>杭州</i>"));
    QCOMPARE(place->textFormat(), Qt::PlainText);
}

CV_TEST_MAIN(TstAnchorRows)
#include "tst_anchorrows.moc"
