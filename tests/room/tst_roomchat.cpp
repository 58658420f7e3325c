// The room window's chat part against a fake host: what the page actions ask
// of the window, where the room's IM lines and private lines go, the mute
// answer of a room left meanwhile, the horn bar over the chat column and the
// trigger-text effects.
#include "BuilderCheck.h"
#include "CvFakeRoomHost.h"
#include "CvLogCapture.h"
#include "HornInfo.h"
#include "LiveRoomCmd.h"
#include "MyMessageBox.h"
#include "PromiseOutcome.h"
#include "VChatList.h"
#include "VDevIntimacyCommands.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "VHornChat.h"
#include "VImErrors.h"
#include "VImMsg.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "vQuickInputMessageWidget.h"
#include "VRoomChat.h"
#include "vSignalsMgr.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"
#include "vWebLobby.h"
#include "WebEngineTestMain.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

namespace {
constexpr int kWaitMs = 10000;
const QString kOwn = QStringLiteral("10001");
const QString kPeer = QStringLiteral("10002");
const QString kRoom = QStringLiteral("880001");
const QString kForbidCommand = QStringLiteral("LiveRoomCmd.getLiveUserInfo");

QSharedPointer<VImMsg> roomMessage(const QString& room, const QString& sender, const QString& data, int errorCode)
{
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(room);
    msg->setConvType(2);
    msg->setSenderId(sender);
    msg->setStatus(errorCode ? VImMsg::StatusFailed : VImMsg::StatusSent);
    if (errorCode)
        msg->setError(errorCode, QString());
    msg->addCustomItem(data, QStringLiteral("大家好"), QStringLiteral("type:text"));
    return msg;
}

// Public configuration 389, the trigger-text effects switch, as the only entry of the table.
void loadEffectsSwitch(const QString& folder, const QString& value)
{
    const QJsonObject table { { QStringLiteral("type"), 0 },
                              { QStringLiteral("name"), QStringLiteral("PublicConfig") },
                              { QStringLiteral("version"), 1 },
                              { QStringLiteral("rows"),
                                QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("389") },
                                                           { QStringLiteral("value"), value } } } } };
    QFile file(QDir(folder).filePath(QStringLiteral("PublicConfig.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(table).toJson());
    file.close();
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(file.fileName()));
}

// The names of the effects queued on the window's text-effect layers.
QStringList queuedEffects(const QWidget& window)
{
    QStringList names;
    for (const vFlashManager* layer : window.findChildren<vFlashManager*>(QString(), Qt::FindDirectChildrenOnly)) {
        for (const FlashEffectItem& item : layer->queuedItems())
            names << item.name;
    }
    names.sort();
    return names;
}

QStringList boxTexts(const QWidget& parent)
{
    QStringList texts;
    for (const MyMessageBox* box : parent.findChildren<MyMessageBox*>())
        texts << box->text();
    return texts;
}
} // namespace

class TstRoomChat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { m_server.reset(); }

    void pageActionsAskTheHost_data();
    void pageActionsAskTheHost();
    void roomImLines_data();
    void roomImLines();
    void senderOfALineWithoutCustomElementIsLookedUp();
    void privateLines_data();
    void privateLines();
    void refusedPrivatePhraseShowsNothing();
    void muteAnswerOfALeftRoomDropped_data();
    void muteAnswerOfALeftRoomDropped();
    void hornsShareOneBar();
    void triggerTextEffects_data();
    void triggerTextEffects();
    void closeClearsQuickInputs();

private:
    // The client's command channel stays on one server for the whole case.
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<CvFakeRoomHost> m_host;
    VChatList* m_chat = nullptr;
    vWebLobby* m_webPublic = nullptr;
    std::unique_ptr<VRoomChat> m_part;
};

void TstRoomChat::initTestCase()
{
    VLiveMgr::install();
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    m_server->setSessionRequired(kForbidCommand, false);
    // The channel opens before the functions run: they leave the event loop
    // still for long stretches, which can outlast the channel's open deadline.
    const auto opened = trackPromise(LiveRoomCmd_getLiveUserInfo(kOwn, kRoom));
    QTRY_VERIFY_WITH_TIMEOUT(opened->settled, kWaitMs);
    QCOMPARE(opened->value.code, KxResultCode::Success);
}

// The window's construction steps of the part, on a fake window that never loads its pages.
void TstRoomChat::init()
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("userId"), kOwn);
    config->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->currentRoomId = kRoom;
    live->playback = false;
    live->roomType = 1;
    live->inRoom = true;
    live->liveRoomId = kRoom;
    m_host = std::make_unique<CvFakeRoomHost>();
    m_chat = new VChatList(&m_host->window);
    m_webPublic = new vWebLobby(&m_host->window);
    m_part = std::make_unique<VRoomChat>(*m_host);
    m_part->initWebPublic({ m_chat, m_webPublic });
    m_part->initChat();
    m_part->initChatPages();
    m_part->initTalkTo();
    m_part->initTextEffects();
}

void TstRoomChat::cleanup()
{
    VPublicConfigMgr::getInstance()->clear();
    m_part.reset();
    m_host.reset();
}

void TstRoomChat::pageActionsAskTheHost_data()
{
    QTest::addColumn<bool>("roomPage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("award line: the award is the list's target")
        << false << R"j({"publicAction":14,"activityId":"AC01","awardId":"W901"})j"
        << QStringList { "openBannerResult W901, AC01" };
    QTest::newRow("award line without its award")
        << false << R"j({"publicAction":14,"activityId":"AC01"})j" << QStringList {};
    QTest::newRow("annual box result") << false << R"j({"publicAction":11,"activityId":"AC09"})j"
                                       << QStringList { "showAnnualBoxResult AC09" };
    QTest::newRow("headline result") << false << R"j({"publicAction":22,"targetId":"T7"})j"
                                     << QStringList { "showHeadlineResult T7" };
    QTest::newRow("headline with a path for its target")
        << false << R"j({"publicAction":22,"targetId":"../x"})j" << QStringList {};
    QTest::newRow("chat page: the room page's prank action is not its own")
        << false << R"j({"publicAction":4})j" << QStringList {};
    QTest::newRow("room page: the prank list of the room's anchor")
        << true << R"j({"publicAction":4})j" << QStringList { "requestPrankMenu " + kRoom + ", false" };
    QTest::newRow("room page: the peak PK menu of the room's anchor")
        << true << R"j({"publicAction":24})j" << QStringList { "openPeakPkMenu " };
    QTest::newRow("room page: no JSON") << true << "publicAction=4" << QStringList {};
}

// Actions that belong to other parts of the window reach it through the
// host, with the fields the page sent; a refused field asks nothing.
void TstRoomChat::pageActionsAskTheHost()
{
    QFETCH(bool, roomPage);
    QFETCH(QString, text);
    QFETCH(QStringList, calls);
    CvLogCapture log;
    if (roomPage)
        emit m_webPublic->sigReceiveFromWebPage(text);
    else
        emit m_chat->publicChatWeb()->sigReceiveFromWebPage(text);
    QCOMPARE(m_host->calls, calls);
    // What the page got wrong is dropped without a line.
    if (!roomPage)
        QVERIFY2(!log.joined().contains(QStringLiteral("VLivePanel")), qPrintable(log.joined()));
}

void TstRoomChat::roomImLines_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("mutedToast");
    QTest::addColumn<bool>("unseen");
    const QString data = QStringLiteral(R"j({"userId":"10002"})j");
    QTest::newRow("a peer's line") << kRoom << kPeer << data << 0 << 1 << false << true;
    QTest::newRow("the own line") << kRoom << kOwn << data << 0 << 1 << false << false;
    QTest::newRow("the own line refused while muted")
        << kRoom << kOwn << data << VImErrors::kMuted << 1 << true << false;
    QTest::newRow("a line of another room") << QStringLiteral("880009") << kPeer << data << 0 << 0 << false << false;
    QTest::newRow("data that is no object") << kRoom << kPeer << QStringLiteral("[1]") << 0 << 0 << false << true;
}

// A room line goes to the public chat page only; a line from someone else
// marks the public tab while another tab shows.
void TstRoomChat::roomImLines()
{
    QFETCH(QString, room);
    QFETCH(QString, sender);
    QFETCH(QString, data);
    QFETCH(int, errorCode);
    QFETCH(int, lines);
    QFETCH(bool, mutedToast);
    QFETCH(bool, unseen);
    m_chat->findChild<QRadioButton*>(QStringLiteral("radioButton_private"))->setChecked(true);
    QSignalSpy toasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    emit VLiveMgr::getInstance()->sigRecvLiveRoomMsg(roomMessage(room, sender, data, errorCode));
    QCOMPARE(m_chat->publicChatWeb()->pendingCount(), lines);
    QCOMPARE(m_chat->privateChatWeb()->pendingCount(), 0);
    QCOMPARE(m_webPublic->pendingCount(), 0);
    QCOMPARE(toasts.size(), mutedToast ? 1 : 0);
    if (mutedToast)
        QCOMPARE(toasts.first().first().toString(), QStringLiteral("您已被禁言"));
    QCOMPARE(m_chat->publicRedDot(), unseen);
    QVERIFY(m_host->calls.isEmpty());
}

// The sender's record is looked up for every message of the room, also one
// that carries no line: an unknown sender's data is asked for.
void TstRoomChat::senderOfALineWithoutCustomElementIsLookedUp()
{
    const QString sender = QStringLiteral("10077");
    QVERIFY(!vUserInfoManager::getInstance()->hasUserInfo(sender));
    const auto asked = [this, sender] {
        int count = 0;
        for (const VDevRequest& request : m_server->requests(QStringLiteral("MyCmd.getUserOptList")))
            count += request.message->getRepeatedString(QStringLiteral("userIds")).contains(sender);
        return count;
    };
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(kRoom);
    msg->setConvType(2);
    msg->setSenderId(sender);
    msg->setStatus(VImMsg::StatusSent);
    msg->addTextItem(QStringLiteral("大家好"));
    emit VLiveMgr::getInstance()->sigRecvLiveRoomMsg(msg);
    QCOMPARE(m_chat->publicChatWeb()->pendingCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(asked(), 1, kWaitMs);
}

void TstRoomChat::privateLines_data()
{
    QTest::addColumn<bool>("received");
    QTest::newRow("received") << true;
    QTest::newRow("the own line") << false;
}

// A private line goes to the private page; a received one marks its tab.
void TstRoomChat::privateLines()
{
    QFETCH(bool, received);
    emit VLiveMgr::getInstance()->sigRecvPrivateMsg(kPeer, QStringLiteral("{}"), received);
    QCOMPARE(m_chat->privateChatWeb()->pendingCount(), 1);
    QCOMPARE(m_chat->publicChatWeb()->pendingCount(), 0);
    QCOMPARE(m_chat->privateRedDot(), received);
}

// A quick phrase to one user that the word filter refuses shows nothing and
// writes nothing (only a typed private line shows the server's text).
void TstRoomChat::refusedPrivatePhraseShowsNothing()
{
    m_server->setSessionRequired(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter"), false);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomEntered = true;
    live->getOnlineUserModel()->addUser(kPeer);
    m_chat->talkToComboPrivate()->setCurrentIndex(0);
    CvLogCapture log;
    m_part->sltQuickInputPrivateClick(QStringLiteral("加微信"));
    // Answered in order: once a later check settles, the phrase's answer is in.
    bool settled = false;
    live->sensitiveWordFilter(QStringLiteral("加微信"), QString(), QString(), 2, 2021).finally([&settled] {
        settled = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(settled, kWaitMs);
    QCoreApplication::processEvents();
    QCOMPARE(m_chat->privateChatWeb()->pendingCount(), 0);
    QVERIFY2(!log.joined().contains(QStringLiteral("VLivePanel")), qPrintable(log.joined()));
    live->getOnlineUserModel()->clear();
    live->roomEntered = false;
}

void TstRoomChat::muteAnswerOfALeftRoomDropped_data()
{
    QTest::addColumn<int>("staleForbidTime");
    QTest::newRow("a left room's leave to speak") << 0;
    QTest::newRow("a left room's mute") << 60;
}

// The room changes while the mute check of a typed line is on its way: that
// answer does nothing; the check asked in the new room, answered the other
// way, decides alone. The server answers in order.
void TstRoomChat::muteAnswerOfALeftRoomDropped()
{
    QFETCH(int, staleForbidTime);
    auto asked = std::make_shared<std::atomic<int>>(0);
    const int currentForbidTime = staleForbidTime ? 0 : 60;
    QVERIFY(m_server->setHandler(kForbidCommand, [asked, staleForbidTime, currentForbidTime](const VDevRequest& r) {
        return replyOf(r, { { QStringLiteral("forbidTime"), (*asked)++ ? currentForbidTime : staleForbidTime } });
    }));
    QSignalSpy allowed(m_part.get(), &VRoomChat::sigSendGroupMsg);
    m_part->sltSendGroupMsg_Judge();
    ++m_host->generation;
    m_part->sltSendGroupMsg_Judge();
    if (currentForbidTime == 0) {
        QTRY_COMPARE_WITH_TIMEOUT(allowed.size(), 1, kWaitMs);
        QCOMPARE(boxTexts(m_host->window), QStringList());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(boxTexts(m_host->window), QStringList { QStringLiteral("你已被禁言") }, kWaitMs);
        QCOMPARE(allowed.size(), 0);
    }
    QCOMPARE(asked->load(), 2);
}

// The mall horn and the annual horn go out as the part's signals; shown,
// both take the one horn bar over the chat pages.
void TstRoomChat::hornsShareOneBar()
{
    QSignalSpy mall(m_part.get(), &VRoomChat::sigHornBroadcast);
    QSignalSpy annual(m_part.get(), &VRoomChat::sigThousandBroadcast);
    for (const QString& name : { QStringLiteral("HornBroadcast"), QStringLiteral("AnnualCeremonyHornVo") }) {
        const VProtoMsgPtr push = VProtoBufMessage::createByTypeName(QStringLiteral("ActivityResult.") + name);
        QVERIFY(push);
        push->setString(QStringLiteral("userId"), kPeer);
        push->setString(QStringLiteral("nickName"), QStringLiteral("小红"));
        push->setString(QStringLiteral("content"), QStringLiteral("%E4%BD%A0%E5%A5%BD"));
        push->setString(QStringLiteral("roomId"), kRoom);
        if (name == QLatin1String("HornBroadcast"))
            m_part->onHornBroadcast(push);
        else
            m_part->onAnnualCeremonyHornVo(push);
    }
    m_part->onHornBroadcast({});
    QCOMPARE(mall.size(), 1);
    QCOMPARE(annual.size(), 1);
    for (const QSignalSpy* spy : { &mall, &annual }) {
        const HornInfo info = spy->first().first().value<HornInfo>();
        QCOMPARE(info.content, QStringLiteral("你好"));
        m_part->sltShowThousandBroadcast(info);
    }
    VHornChat* bar = m_part->hornChat();
    QVERIFY(bar);
    QCOMPARE(bar->parentWidget(), m_chat->chatStack());
    QVERIFY(!bar->isHidden());
    QCOMPARE(m_chat->chatStack()->findChildren<VHornChat*>().size(), 1);
}

void TstRoomChat::triggerTextEffects_data()
{
    QTest::addColumn<QString>("effectsSwitch");
    QTest::addColumn<bool>("withTrigger");
    QTest::addColumn<bool>("played");
    QTest::newRow("a line with a trigger text") << "1" << true << true;
    QTest::newRow("a line without one") << "1" << false << false;
    QTest::newRow("effects switched off") << "0" << true << false;
}

// A line with one of the server's trigger texts plays the effect pair once;
// another line plays nothing until the first effect has ended.
void TstRoomChat::triggerTextEffects()
{
    QFETCH(QString, effectsSwitch);
    QFETCH(bool, withTrigger);
    QFETCH(bool, played);
    QTemporaryDir tables;
    loadEffectsSwitch(tables.path(), effectsSwitch);
    m_server->setSessionRequired(QStringLiteral("MessageCmd.listTriggerEffectText"), false);
    const QString trigger = VDevIntimacyCommands::triggerTexts(1).value(0);
    QVERIFY(!trigger.isEmpty());
    m_part->prepareQuickInputs();
    QTRY_VERIFY_WITH_TIMEOUT(m_chat->quickInputPublic()->containsTriggerText(trigger), kWaitMs);
    const QString line = withTrigger ? QStringLiteral("你好") + trigger : QStringLiteral("你好");
    const QStringList pair { QStringLiteral("cjhd_bp_gp_nwe1"), QStringLiteral("cjhd_bp_gp_nwe2") };
    m_part->sltTextEffectsTrigger(line);
    QCOMPARE(queuedEffects(m_host->window), played ? pair : QStringList());
    if (!played)
        return;
    m_part->sltTextEffectsTrigger(line);
    QCOMPARE(queuedEffects(m_host->window), pair);
    const QList<vFlashManager*> layers
        = m_host->window.findChildren<vFlashManager*>(QString(), Qt::FindDirectChildrenOnly);
    for (vFlashManager* layer : layers)
        emit layer->sigFinished();
    m_part->sltTextEffectsTrigger(line);
    QCOMPARE(queuedEffects(m_host->window), (QStringList { pair.first(), pair.first(), pair.last(), pair.last() }));
}

// A room's close takes the phrase buttons of both bars away.
void TstRoomChat::closeClearsQuickInputs()
{
    m_server->setSessionRequired(QStringLiteral("MessageCmd.listTriggerEffectText"), false);
    QVERIFY(!VDevIntimacyCommands::triggerTexts(2).isEmpty());
    vQuickInputMessageWidget* bars[] = { m_chat->quickInputPublic(), m_chat->quickInputPrivate() };
    for (vQuickInputMessageWidget* bar : bars) {
        QVERIFY(bar);
        QSignalSpy loaded(bar, &vQuickInputMessageWidget::sigQuickWidgetUpadate);
        bar->loadData(2);
        QVERIFY(loaded.wait(kWaitMs));
        QVERIFY(!bar->findChildren<QPushButton*>().isEmpty());
    }
    m_part->hideQuickInputs();
    for (vQuickInputMessageWidget* bar : bars) {
        QTRY_VERIFY(bar->findChildren<QPushButton*>().isEmpty());
        QVERIFY(bar->isHidden());
    }
}

CV_WEBENGINE_TEST_MAIN(TstRoomChat)
#include "tst_roomchat.moc"
