#include "VInstanceOwner.h"
#include "sortFriendUserIds.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"

#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTest>

class TstUserInfo : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VInstanceOwner::resetAll(); }

    void settersAnnounceChanges_data();
    void settersAnnounceChanges();
    void notifyOffIsSilent();
    void funLevelOnlyPositive();
    void reservedIds_data();
    void reservedIds();
    void managerRelaysRecordChanges();
    void accountState();
    void friendSortOnlineThenLetter();
    void imagePaths();
};

void TstUserInfo::settersAnnounceChanges_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("kind");
    QTest::newRow("friend remark") << 0 << int(E_DataUpdate_Data);
    QTest::newRow("online") << 1 << int(E_DataUpdate_Online);
    QTest::newRow("follow") << 2 << int(E_DataUpdate_Data);
    QTest::newRow("pk level") << 3 << int(E_DataUpdate_Data);
    QTest::newRow("friend status") << 4 << int(E_DataUpdate_Data);
}

void TstUserInfo::settersAnnounceChanges()
{
    QFETCH(int, which);
    QFETCH(int, kind);
    vUserInfo user(QStringLiteral("42"));
    QSignalSpy changed(&user, &vUserInfo::dataChanged);
    const auto set = [&user, which](int n) {
        switch (which) {
        case 0: user.setFriendRemark(QString::number(n)); break;
        case 1: user.setOnline(n % 2 == 1); break;
        case 2: user.setLiveFocus(n % 2 == 1); break;
        case 3: user.setPkLevel(n); break;
        default: user.setFriendStatus(n); break;
        }
    };
    set(1);
    set(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(int(changed.first().first().value<E_DataUpdateType>()), kind);
    set(2);
    QCOMPARE(changed.count(), 2);
}

void TstUserInfo::notifyOffIsSilent()
{
    vUserInfo user(QStringLiteral("42"));
    QVERIFY(user.isNotifyEnabled());
    QCOMPARE(user.getFriendStatus(), -1);
    QSignalSpy changed(&user, &vUserInfo::dataChanged);
    user.setNotifyEnabled(false);
    user.setFriendRemark(QStringLiteral("r"));
    user.setWarriorCloak(true);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(user.getFriendRemark(), QStringLiteral("r"));
    user.setNotifyEnabled(true);
    user.setWarriorCloak(true);
    QCOMPARE(changed.count(), 1);
}

void TstUserInfo::funLevelOnlyPositive()
{
    vUserInfo user(QStringLiteral("42"));
    QSignalSpy changed(&user, &vUserInfo::dataChanged);
    QCOMPARE(user.getFunLevel(), 1);
    user.setFunLevel(0);
    user.setFunLevel(-3);
    QCOMPARE(user.getFunLevel(), 1);
    user.setFunLevel(7);
    QCOMPARE(user.getFunLevel(), 7);
    QCOMPARE(changed.count(), 0);
    user.setAnchorLevel(14);
    QCOMPARE(user.getCappedLevel(), 10);
}

void TstUserInfo::reservedIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("reserved");
    QTest::newRow("lowest") << "100000000" << true;
    QTest::newRow("highest") << "109999999" << true;
    QTest::newRow("below") << "99999999" << false;
    QTest::newRow("above") << "110000000" << false;
    QTest::newRow("not a number") << "10000000x" << false;
    QTest::newRow("empty") << "" << false;
}

void TstUserInfo::reservedIds()
{
    QFETCH(QString, id);
    QFETCH(bool, reserved);
    QCOMPARE(vUserInfoManager::isReservedId(id), reserved);
}

void TstUserInfo::managerRelaysRecordChanges()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    QVERIFY(!users->getUserInfo(QString()));
    QVERIFY(!users->hasUserInfo(QStringLiteral("7")));
    const auto record = users->getUserInfo(QStringLiteral("7"));
    QVERIFY(record);
    QVERIFY(users->hasUserInfo(QStringLiteral("7")));
    QCOMPARE(users->getUserInfo(QStringLiteral("7")), record);

    QSignalSpy relayed(users, &vUserInfoManager::sigUserInfoDataChanged);
    record->setOnline(true);
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.first().at(0).toString(), QStringLiteral("7"));
    QCOMPARE(relayed.first().at(1).value<E_DataUpdateType>(), E_DataUpdate_Online);
}

void TstUserInfo::accountState()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    QSignalSpy vip(users, &vUserInfoManager::sigIsVipService);
    users->setIsVipService(true);
    QCOMPARE(vip.count(), 1);
    QVERIFY(users->isVipService());
    users->setMobile(QStringLiteral("13800000000"));
    QCOMPARE(users->getMobile(), QStringLiteral("13800000000"));
    users->setCheckSimplePwd(true);
    QVERIFY(users->getCheckSimplePwd());
    users->setLoginFlag(true);
    QVERIFY(users->getLoginFlag());
}

void TstUserInfo::friendSortOnlineThenLetter()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    users->getUserInfo(QStringLiteral("1"))->setFriendRemark(QStringLiteral("zed"));
    users->getUserInfo(QStringLiteral("2"))->setFriendRemark(QStringLiteral("amy"));
    const auto online = users->getUserInfo(QStringLiteral("3"));
    online->setFriendRemark(QStringLiteral("mike"));
    online->setOnline(true);

    vUserListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const char* id : {"unknown", "1", "2", "3"})
        model.addUser(QLatin1String(id));
    const QPersistentModelIndex unknown = model.indexOfUser(QStringLiteral("unknown"));
    QSignalSpy changed(&model, &vUserListModel::sigUserListChanged);
    model.sortFriends();
    QCOMPARE(model.getUserIds(), (QVector<QString>{"3", "2", "1", "unknown"}));
    QCOMPARE(unknown.row(), 3);
    QCOMPARE(changed.count(), 0);
}

void TstUserInfo::imagePaths()
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const QString url = QStringLiteral("http://img.example/a.png");
    images->setImageUrl(QStringLiteral("42"), url, E_LoadImage_Avatar);
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
    QCOMPARE(images->getImagePath(QStringLiteral("42"), E_LoadImage_Avatar), QStringLiteral("res/logo//42_") + hash);
    QVERIFY(images->getImagePath(QStringLiteral("42"), E_LoadImage_Mount).isEmpty());
    QCOMPARE(images->getMyLogoPath(QStringLiteral("nobody")), QStringLiteral(":/default.jpg"));
    images->setHeadFrameId(QStringLiteral("42"), QStringLiteral("f1"));
    QCOMPARE(images->getHeadFrameId(QStringLiteral("42")), QStringLiteral("f1"));
}

QTEST_GUILESS_MAIN(TstUserInfo)
#include "tst_userinfo.moc"
