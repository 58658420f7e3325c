/*
 * Drives the widgets around going live with synthesized clicks and events: the open-live options,
 * the two union channel choosers, the live-level button and the union grade list, plus the vest
 * picture lookup and the help page address. Controls are found by object name, so renaming one in
 * a form breaks the test that looks it up. State reaches the widgets through shared singletons and
 * the GoLiveLive double, which a test fills before the widget reads them. Qt Test calls a _data
 * function first, then the function of the same name once per row, with init() and cleanup()
 * around each row. The last test writes pictures and runs only in demo mode.
 */
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "getWaistcoatImage.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "kxTRTCController.h"
#include "UiDemo.h"
#include "UnionGradeInfo.h"
#include "VGlobalConfig.h"
#include "VHosterLivePanel.h"
#include "VInstanceOwner.h"
#include "vLiveGradeButton.h"
#include "VLiveSession.h"
#include "VOpenLiveOptions.h"
#include "VProtoBufMessage.h"
#include "vSignalsMgr.h"
#include "VSystemConfigMgr.h"
#include "VUiServices.h"
#include "vUnionGradeIntroduce.h"
#include "VUnionGradeModel.h"
#include "vUnionLiveGrade.h"
#include "VUnionLiveGradeDelegate.h"
#include "VUnionLivePanel.h"

#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {
// The result ends in a slash while the level icon paths are appended with a leading one, so the
// paths expected below contain "ui//levels". They are compared as text, so a tidied slash here
// would need the same change there.
QString runUi()
{
    return qEnvironmentVariable("CV_RUN_DIR") + QStringLiteral("/ui/");
}

// System configuration 35 (the title lock) with value.
bool loadTitleLock(const QTemporaryDir& dir, const QString& value)
{
    // The value is written as a JSON string, not a number, so an empty value can be stored as
    // well.
    const QJsonArray rows { QJsonObject { { "id", "35" }, { "name", "liveTitleEdit" }, { "value", value } } };
    // The value is part of the file name, so two loads into one directory use separate files, for
    // example SystemConfig0.json and then SystemConfig1.json.
    const QString path = dir.filePath(QStringLiteral("SystemConfig%1.json").arg(value));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(
        QJsonDocument(QJsonObject { { "type", 1 }, { "name", "SystemConfig" }, { "version", 1 }, { "rows", rows } })
            .toJson());
    // Closing flushes the buffered bytes to disk; the next line reads the file again by its path
    // and could otherwise find it empty or cut short.
    file.close();
    return VSystemConfigMgr::getInstance()->loadListTable(path);
}

// Lets a test write a union and its rooms as one expression inside a list. An empty room list is
// valid and stands for a union without channels.
stUnionChannel unionOf(const QString& id, const QString& name, const QList<stUnionRoom>& rooms)
{
    stUnionChannel entry;
    entry.unionId = id;
    entry.unionName = name;
    entry.rooms = rooms;
    return entry;
}

// Folds the lock icon into the text, so that a single list comparison checks order, names and
// locks together. A room "B" with an icon comes back as "B+lock", one without as "B".
QStringList texts(const QListWidget* list)
{
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
        shown << list->item(row)->text() + (list->item(row)->icon().isNull() ? QString() : QStringLiteral("+lock"));
    return shown;
}

// Clicks the centre of a row as a user would. A missing row records a failure, but QVERIFY leaves
// only this helper and the calling test runs on. The list should already be shown and laid out,
// otherwise the row has no useful rectangle.
void clickRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    QVERIFY(item);
    // visualItemRect() is in viewport coordinates and item views take their mouse input there, so
    // the click goes to the viewport rather than to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Leaves headPath unset; demoPictures() adds it afterwards to the rows that should show a head
// picture.
UnionGradeInfo gradeRow(const QString& userId, int received, int required, int level, const QString& name)
{
    UnionGradeInfo info;
    info.userId = userId;
    info.receivedMoney = received;
    info.requireMoney = required;
    info.level = level;
    info.nickName = name;
    return info;
}

// The live manager's side: the union list, the level requests and their answer.
class GoLiveLive : public CvLiveDouble
{
public:
    // Counts the calls of getCurrentAnchorLevel(), whichever anchor id they pass.
    int levels = 0;
    // Keeps the flag of each getAnchorsLevel() call in order, so comparing the vector checks both
    // the number of calls and their arguments.
    QVector<bool> grades;
    // Rejected by default, so a button that asks for its level gets no figures unless the test
    // puts a resolved reply here before the request.
    QtPromise::QPromise<KxServerResponse> levelReply
        = QtPromise::QPromise<KxServerResponse>::reject(KxPromiseError(QStringLiteral("off"), -1));

    // Hands out the same promise on each call, so repeated requests within one test share one
    // outcome.
    QtPromise::QPromise<KxServerResponse> getCurrentAnchorLevel(const QString&) override
    {
        ++levels;
        return levelReply;
    }
    void getAnchorsLevel(bool flag) override { grades << flag; }
};
} // namespace

// The private slots are the test functions, found by name through the meta-object. A _data slot
// must keep the exact name of its test plus the suffix, or the test runs without rows.
class TstGoLiveWidgets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void resolutionOrders_data();
    void resolutionOrders();
    void showOptionsShowsWrapperParams();
    void startAppliesVideoParams();
    void titleLock_data();
    void titleLock();

    void chooserStates_data();
    void chooserStates();
    void chooserRowsFollowTheList_data();
    void chooserRowsFollowTheList();

    void waistcoat_data();
    void waistcoat();

    void gradeProgress_data();
    void gradeProgress();
    void gradeIcons();
    void gradeHoverAndPress_data();
    void gradeHoverAndPress();
    void gradeReply_data();
    void gradeReply();
    void gradeVisibility_data();
    void gradeVisibility();

    void gradeBar_data();
    void gradeBar();
    void gradeRowsPaint();
    void gradeWindowButtonsKeepTheArrow();
    void helpPageAddress();

    void demoPictures();

private:
    // Exists from init() to cleanup(). Widgets are locals of the test functions, so they are gone
    // before the double is destroyed.
    std::unique_ptr<GoLiveLive> m_live;
};

// A new double for each row starts with zero counters, an empty union list and the rejected level
// reply, so the counts a test compares are its own.
void TstGoLiveWidgets::init()
{
    m_live = std::make_unique<GoLiveLive>();
}

// Qt Test also calls this after a failed row, where a QVERIFY or QCOMPARE has already left the
// test function. Shared state is therefore put back here and not at the end of the tests: the URL
// builder set by helpPageAddress(), for one, would otherwise stay installed.
void TstGoLiveWidgets::cleanup()
{
    m_live.reset();
    VUiServices::setH5UrlBuilder(nullptr);
    VInstanceOwner::resetAll();
}

// ---- Open-live options ----

void TstGoLiveWidgets::resolutionOrders_data()
{
    // Column names and types must match the QFETCH lines of the test; a mismatch shows up only at
    // run time.
    QTest::addColumn<bool>("game");
    QTest::addColumn<QVector<int>>("order");
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("bitrate");
    // Both rows hold the same six resolution ids in a different order. The fps and bitrate belong
    // to the first id of the row: 62 gives 15 and 600, 112 gives 20 and 1600.
    QTest::newRow("beauty") << false << QVector<int> { 62, 108, 110, 64, 112, 114 } << 15 << 600;
    QTest::newRow("game") << true << QVector<int> { 112, 108, 62, 110, 64, 114 } << 20 << 1600;
}

// Each live type lists its order with the first selected and its defaults;
// re-choosing the selected entry resets edited values.
void TstGoLiveWidgets::resolutionOrders()
{
    QFETCH(bool, game);
    QFETCH(QVector<int>, order);
    QFETCH(int, fps);
    QFETCH(int, bitrate);
    VOpenLiveOptions options;
    options.showOptions();
    auto* combo = options.findChild<QComboBox*>(QStringLiteral("comboBox_resolution"));
    auto* fpsBox = options.findChild<QSpinBox*>(QStringLiteral("spinBox_fps"));
    auto* bitrateBox = options.findChild<QSpinBox*>(QStringLiteral("spinBox_Bitrate"));
    auto* gameRadio = options.findChild<QRadioButton*>(QStringLiteral("radioButton_gameLive"));
    auto* beautyRadio = options.findChild<QRadioButton*>(QStringLiteral("radioButton_beautyLive"));
    if (game)
        QTest::mouseClick(gameRadio, Qt::LeftButton);
    else {
        // Beauty live is already selected after showOptions(), and clicking a checked radio button
        // changes nothing. Going to game live and back forces a real switch, which replaces the
        // wrapper's values with the defaults of the type.
        QTest::mouseClick(gameRadio, Qt::LeftButton);
        QTest::mouseClick(beautyRadio, Qt::LeftButton);
    }
    QStringList expected;
    QVector<int> indexes;
    for (int id : order) {
        expected << kxTRTCController::resolutionName(id);
        // The combo box stores the position in allVideoResolutions() as item data, not the
        // resolution id, so the expected ids are translated the same way.
        indexes << VOpenLiveOptions::allVideoResolutions().indexOf(id);
    }
    QStringList shown;
    QVector<int> data;
    for (int row = 0; row < combo->count(); ++row) {
        shown << combo->itemText(row);
        data << combo->itemData(row).toInt();
    }
    QCOMPARE(shown, expected);
    QCOMPARE(data, indexes);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(fpsBox->value(), fps);
    QCOMPARE(bitrateBox->value(), bitrate);
    // 7 and 2500 differ from the defaults of both rows and lie inside the ranges checked below (5
    // to 25 and 100 to 3000), so the spin boxes keep them and the reset can be seen.
    fpsBox->setValue(7);
    bitrateBox->setValue(2500);
    // Emitted by hand because setCurrentIndex(0) on the current entry would signal nothing, while
    // a user picking the same entry again does raise activated().
    emit combo->activated(0);
    QCOMPARE(fpsBox->value(), fps);
    QCOMPARE(bitrateBox->value(), bitrate);
    QCOMPARE(fpsBox->minimum(), 5);
    QCOMPARE(fpsBox->maximum(), 25);
    QCOMPARE(bitrateBox->minimum(), 100);
    QCOMPARE(bitrateBox->maximum(), 3000);
}

// Every opening lists beauty live with the wrapper's resolution selected.
void TstGoLiveWidgets::showOptionsShowsWrapperParams()
{
    kxTRTCController* video = kxTRTCController::getInstance();
    // The wrapper is filled before the window opens. 110 is the third entry of the beauty order,
    // so a combo box that merely selected its first row would fail below.
    video->setVideoResolution(110);
    video->setVideoFps(12);
    video->setVideoBitrate(900);
    VOpenLiveOptions options;
    auto* combo = options.findChild<QComboBox*>(QStringLiteral("comboBox_resolution"));
    // The list stays empty until showOptions() fills it; construction alone adds no entries.
    QCOMPARE(combo->count(), 0);
    // The first round ends on game live. The second shows that reopening returns to beauty live
    // and to the wrapper's 12 and 900, and that the list is rebuilt instead of extended: 6
    // entries, not 12.
    for (int round = 0; round < 2; ++round) {
        // A new capture for each round ties a logged message to the opening that caused it. A
        // message naming the class fails the test and is printed with it.
        CvLogCapture log;
        options.showOptions();
        QVERIFY2(!log.joined().contains(QLatin1String("VOpenLiveOptions")), qPrintable(log.joined()));
        QVERIFY(options.findChild<QRadioButton*>(QStringLiteral("radioButton_beautyLive"))->isChecked());
        QCOMPARE(combo->count(), 6);
        QCOMPARE(combo->currentText(), kxTRTCController::resolutionName(110));
        QCOMPARE(options.findChild<QSpinBox*>(QStringLiteral("spinBox_fps"))->value(), 12);
        QCOMPARE(options.findChild<QSpinBox*>(QStringLiteral("spinBox_Bitrate"))->value(), 900);
        QTest::mouseClick(options.findChild<QRadioButton*>(QStringLiteral("radioButton_gameLive")), Qt::LeftButton);
    }
    QCOMPARE(options.findChild<QLineEdit*>(QStringLiteral("lineEdit_liveTitle"))->maxLength(), 10);
    // The controls keep the window's cursor.
    for (const char* name : { "pushButton_hide", "label_liveLogo", "pushButton_openLive" })
        QVERIFY2(!options.findChild<QWidget*>(QLatin1String(name))->testAttribute(Qt::WA_SetCursor), name);
}

// The start button hands the chosen parameters to the wrapper before any
// later receiver of its click runs.
void TstGoLiveWidgets::startAppliesVideoParams()
{
    VOpenLiveOptions options;
    options.showOptions();
    QTest::mouseClick(options.findChild<QRadioButton*>(QStringLiteral("radioButton_gameLive")), Qt::LeftButton);
    auto* combo = options.findChild<QComboBox*>(QStringLiteral("comboBox_resolution"));
    // Changing the index from code does not raise activated(), so the next line emits it to make
    // the window treat 64 as chosen by the user.
    combo->setCurrentIndex(combo->findText(kxTRTCController::resolutionName(64)));
    emit combo->activated(combo->currentIndex());
    // Must come after the activation, which resets fps and bitrate to the defaults of the chosen
    // resolution and would overwrite the 18.
    options.findChild<QSpinBox*>(QStringLiteral("spinBox_fps"))->setValue(18);
    auto* start = options.findChild<QPushButton*>(QStringLiteral("pushButton_openLive"));
    // -1 is no resolution id used here, so a click that does not reach the receiver cannot pass as
    // 64.
    int seenResolution = -1;
    // Qt calls receivers in the order they were connected. This one is connected after the window
    // has set itself up, so it sees the wrapper as the window's own click handler left it.
    connect(start, &QPushButton::clicked, &options, [&seenResolution] {
        seenResolution = static_cast<int>(kxTRTCController::getInstance()->encParamsOf().videoResolution);
    });
    QTest::mouseClick(start, Qt::LeftButton);
    const liteav::TRTCVideoEncParam params = kxTRTCController::getInstance()->encParamsOf();
    QCOMPARE(seenResolution, 64);
    QCOMPARE(static_cast<int>(params.videoFps), 18);
    // The bitrate was not edited, so 1200 comes from the activation of resolution 64.
    QCOMPARE(static_cast<int>(params.videoBitrate), 1200);
}

void TstGoLiveWidgets::titleLock_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("locked");
    QTest::newRow("locked") << QStringLiteral("0") << true;
    QTest::newRow("open") << QStringLiteral("1") << false;
    // An empty value leaves the title open like "1" does; of the three values only "0" locks.
    QTest::newRow("empty") << QString() << false;
}

// Define 35 "0" locks the title; a click on it explains; a new configuration
// applies without reopening.
void TstGoLiveWidgets::titleLock()
{
    QFETCH(QString, value);
    QFETCH(bool, locked);
    QTemporaryDir dir;
    // The configuration is in place before the window is built, so the first state checked is the
    // one the window opens with.
    QVERIFY(loadTitleLock(dir, value));
    VOpenLiveOptions options;
    options.showOptions();
    auto* title = options.findChild<QLineEdit*>(QStringLiteral("lineEdit_liveTitle"));
    auto* toast = options.findChild<QLabel*>(QStringLiteral("labelToast"));
    QCOMPARE(title->isEnabled(), !locked);
    QVERIFY(toast->isHidden());
    // A disabled line edit does not handle mouse presses itself, so in the locked case the
    // explanation has to come from something watching the line edit. In the open case the same
    // click must leave the toast hidden.
    QTest::mouseClick(title, Qt::LeftButton);
    QCOMPARE(toast->isVisible(), locked);
    if (locked)
        QCOMPARE(toast->text(), QStringLiteral("房间标题暂时关闭修改"));
    // Loads the opposite state while the window is open. Row "open" starts enabled, loads "0" and
    // must end disabled; row "empty" does the same. The expected enabled state is therefore the
    // old value of locked.
    QVERIFY(loadTitleLock(dir, locked ? QStringLiteral("1") : QStringLiteral("0")));
    QCOMPARE(title->isEnabled(), locked);
}

// ---- Union channel choosers ----

void TstGoLiveWidgets::chooserStates_data()
{
    // One test covers both panels, since they share the base class VUnionChannelChooser and differ
    // here in button names and the action text.
    QTest::addColumn<bool>("host");
    QTest::newRow("union live") << false;
    QTest::newRow("host") << true;
}

// No union chosen, union chosen, channel chosen; another union or a new show
// goes back; locked rooms carry the icon.
void TstGoLiveWidgets::chooserStates()
{
    QFETCH(bool, host);
    // The second union carries a percent-encoded name, which the list must show exactly as stored,
    // and has no rooms, which gives the empty channel list checked later.
    m_live->unionChannels = { unionOf(QStringLiteral("7001"), QStringLiteral("演示公会"),
                                      { { QStringLiteral("880101"), QStringLiteral("频道一"), false },
                                        { QStringLiteral("880102"), QStringLiteral("密码频道"), true } }),
                              unionOf(QStringLiteral("7002"), QStringLiteral("%E7%A9%BA%E5%85%AC%E4%BC%9A"), {}) };
    std::unique_ptr<VUnionChannelChooser> panel;
    if (host)
        panel = std::make_unique<VHosterLivePanel>();
    else
        panel = std::make_unique<VUnionLivePanel>();
    auto* action = panel->findChild<QPushButton*>(host ? QStringLiteral("pushButton_hosterJoinRoom")
                                                       : QStringLiteral("pushButton_openUnionLive"));
    auto* back = panel->findChild<QPushButton*>(host ? QStringLiteral("pushButton_hosterGoBack")
                                                     : QStringLiteral("pushButton_backToLiveOption"));
    QVERIFY(back);
    QCOMPARE(action->text(), host ? QStringLiteral("进入直播间") : QStringLiteral("排麦"));
    // Both buttons keep the panel's cursor.
    QVERIFY(!back->testAttribute(Qt::WA_SetCursor));
    QVERIFY(!action->testAttribute(Qt::WA_SetCursor));
    auto* unions = panel->findChild<QListWidget*>(QStringLiteral("listWidget_union"));
    auto* channels = panel->findChild<QListWidget*>(QStringLiteral("listWidget_channel"));
    panel->show();
    // The rows need a shown, laid-out window before clickRow() can hit them.
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    // The names as the live manager's list holds them.
    QCOMPARE(texts(unions),
             (QStringList { QStringLiteral("演示公会"), QStringLiteral("%E7%A9%BA%E5%85%AC%E4%BC%9A") }));
    QCOMPARE(channels->count(), 0);
    QVERIFY(!action->isEnabled());
    // -1 means that no union is chosen.
    QCOMPARE(panel->unionRow(), -1);
    clickRow(unions, 0);
    QCOMPARE(texts(channels), (QStringList { QStringLiteral("频道一"), QStringLiteral("密码频道+lock") }));
    QVERIFY(!action->isEnabled());
    // Picking a union fills the channel list, but only a channel enables the action button. Row 1
    // is the locked room, so a lock does not prevent choosing it.
    clickRow(channels, 1);
    QVERIFY(action->isEnabled());
    QCOMPARE(panel->unionRow(), 0);
    QCOMPARE(panel->channelRow(), 1);
    // Moving to another union drops the chosen channel along with its list, so the button must go
    // back to disabled.
    clickRow(unions, 1);
    QCOMPARE(channels->count(), 0);
    QVERIFY(!action->isEnabled());
    // Brings the panel back to a complete choice, so the checks after the second show() start from
    // an enabled button and not from one that was disabled anyway.
    clickRow(unions, 0);
    clickRow(channels, 0);
    QVERIFY(action->isEnabled());
    panel->hide();
    // Emptied while the panel is hidden; the next show() has to read the list again and forget the
    // earlier choice.
    m_live->unionChannels.clear();
    panel->show();
    QCOMPARE(unions->count(), 0);
    QCOMPARE(channels->count(), 0);
    QVERIFY(!action->isEnabled());
}

void TstGoLiveWidgets::chooserRowsFollowTheList_data()
{
    // A number picked up by the switch in the test. The other two columns are the rows expected
    // after that change, where union row 1 and channel row 1 were clicked.
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("unionRow");
    QTest::addColumn<int>("channelRow");
    QTest::newRow("same list") << 0 << 1 << 1;
    // Union 7002 moves from row 1 to row 0, yet the answer is -1 and not 0: a choice that moved is
    // dropped, not followed.
    QTest::newRow("unions reordered") << 1 << -1 << -1;
    // The union is still at row 1, but room 880102 has moved to row 0 and 880101 now sits at row
    // 1, so only the channel is lost.
    QTest::newRow("channels reordered") << 2 << 1 << -1;
    QTest::newRow("list emptied") << 3 << -1 << -1;
    // One room is left, so the clicked channel row 1 lies past the end and must give -1 instead of
    // reading outside the list.
    QTest::newRow("channel gone") << 4 << 1 << -1;
}

// The rows read back are the clicked ones only while the list still holds the
// clicked union and room there.
void TstGoLiveWidgets::chooserRowsFollowTheList()
{
    QFETCH(int, change);
    QFETCH(int, unionRow);
    QFETCH(int, channelRow);
    const stUnionRoom a { QStringLiteral("880101"), QStringLiteral("A"), false };
    const stUnionRoom b { QStringLiteral("880102"), QStringLiteral("B"), true };
    const stUnionChannel first = unionOf(QStringLiteral("7001"), QStringLiteral("一"), { a });
    const stUnionChannel second = unionOf(QStringLiteral("7002"), QStringLiteral("二"), { a, b });
    m_live->unionChannels = { first, second };
    VUnionLivePanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    clickRow(panel.findChild<QListWidget*>(QStringLiteral("listWidget_union")), 1);
    clickRow(panel.findChild<QListWidget*>(QStringLiteral("listWidget_channel")), 1);
    // The list is replaced without telling the panel. Correct answers below therefore depend on
    // unionRow() and channelRow() comparing with the current list when they are called.
    switch (change) {
    case 1:
        m_live->unionChannels = { second, first };
        break;
    case 2:
        m_live->unionChannels = { first, unionOf(QStringLiteral("7002"), QStringLiteral("二"), { b, a }) };
        break;
    case 3:
        m_live->unionChannels.clear();
        break;
    case 4:
        m_live->unionChannels = { first, unionOf(QStringLiteral("7002"), QStringLiteral("二"), { a }) };
        break;
    default:
        break;
    }
    QCOMPARE(panel.unionRow(), unionRow);
    QCOMPARE(panel.channelRow(), channelRow);
}

// ---- Vests ----

void TstGoLiveWidgets::waistcoat_data()
{
    QTest::addColumn<int>("job");
    QTest::addColumn<int>("sex");
    QTest::addColumn<QString>("path");
    // The double slash is part of the returned text and is compared literally.
    const QString prefix = QStringLiteral("ui//waistcoat/");
    QTest::newRow("0 man") << 0 << 1 << prefix + QStringLiteral("blackman.png");
    QTest::newRow("1 woman") << 1 << 0 << prefix + QStringLiteral("purplewoman.png");
    QTest::newRow("2") << 2 << 1 << prefix + QStringLiteral("orangeman.png");
    // The spelling in this name is that of the picture file, which the test loads; correcting it
    // here alone would break the row. In these rows sex 1 gives the man's picture, while 0 and 2
    // give the woman's.
    QTest::newRow("3") << 3 << 2 << prefix + QStringLiteral("yelowwoman.png");
    QTest::newRow("304") << 304 << 1 << prefix + QStringLiteral("redman.png");
    QTest::newRow("100") << 100 << 1 << prefix + QStringLiteral("pinkman.png");
    QTest::newRow("305") << 305 << 0 << prefix + QStringLiteral("pinkwoman.png");
    QTest::newRow("309") << 309 << 1 << prefix + QStringLiteral("rongyuyelowman.png");
    QTest::newRow("399") << 399 << 1 << prefix + QStringLiteral("blueman.png");
    QTest::newRow("20") << 20 << 1 << prefix + QStringLiteral("greenman.png");
    QTest::newRow("25") << 25 << 0 << prefix + QStringLiteral("resedawoman.png");
    QTest::newRow("30 default job") << 30 << 1 << prefix + QStringLiteral("whiteman.png");
    QTest::newRow("1000 sex 2") << 1000 << 2 << prefix + QStringLiteral("whitewoman.png");
    // Jobs without a vest must yield an empty string. 101 and 31 sit right beside 100 and 30,
    // which do have one, so a lookup by loose ranges would be caught.
    for (int job : { 6, 7, 8, 101, -1, 31 })
        QTest::newRow(qPrintable(QStringLiteral("no vest %1").arg(job))) << job << 1 << QString();
}

// Every listed vest is a picture of the run folder.
void TstGoLiveWidgets::waistcoat()
{
    QFETCH(int, job);
    QFETCH(int, sex);
    QFETCH(QString, path);
    const QString image = getWaistcoatImage(job, sex);
    QCOMPARE(image, path);
    // An empty path is skipped because it would point at the run folder itself, which is no
    // picture. For the others a null pixmap means a missing or unreadable file.
    if (!path.isEmpty())
        QVERIFY2(!QPixmap(qEnvironmentVariable("CV_RUN_DIR") + QLatin1Char('/') + image).isNull(), qPrintable(image));
}

// ---- Live-level button ----

void TstGoLiveWidgets::gradeProgress_data()
{
    QTest::addColumn<int>("received");
    QTest::addColumn<int>("required");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("value");
    QTest::newRow("nothing") << 0 << 0 << QStringLiteral("0/0") << 0;
    // The text keeps the real figures while the bar stops at 100, although 1200 of 1000 would be
    // 120 percent.
    QTest::newRow("above the requirement") << 1200 << 1000 << QStringLiteral("1200/1000") << 100;
    QTest::newRow("half") << 500 << 1000 << QStringLiteral("500/1000") << 50;
    // With no requirement there is nothing to divide by: any amount received counts as full, while
    // 0 of 0 above counts as empty.
    QTest::newRow("no requirement") << 5 << 0 << QStringLiteral("5/0") << 100;
    // 30000000 times 100 is 3000000000, more than a 32-bit int holds, so the percentage needs
    // wider arithmetic to come out as 60.
    QTest::newRow("large received") << 30000000 << 50000000 << QStringLiteral("30000000/50000000") << 60;
    // The quotient is just under 100 percent and must be cut to 99, not rounded up to a full bar.
    QTest::newRow("largest") << 2147483000 << 2147483647 << QStringLiteral("2147483000/2147483647") << 99;
}

void TstGoLiveWidgets::gradeProgress()
{
    QFETCH(int, received);
    QFETCH(int, required);
    QFETCH(QString, format);
    QFETCH(int, value);
    vLiveGradeButton button;
    button.setProgress(received, required);
    auto* bar = button.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->format(), format);
    QCOMPARE(bar->value(), value);
}

// Level icons capped at 10 with the flash told; a missing icon changes nothing.
void TstGoLiveWidgets::gradeIcons()
{
    // Both spies are in place before the first setGrade(), as a spy records only what is emitted
    // after its creation.
    QSignalSpy shown(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowRoomTopFlash);
    QSignalSpy closed(vSignalsMgr::getInstance(), &vSignalsMgr::sigCloseRoomTopFlash);
    vLiveGradeButton button;
    // The root is set first because setGrade() looks for the icon file beneath it.
    button.setImageRoot(runUi());
    // 15 is capped to icon 10 and raises the close signal, and 3 raises the show signal. For -2
    // there is no icon, so path and picture of level 3 stay and the two counters together remain
    // at 2.
    button.setGrade(15);
    QCOMPARE(button.iconPath(), runUi() + QStringLiteral("/levels/liveLevel/44px/10.png"));
    QCOMPARE(closed.count(), 1);
    QCOMPARE(shown.count(), 0);
    button.setGrade(3);
    QCOMPARE(button.iconPath(), runUi() + QStringLiteral("/levels/liveLevel/44px/3.png"));
    QCOMPARE(shown.count(), 1);
    button.setGrade(-2);
    QCOMPARE(button.iconPath(), runUi() + QStringLiteral("/levels/liveLevel/44px/3.png"));
    QCOMPARE(shown.count() + closed.count(), 2);
    auto* icon = button.findChild<QLabel*>(QStringLiteral("labelLevel"));
    QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());
}

void TstGoLiveWidgets::gradeHoverAndPress_data()
{
    QTest::addColumn<int>("roomType");
    QTest::addColumn<bool>("withProgress");
    QTest::addColumn<bool>("expands");
    QTest::addColumn<int>("levelRequests");
    QTest::addColumn<int>("gradeRequests");
    QTest::addColumn<int>("gradeSignals");
    // The request columns are totals over the whole sequence of enter, press, release and leave.
    // In a personal room the hover and the press each ask once, hence 2, even when there is no
    // progress to open.
    QTest::newRow("personal room, no progress") << 1 << false << false << 2 << 0 << 0;
    QTest::newRow("personal room") << 1 << true << true << 2 << 0 << 0;
    QTest::newRow("channel room") << 2 << true << true << 0 << 1 << 1;
    QTest::newRow("other room") << 0 << true << true << 0 << 0 << 0;
}

// Hovering opens a progress that is not "0/0" and asks for fresh figures;
// the press asks (personal room) or opens the grade list (channel room);
// leaving closes.
void TstGoLiveWidgets::gradeHoverAndPress()
{
    QFETCH(int, roomType);
    QFETCH(bool, withProgress);
    QFETCH(bool, expands);
    QFETCH(int, levelRequests);
    QFETCH(int, gradeRequests);
    QFETCH(int, gradeSignals);
    VLiveSession::getInstance()->roomType = roomType;
    vLiveGradeButton button;
    QSignalSpy unionGrade(&button, &vLiveGradeButton::sigUnionGrade);
    // Without this call the progress still reads "0/0", the one text for which hovering must not
    // open the details.
    if (withProgress)
        button.setProgress(3, 10);
    button.show();
    auto* icon = button.findChild<QLabel*>(QStringLiteral("labelLevel"));
    auto* detail = button.findChild<QWidget*>(QStringLiteral("widgetProgress"));
    // The enter and leave events are sent straight to the label, so the result does not depend on
    // where the real pointer is. sendEvent() returns after delivery, which allows checking the
    // state right away.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(icon, &enter);
    QCOMPARE(detail->isVisible(), expands);
    // 145 is the width with the details open, 26 the width of the closed button.
    QCOMPARE(button.width(), expands ? 145 : 26);
    QTest::mousePress(icon, Qt::LeftButton);
    QTest::mouseRelease(icon, Qt::LeftButton);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(icon, &leave);
    QVERIFY(!detail->isVisible());
    QCOMPARE(button.width(), 26);
    QCOMPARE(m_live->levels, levelRequests);
    // Builds the expected call list: one request gives { true }, none gives an empty vector.
    QCOMPARE(m_live->grades, QVector<bool>(gradeRequests, true));
    QCOMPARE(unionGrade.count(), gradeSignals);
}

void TstGoLiveWidgets::gradeReply_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("fields");
    QTest::addColumn<QString>("format");
    QTest::newRow("figures") << 1 << true << QStringLiteral("1200/1000");
    QTest::newRow("missing fields") << 1 << false << QStringLiteral("0/0");
    // The reply carries complete figures but a code other than 1, so the 7/9 and the level 2 set
    // beforehand must survive.
    QTest::newRow("refused") << 1201 << true << QStringLiteral("7/9");
}

// The level reply fills progress and icon; absent fields are 0; other codes
// change nothing.
void TstGoLiveWidgets::gradeReply()
{
    QFETCH(int, code);
    QFETCH(bool, fields);
    QFETCH(QString, format);
    VLiveSession::getInstance()->roomType = 1;
    KxServerResponse reply;
    reply.code = code;
    reply.pbMsg = VProtoBufMessage::createByTypeName(QStringLiteral("LiveRoomCmd.getCurrentAnchorLevelReply"));
    // Without this block the message exists but its fields are unset, and they must read as 0: the
    // text becomes "0/0" and the level 0.
    if (fields) {
        reply.pbMsg->setInt32(QStringLiteral("receivedMoney"), 1200);
        reply.pbMsg->setInt32(QStringLiteral("requireMoney"), 1000);
        reply.pbMsg->setInt32(QStringLiteral("level"), 4);
    }
    // Has to be set before requestAnchorLevel(), because the double returns whatever promise it
    // holds at the moment of the call.
    m_live->levelReply = QtPromise::QPromise<KxServerResponse>::resolve(reply);
    vLiveGradeButton button;
    button.setImageRoot(runUi());
    // The starting figures 7/9 and level 2 differ from what either successful reply gives, so an
    // applied reply and an ignored one can be told apart.
    button.setProgress(7, 9);
    button.setGrade(2);
    button.requestAnchorLevel();
    auto* bar = button.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    // QtPromise runs its callbacks from the event loop, even for a promise that is already
    // resolved, so the text has to be waited for.
    QTRY_COMPARE(bar->format(), format);
    // Level 4 from the filled reply, 0 from the one without fields, and 2 when the reply is
    // refused.
    const int level = code == 1 ? (fields ? 4 : 0) : 2;
    QCOMPARE(button.iconPath(), runUi() + QStringLiteral("/levels/liveLevel/44px/%1.png").arg(level));
}

void TstGoLiveWidgets::gradeVisibility_data()
{
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<int>("roomType");
    QTest::addColumn<QString>("liveUserId");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("tip");
    const QString viewer = QStringLiteral("赠送礼物助TA升级");
    const QString anchor = QStringLiteral("用户赠送礼物，可助你升级");
    // Outside a room the user is the one live, so the tip speaks to the anchor. The other rows are
    // in a room and expect the viewer's tip, even where the button is hidden.
    QTest::newRow("own live") << false << 0 << QString() << true << anchor;
    QTest::newRow("personal room") << true << 1 << QString() << true << viewer;
    QTest::newRow("channel on air") << true << 2 << QStringLiteral("10002") << true << viewer;
    // A channel room shows the button only while someone is live in it. The last row shows that a
    // live user alone is not enough in another type of room.
    QTest::newRow("channel empty") << true << 2 << QString() << false << viewer;
    QTest::newRow("other room") << true << 0 << QStringLiteral("10002") << false << viewer;
}

void TstGoLiveWidgets::gradeVisibility()
{
    QFETCH(bool, inRoom);
    QFETCH(int, roomType);
    QFETCH(QString, liveUserId);
    QFETCH(bool, visible);
    QFETCH(QString, tip);
    VLiveSession* session = VLiveSession::getInstance();
    session->inRoom = inRoom;
    session->roomType = roomType;
    session->liveUserId = liveUserId;
    QWidget room;
    // The parent widget owns the button and deletes it, so no delete is needed here.
    auto* button = new vLiveGradeButton(&room);
    room.show();
    // Starts after the widgets are built and shown, so only the three calls below are held to
    // logging nothing.
    CvLogCapture log;
    // Gives reset() something to undo: figures other than "0/0" and an opened button, both of
    // which must be back at their start afterwards.
    button->setProgress(5, 9);
    button->expand();
    button->reset();
    QCOMPARE(log.joined(), QString());
    QCOMPARE(button->isVisible(), visible);
    QCOMPARE(button->width(), 26);
    QCOMPARE(button->findChild<QProgressBar*>(QStringLiteral("progressBar"))->format(), QStringLiteral("0/0"));
    QCOMPARE(button->findChild<QLabel*>(QStringLiteral("labelLevel"))->toolTip(), tip);
}

// ---- Union grade list ----

void TstGoLiveWidgets::gradeBar_data()
{
    QTest::addColumn<int>("received");
    QTest::addColumn<int>("required");
    QTest::addColumn<int>("progress");
    QTest::newRow("nothing required") << 0 << 0 << 0;
    // A small share is lifted so that it can be seen: 3 percent and 7 percent both give 8. Nothing
    // received stays 0, and so does 1 of 1000, which is below one percent.
    QTest::newRow("a little") << 3 << 100 << 8;
    QTest::newRow("seven") << 7 << 100 << 8;
    QTest::newRow("none received") << 0 << 100 << 0;
    QTest::newRow("below one percent") << 1 << 1000 << 0;
    QTest::newRow("above") << 150 << 100 << 100;
    // As in gradeProgress_data(), the product with 100 exceeds a 32-bit int, so this row fails if
    // the calculation is done in int.
    QTest::newRow("large received") << 30000000 << 50000000 << 60;
}

void TstGoLiveWidgets::gradeBar()
{
    QFETCH(int, received);
    QFETCH(int, required);
    QFETCH(int, progress);
    QCOMPARE(VUnionLiveGradeDelegate::barProgress(received, required), progress);
}

// The own row is tinted, another not; a row without a record paints nothing.
void TstGoLiveWidgets::gradeRowsPaint()
{
    // Makes the record with id 10002, the second row below, the user's own.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10002"));
    VUnionGradeModel model;
    QVector<UnionGradeInfo> rows { gradeRow(QStringLiteral("10006"), 3, 100, 12, QStringLiteral("他人")),
                                   gradeRow(QStringLiteral("10002"), 0, 0, 2, QStringLiteral("自己")) };
    model.setGradeList(rows, true);
    QVERIFY(model.rowCount() == 2);
    VUnionLiveGradeDelegate delegate;
    delegate.setImageRoot(runUi());
    // Runs the delegate without a view, on a white image of exactly the size sizeHint() reports.
    // Pixels that are still white afterwards were not painted or were painted white.
    const auto paintRow = [&delegate](const QModelIndex& index) {
        QImage image(370, 72, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 370, 72);
        delegate.paint(&painter, option, index);
        // The painter must be finished before the image is returned, as an image should not be
        // copied or moved while a painter is still active on it.
        painter.end();
        return image;
    };
    const QImage other = paintRow(model.index(0, 0));
    const QImage own = paintRow(model.index(1, 0));
    // The point lies near the top right corner, where the other row stays white, so a different
    // colour there in the own row comes from its tint.
    QCOMPARE(other.pixelColor(360, 5), QColor(Qt::white));
    QVERIFY(own.pixelColor(360, 5) != QColor(Qt::white));
    // Shows that the white pixel above does not simply come from a row that painted nothing.
    QVERIFY(!UiDemo::isBlank(other));
    // A plain string model has no grade record behind its index, so the delegate must leave the
    // image untouched.
    QStringListModel empty({ QStringLiteral("x") });
    QVERIFY(UiDemo::isBlank(paintRow(empty.index(0, 0))));
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(370, 72));
}

// The grade window's help and close buttons set no cursor of their own.
void TstGoLiveWidgets::gradeWindowButtonsKeepTheArrow()
{
    vUnionLiveGrade grades;
    for (const char* name : { "pushButtonIntroduce", "pushButton_close" }) {
        const auto* button = grades.findChild<QPushButton*>(QString::fromLatin1(name));
        // Stops with the name of the button if it is missing, before the next line uses the
        // pointer.
        QVERIFY2(button, name);
        QVERIFY2(!button->testAttribute(Qt::WA_SetCursor), name);
    }
}

// The help page: the H5 server, both table versions, the common parameters.
void TstGoLiveWidgets::helpPageAddress()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("http://h5.example"));
    // The builder changes the address in place. It starts from the query already there, so
    // parameters added earlier are kept when it is written back. cleanup() removes the builder.
    VUiServices::setH5UrlBuilder([](QUrl& url) {
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("userId"), QStringLiteral("10002"));
        url.setQuery(query);
    });
    const QUrl url = vUnionGradeIntroduce::helpPageUrl();
    QCOMPARE(url.path(), QStringLiteral("/h5/anchorLevel/index.html"));
    QCOMPARE(url.host(), QStringLiteral("h5.example"));
    const QUrlQuery query(url);
    QVERIFY(query.hasQueryItem(QStringLiteral("SystemConfig")));
    QVERIFY(query.hasQueryItem(QStringLiteral("AnchorLevel")));
    QCOMPARE(query.queryItemValue(QStringLiteral("userId")), QStringLiteral("10002"));
}

void TstGoLiveWidgets::demoPictures()
{
    // An empty folder means demo mode is off; the test is then reported as skipped and writes no
    // pictures.
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode off");
    VOpenLiveOptions options;
    options.showOptions();
    options.findChild<QLineEdit*>(QStringLiteral("lineEdit_liveTitle"))->setText(QStringLiteral("晚间唱歌"));
    auto* cameras = options.findChild<QComboBox*>(QStringLiteral("comboBox_camera"));
    // The camera entries are added by hand, so the picture does not depend on the cameras of the
    // machine. The first is a prompt without data, the second the entry that is selected.
    cameras->addItem(QStringLiteral("请选择摄像头"));
    cameras->addItem(QStringLiteral("USB Camera"), QStringLiteral("cam0"));
    cameras->setCurrentIndex(1);
    QVERIFY(UiDemo::save(&options, QStringLiteral("VOpenLiveOptions")));

    m_live->unionChannels = { unionOf(QStringLiteral("7001"), QStringLiteral("演示公会"),
                                      { { QStringLiteral("880101"), QStringLiteral("频道一"), false },
                                        { QStringLiteral("880102"), QStringLiteral("密码频道"), true },
                                        { QStringLiteral("880103"), QStringLiteral("加密频道"), true } }),
                              unionOf(QStringLiteral("7002"), QStringLiteral("星光公会"), {}) };
    VUnionLivePanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    clickRow(panel.findChild<QListWidget*>(QStringLiteral("listWidget_union")), 0);
    clickRow(panel.findChild<QListWidget*>(QStringLiteral("listWidget_channel")), 1);
    QVERIFY(UiDemo::save(&panel, QStringLiteral("VUnionLivePanel")));

    // Holds the head picture, so it has to live until the grade window has been saved at the end
    // of that section.
    QTemporaryDir dir;
    QImage head(64, 64, QImage::Format_ARGB32);
    head.fill(QColor(0x44, 0x8E, 0xF3));
    const QString headPath = dir.filePath(QStringLiteral("head.png"));
    QVERIFY(head.save(headPath));
    // Makes the second record below the user's own, so the picture includes a tinted row.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10006"));
    VUnionGradeModel model;
    // The figures cover the different bars: 99 percent, 60 percent with large numbers, 3 percent
    // that is drawn as 8, and an empty one with nothing required.
    QVector<UnionGradeInfo> rows { gradeRow(QStringLiteral("10002"), 9900, 10000, 5, QStringLiteral("演示主播")),
                                   gradeRow(QStringLiteral("10006"), 30000000, 50000000, 12,
                                            QStringLiteral("大额主播")),
                                   gradeRow(QStringLiteral("10001"), 3, 100, 1, QStringLiteral("刚起步的主播")),
                                   gradeRow(QStringLiteral("10003"), 0, 0, 0, QStringLiteral("新主播")) };
    rows[0].headPath = headPath;
    rows[1].headPath = headPath;
    model.setGradeList(rows, true);
    // The double keeps a plain pointer to this local. The model is declared before the grade
    // window and so is destroyed after it; the pointer is set before the window is built.
    m_live->unionGradeModel = &model;
    vUnionLiveGrade grades;
    grades.delegate()->setImageRoot(runUi());
    QVERIFY(UiDemo::save(&grades, QStringLiteral("vUnionLiveGrade")));

    QWidget strip;
    strip.setStyleSheet(QStringLiteral("background: #2b2b33;"));
    // Wide enough for the open button: it starts at 4 and is 145 wide, so it ends at 149 of 160.
    strip.resize(160, 30);
    auto* button = new vLiveGradeButton(&strip);
    button->move(4, 4);
    button->setImageRoot(runUi());
    button->setGrade(5);
    button->setProgress(9900, 10000);
    // Opens the details directly instead of through a hover, after the figures have been set.
    button->expand();
    QVERIFY(UiDemo::save(&strip, QStringLiteral("vLiveGradeButton"), 3));
}

// Provides the entry point for the class. The .moc file is included after it because a Q_OBJECT
// class defined in a .cpp file needs its generated meta-object code in the same translation unit.
CV_TEST_MAIN(TstGoLiveWidgets)
#include "tst_golivewidgets.moc"
