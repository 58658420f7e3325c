// The room options panel against the in-process local server: the
// connect-mic item by room and mic state, the phone-binding rule, the
// problem feedback's two log uploads and the report of the room's anchor.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "PromiseOutcome.h"
#include "ShownBoxTexts.h"
#include "UiDemo.h"
#include "vCertificationWidget.h"
#include "VConnectMicType.h"
#include "VDevAccounts.h"
#include "VDevHttpRequest.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDisconnectMic.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLog.h"
#include "VLogWriter.h"
#include "vMultiAnchorMgr.h"
#include "VProtoBufMessage.h"
#include "VRoomOptionPanel.h"
#include "VRoomReportUserWidget.h"
#include "VSystemConfigMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "ZipUtils.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kLiveRoom = QStringLiteral("880001");
const QString kLockedRoom = QStringLiteral("880004");
const QString kUploadPath = QStringLiteral("/resource/upload");

void pressOn(QWidget* widget)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

bool writeSystemDefine(const QString& folder, const QString& id, const QString& value)
{
    const QJsonObject table {
        { QStringLiteral("type"), 1 },
        { QStringLiteral("name"), QStringLiteral("SystemConfig") },
        { QStringLiteral("version"), 1 },
        { QStringLiteral("rows"),
          QJsonArray { QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("value"), value } } } }
    };
    QFile file(QDir(folder).filePath(QStringLiteral("SystemConfig.json")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(table).toJson());
    file.close();
    return VSystemConfigMgr::getInstance()->loadListTable(file.fileName());
}

void addNamedUser(const QString& userId, const QString& nickName)
{
    auto user = QSharedPointer<vUserInfo>::create(userId);
    const VProtoMsgPtr entry = VProtoBufMessage::createByTypeName(QStringLiteral("UserBase.UserEntry"));
    QVERIFY(entry);
    entry->setString(QStringLiteral("nickName"), nickName);
    user->updateUserInfo(entry);
    vUserInfoManager::getInstance()->addUserInfo(user);
}

// The text of one uploaded archive.
QByteArray unzippedText(const QByteArray& zip)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("upload.zip")));
    if (!file.open(QIODevice::WriteOnly))
        return QByteArray();
    file.write(zip);
    file.close();
    const QString out = dir.filePath(QStringLiteral("out"));
    if (!ZipUtils::unzipToFolder(file.fileName(), out))
        return QByteArray();
    QByteArray text;
    for (const QString& name : QDir(out).entryList(QDir::Files)) {
        QFile entry(QDir(out).filePath(name));
        if (entry.open(QIODevice::ReadOnly))
            text += entry.readAll();
    }
    return text;
}
} // namespace

class TstRoomOptions : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void form();
    void micRules_data();
    void micRules();
    void onMicOpensDisconnect();
    void applyingWithdraws();
    void phoneBindingFirst();
    void multiAnchorBusy();
    void logUploadHoldsNoSecrets();
    void reportsTheAnchor_data();
    void reportsTheAnchor();

private:
    VDevServer& server() { return m_fixture->server(); }
    bool enterRoom(const QString& roomId);
    QLabel* micCaption() const { return m_panel->findChild<QLabel*>(QStringLiteral("label_mic")); }
    QWidget* item(const char* name) const { return m_panel->findChild<QWidget*>(QLatin1String(name)); }
    QList<VDevHttpRequest> uploads() const { return m_fixture->server().httpRequests(kUploadPath); }

    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VRoomOptionPanel> m_panel;
};

void TstRoomOptions::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    m_panel = std::make_unique<VRoomOptionPanel>();
    server().clearRequests();
}

void TstRoomOptions::cleanup()
{
    m_panel.reset();
    takeShownBoxTexts();
    VLiveMgr* live = VLiveMgr::getInstance();
    const auto left = trackVoid(live->quitRoomGroupAndMedia(QString()));
    if (!QTest::qWaitFor([left] { return left->settled; }, kWaitMs))
        qWarning() << "room not left at cleanup";
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

bool TstRoomOptions::enterRoom(const QString& roomId)
{
    const auto outcome = trackPromise(VLiveMgr::getInstance()->enterLive(roomId, QString(), false, stEnterRoom()));
    return QTest::qWaitFor([outcome] { return outcome->settled; }, kWaitMs) && !outcome->rejected;
}

void TstRoomOptions::form()
{
    QCOMPARE(m_panel->width(), 260);
    QCOMPARE(micCaption()->text(), QStringLiteral("申请连麦"));
    QCOMPARE(m_panel->findChild<QLabel*>(QStringLiteral("label_report"))->text(), QStringLiteral("问题反馈"));
    QCOMPARE(m_panel->findChild<QLabel*>(QStringLiteral("label_reportUser"))->text(), QStringLiteral("举报"));
    // The buttons keep the panel's cursor.
    for (const char* name : { "pushButton_close", "pushButton_mic", "pushButton_report", "pushButton_reportUser" })
        QVERIFY2(!m_panel->findChild<QPushButton*>(QLatin1String(name))->testAttribute(Qt::WA_SetCursor), name);
    QVERIFY(UiDemo::save(m_panel.get(), QStringLiteral("VRoomOptionPanel")));
    VDisconnectMic* dialog = m_panel->disconnectDialog();
    dialog->setMode(2, kAnchor, kLiveRoom, QString(), QString());
    QVERIFY(UiDemo::save(dialog, QStringLiteral("VDisconnectMic")));
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label_content"))->text(),
             QStringLiteral("将会退出当前房间，进入新的房间哦"));
    dialog->close();
}

void TstRoomOptions::micRules_data()
{
    QTest::addColumn<int>("roomState");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<QString>("liveUserId");
    QTest::addColumn<bool>("anchorAbsent");
    QTest::addColumn<bool>("pkVideo");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("box"); // empty: the connect-mic type chooser opens
    QTest::newRow("no room") << 0 << false << QString() << false << false << true
                             << QStringLiteral("请进入房间后再申请连麦");
    QTest::newRow("live as the anchor") << 1 << false << kAnchor << false << false << true
                                        << QStringLiteral("开播中不能连麦哦，若想连麦\r\n请下播后再试");
    QTest::newRow("channel nobody live, open")
        << 2 << true << QString() << false << false << true << QStringLiteral("当前无主播开播，请稍后");
    QTest::newRow("anchor away") << 1 << true << kAnchor << true << false << true
                                 << QStringLiteral("主播不在，还不能连麦哦~~~");
    QTest::newRow("pk video") << 1 << true << kAnchor << false << true << true << QStringLiteral("对战时不能连麦");
    QTest::newRow("applications closed") << 1 << true << kAnchor << false << false << false
                                         << QStringLiteral("啊哦~主播已关闭申请连麦");
    QTest::newRow("applications open") << 1 << true << kAnchor << false << false << true << QString();
    QTest::newRow("channel with a live anchor") << 2 << true << kAnchor << false << false << true << QString();
}

// Neither on the mic nor applying: the first rule that holds decides; each
// refusal closes the panel and tells why.
void TstRoomOptions::micRules()
{
    QFETCH(int, roomState);
    QFETCH(bool, inRoom);
    QFETCH(QString, liveUserId);
    QFETCH(bool, anchorAbsent);
    QFETCH(bool, pkVideo);
    QFETCH(bool, open);
    QFETCH(QString, box);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomState = roomState;
    live->inRoom = inRoom;
    live->liveUserId = liveUserId;
    live->anchorAbsent = anchorAbsent;
    live->isInPkVideo = pkVideo;
    m_panel->setMicMode(open);
    QSignalSpy micTab(live, &VLiveMgr::sigGotoMicListTab);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    pressOn(item("widget_mic"));
    QVERIFY(!m_panel->isVisible());
    VConnectMicType* chooser = m_panel->connectMicTypeDialog();
    if (box.isEmpty()) {
        QVERIFY(chooser->isVisible());
        QCOMPARE(micTab.size(), 1);
        QCOMPARE(takeShownBoxTexts(), QStringList());
        chooser->close();
    } else {
        QVERIFY(!chooser->isVisible());
        QCOMPARE(micTab.size(), 0);
        QCOMPARE(takeShownBoxTexts(), QStringList { box });
    }
    QVERIFY(!m_panel->disconnectDialog()->isVisible());
    live->isInPkVideo = false;
    live->anchorAbsent = false;
}

// On the mic the item disconnects, even with applications closed.
void TstRoomOptions::onMicOpensDisconnect()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    emit live->sigConnectMic();
    m_panel->updateMicButton();
    QCOMPARE(micCaption()->text(), QStringLiteral("断开连麦"));
    QCOMPARE(m_panel->micButton()->property("iconPath").toString(), QStringLiteral(":/live_icon_disconnectmai.png"));
    m_panel->setMicMode(false);
    m_panel->show();
    pressOn(item("widget_mic"));
    VDisconnectMic* dialog = m_panel->disconnectDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->mode(), 1);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label_content"))->text(), QStringLiteral("是否确认断开连麦"));
    QVERIFY(!m_panel->isVisible());
    QCOMPARE(takeShownBoxTexts(), QStringList());
    dialog->close();
    // The live manager's leave question opens it in mode 3, the panel as it was.
    m_panel->sltAskDisconnectMic();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->mode(), 3);
    QVERIFY(!m_panel->isVisible());
    dialog->close();
}

// Applying in a room: the item withdraws the own application with the own
// connect type.
void TstRoomOptions::applyingWithdraws()
{
    QVERIFY(enterRoom(kLiveRoom));
    VLiveMgr* live = VLiveMgr::getInstance();
    live->applyConnectMic(kAnchor, 2);
    QTRY_COMPARE_WITH_TIMEOUT(live->ownMicPosition, 2, kWaitMs);
    m_panel->updateMicButton();
    QVERIFY(m_panel->isApplying());
    QCOMPARE(micCaption()->text(), QStringLiteral("取消连麦"));
    QCOMPARE(m_panel->micButton()->property("iconPath").toString(), QStringLiteral(":/live_icon_quxiaolianmai.png"));
    QSignalSpy closed(live, &VLiveMgr::sigCloseConnectMicBroadCast);
    server().clearRequests();
    m_panel->show();
    pressOn(item("widget_mic"));
    QCOMPARE(closed.size(), 1);
    QVERIFY(!m_panel->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("RoomCmd.action")).size(), 1, kWaitMs);
    const VDevRequest action = server().requests(QStringLiteral("RoomCmd.action")).first();
    QCOMPARE(action.message->intValue(QStringLiteral("actType")), 4);
    QCOMPARE(action.message->intValue(QStringLiteral("position")), 2);
    QCOMPARE(action.message->stringValue(QStringLiteral("roomId")), kLiveRoom);
    QCOMPARE(action.message->stringValue(QStringLiteral("targetId")), kViewer);
    QVERIFY(!m_panel->connectMicTypeDialog()->isVisible());
}

// Define 87 "0" and no bound mobile: the phone binding comes first, whatever
// the mic state; a bound mobile goes on to the rules.
void TstRoomOptions::phoneBindingFirst()
{
    QTemporaryDir tables;
    QVERIFY(writeSystemDefine(tables.path(), QStringLiteral("87"), QStringLiteral("0")));
    vUserInfoManager::getInstance()->setMobile(QString());
    vCertificationWidget* binding = vCertificationWidget::getInstance();
    QVERIFY(!binding->isVisible());
    emit VLiveMgr::getInstance()->sigConnectMic();
    m_panel->show();
    pressOn(item("widget_mic"));
    QVERIFY(binding->isVisible());
    QVERIFY(m_panel->isVisible());
    QVERIFY(!m_panel->disconnectDialog()->isVisible());
    binding->hide();
    vUserInfoManager::getInstance()->setMobile(QStringLiteral("13800000000"));
    pressOn(item("widget_mic"));
    QVERIFY(!binding->isVisible());
    QVERIFY(m_panel->disconnectDialog()->isVisible());
    m_panel->disconnectDialog()->close();
}

void TstRoomOptions::multiAnchorBusy()
{
    vMultiAnchorMgr::instance()->setState(1);
    QSignalSpy asked(m_panel.get(), &VRoomOptionPanel::sigToShowOperationMic);
    m_panel->show();
    pressOn(item("widget_mic"));
    QCOMPARE(asked.size(), 0);
    QCOMPARE(takeShownBoxTexts(), QStringList { QStringLiteral("多人连麦中，无法使用连麦功能！") });
    QVERIFY(m_panel->isVisible());
    vMultiAnchorMgr::instance()->setState(0);
}

// The feedback uploads today's helper log, then today's log, zipped into the
// user's custom folder; after a session with a locked room neither holds the
// session id, the tick token or the room password.
void TstRoomOptions::logUploadHoldsNoSecrets()
{
    const QString password = QStringLiteral("418263");
    VDevRoomCommands::setRoomPassword(server(), kLockedRoom, password);
    initVLog(true, false);
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString helperLog = QStringLiteral("log/log_helper_%1.txt").arg(day);
    {
        QFile helper(helperLog);
        QVERIFY(helper.open(QIODevice::WriteOnly));
        helper.write("helper started\n");
    }
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomPassword = password;
    QVERIFY(enterRoom(kLockedRoom));
    const QString sessionId = m_fixture->sessionId();
    const QString tickToken
        = server().accounts().session(sessionId) ? server().accounts().session(sessionId)->tickToken : QString();
    QVERIFY(!sessionId.isEmpty() && !tickToken.isEmpty());
    qInfo() << "options test: a line after the entry";
    VLogWriter::getInstance().waitWritten();
    m_panel->show();
    CvLogCapture log;
    pressOn(item("widget_report"));
    QVERIFY(!m_panel->isVisible());
    // The helper's log is asked first; the two posts may arrive in any order.
    const QStringList asked = log.takeLines().filter(QStringLiteral("请求上传日志"));
    QCOMPARE(asked.size(), 2);
    QVERIFY(asked.at(0).contains(helperLog));
    QVERIFY(asked.at(1).contains(QStringLiteral("log/log_%1.txt").arg(day)));
    QTRY_COMPARE_WITH_TIMEOUT(uploads().size(), 2, kWaitMs);
    uninitNano();
    QStringList expected { QStringLiteral("app/kx/logPC/%1/Custom/log_helper_%2.txt.zip").arg(kViewer, day),
                           QStringLiteral("app/kx/logPC/%1/Custom/log_%2.txt.zip").arg(kViewer, day) };
    expected.sort();
    QStringList paths;
    QByteArray ownLog;
    for (const VDevHttpRequest& posted : uploads()) {
        paths << posted.query.queryItemValue(QStringLiteral("filePath"), QUrl::FullyDecoded);
        const QByteArray text = unzippedText(posted.body);
        QVERIFY(!text.isEmpty());
        QVERIFY2(!text.contains(sessionId.toUtf8()), "session id in an uploaded log");
        QVERIFY2(!text.contains(tickToken.toUtf8()), "tick token in an uploaded log");
        QVERIFY2(!text.contains(password.toUtf8()), "room password in an uploaded log");
        if (!paths.last().contains(QStringLiteral("log_helper_")))
            ownLog = text;
    }
    paths.sort();
    QCOMPARE(paths, expected);
    QVERIFY(ownLog.contains("options test: a line after the entry"));
}

void TstRoomOptions::reportsTheAnchor_data()
{
    QTest::addColumn<int>("roomType");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("liveRoomId");
    QTest::addColumn<QString>("liveUserId");
    QTest::addColumn<QString>("reported"); // empty: nothing
    QTest::newRow("anchor's room") << 1 << kLiveRoom << kAnchor << kAnchor << kAnchor;
    QTest::newRow("channel: its live anchor, not the channel")
        << 2 << QStringLiteral("880101") << QString() << QStringLiteral("10010") << QStringLiteral("10010");
    QTest::newRow("no room: no anchor") << 0 << QString() << QString() << QString() << QString();
    QTest::newRow("anchor without a record") << 1 << kLiveRoom << QStringLiteral("10009") << QString() << QString();
    QTest::newRow("channel without its live anchor")
        << 2 << QStringLiteral("880101") << QStringLiteral("10010") << QString() << QString();
}

// The report names the current room id (a channel's: its live anchor) and the
// nickname of that id's record; without a record nothing happens.
void TstRoomOptions::reportsTheAnchor()
{
    QFETCH(int, roomType);
    QFETCH(QString, roomId);
    QFETCH(QString, liveRoomId);
    QFETCH(QString, liveUserId);
    QFETCH(QString, reported);
    addNamedUser(kAnchor, QStringLiteral("演示主播"));
    addNamedUser(QStringLiteral("10010"), QStringLiteral("小红"));
    VLiveMgr* live = VLiveMgr::getInstance();
    live->inRoom = roomType != 0;
    live->roomType = roomType;
    live->currentRoomId = roomId;
    live->liveRoomId = liveRoomId;
    live->liveUserId = liveUserId;
    m_panel->show();
    QTest::mouseClick(m_panel->findChild<QPushButton*>(QStringLiteral("pushButton_reportUser")), Qt::LeftButton);
    VRoomReportUserWidget* report = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<VRoomReportUserWidget*>(widget); dialog && dialog->isVisible())
            report = dialog;
    }
    if (reported.isEmpty()) {
        QVERIFY(!report);
    } else {
        QVERIFY(report);
        QCOMPARE(report->reportedUserId(), reported);
        QCOMPARE(report->reportEntrance(), 21);
    }
    QVERIFY(m_panel->isVisible());
    live->inRoom = false;
    live->roomType = 0;
    live->currentRoomId.clear();
}

CV_TEST_MAIN(TstRoomOptions)
#include "tst_roomoptions.moc"
