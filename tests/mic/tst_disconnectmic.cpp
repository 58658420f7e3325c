// The disconnect and switch-room dialogs over a live manager double: what
// each mode ends, the texts of the switch, its refusals, and the yes/no
// question's answers.
#include "CvLiveDouble.h"
#include "CvTestMain.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MyMessageBox.h"
#include "VDisconnectMic.h"
#include "VDisMicDialog.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QtPromise>

namespace {
const QString kOwn = QStringLiteral("10001");
const QString kOther = QStringLiteral("10010");

// Texts of the message boxes on screen; closed when close is set.
QStringList disconnectBoxes(bool close)
{
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<MyMessageBox*>(w);
        if (box && box->isVisible()) {
            texts << box->text();
            if (close)
                box->close();
        }
    }
    return texts;
}

// The live manager's side: what the dialogs end, in the test's words, and
// the anchor search's answer.
class DisconnectLive : public CvLiveDouble
{
public:
    QStringList ended;
    int searched = 0;
    KxServerResponse searchReply;
    bool searchRejected = false;
    // The room the user is in by the time the channel answers; null keeps it.
    QString roomDuringAccess;

    QtPromise::QPromise<void> disconnectMic(const QString& userId, int position, bool skipRefresh, bool notify) override
    {
        if (!skipRefresh && notify)
            ended << QStringLiteral("disconnect %1 %2").arg(userId).arg(position);
        else
            CvLiveDouble::disconnectMic(userId, position, skipRefresh, notify);
        return QtPromise::resolve();
    }
    void refuseConnectMic(const QString& userId, int position, bool notify) override
    {
        if (notify)
            ended << QStringLiteral("withdraw %1 %2").arg(userId).arg(position);
        else
            CvLiveDouble::refuseConnectMic(userId, position, notify);
    }
    void closeConnectMicBroadCast(bool full) override
    {
        ended << (full ? QStringLiteral("close broadcast full") : QStringLiteral("close broadcast"));
    }
    void closeLiveRoom() override { ended << QStringLiteral("close room"); }
    QtPromise::QPromise<KxServerResponse> getAnchorMicSearch(const QString&) override
    {
        ++searched;
        if (searchRejected)
            return QtPromise::QPromise<KxServerResponse>::reject(KxPromiseError(QStringLiteral("断开"), -1));
        return QtPromise::QPromise<KxServerResponse>::resolve(searchReply);
    }
    QtPromise::QPromise<int> channelAccess(const QString&, const QString&) override
    {
        ended << QStringLiteral("channel");
        if (!roomDuringAccess.isNull())
            VLiveSession::getInstance()->currentRoomId = roomDuringAccess;
        return QtPromise::QPromise<int>::resolve(0);
    }
};
} // namespace

class TstDisconnectMic : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void withoutModeNothing();
    void modes_data();
    void modes();
    void switchTexts_data();
    void switchTexts();
    void switchRefused_data();
    void switchRefused();
    void switchEntersTheTarget_data();
    void switchEntersTheTarget();
    void questionAnswers_data();
    void questionAnswers();
    void buttonLooks_data();
    void buttonLooks();

private:
    std::unique_ptr<DisconnectLive> m_live;
};

void TstDisconnectMic::init()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwn);
    m_live = std::make_unique<DisconnectLive>();
}

void TstDisconnectMic::cleanup()
{
    disconnectBoxes(true);
    m_live.reset();
    VInstanceOwner::resetAll();
}

// A dialog that never got a mode leaves its OK button without effect.
void TstDisconnectMic::withoutModeNothing()
{
    VDisconnectMic dialog;
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_save")), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_live->ended, QStringList());
    QCOMPARE(m_live->calls, QStringList());
}

void TstDisconnectMic::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("micUserId");
    QTest::addColumn<int>("micPosition");
    QTest::addColumn<int>("ownMicPosition");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("1: disconnect on the mic") << 1 << kOwn << 2 << 2 << QStringList { "disconnect 10001 2" };
    QTest::newRow("3: leave on the mic") << 3 << kOwn << 2 << 2
                                         << QStringList { "disconnect 10001 2", "close broadcast full", "close room" };
    QTest::newRow("3: leave while applying, another user on the mic")
        << 3 << kOther << 1 << 2
        << QStringList { "close broadcast", "withdraw 10001 2", "close broadcast full", "close room" };
    QTest::newRow("3: leave while applying, nobody on the mic")
        << 3 << QString() << 0 << 1
        << QStringList { "close broadcast", "withdraw 10001 1", "close broadcast full", "close room" };
    QTest::newRow("3: leave without a connection")
        << 3 << kOther << 1 << 0 << QStringList { "close broadcast full", "close room" };
}

// What OK ends in each mode; the window closes.
void TstDisconnectMic::modes()
{
    QFETCH(int, mode);
    QFETCH(QString, micUserId);
    QFETCH(int, micPosition);
    QFETCH(int, ownMicPosition);
    QFETCH(QStringList, calls);
    VLiveSession* session = VLiveSession::getInstance();
    session->micUserId = micUserId;
    session->micPosition = micPosition;
    session->ownMicPosition = ownMicPosition;
    VDisconnectMic dialog;
    dialog.setMode(mode, QString(), QString(), QString(), QString());
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label_content"))->text(), QStringLiteral("是否确认断开连麦"));
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_save")), Qt::LeftButton);
    QCOMPARE(m_live->ended, calls);
    QCOMPARE(m_live->calls, QStringList());
    QVERIFY(!dialog.isVisible());
}

void TstDisconnectMic::switchTexts_data()
{
    QTest::addColumn<QString>("micUserId");
    QTest::addColumn<QString>("content");
    QTest::newRow("own user on the mic") << kOwn << QStringLiteral("当前正在连麦，若进入新的房间，会断开连麦哦");
    QTest::newRow("only applied") << kOther << QStringLiteral("将会退出当前房间，进入新的房间哦");
}

void TstDisconnectMic::switchTexts()
{
    QFETCH(QString, micUserId);
    QFETCH(QString, content);
    VLiveSession::getInstance()->micUserId = micUserId;
    VDisconnectMic dialog;
    dialog.setMode(2, QStringLiteral("10002"), QStringLiteral("880001"), QString(), QStringLiteral("演示主播"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label_content"))->text(), content);
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_cancel"))->text(), QStringLiteral("再等等"));
    QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_save"))->text(), QStringLiteral("好的"));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
}

void TstDisconnectMic::switchRefused_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("withMessage");
    QTest::addColumn<bool>("rejected");
    QTest::newRow("refused") << 3000 << false << false;
    QTest::newRow("no reply message") << 1 << false << false;
    QTest::newRow("no entry of the anchor") << 1 << true << false;
    QTest::newRow("request failed") << 0 << false << true;
}

// A switch the search cannot serve tells the anchor has gone; the room and
// the connection stay, no entry is left pending.
void TstDisconnectMic::switchRefused()
{
    QFETCH(int, code);
    QFETCH(bool, withMessage);
    QFETCH(bool, rejected);
    m_live->searchRejected = rejected;
    m_live->searchReply.code = code;
    if (withMessage)
        m_live->searchReply.pbMsg
            = VProtoBufMessage::createByTypeName(QStringLiteral("CenterCmd.searchAnchorListReply"));
    VLiveSession* session = VLiveSession::getInstance();
    session->pendingEnter = stPendingEnterRoom();
    VDisconnectMic dialog;
    dialog.setMode(2, QStringLiteral("10002"), QStringLiteral("880001"), QString(), QString());
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_save")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_live->searched, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!disconnectBoxes(false).isEmpty(), 30000);
    QCOMPARE(disconnectBoxes(true), QStringList { QStringLiteral("主播已下线，换个主播试试吧") });
    QCOMPARE(m_live->ended, QStringList());
    QVERIFY(!session->pendingEnter.valid);
}

void TstDisconnectMic::switchEntersTheTarget_data()
{
    QTest::addColumn<QString>("roomDuringAccess");
    QTest::newRow("same room") << QString();
    QTest::newRow("room changed while the channel was asked") << QStringLiteral("880009");
    QTest::newRow("room left while the channel was asked") << QStringLiteral("");
}

// The anchor's entry found and the channel open: the new room is left
// pending and the current one closes, whatever room the user is in by then.
void TstDisconnectMic::switchEntersTheTarget()
{
    QFETCH(QString, roomDuringAccess);
    m_live->roomDuringAccess = roomDuringAccess;
    m_live->searchReply.code = 1;
    m_live->searchReply.pbMsg = VProtoBufMessage::createByTypeName(QStringLiteral("CenterCmd.searchAnchorListReply"));
    const VProtoMsgPtr other = m_live->searchReply.pbMsg->addRepeatedMessage(QStringLiteral("dataList"));
    other->setString(QStringLiteral("anchorId"), kOther);
    other->setString(QStringLiteral("roomId"), QStringLiteral("880005"));
    const VProtoMsgPtr entry = m_live->searchReply.pbMsg->addRepeatedMessage(QStringLiteral("dataList"));
    entry->setString(QStringLiteral("anchorId"), QStringLiteral("10002"));
    entry->setString(QStringLiteral("roomId"), QStringLiteral("880001"));
    VLiveSession* session = VLiveSession::getInstance();
    session->currentRoomId = QStringLiteral("880003");
    session->pendingEnter = stPendingEnterRoom();
    VDisconnectMic dialog;
    dialog.setMode(2, QStringLiteral("10002"), QStringLiteral("880001"), QString(), QString());
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButton_save")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(session->pendingEnter.valid, 30000);
    QCOMPARE(session->pendingEnter.anchorId, QStringLiteral("10002"));
    QCOMPARE(session->pendingEnter.roomId, QStringLiteral("880001"));
    QCOMPARE(m_live->ended, (QStringList { "channel", "close broadcast full", "close room" }));
    QCOMPARE(disconnectBoxes(true), QStringList());
}

void TstDisconnectMic::questionAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("title close") << "pushButton_close" << 0;
    QTest::newRow("cancel") << "pushButton_cancel" << 0;
    QTest::newRow("ok") << "pushButton_ok" << 1;
}

void TstDisconnectMic::questionAnswers()
{
    QFETCH(QString, button);
    QFETCH(int, answer);
    VDisMicDialog dialog;
    QCOMPARE(dialog.size(), QSize(304, 168));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label_line"))->text(),
             QStringLiteral("正在连麦。是否断开连麦？"));
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.open();
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), answer);
    QVERIFY(!dialog.isVisible());
}

void TstDisconnectMic::buttonLooks_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("tip");
    QTest::newRow("disconnect close") << "disconnect"
                                      << "pushButton_close" << QStringLiteral("关闭");
    QTest::newRow("disconnect cancel") << "disconnect"
                                       << "pushButton_cancel" << QString();
    QTest::newRow("disconnect save") << "disconnect"
                                     << "pushButton_save" << QString();
    QTest::newRow("question close") << "question"
                                    << "pushButton_close" << QString();
    QTest::newRow("question cancel") << "question"
                                     << "pushButton_cancel" << QString();
    QTest::newRow("question ok") << "question"
                                 << "pushButton_ok" << QString();
}

// The buttons keep the ordinary cursor and no hover colour; the tool tip
// only where the window has one.
void TstDisconnectMic::buttonLooks()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, tip);
    VDisconnectMic disconnect;
    VDisMicDialog question;
    QWidget* shown = window == QLatin1String("disconnect") ? static_cast<QWidget*>(&disconnect) : &question;
    auto* pushButton = shown->findChild<QPushButton*>(button);
    QVERIFY(pushButton);
    QCOMPARE(pushButton->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(pushButton->toolTip(), tip);
    QVERIFY2(!pushButton->styleSheet().contains(QLatin1String("hover")), qPrintable(pushButton->styleSheet()));
}

CV_TEST_MAIN(TstDisconnectMic)
#include "tst_disconnectmic.moc"
