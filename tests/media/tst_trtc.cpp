#include "ITRTCCloud.h"
#include "VInstanceOwner.h"
#include "kxTRTCController.h"
#include "vBanManager.h"

#include <QSignalSpy>
#include <QTest>

class TstTrtc : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void loginInfoCompleteness_data();
    void loginInfoCompleteness();
    void entersAndLeavesRoom();
    void maskBanNeedsUser();
};

void TstTrtc::cleanup()
{
    VInstanceOwner::resetAll();
    destroyTRTCShareInstance();
}

void TstTrtc::loginInfoCompleteness_data()
{
    QTest::addColumn<int>("appId");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("userSig");
    QTest::addColumn<bool>("complete");
    QTest::newRow("complete") << 1400 << "u1" << "sig" << true;
    QTest::newRow("no app id") << 0 << "u1" << "sig" << false;
    QTest::newRow("no user") << 1400 << "" << "sig" << false;
    QTest::newRow("no signature") << 1400 << "u1" << "" << false;
}

void TstTrtc::loginInfoCompleteness()
{
    QFETCH(int, appId);
    QFETCH(QString, userId);
    QFETCH(QString, userSig);
    QFETCH(bool, complete);
    stTRTCLoginInfo info;
    info.sdkAppId = appId;
    info.userId = userId;
    info.userSig = userSig;
    kxTRTCController* trtc = kxTRTCController::getInstance();
    trtc->setLoginInfo(info);
    QCOMPARE(trtc->hasLoginInfo(), complete);
    trtc->setLoginInfo(stTRTCLoginInfo());
    QVERIFY(!trtc->hasLoginInfo());
}

void TstTrtc::entersAndLeavesRoom()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    stTRTCLoginInfo info;
    info.sdkAppId = 1400;
    info.userId = QStringLiteral("u1");
    info.userSig = QStringLiteral("sig");
    trtc->setLoginInfo(info);

    QSignalSpy entered(trtc, &kxTRTCController::sigEnterSDKRoomSuc);
    QSignalSpy errors(trtc, &kxTRTCController::sigSDKError);
    trtc->enterSDKRoom(4242);
    QVERIFY(entered.wait(10000));
    QCOMPARE(errors.count(), 0);
    QVERIFY(trtc->isInRoom());
    QCOMPARE(trtc->currentRoomId(), 4242);

    trtc->enterSDKRoom(4242);
    QCOMPARE(entered.count(), 2);

    QSignalSpy left(trtc, &kxTRTCController::sigExitSDKRoomSuc);
    trtc->exitSDKRoom();
    QVERIFY(left.wait(10000));
    QVERIFY(!trtc->isInRoom());
    trtc->exitSDKRoom();
    QCOMPARE(left.count(), 2);
}

void TstTrtc::maskBanNeedsUser()
{
    QSignalSpy banned(vBanManager::getInstance(), &vBanManager::sigMaskBanInfo);
    vBanManager::getInstance()->setMaskBan(QString(), 5);
    vBanManager::getInstance()->setMaskBan(QStringLiteral("u"), 5);
    QCOMPARE(banned.count(), 1);
    QCOMPARE(banned.first().at(1).toInt(), 5);
}

QTEST_MAIN(TstTrtc)
#include "tst_trtc.moc"
