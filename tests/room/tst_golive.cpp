// Going live from the room window against the in-process local server and
// the local audio/video engine: the option panels, the cover chooser, the
// own live room, union live with its password gate and the host join.
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "CvMessageBoxes.h"
#include "KeptPanelSession.h"
#include "kxTRTCController.h"
#include "LiveRoomTestSupport.h"
#include "LoginChainFixture.h"
#include "MyMessageBox.h"
#include "PromiseOutcome.h"
#include "SendGiftBroadCast.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VHosterLivePanel.h"
#include "VHttpComm.h"
#include "VideoRender.h"
#include "VImMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VLoginOutMgr.h"
#include "VOpenLiveOptions.h"
#include "VRoomGoLive.h"
#include "VRoomPassword.h"
#include "VTrtcSimulator.h"
#include "VUnionLivePanel.h"
#include "WebEngineTestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kPeerAnchor = QStringLiteral("10006");
const QString kWhiteHorse = QStringLiteral("10003");
const QString kHost = QStringLiteral("10010");
const QString kUnion = QStringLiteral("7001");
const QString kOpenChannel = QStringLiteral("880101");
const QString kPasswordChannel = QStringLiteral("880103");
const QString kChannelPassword = QStringLiteral("chan8888");
const QString kEnter = QStringLiteral("RoomCmd.enter");
const QString kOpenLive = QStringLiteral("LiveRoomCmd.openLiveRoom");
const QString kRoomBase = QStringLiteral("RoomCmd.getRoomBase");
const QString kUnionInfo = QStringLiteral("UnionCmd.getUnionInfo");
const QString kCamera = QStringLiteral("Front camera");
const QString kCameraId = QStringLiteral("cam-a");
const QString kNotSigned = QStringLiteral("您还不是签约主播，暂时不能开播");
// A refusal every go-live path shows in a box.
constexpr int kRefusalWithBox = 3010;

QString passwordOf(const QString& account)
{
    if (account == kViewer)
        return QStringLiteral("demo1234");
    if (account == kAnchor || account == kPeerAnchor)
        return QStringLiteral("anchor1234");
    if (account == kWhiteHorse)
        return QStringLiteral("123456");
    return QStringLiteral("demo5678");
}

// Texts of the visible message boxes as "title/text"; they are closed.
QStringList takeGoLiveBoxes()
{
    return takeBoxTexts(true);
}

stOpenUnionLive unionRecord(const QString& roomId, const QString& unionId, int needPwd, int jobId)
{
    stOpenUnionLive record;
    record.roomId = roomId;
    record.unionId = unionId;
    record.needPwd = needPwd;
    record.jobId = jobId;
    return record;
}

QString shotFolder()
{
    const QString folder = qEnvironmentVariable("CV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}
} // namespace

class TstGoLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void anchorOptionPanel_data();
    void anchorOptionPanel();
    void logoThatIsNoImageKeepsTheLabel();
    void coverChooser_data();
    void coverChooser();
    void logoPressIsAlsoTheWindowsPress();
    void openLiveAsAnchor();
    void openLiveHeaderNamesTheAnchor_data();
    void openLiveHeaderNamesTheAnchor();
    void openLiveFails();
    void emptyTitleSendsNothing();
    void passwordGate_data();
    void passwordGate();
    void cancelledPasswordReenablesTheButton();
    void recordDrivenSlots_data();
    void recordDrivenSlots();
    void secondRequestWhileOneRuns_data();
    void secondRequestWhileOneRuns();
    void chosenRows_data();
    void chosenRows();
    void unionOpenAndJoinFailures_data();
    void unionOpenAndJoinFailures();
    void hostPanelListsTheUnion();
    void joinedRoomAsksTheLiveAnchorsFightInfo_data();
    void joinedRoomAsksTheLiveAnchorsFightInfo();

private:
    // What functions change of the session as it was before the first
    // function of its user: the window's go-live controls and the live
    // manager's choices.
    struct FreshState
    {
        QString title;
        QPixmap logo;
        bool unionMode = false; // else the independent mode
        bool openEnabled = false;
        QString coverImagePath;
        bool coverImageChanged = false;
        QString roomPassword;
        QString currentUnionId;
        QVector<stUnionChannel> unionChannels;
    };

    VDevServer& server() { return m_fixture->server(); }
    // The session of account: kept when it is the account logged in, else a
    // new one logged in as account.
    void logIn(const QString& account);
    template <typename T> T* child(const char* name) const { return m_panel->findChild<T*>(QLatin1String(name)); }
    QPushButton* openButton() const { return child<QPushButton>("pushButton_openLive"); }
    QLineEdit* titleEdit() const { return child<QLineEdit>("lineEdit_liveTitle"); }
    QLabel* logoLabel() const { return child<QLabel>("label_liveLogo"); }
    QPixmap shownLogo() const { return logoLabel()->pixmap(Qt::ReturnByValue); }
    VideoRender* mainRender() const { return child<VideoRender>("widget_camera"); }
    VUnionLivePanel* unionPanel() const { return m_panel->findChild<VUnionLivePanel*>(); }
    VHosterLivePanel* hostPanel() const { return m_panel->findChild<VHosterLivePanel*>(); }
    // The union panel filled from the server and the channel chosen by its list.
    bool chooseUnionChannel(const QString& roomId);
    bool clickChannel(VUnionChannelChooser* panel, const QString& roomId);
    bool showOptions();
    bool chooseCamera();
    int sent(const QString& command) const { return m_fixture->server().requests(command).size(); }
    void grabShot(const QString& name);
    // The server and a room window, nobody logged in.
    void startSession();
    void endSession();
    FreshState currentState() const;
    // The open and entry requests a function left unanswered are refused
    // now, so that none still runs in the next function; false when the
    // window did not show each refusal's box.
    bool refuseSilencedCommands();
    // The window's controls, the live manager's choices and the server's
    // answers as the session had them fresh; false when the camera did not stop.
    bool undoFunctionChanges();

    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    QString m_account;
    KeptPanelSession m_session;
    FreshState m_fresh;
    KeptCommandRoutes m_routes;
};

void TstGoLive::init()
{
    if (!m_session.take()) {
        endSession();
        startSession();
    }
}

void TstGoLive::cleanup()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->setRoomPasswordHook({});
    VRoomGoLive::setImageFileChooser({});
    bool settled = !m_fixture || !runningOneOf({ "secondRequestWhileOneRuns" }) || refuseSilencedCommands();
    // The room's requests are answered before the room is left and the
    // leave's before the server stops: no late failure box reaches the next test.
    if (!m_account.isEmpty() && !drainLiveCommands()) {
        qWarning() << "commands not answered at cleanup";
        settled = false;
    }
    if (m_panel && !live->currentRoomId.isEmpty()) {
        m_panel->sltCloseLiveRoom(true);
        if (!QTest::qWaitFor([live] { return live->currentRoomId.isEmpty(); }, kWaitMs)) {
            qWarning() << "room not left at cleanup";
            settled = false;
        }
        if (!drainLiveCommands()) {
            qWarning() << "leave not answered at cleanup";
            settled = false;
        }
    }
    takeGoLiveBoxes();
    if (settled && !QTest::currentTestFailed() && undoFunctionChanges())
        m_session.keep();
    else
        endSession();
}

void TstGoLive::initTestCase()
{
    VLiveMgr::install();
}

void TstGoLive::cleanupTestCase()
{
    endSession();
}

void TstGoLive::startSession()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    const bool started = m_fixture->start();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    if (!kxTRTCController::getInstance()->getCameraList().contains(qMakePair(kCamera, kCameraId)))
        VTrtcSimulator::addDevice(2, kCamera, kCameraId);
    // Made also when the server did not start: a function that called logIn() goes on with it.
    m_panel = std::make_unique<VLivePanel>();
    m_panel->resize(1600, 900);
    QVERIFY(started);
    m_fresh = currentState();
    m_routes.save(server(),
                  { QStringLiteral("LiveRoomCmd.getNameAndLogo"), kEnter, QStringLiteral("LiveRoomCmd.getLiveRoomData"),
                    QStringLiteral("LiveRoomCmd.getLiveRoomLiveList") });
}

void TstGoLive::endSession()
{
    m_account.clear();
    m_panel.reset();
    if (!m_fixture)
        return;
    VTrtcSimulator::sync();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

TstGoLive::FreshState TstGoLive::currentState() const
{
    FreshState state;
    state.title = titleEdit()->text();
    state.logo = shownLogo();
    state.unionMode = child<QRadioButton>("radioButton_unionMode")->isChecked();
    state.openEnabled = openButton()->isEnabled();
    const VLiveMgr* live = VLiveMgr::getInstance();
    state.coverImagePath = live->coverImagePath;
    state.coverImageChanged = live->coverImageChanged;
    state.roomPassword = live->roomPassword;
    state.currentUnionId = live->currentUnionId;
    state.unionChannels = live->unionChannels;
    return state;
}

bool TstGoLive::undoFunctionChanges()
{
    m_routes.restore(server());
    // The options' own close button ends the preview; no camera is chosen.
    m_panel->findChild<VOpenLiveOptions*>()->findChild<QPushButton*>(QStringLiteral("pushButton_hide"))->click();
    m_panel->findChild<VOpenLiveOptions*>()
        ->findChild<QComboBox*>(QStringLiteral("comboBox_camera"))
        ->setCurrentIndex(0);
    unionPanel()->hide();
    hostPanel()->hide();
    titleEdit()->setText(m_fresh.title);
    logoLabel()->setPixmap(m_fresh.logo);
    child<QRadioButton>(m_fresh.unionMode ? "radioButton_unionMode" : "radioButton_independMode")->setChecked(true);
    openButton()->setEnabled(m_fresh.openEnabled);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->coverImagePath = m_fresh.coverImagePath;
    live->coverImageChanged = m_fresh.coverImageChanged;
    live->roomPassword = m_fresh.roomPassword;
    live->currentUnionId = m_fresh.currentUnionId;
    live->unionChannels = m_fresh.unionChannels;
    m_panel->hide();
    if (!VTrtcSimulator::sync(kWaitMs) || !mainRender()->isIdle()) {
        qWarning() << "camera not stopped at cleanup";
        return false;
    }
    return true;
}

bool TstGoLive::refuseSilencedCommands()
{
    int refused = 0;
    for (const QString& command : { kOpenLive, kEnter }) {
        server().setSilent(command, false);
        for (const VDevRequest& request : server().requests(command)) {
            VCommFrame refusal;
            refusal.kind = VCommFrame::Reply;
            refusal.seq = request.seq;
            refusal.code = kRefusalWithBox;
            server().sendRawToCommand(refusal.encode());
            ++refused;
        }
    }
    // Each failure path ends with its box.
    QStringList boxes;
    if (QTest::qWaitFor([&boxes, refused] { return (boxes += takeGoLiveBoxes()).size() >= refused; }, kWaitMs))
        return true;
    qWarning() << "refusals not shown at cleanup" << boxes;
    return false;
}

void TstGoLive::logIn(const QString& account)
{
    const bool kept = account == m_account;
    if (!kept) {
        // Another user's session goes: this one logs in on a new one.
        if (!m_account.isEmpty()) {
            endSession();
            startSession();
        }
        m_account = account;
        QVERIFY(m_fixture->login(account, passwordOf(account)));
        VLoginOutMgr::getInstance()->setLoggedIn();
        QTRY_VERIFY_WITH_TIMEOUT(VImMgr::getInstance().isLoggedIn(), kWaitMs);
    }
    QVERIFY(drainLiveCommands());
    takeGoLiveBoxes();
    // What the login left is what each function of this user starts from.
    if (!kept)
        m_fresh = currentState();
    server().clearRequests();
}

void TstGoLive::grabShot(const QString& name)
{
    const QString folder = shotFolder();
    if (!folder.isEmpty())
        QVERIFY(m_panel->grab().save(QDir(folder).filePath(name)));
}

bool TstGoLive::showOptions()
{
    m_panel->sltOpenAnchorOptionPanel();
    auto* options = m_panel->findChild<VOpenLiveOptions*>();
    VLivePanel* panel = m_panel.get();
    return QTest::qWaitFor([options, panel] { return options->isVisibleTo(panel); }, kWaitMs) && chooseCamera();
}

// The open button waits for a camera; choosing one starts the preview.
bool TstGoLive::chooseCamera()
{
    // The open-live options' camera (the connect-mic confirmation has one of that name too).
    auto* cameras = m_panel->findChild<VOpenLiveOptions*>()->findChild<QComboBox*>(QStringLiteral("comboBox_camera"));
    if (cameras->count() < 2)
        return false;
    cameras->setCurrentIndex(cameras->findData(kCameraId));
    return openButton()->isEnabled();
}

bool TstGoLive::chooseUnionChannel(const QString& roomId)
{
    child<QRadioButton>("radioButton_unionMode")->setChecked(true);
    titleEdit()->setText(QStringLiteral("公会开播"));
    m_panel->sltOpenLive();
    VUnionLivePanel* panel = unionPanel();
    VLivePanel* window = m_panel.get();
    if (!QTest::qWaitFor([panel, window] { return panel->isVisibleTo(window); }, kWaitMs))
        return false;
    return clickChannel(panel, roomId);
}

// Clicks the first union of the panel, then its channel of roomId.
bool TstGoLive::clickChannel(VUnionChannelChooser* panel, const QString& roomId)
{
    auto* unions = panel->findChild<QListWidget*>(QStringLiteral("listWidget_union"));
    auto* channels = panel->findChild<QListWidget*>(QStringLiteral("listWidget_channel"));
    const QVector<stUnionChannel>& list = VLiveMgr::getInstance()->unionChannels;
    // The panel lists the unions when it is shown on screen.
    m_panel->show();
    if (!QTest::qWaitFor([unions] { return unions->count() > 0; }, kWaitMs) || list.isEmpty())
        return false;
    emit unions->itemClicked(unions->item(0));
    for (int row = 0; row < list.first().rooms.size() && row < channels->count(); ++row) {
        if (list.first().rooms.at(row).roomId == roomId) {
            emit channels->itemClicked(channels->item(row));
            return true;
        }
    }
    return false;
}

// The anchor sees the options with the stored title and cover; anyone else
// gets the server's refusal and no options.
void TstGoLive::anchorOptionPanel_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("box");
    QTest::newRow("signed anchor") << kAnchor << true << QString();
    QTest::newRow("viewer") << kViewer << false << QStringLiteral("提示/") + kNotSigned;
}

void TstGoLive::anchorOptionPanel()
{
    QFETCH(QString, account);
    QFETCH(bool, shown);
    QFETCH(QString, box);
    logIn(account);
    m_panel->show();
    m_panel->sltOpenAnchorOptionPanel();
    auto* options = m_panel->findChild<VOpenLiveOptions*>();
    if (shown) {
        QTRY_VERIFY_WITH_TIMEOUT(options->isVisible(), kWaitMs);
        QCOMPARE(titleEdit()->text(), QStringLiteral("演示直播间"));
        QTRY_VERIFY_WITH_TIMEOUT(!shownLogo().isNull(), kWaitMs);
        QCOMPARE(shownLogo().size(), QSize(80, 80));
        QCOMPARE(takeGoLiveBoxes(), QStringList());
        grabShot(QStringLiteral("golive-options.png"));
    } else {
        QStringList boxes;
        QTRY_VERIFY_WITH_TIMEOUT(!(boxes += takeGoLiveBoxes()).isEmpty(), kWaitMs);
        QCOMPARE(boxes, QStringList { box });
        QVERIFY(!options->isVisible());
        QCOMPARE(sent(QStringLiteral("LiveRoomCmd.getNameAndLogo")), 0);
    }
    QCOMPARE(server().requests(QStringLiteral("LiveRoomCmd.canOpenLive")).size(), 1);
}

// A cover address that answers with text leaves the label as it was.
void TstGoLive::logoThatIsNoImageKeepsTheLabel()
{
    logIn(kAnchor);
    server().setHandler(QStringLiteral("LiveRoomCmd.getNameAndLogo"), [](const VDevRequest& request) {
        return replyOf(request,
                       { { QStringLiteral("name"), QStringLiteral("无图标题") },
                         { QStringLiteral("roomUrl"), QStringLiteral("test/notimage.png") } });
    });
    QPixmap before(10, 10);
    before.fill(Qt::red);
    logoLabel()->setPixmap(before);
    const qint64 shownKey = shownLogo().cacheKey();
    QVERIFY(showOptions());
    QCOMPARE(titleEdit()->text(), QStringLiteral("无图标题"));
    QTRY_VERIFY_WITH_TIMEOUT(!server().httpRequests(QStringLiteral("/res/test/notimage.png")).isEmpty(), kWaitMs);
    // The server answers in order: once a later download of the same address
    // is in, the window's one was handled.
    const QString url = VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))
        + QStringLiteral("test/notimage.png");
    QVERIFY(VLiveMgr::getInstance()->roomLogoUrl == url);
    bool done = false;
    VHttpComm::getInstance()->get(QUrl(url)).finally([&done] { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
    QCoreApplication::processEvents();
    QCOMPARE(shownLogo().cacheKey(), shownKey);
}

void TstGoLive::coverChooser_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("box");
    const QString format = QStringLiteral("提示/请上传符合标准800*800的png或jpg格式图片!");
    const QString broken = QStringLiteral("提示/图片数据异常，请检查文件是否正常");
    const QString small = QStringLiteral("提示/图片尺寸不符合要求，请重新上传尺寸高于800*800的图片!");
    QTest::newRow("gif") << "cover.gif" << QSize(900, 900) << true << format;
    QTest::newRow("bmp named .jpeg") << "cover.jpeg" << QSize(900, 900) << true << format;
    QTest::newRow("png that is text") << "cover.png" << QSize() << false << broken;
    QTest::newRow("799 x 1000") << "cover.png" << QSize(799, 1000) << true << small;
    QTest::newRow("1000 x 799") << "cover.jpg" << QSize(1000, 799) << true << small;
    QTest::newRow("upper-case PNG") << "COVER.PNG" << QSize(800, 800) << true << QString();
    QTest::newRow("jpg 1200 x 900") << "cover.jpg" << QSize(1200, 900) << true << QString();
    QTest::newRow("no file chosen") << "" << QSize() << false << QString();
}

// The chosen file becomes the live manager's cover only when it passes the
// checks; a refused one leaves the previous cover and shows why.
void TstGoLive::coverChooser()
{
    QFETCH(QString, fileName);
    QFETCH(QSize, size);
    QFETCH(bool, picture);
    QFETCH(QString, box);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString path;
    if (!fileName.isEmpty()) {
        path = folder.filePath(fileName);
        if (picture) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            const QByteArray format = fileName.endsWith(QLatin1String(".gif")) ? "PNG"
                : fileName.endsWith(QLatin1String(".jpeg"))                    ? "BMP"
                : fileName.toLower().endsWith(QLatin1String(".jpg"))           ? "JPG"
                                                                               : "PNG";
            QVERIFY(image.save(path, format.constData()));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture at all");
        }
    }
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString previous = folder.filePath(QStringLiteral("previous.png"));
    live->coverImagePath = previous;
    live->coverImageChanged = false;
    QPixmap marker(5, 5);
    marker.fill(Qt::red);
    logoLabel()->setPixmap(marker);
    int asked = 0;
    QString caption;
    VRoomGoLive::setImageFileChooser([&](QWidget*, const QString& text, const QString& filter) {
        ++asked;
        caption = text + QLatin1Char('|') + filter;
        return path;
    });
    m_panel->chooseImageFile();
    QCOMPARE(asked, 1);
    QCOMPARE(caption, QStringLiteral("Please choose an image file|Image Files(*.jpg *.png);;All(*.*)"));
    const bool accepted = !path.isEmpty() && box.isEmpty();
    QCOMPARE(takeGoLiveBoxes(), box.isEmpty() ? QStringList() : QStringList { box });
    QCOMPARE(live->coverImagePath, accepted ? path : previous);
    QCOMPARE(live->coverImageChanged, accepted);
    QCOMPARE(shownLogo().size(), accepted ? QSize(80, 80) : QSize(5, 5));
}

// A press on the cover logo picks a cover and, like every press in the
// window, closes the search result and the red-envelope explanation.
void TstGoLive::logoPressIsAlsoTheWindowsPress()
{
    logIn(kAnchor);
    m_panel->show();
    QVERIFY(showOptions());
    int asked = 0;
    VRoomGoLive::setImageFileChooser([&](QWidget*, const QString&, const QString&) {
        ++asked;
        return QString();
    });
    QSignalSpy searchHidden(VLiveMgr::getInstance(), &VLiveMgr::sigHideSearchResult);
    QTest::mouseClick(logoLabel(), Qt::LeftButton);
    VRoomGoLive::setImageFileChooser({});
    QCOMPARE(asked, 1);
    QCOMPARE(searchHidden.count(), 1);
}

// The own live room: the room's pushes, its data, the anchor layout and the
// own camera in the main video.
void TstGoLive::openLiveAsAnchor()
{
    logIn(kAnchor);
    m_panel->show();
    QVERIFY(showOptions());
    VLiveMgr* live = VLiveMgr::getInstance();
    titleEdit()->setText(QStringLiteral("今晚唱歌"));
    QTest::mouseClick(openButton(), Qt::LeftButton);
    QVERIFY(!openButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(m_panel->roomPushesConnected(), kWaitMs);
    QCOMPARE(live->currentRoomId, QStringLiteral("LP10002"));
    const QList<VDevRequest> opens = server().requests(kOpenLive);
    QCOMPARE(opens.size(), 1);
    QCOMPARE(opens.first().message->stringValue(QStringLiteral("name")), QStringLiteral("今晚唱歌"));
    QVERIFY(!m_panel->findChild<VOpenLiveOptions*>()->isVisible());
    QCOMPARE(child<QStackedWidget>("stackedWidget_liveList")->currentIndex(), 1);
    QVERIFY(child<QPushButton>("pushButton_closeLive")->isEnabled());
    QCOMPARE(mainRender()->userId(), kAnchor);
    const int frames = mainRender()->receivedFrames();
    QTRY_VERIFY_WITH_TIMEOUT(mainRender()->receivedFrames() > frames, kWaitMs);
    for (const char* command :
         { "LiveRoomCmd.getCurrentAnchorLevel", "LiveRoomCmd.getLiveUserInfo", "CenterCmd.getLiveRoomRankList",
           "ActivityCmd.getRoomAngelInfo", "ActivityCmd.getRoomACRocketBoxInfo", "HongBaoRainCmd.getRoomRainInfo" })
        QTRY_VERIFY2_WITH_TIMEOUT(!server().requests(QLatin1String(command)).isEmpty(), command, kWaitMs);
    const VDevRequest rank = server().requests(QStringLiteral("CenterCmd.getLiveRoomRankList")).first();
    QCOMPARE(rank.message->intValue(QStringLiteral("rankType")), 16);
    QCOMPARE(rank.message->stringValue(QStringLiteral("roomId")), QStringLiteral("LP10002"));
    QCOMPARE(server()
                 .requests(QStringLiteral("ActivityCmd.getRoomAngelInfo"))
                 .first()
                 .message->stringValue(QStringLiteral("roomId")),
             QStringLiteral("LP10002"));
    QCOMPARE(takeGoLiveBoxes(), QStringList());
    // The room's PK boxes and annual boxes are asked for the live room.
    for (const char* command : { "LiveRoomCmd.getLivePkBox", "RedPacketRainCmd.getRoomRedPacketRainInfo" }) {
        QTRY_VERIFY2_WITH_TIMEOUT(!server().requests(QLatin1String(command)).isEmpty(), command, kWaitMs);
        for (const VDevRequest& request : server().requests(QLatin1String(command)))
            QCOMPARE(request.message->stringValue(QStringLiteral("roomId")), QStringLiteral("LP10002"));
    }
    // The own gifts' value is the live room's big-spender figure.
    SendGiftBroadCast ownGift;
    ownGift.income = 7654321;
    emit live->sigGiftBroadCast(ownGift);
    QCOMPARE(child<QLabel>("label_todayPop")->text(), QStringLiteral("豪客榜:7,654,321"));
    grabShot(QStringLiteral("golive-anchor-live.png"));
}

void TstGoLive::openLiveHeaderNamesTheAnchor_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("roomName");
    QTest::newRow("demo anchor") << kAnchor << QStringLiteral("演示主播的直播间");
    // Nothing of this anchor's record changes on going live.
    QTest::newRow("anchor whose data stays") << kPeerAnchor << QStringLiteral("对战主播的直播间");
}

// Live, the header names the own room and shows the own avatar.
void TstGoLive::openLiveHeaderNamesTheAnchor()
{
    QFETCH(QString, account);
    QFETCH(QString, roomName);
    logIn(account);
    m_panel->show();
    QVERIFY(showOptions());
    titleEdit()->setText(QStringLiteral("今晚唱歌"));
    QTest::mouseClick(openButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_panel->roomPushesConnected(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>("label_liveRoomName")->text(), roomName, kWaitMs);
    const QLabel* logo = child<QLabel>("label_liveMasterLogo");
    QTRY_VERIFY_WITH_TIMEOUT(logo->pixmap() && !logo->pixmap()->isNull(), kWaitMs);
}

// A refused open puts the window back as before the press.
void TstGoLive::openLiveFails()
{
    logIn(kViewer);
    m_panel->show();
    m_panel->findChild<VOpenLiveOptions*>()->showOptions();
    QVERIFY(chooseCamera());
    titleEdit()->setText(QStringLiteral("观众想开播"));
    QTest::mouseClick(openButton(), Qt::LeftButton);
    QStringList boxes;
    QTRY_VERIFY_WITH_TIMEOUT(!(boxes += takeGoLiveBoxes()).isEmpty(), kWaitMs);
    QCOMPARE(boxes, QStringList { QStringLiteral("错误/") + kNotSigned });
    QVERIFY(openButton()->isEnabled());
    QCOMPARE(child<QStackedWidget>("stackedWidget_liveList")->currentIndex(), 0);
    QVERIFY(child<QWidget>("widget_micList")->isVisibleTo(m_panel.get()));
    QVERIFY(!m_panel->roomPushesConnected());
    QCOMPARE(VLiveMgr::getInstance()->currentRoomId, QString());
    QCOMPARE(mainRender()->userId(), kViewer);
    const int frames = mainRender()->receivedFrames();
    QTRY_VERIFY_WITH_TIMEOUT(mainRender()->receivedFrames() > frames, kWaitMs);
    // The button works again.
    QTest::mouseClick(openButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sent(kOpenLive), 2, kWaitMs);
}

void TstGoLive::emptyTitleSendsNothing()
{
    logIn(kAnchor);
    QVERIFY(chooseCamera());
    titleEdit()->clear();
    for (const char* mode : { "radioButton_independMode", "radioButton_unionMode" }) {
        child<QRadioButton>(mode)->setChecked(true);
        m_panel->sltOpenLive();
        QCOMPARE(takeGoLiveBoxes(), QStringList { QStringLiteral("提示/请设置标题") });
    }
    QVERIFY(drainLiveCommands());
    QCOMPARE(sent(kOpenLive), 0);
    QCOMPARE(sent(QStringLiteral("LiveRoomCmd.getUnionChannelInfos")), 0);
    QVERIFY(openButton()->isEnabled());
}

// The password is asked only for a channel that has one, from a user
// without a job 0-8, not white horse and with no password stored; it is
// gone after the entry, whether the entry was let in or not.
void TstGoLive::passwordGate_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("needPwd");
    QTest::addColumn<int>("jobId");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("sentPassword");
    QTest::addColumn<bool>("entered");
    QTest::newRow("no password") << kAnchor << kOpenChannel << 0 << 20 << QString() << false << QString() << true;
    QTest::newRow("job 3") << kHost << kPasswordChannel << 1 << 3 << QString() << false << QString() << true;
    QTest::newRow("job 0") << kHost << kPasswordChannel << 1 << 0 << QString() << false << QString() << true;
    QTest::newRow("white horse") << kWhiteHorse << kPasswordChannel << 1 << 20 << QString() << false << QString()
                                 << true;
    QTest::newRow("stored password") << kAnchor << kPasswordChannel << 1 << 20 << kChannelPassword << false
                                     << kChannelPassword << true;
    QTest::newRow("stored wrong password") << kAnchor << kPasswordChannel << 1 << 20 << QStringLiteral("wrong") << false
                                           << QStringLiteral("wrong") << false;
    QTest::newRow("job 9 asked") << kAnchor << kPasswordChannel << 1 << 9 << QString() << true << kChannelPassword
                                 << true;
    QTest::newRow("job -1 asked") << kAnchor << kPasswordChannel << 1 << -1 << QString() << true << kChannelPassword
                                  << true;
}

void TstGoLive::passwordGate()
{
    QFETCH(QString, account);
    QFETCH(QString, roomId);
    QFETCH(int, needPwd);
    QFETCH(int, jobId);
    QFETCH(QString, stored);
    QFETCH(bool, asked);
    QFETCH(QString, sentPassword);
    QFETCH(bool, entered);
    logIn(account);
    VLiveMgr* live = VLiveMgr::getInstance();
    int dialogs = 0;
    live->setRoomPasswordHook([&dialogs](VRoomPassword* dialog, const QString&) {
        ++dialogs;
        emit dialog->sigInputRoomPassword(kChannelPassword);
        return QtPromise::resolve(1);
    });
    live->roomPassword = stored;
    stOpenUnionLive record = unionRecord(roomId, kUnion, needPwd, jobId);
    if (jobId == -1) {
        // The channel detail fills in the job; it is asked for an unknown one.
        record.needPwd = -1;
    }
    m_panel->sltOpenUnionLiveExt(record);
    QTRY_COMPARE_WITH_TIMEOUT(sent(kEnter), 1, kWaitMs);
    QCOMPARE(dialogs, asked ? 1 : 0);
    QCOMPARE(server().requests(kEnter).first().message->stringValue(QStringLiteral("password")), sentPassword);
    QCOMPARE(server().requests(kEnter).first().message->stringValue(QStringLiteral("roomId")), roomId);
    if (entered) {
        QTRY_VERIFY_WITH_TIMEOUT(m_panel->roomPushesConnected(), kWaitMs);
        QCOMPARE(live->currentRoomId, roomId);
        QCOMPARE(takeGoLiveBoxes(), QStringList());
    } else {
        QStringList boxes;
        QTRY_VERIFY_WITH_TIMEOUT(!(boxes += takeGoLiveBoxes()).isEmpty(), kWaitMs);
        QCOMPARE(boxes, QStringList { QStringLiteral("错误/该房间已加锁，请输入密码") });
        QCOMPARE(live->currentRoomId, QString());
    }
    // The entry sent a copy; the password stays until the room is left.
    QCOMPARE(live->roomPassword, sentPassword);
}

// Cancelling the password dialog sends nothing and gives the button back.
void TstGoLive::cancelledPasswordReenablesTheButton()
{
    logIn(kAnchor);
    int dialogs = 0;
    VLiveMgr::getInstance()->setRoomPasswordHook([&dialogs](VRoomPassword*, const QString&) {
        ++dialogs;
        return QtPromise::resolve(0);
    });
    m_panel->show();
    QVERIFY(chooseUnionChannel(kPasswordChannel));
    QPushButton* open = child<QPushButton>("pushButton_openUnionLive");
    QVERIFY(open->isEnabled());
    grabShot(QStringLiteral("golive-union-panel.png"));
    CvLogCapture log;
    QTest::mouseClick(open, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs, 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(open->isEnabled(), kWaitMs);
    QVERIFY(drainLiveCommands());
    QCOMPARE(sent(kEnter), 0);
    // The window logs nothing of a cancelled dialog.
    for (const QString& line : log.takeLines())
        QVERIFY2(!line.contains(QStringLiteral("openUnionLiveCore")), qPrintable(line));
    // Nothing is left running: the next press asks again.
    QTest::mouseClick(open, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs, 2, kWaitMs);
}

// What the record-driven slots ask before the entry: the room base without a
// union id, the channel detail (union live only) without a password flag or job.
void TstGoLive::recordDrivenSlots_data()
{
    QTest::addColumn<bool>("host");
    QTest::addColumn<QString>("unionId");
    QTest::addColumn<int>("needPwd");
    QTest::addColumn<int>("jobId");
    QTest::addColumn<bool>("roomBase");
    QTest::addColumn<bool>("detail");
    QTest::newRow("union live, all known") << false << kUnion << 0 << 3 << false << false;
    QTest::newRow("union live, no union") << false << QString() << 0 << 3 << true << false;
    QTest::newRow("union live, no password flag") << false << kUnion << -1 << 3 << false << true;
    QTest::newRow("union live, no job") << false << kUnion << 0 << -1 << false << true;
    QTest::newRow("union live, nothing known") << false << QString() << -1 << -1 << true << true;
    QTest::newRow("host join, all known") << true << kUnion << 0 << 3 << false << false;
    QTest::newRow("host join, no union") << true << QString() << 0 << 3 << true << false;
    QTest::newRow("host join, nothing else known") << true << kUnion << -1 << -1 << false << false;
}

void TstGoLive::recordDrivenSlots()
{
    QFETCH(bool, host);
    QFETCH(QString, unionId);
    QFETCH(int, needPwd);
    QFETCH(int, jobId);
    QFETCH(bool, roomBase);
    QFETCH(bool, detail);
    logIn(kHost);
    // An empty room id does nothing at all.
    if (host)
        m_panel->sltHosterJoinRoomExt(stOpenUnionLive());
    else
        m_panel->sltOpenUnionLiveExt(stOpenUnionLive());
    QVERIFY(drainLiveCommands());
    QCOMPARE(sent(kEnter) + sent(kRoomBase) + sent(kUnionInfo), 0);

    const stOpenUnionLive record = unionRecord(kOpenChannel, unionId, needPwd, jobId);
    if (host)
        m_panel->sltHosterJoinRoomExt(record);
    else
        m_panel->sltOpenUnionLiveExt(record);
    QTRY_VERIFY_WITH_TIMEOUT(m_panel->roomPushesConnected(), kWaitMs);
    VLiveMgr* live = VLiveMgr::getInstance();
    QCOMPARE(live->currentRoomId, kOpenChannel);
    QCOMPARE(live->currentUnionId, kUnion);
    QCOMPARE(sent(kEnter), 1);
    // The room base asked by the entered room's header comes after the entry.
    const QList<VDevRequest> requests = server().requests();
    int enterAt = -1;
    int basesBefore = 0;
    int detailsBefore = 0;
    for (int i = 0; i < requests.size() && enterAt < 0; ++i) {
        if (requests.at(i).command == kEnter)
            enterAt = i;
        basesBefore += requests.at(i).command == kRoomBase;
        detailsBefore += requests.at(i).command == kUnionInfo;
    }
    QCOMPARE(basesBefore, roomBase ? 1 : 0);
    QCOMPARE(detailsBefore, detail ? 1 : 0);
    QCOMPARE(takeGoLiveBoxes(), QStringList());
}

// While an open, union live or host join waits for its answer, a second
// start of any kind sends its own request: the buttons are the only guard.
void TstGoLive::secondRequestWhileOneRuns_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    const QStringList kinds { QStringLiteral("open"), QStringLiteral("union"), QStringLiteral("host"),
                              QStringLiteral("unionPanel") };
    for (const QString& first : { QStringLiteral("open"), QStringLiteral("union"), QStringLiteral("host") }) {
        for (const QString& second : kinds)
            QTest::newRow(qPrintable(first + QLatin1String(" then ") + second)) << first << second;
    }
}

void TstGoLive::secondRequestWhileOneRuns()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    logIn(kAnchor);
    server().setSilent(kOpenLive, true);
    server().setSilent(kEnter, true);
    QVERIFY(chooseCamera());
    titleEdit()->setText(QStringLiteral("一次一个"));
    const auto start = [this](const QString& kind) {
        if (kind == QLatin1String("open")) {
            child<QRadioButton>("radioButton_independMode")->setChecked(true);
            m_panel->sltOpenLive();
        } else if (kind == QLatin1String("union")) {
            m_panel->sltOpenUnionLiveExt(unionRecord(kOpenChannel, kUnion, 0, 20));
        } else if (kind == QLatin1String("host")) {
            m_panel->sltHosterJoinRoomExt(unionRecord(kOpenChannel, kUnion, 0, -1));
        } else {
            m_panel->sltOpenUnionLive();
        }
    };
    if (second == QLatin1String("unionPanel")) {
        QVERIFY(chooseUnionChannel(kOpenChannel));
        child<QRadioButton>("radioButton_independMode")->setChecked(true);
    }
    server().clearRequests();
    start(first);
    QTRY_COMPARE_WITH_TIMEOUT(sent(kOpenLive) + sent(kEnter), 1, kWaitMs);
    // Only a disabled open button turns a start away: with it enabled again
    // every second start sends its own request.
    openButton()->setEnabled(true);
    start(second);
    QTRY_COMPARE_WITH_TIMEOUT(sent(kOpenLive) + sent(kEnter), 2, kWaitMs);
}

// The panels' rows are checked against the list as it is now; the buttons
// wait for a channel.
void TstGoLive::chosenRows_data()
{
    QTest::addColumn<bool>("host");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<int>("change");
    QTest::newRow("union panel, nothing chosen") << false << false << 0;
    QTest::newRow("union panel, union replaced") << false << true << 1;
    QTest::newRow("union panel, channels gone") << false << true << 2;
    QTest::newRow("union panel, list emptied") << false << true << 3;
    QTest::newRow("host panel, nothing chosen") << true << false << 0;
    QTest::newRow("host panel, channels gone") << true << true << 2;
    QTest::newRow("host panel, list emptied") << true << true << 3;
}

void TstGoLive::chosenRows()
{
    QFETCH(bool, host);
    QFETCH(bool, chosen);
    QFETCH(int, change);
    logIn(kHost);
    VLiveMgr* live = VLiveMgr::getInstance();
    if (host) {
        m_panel->sltOpenHosterOptionPanel();
        QTRY_VERIFY_WITH_TIMEOUT(hostPanel()->isVisibleTo(m_panel.get()), kWaitMs);
    } else {
        QVERIFY(chooseUnionChannel(kOpenChannel));
    }
    VUnionChannelChooser* panel = host ? static_cast<VUnionChannelChooser*>(hostPanel()) : unionPanel();
    QPushButton* button = child<QPushButton>(host ? "pushButton_hosterJoinRoom" : "pushButton_openUnionLive");
    QVERIFY(!live->unionChannels.isEmpty());
    if (!host && !chosen) {
        panel->hide();
        panel->show();
    }
    if (host && chosen)
        QVERIFY(clickChannel(panel, kOpenChannel));
    QCOMPARE(button->isEnabled(), chosen);
    if (change == 1)
        live->unionChannels.first().unionId = QStringLiteral("7999");
    else if (change == 2)
        live->unionChannels.first().rooms.clear();
    else if (change == 3)
        live->unionChannels.clear();
    server().clearRequests();
    if (host)
        m_panel->sltHosterJoinRoom();
    else
        m_panel->sltOpenUnionLive();
    QVERIFY(drainLiveCommands());
    QCOMPARE(sent(kEnter), 0);
    QCOMPARE(takeGoLiveBoxes(), QStringList());
}

// Failed union opens and host joins: the error box unless the code is 2000,
// the panel's button back; only the union open restarts the preview, and the
// host join leaves the admitted room once, through the live manager.
void TstGoLive::unionOpenAndJoinFailures_data()
{
    QTest::addColumn<bool>("host");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("afterAdmission");
    QTest::newRow("union open refused") << false << 3010 << false;
    QTest::newRow("union open refused silently") << false << 2000 << false;
    QTest::newRow("union open, room data refused") << false << 3011 << true;
    QTest::newRow("host join refused") << true << 3010 << false;
    QTest::newRow("host join refused silently") << true << 2000 << false;
    QTest::newRow("host join, room data refused") << true << 3011 << true;
}

void TstGoLive::unionOpenAndJoinFailures()
{
    QFETCH(bool, host);
    QFETCH(int, code);
    QFETCH(bool, afterAdmission);
    logIn(kHost);
    const QString text = QStringLiteral("拒绝%1").arg(code);
    server().setHandler(afterAdmission ? QStringLiteral("LiveRoomCmd.getLiveRoomData") : kEnter,
                        [code, text](const VDevRequest&) { return refusalOf(code, text); });
    m_panel->show();
    QPushButton* button = nullptr;
    if (host) {
        m_panel->sltOpenHosterOptionPanel();
        QTRY_VERIFY_WITH_TIMEOUT(hostPanel()->isVisible(), kWaitMs);
        QVERIFY(clickChannel(hostPanel(), kOpenChannel));
        button = child<QPushButton>("pushButton_hosterJoinRoom");
    } else {
        // The options come first: a camera, then union mode.
        QVERIFY(chooseCamera());
        QVERIFY(chooseUnionChannel(kOpenChannel));
        button = child<QPushButton>("pushButton_openUnionLive");
    }
    QVERIFY(button->isEnabled());
    server().clearRequests();
    CvLogCapture log;
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!button->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), kWaitMs);
    QVERIFY(drainLiveCommands());
    QCOMPARE(takeGoLiveBoxes(), code == 2000 ? QStringList() : QStringList { QStringLiteral("错误/") + text });
    // The failed union open writes no line of its own.
    QVERIFY2(!log.joined().contains(QStringLiteral("openUnionLiveCore")), qPrintable(log.joined()));
    QCOMPARE(VLiveMgr::getInstance()->currentRoomId, QString());
    QVERIFY(!m_panel->roomPushesConnected());
    QCOMPARE(sent(QStringLiteral("RoomCmd.leave")), afterAdmission ? 1 : 0);
    if (!host) {
        QCOMPARE(mainRender()->userId(), kHost);
        const int frames = mainRender()->receivedFrames();
        QTRY_VERIFY_WITH_TIMEOUT(mainRender()->receivedFrames() > frames, kWaitMs);
    } else {
        QVERIFY(mainRender()->isIdle());
    }
}

// The host's panel lists the unions of the host's job with their channels;
// joining one opens the room with the anchor layout.
void TstGoLive::hostPanelListsTheUnion()
{
    logIn(kHost);
    m_panel->show();
    m_panel->sltOpenHosterOptionPanel();
    QTRY_VERIFY_WITH_TIMEOUT(hostPanel()->isVisible(), kWaitMs);
    auto* unions = hostPanel()->findChild<QListWidget*>(QStringLiteral("listWidget_union"));
    auto* channels = hostPanel()->findChild<QListWidget*>(QStringLiteral("listWidget_channel"));
    QCOMPARE(unions->count(), 1);
    QCOMPARE(unions->item(0)->text(), QStringLiteral("演示公会"));
    QPushButton* join = child<QPushButton>("pushButton_hosterJoinRoom");
    QVERIFY(!join->isEnabled());
    emit unions->itemClicked(unions->item(0));
    QStringList shown;
    for (int row = 0; row < channels->count(); ++row)
        shown << channels->item(row)->text()
                + (channels->item(row)->icon().isNull() ? QString() : QStringLiteral(" [密码]"));
    QCOMPARE(shown,
             (QStringList { QStringLiteral("频道一"), QStringLiteral("密码频道 [密码]"),
                            QStringLiteral("加密频道 [密码]") }));
    QVERIFY(!join->isEnabled());
    emit channels->itemClicked(channels->item(0));
    QVERIFY(join->isEnabled());
    QCOMPARE(hostPanel()->unionRow(), 0);
    QCOMPARE(hostPanel()->channelRow(), 0);
    grabShot(QStringLiteral("golive-host-panel.png"));
    QTest::mouseClick(join, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(m_panel->roomPushesConnected(), kWaitMs);
    QCOMPARE(VLiveMgr::getInstance()->currentRoomId, kOpenChannel);
    QVERIFY(!hostPanel()->isVisible());
    QCOMPARE(child<QStackedWidget>("stackedWidget_liveList")->currentIndex(), 0);
    for (const char* command : { "LiveRoomCmd.getLiveRoomLiveList", "CenterCmd.getLiveRoomRankList",
                                 "LiveRoomCmd.getAnchorsLevel", "ActivityCmd.getRoomAngelInfo" })
        QTRY_VERIFY2_WITH_TIMEOUT(!server().requests(QLatin1String(command)).isEmpty(), command, kWaitMs);
    QCOMPARE(server()
                 .requests(QStringLiteral("CenterCmd.getLiveRoomRankList"))
                 .first()
                 .message->intValue(QStringLiteral("rankType")),
             19);
}

void TstGoLive::joinedRoomAsksTheLiveAnchorsFightInfo_data()
{
    QTest::addColumn<bool>("host");
    QTest::addColumn<QString>("liveUserId");
    QTest::newRow("union live, an anchor on air") << false << kAnchor;
    QTest::newRow("host join, an anchor on air") << true << kAnchor;
    QTest::newRow("union live, nobody on air") << false << QString();
}

// A union live or a host join asks, once the room's live list is in, for
// the PK figures of the anchor on air; nobody on air shows the no-anchor label.
void TstGoLive::joinedRoomAsksTheLiveAnchorsFightInfo()
{
    QFETCH(bool, host);
    QFETCH(QString, liveUserId);
    logIn(kHost);
    server().setHandler(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"), [liveUserId](const VDevRequest& request) {
        return replyOf(request, { { QStringLiteral("liveUserId"), liveUserId } });
    });
    QSignalSpy noAnchor(VLiveMgr::getInstance(), &VLiveMgr::sigShowLabelNoAnchor);
    const stOpenUnionLive record = unionRecord(kOpenChannel, kUnion, 0, 20);
    if (host)
        m_panel->sltHosterJoinRoomExt(record);
    else
        m_panel->sltOpenUnionLiveExt(record);
    QTRY_VERIFY_WITH_TIMEOUT(m_panel->roomPushesConnected(), kWaitMs);
    QVERIFY(drainLiveCommands());
    // The fight info goes out from the live list's answer; the server may
    // read it after the drain's own answer is in.
    int liveListAt = -1;
    int fightInfoAt = -1;
    const auto findRequests = [this, &liveListAt, &fightInfoAt, liveUserId] {
        const QList<VDevRequest> requests = server().requests();
        liveListAt = -1;
        fightInfoAt = -1;
        for (int i = 0; i < requests.size(); ++i) {
            if (requests.at(i).command == QLatin1String("LiveRoomCmd.getLiveRoomLiveList") && liveListAt < 0)
                liveListAt = i;
            if (requests.at(i).command == QLatin1String("LiveRoomCmd.getAnchorFightInfo") && liveListAt >= 0
                && requests.at(i).message->stringValue(QStringLiteral("anchorId")) == liveUserId)
                fightInfoAt = i;
        }
        return fightInfoAt > liveListAt;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(findRequests(), "no fight info of the anchor on air after the live list", kWaitMs);
    QVERIFY(liveListAt >= 0);
    QVERIFY(drainLiveCommands());
    bool labelShown = false;
    for (const QList<QVariant>& args : qAsConst(noAnchor))
        labelShown = labelShown || args.first().toBool();
    QCOMPARE(labelShown, liveUserId.isEmpty());
    QCOMPARE(takeGoLiveBoxes(), QStringList());
}

CV_WEBENGINE_TEST_MAIN(TstGoLive)
#include "tst_golive.moc"
