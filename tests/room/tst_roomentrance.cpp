// The room window's entrance part against a fake host: what an entry or a
// leave push puts on the window (online count, banners, headline entry, chat
// lines, the summoned brother), the entry line's pretty-number icon, and the
// banners and entrance records whose pictures come after a room change.
#include "CvFakeRoomHost.h"
#include "CvTestMain.h"
#include "EnterEffectInfo.h"
#include "EntrySourceLines.h"
#include "ScrollBannerItem.h"
#include "VDevPushBuilder.h"
#include "VDynamicCarWidget.h"
#include "VDynamicEnterWidget.h"
#include "VFlashConfigMgr.h"
#include "VFunLevelMgr.h"
#include "VGlobalConfig.h"
#include "VImageCarInfoListMgr.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VRoomEntrance.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int kWaitMs = 10000;
const QString kOwn = QStringLiteral("10001");
const QString kViewer = QStringLiteral("10010");
const QString kAnchor = QStringLiteral("10002");
const QString kRoom = QStringLiteral("880001");
const QString kImages = QStringLiteral("http://127.0.0.1:1/res/");

// A cached user without a head picture: the avatar is the default one, without a download.
void addUser(const QString& userId, const QString& cuteType = QString())
{
    const VProtoMsgPtr entry = VProtoBufMessage::createByTypeName(QStringLiteral("UserBase.UserEntry"));
    QVERIFY(entry);
    entry->setString(QStringLiteral("nickName"), userId);
    if (!cuteType.isEmpty())
        entry->getMutableMessage(QStringLiteral("cuteInfo"))->setString(QStringLiteral("type"), cuteType);
    auto user = QSharedPointer<vUserInfo>::create(userId);
    user->updateUserInfo(entry);
    vUserInfoManager::getInstance()->addUserInfo(user);
    vUserImageInfoManager::getInstance()->setImageUrl(userId, QString(), E_LoadImage_Avatar);
}

VProtoMsgPtr enterPushOf(const QVariantMap& fields)
{
    return VDevPushBuilder::build(QStringLiteral("RoomResult.EnterRoomBroadcast"), fields);
}

// The fields with the changes put in.
QVariantMap withFields(QVariantMap fields, const QVariantMap& changes)
{
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        fields.insert(it.key(), it.value());
    return fields;
}

QStringList userIds(const QVector<EnterEffectInfo>& records)
{
    QStringList ids;
    for (const EnterEffectInfo& info : records)
        ids << info.userId;
    return ids;
}

} // namespace

class TstRoomEntrance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entryPush_data();
    void entryPush();
    void leavePush_data();
    void leavePush();
    void entryLinePrettyNumber_data();
    void entryLinePrettyNumber();
    void awardBanner_data();
    void awardBanner();
    void levelBannerOfALeftRoomDropped();
    void entranceRecordOfALeftRoomDropped();
    void mountOfAnAnimatedCar_data();
    void mountOfAnAnimatedCar();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CvFakeRoomHost> m_host;
    std::unique_ptr<VRoomEntrance> m_part;
};

void TstRoomEntrance::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(QDir::setCurrent(m_folder->path()));
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("ImageResServer"), kImages);
    config->setConfig(QStringLiteral("roomId"), kRoom);
    // The registry takes the records of others only while a user is logged in.
    config->setConfig(QStringLiteral("userId"), kOwn);
    for (const QString& id : { kViewer, kAnchor, QStringLiteral("10003") })
        addUser(id);
    const QString tables = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
    QVERIFY(VFunLevelMgr::getInstance()->loadFunLevelInfoListTable(tables + QStringLiteral("FunLevel.json")));
    QVERIFY(VFlashConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("FlashConfig.json")));
    m_host = std::make_unique<CvFakeRoomHost>();
    m_part = std::make_unique<VRoomEntrance>(*m_host, m_host->mid);
}

void TstRoomEntrance::cleanup()
{
    m_part.reset();
    m_host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VInstanceOwner::resetAll();
    QDir::setCurrent(QDir::tempPath());
    m_folder.reset();
}

// The host's calls of one entry push, in their order; the wealth-level banner
// (after its avatar) and the lanes are not the host's.
void TstRoomEntrance::entryPush_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QStringList>("calls");
    const QString name = QStringLiteral("<b>小红</b>");
    const QString shown = QStringLiteral("&lt;b&gt;小红&lt;/b&gt;");
    const QVariantMap everything { { "userId", kViewer },
                                   { "nickName", name },
                                   { "anchorId", kAnchor },
                                   { "roomId", kRoom },
                                   { "onlineNum", 12 },
                                   { "source", 15 },
                                   { "sourceParam", "<i>荐</i>" },
                                   { "activityAwardEffectId", "a1" },
                                   { "effectDescs", "恭喜[V]进场<3>" },
                                   { "isBroSummon", true },
                                   { "summonOrder", 3 },
                                   { "broGroupLevel", 2 },
                                   { "broGroupName", "逐梦" },
                                   { "broMedalIcon", "m.png" } };
    const QString award = QStringLiteral("queueScrollBanner <font color=#fff>恭喜%1进场&lt;3&gt;</font>").arg(shown);
    const QString headline = QStringLiteral("updateHeadlinePartake 15, %1, %2, false").arg(name, kRoom);
    const QString source
        = QStringLiteral("insertWebPublicText %1, ").arg(recommendLine(shown, "&lt;i&gt;荐&lt;/i&gt;"));
    const QString summon
        = QStringLiteral("sltSummonEnterRoomHandle %1, %2, 3, 2, 逐梦, true, m.png").arg(kViewer, name);
    const auto with = [&everything](const QVariantMap& changes) { return withFields(everything, changes); };

    QTest::newRow("viewer") << everything
                            << QStringList { "setOnlineCount 12", award, headline, source, "insertWebPublic", summon };
    QTest::newRow("percent-encoded name")
        << with({ { "nickName", "%E5%B0%8F%E7%BA%A2" }, { "activityAwardEffectId", "" }, { "isBroSummon", false } })
        << QStringList { "setOnlineCount 12", QStringLiteral("updateHeadlinePartake 15, 小红, %1, false").arg(kRoom),
                         QStringLiteral("insertWebPublicText %1, ").arg(recommendLine("小红", "&lt;i&gt;荐&lt;/i&gt;")),
                         "insertWebPublic" };
    QTest::newRow("own entry") << with({ { "userId", kOwn }, { "isBroSummon", false } })
                               << QStringList {
                                      "setOnlineCount 12", award,
                                      QStringLiteral("updateHeadlinePartake 15, %1, %2, true").arg(name, kRoom), source,
                                      "insertWebPublic"
                                  };
    QTest::newRow("the anchor enters")
        << with({ { "userId", kAnchor } })
        << QStringList {
               "setOnlineCount 12", award, source, "insertWebPublic",
               QStringLiteral("sltSummonEnterRoomHandle %1, %2, 3, 2, 逐梦, true, m.png").arg(kAnchor, name)
           };
    QTest::newRow("cloaked") << with({ { "isWarriorCloak", true } })
                             << QStringList { "setOnlineCount 12", source, "insertWebPublic" };
    QTest::newRow("cloaked, prank card")
        << with({ { "isWarriorCloak", true }, { "source", 22 } })
        << QStringList { "setOnlineCount 12",
                         QStringLiteral("insertWebPublicText %1, ").arg(prankCardLine("身披勇士斗篷的用户")),
                         "insertWebPublic" };
    QTest::newRow("prank card")
        << with({ { "source", 22 }, { "isBroSummon", false }, { "activityAwardEffectId", "" } })
        << QStringList { "setOnlineCount 12",
                         QStringLiteral("updateHeadlinePartake 22, %1, %2, false").arg(name, kRoom),
                         QStringLiteral("insertWebPublicText %1, ").arg(prankCardLine(shown)), "insertWebPublic" };
    QTest::newRow("other source, no count, summon without its medal")
        << QVariantMap { { "userId", kViewer },
                         { "nickName", name },
                         { "source", 3 },
                         { "isBroSummon", true },
                         { "showBroMedal", false } }
        << QStringList { QStringLiteral("updateHeadlinePartake 3, %1, , false").arg(name), "insertWebPublic",
                         QStringLiteral("sltSummonEnterRoomHandle %1, %2, 0, 0, , false, ").arg(kViewer, name) };
    QTest::newRow("reserved id") << with({ { "userId", "100000001" } }) << QStringList { "setOnlineCount 12" };
    QTest::newRow("no user") << with({ { "userId", "" } }) << QStringList {};
}

void TstRoomEntrance::entryPush()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, calls);
    const VProtoMsgPtr push = enterPushOf(fields);
    QVERIFY(push);
    m_part->onEnterRoomBroadcast(push);
    QCOMPARE(m_host->calls, calls);
    QCOMPARE(m_host->webLines.size(), calls.count(QStringLiteral("insertWebPublic")));
    if (!m_host->webLines.isEmpty()) {
        const QJsonObject line = m_host->webLines.first();
        QCOMPARE(line.value(QStringLiteral("type")).toInt(), 9);
        QCOMPARE(line.value(QStringLiteral("userId")).toString(), fields.value(QStringLiteral("userId")).toString());
        QCOMPARE(line.value(QStringLiteral("cloak")).toBool(), fields.value(QStringLiteral("isWarriorCloak")).toBool());
    }
}

// A leave changes the count it carries and nothing else.
void TstRoomEntrance::leavePush_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("with a count") << QVariantMap { { "userId", kViewer }, { "onlineNum", 9 } }
                                  << QStringList { "setOnlineCount 9" };
    QTest::newRow("count 0") << QVariantMap { { "onlineNum", 0 } } << QStringList { "setOnlineCount 0" };
    QTest::newRow("without a count") << QVariantMap { { "userId", kViewer } } << QStringList {};
}

void TstRoomEntrance::leavePush()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, calls);
    const VProtoMsgPtr push = VDevPushBuilder::build(QStringLiteral("RoomResult.LeaveRoomBroadcast"), fields);
    QVERIFY(push);
    m_part->onLeaveRoomBroadcast(push);
    QCOMPARE(m_host->calls, calls);
}

// The entry line names the pretty number's icon only for a known type of a cached user.
void TstRoomEntrance::entryLinePrettyNumber_data()
{
    QTest::addColumn<QString>("cuteType");
    QTest::addColumn<QString>("icon");
    QTest::newRow("known type") << QStringLiteral("靓") << kImages + QStringLiteral("app/images/cuteType/lianghao.png");
    QTest::newRow("unknown type") << QStringLiteral("x") << QString();
    QTest::newRow("none") << QString() << QString();
}

void TstRoomEntrance::entryLinePrettyNumber()
{
    QFETCH(QString, cuteType);
    QFETCH(QString, icon);
    const QString id = QStringLiteral("10020");
    addUser(id, cuteType);
    m_part->insertEnterRoomLine(enterPushOf({ { "userId", id } }));
    QCOMPARE(m_host->webLines.size(), 1);
    const QJsonObject line = m_host->webLines.first();
    QCOMPARE(line.contains(QStringLiteral("cuteType")), !icon.isEmpty());
    QCOMPARE(line.value(QStringLiteral("cuteType")).toString(), icon);
}

// The award banner: its animation wins over its picture, pictures only from
// the image server, the name as received and the description shown as text.
void TstRoomEntrance::awardBanner_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("animation");
    QTest::addColumn<QString>("imageUrl");
    QTest::addColumn<QString>("text");
    const QVariantMap award { { "userId", kViewer },
                              { "roomId", kRoom },
                              { "nickName", "%3Cb%3E" },
                              { "thirdIconurl", "app/head/10010.png" },
                              { "activityAwardEffectId", "a1" },
                              { "effectDescs", "<i>[V]</i>与[V]" } };
    const QString text = QStringLiteral("<font color=#fff>&lt;i&gt;%3Cb%3E&lt;/i&gt;与%3Cb%3E</font>");
    const auto with = [&award](const QVariantMap& changes) { return withFields(award, changes); };
    QTest::newRow("animation and picture") << with({ { "effectFlash", "cfhfdw1" }, { "effectIcon", "app/a.png" } })
                                           << QStringLiteral("cfhfdw1") << QString() << text;
    QTest::newRow("picture") << with({ { "effectIcon", "app/a.png" } }) << QString()
                             << kImages + QStringLiteral("app/a.png") << text;
    QTest::newRow("picture of another scheme")
        << with({ { "effectIcon", "javascript:alert(1)" } }) << QString() << QString() << text;
    QTest::newRow("neither") << award << QString() << QString() << text;
    QTest::newRow("no effect") << with({ { "activityAwardEffectId", "" }, { "effectIcon", "app/a.png" } }) << QString()
                               << QString() << QString();
}

void TstRoomEntrance::awardBanner()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, animation);
    QFETCH(QString, imageUrl);
    QFETCH(QString, text);
    m_part->showEnterAwardEffect(enterPushOf(fields));
    QCOMPARE(m_host->scrollBanners.size(), text.isEmpty() ? 0 : 1);
    if (text.isEmpty())
        return;
    const ScrollBannerItem banner = m_host->scrollBanners.first();
    QCOMPARE(banner.text, text);
    QCOMPARE(banner.roomId, kRoom);
    QCOMPARE(banner.avatarKind, 2);
    QCOMPARE(banner.avatarPath, kImages + QStringLiteral("app/head/10010.png"));
    QCOMPARE(banner.animationName, animation);
    const VFlashConfigMgr* flashes = VFlashConfigMgr::getInstance();
    QCOMPARE(banner.animationPath, flashes->getFlashPath(animation));
    QCOMPARE(banner.animationUrl, flashes->getFlashUrl(animation));
    QCOMPARE(banner.animationPath.isEmpty(), animation.isEmpty());
    QCOMPARE(banner.imageUrl, imageUrl);
    QCOMPARE(banner.avatarRect, imageUrl.isEmpty() ? QRect() : QRect(40, 40, 42, 42));
}

// The wealth-level banner waits for the avatar: one of a room left meanwhile
// is not shown, the next room's is.
void TstRoomEntrance::levelBannerOfALeftRoomDropped()
{
    m_part->showEnterFunLevelEffect(
        enterPushOf({ { "userId", kAnchor }, { "nickName", "<u>甲</u>" }, { "funLevel", 60 }, { "roomId", kRoom } }));
    QVERIFY(m_host->scrollBanners.isEmpty());
    ++m_host->generation;
    m_part->showEnterFunLevelEffect(
        enterPushOf({ { "userId", kViewer }, { "nickName", "<u>乙</u>" }, { "funLevel", 70 }, { "roomId", kRoom } }));
    // Both avatars are the default one: the loads end in the order they were asked.
    QTRY_COMPARE_WITH_TIMEOUT(m_host->scrollBanners.size(), 1, kWaitMs);
    QCoreApplication::processEvents();
    QCOMPARE(m_host->scrollBanners.size(), 1);
    const ScrollBannerItem banner = m_host->scrollBanners.first();
    QCOMPARE(banner.animationName, QStringLiteral("fun_enter_70"));
    QVERIFY(!banner.animationPath.isEmpty());
    QCOMPARE(banner.animationPath, VFlashConfigMgr::getInstance()->getFlashPath(banner.animationName));
    QCOMPARE(banner.animationUrl, VFlashConfigMgr::getInstance()->getFlashUrl(banner.animationName));
    QCOMPARE(banner.avatarRect, QRect(43, 38, 39, 39));
    QCOMPARE(banner.avatarKind, 1);
    QCOMPARE(banner.roomId, kRoom);
    QCOMPARE(banner.text,
             QStringLiteral("<html><head/><body><p><font color=#FFE384>&lt;u&gt;乙&lt;/u&gt;</font><font "
                            "color=#fff>进入了直播间</font></p></body></html>"));
    QCOMPARE(banner.avatarPath, vUserImageInfoManager::getInstance()->getImagePath(kViewer, E_LoadImage_Avatar));
}

// An entrance record waiting for its avatar is not queued in the next room.
void TstRoomEntrance::entranceRecordOfALeftRoomDropped()
{
    QCOMPARE(m_part->carLane()->parentWidget(), m_host->mid);
    QCOMPARE(m_part->enterLane()->parentWidget(), m_host->mid);
    EnterEffectInfo left;
    left.userId = kAnchor;
    m_part->showEnterCar(QString(), left);
    ++m_host->generation;
    EnterEffectInfo next;
    next.userId = kViewer;
    m_part->showEnterCar(QString(), next);
    QVERIFY(m_part->enterLane()->queueSnapshot().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!m_part->enterLane()->queueSnapshot().isEmpty(), kWaitMs);
    QCoreApplication::processEvents();
    QCOMPARE(userIds(m_part->enterLane()->queueSnapshot()), QStringList { kViewer });
    QVERIFY(m_part->carLane()->queueSnapshot().isEmpty());
    m_part->clearEntranceLanes();
    QVERIFY(m_part->enterLane()->queueSnapshot().isEmpty());
}

// An animated car goes to the mount lane at once; the record carries the
// car table's number (the lane's show type), the car's validity and the noble flag.
void TstRoomEntrance::mountOfAnAnimatedCar_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("nobleId");
    QTest::newRow("normal car") << 0 << 0;
    QTest::newRow("large car at the edge") << 1 << 0;
    QTest::newRow("large car centred") << 2 << 0;
    QTest::newRow("a noble's large car") << 1 << 3;
}

void TstRoomEntrance::mountOfAnAnimatedCar()
{
    QFETCH(int, number);
    QFETCH(int, nobleId);
    const QJsonObject car { { "id", "m1" },       { "type", "1" },      { "date", "2099-12-31T23:59:59" },
                            { "name", "跑车" },   { "number", number }, { "image", "car_m1.png" },
                            { "flash", "car_m1" } };
    const QJsonObject table {
        { "type", 25 }, { "name", "ImageCarInfo" }, { "version", 1 }, { "rows", QJsonArray { car } }
    };
    QFile file(m_folder->filePath(QStringLiteral("ImageCarInfo.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(table).toJson());
    file.close();
    VImageCarInfoListMgr* cars = VImageCarInfoListMgr::getInstance();
    QVERIFY(cars->loadImageCarInfoListTable(file.fileName()));
    m_part->showEnterEffect(enterPushOf({ { "userId", kViewer }, { "carId", "m1" }, { "nobleId", nobleId } }));
    const QVector<EnterEffectInfo> mounts = m_part->carLane()->queueSnapshot();
    QCOMPARE(mounts.size(), 1);
    const EnterEffectInfo& info = mounts.first();
    QCOMPARE(info.carId, QStringLiteral("m1"));
    QCOMPARE(info.carShowType, number);
    QCOMPARE(info.carResource, cars->getCarFlashUrlById(QStringLiteral("m1")));
    QCOMPARE(
        info.carEffectVersion,
        QString::number(QDateTime::fromString(QStringLiteral("2099-12-31T23:59:59"), Qt::ISODate).toSecsSinceEpoch()));
    QCOMPARE(info.showKind, nobleId > 0 ? 1 : 0);
}

CV_TEST_MAIN(TstRoomEntrance)
#include "tst_roomentrance.moc"
