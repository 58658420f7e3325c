// The local server's answer to the chat pages' send check ("MyCmd.canSendMsg").
#include "../fans/BroGroupFixture.h"
#include "KxServerResponse.h"
#include "MyCmd.h"
#include "VDevFriendChatCommands.h"
#include "VInstanceOwner.h"

#include <QTest>

#include <memory>

class TstSendGate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void canSendCodes_data();
    void canSendCodes();

private:
    std::unique_ptr<BroGroupFixture> m_fixture;
};

void TstSendGate::init()
{
    m_fixture = std::make_unique<BroGroupFixture>();
    QVERIFY(m_fixture->start());
}

void TstSendGate::cleanup()
{
    m_fixture->stop();
    m_fixture.reset();
    VInstanceOwner::resetAll();
}

void TstSendGate::canSendCodes_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("room");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("friend text") << "10001" << 1 << "10002" << "" << 1 << "";
    QTest::newRow("photo") << "10001" << 3 << "10002" << "" << 1 << "";
    QTest::newRow("group text") << "10001" << 1 << "" << "B4001" << 1 << "";
    QTest::newRow("safe chat mode") << "10003" << 1 << "10002" << "" << VDevFriendChatCommands::kChatSafeMode
                                    << "你已开启安全聊天模式";
    QTest::newRow("muted target") << "10001" << 1 << "10005" << "" << VDevFriendChatCommands::kChatRefused
                                  << "对方已被禁言，暂时无法私聊";
}

void TstSendGate::canSendCodes()
{
    QFETCH(QString, caller);
    QFETCH(int, type);
    QFETCH(QString, target);
    QFETCH(QString, room);
    QFETCH(int, code);
    QFETCH(QString, text);
    QVERIFY(m_fixture->loginAs(caller));
    bool settled = false;
    KxServerResponse answer;
    MyCmd_canSendMsg(type, target, room).then([&](const KxServerResponse& reply) {
        answer = reply;
        settled = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(settled, BroGroupFixture::kWaitMs);
    QCOMPARE(answer.code, code);
    if (!text.isEmpty())
        QCOMPARE(answer.text, text);
}

QTEST_MAIN(TstSendGate)
#include "tst_sendgate.moc"
