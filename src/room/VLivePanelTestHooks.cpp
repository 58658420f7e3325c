/*
 * Runs single display paths of the live panel by hand: the candy rain page, the scroll banner, an
 * entrance car, a missed rain result, activity pop-ups and two summon or activity views. The hooks
 * build their input here and pass it to the managers or panel parts that do the drawing. Only the
 * rain hook depends on outside state, a page address kept for the life of the process, and it does
 * nothing until that address is set.
 */
#include "VLivePanel.h"

#include "EnterEffectInfo.h"
#include "vActivityWebResultManager.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VRoomActivities.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QUrl>
#include <QUrlQuery>

// A developer's hooks: each feeds fixed sample data into the real display
// code. Nothing in the client connects them; they run only by name.

namespace {

QString& testRainPage()
{
    // The environment is read once, on the first call. setTestRainPage writes through the returned
    // reference, so a later change of the variable has no effect.
    static QString page = qEnvironmentVariable("CV_TEST_RAIN_PAGE");
    return page;
}

} // namespace

void VLivePanel::setTestRainPage(const QString& address)
{
    testRainPage() = address;
}

void VLivePanel::sltTestRain()
{
    if (testRainPage().isEmpty()) {
        qInfo() << "VLivePanel::sltTestRain ignore by no development page";
        return;
    }
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    QUrl page = h5ServerPage(testRainPage(), server);
    if (page.isEmpty()) {
        qInfo() << "VLivePanel::sltTestRain ignore by a page outside H5WebServer";
        return;
    }
    // The query starts from the one the page already has, so its own items stay: "?x=1" becomes
    // "?x=1&activityId=A150&CandyLv=2".
    QUrlQuery query(page);
    query.addQueryItem(QStringLiteral("activityId"), QStringLiteral("A150"));
    query.addQueryItem(QStringLiteral("CandyLv"), QStringLiteral("2"));
    page.setQuery(query);
    emit vActivityWebResultManager::getInstance()->sigOpenActivityWeb(page.toString());
}

void VLivePanel::CPScrollBannerTest()
{
    m_activities->cpScrollBannerTest();
}

void VLivePanel::sltCpCarTest()
{
    EnterEffectInfo info;
    info.userId = QStringLiteral("100200");
    info.nickName = QStringLiteral("冷风丶冷情");
    info.logoPath = QStringLiteral("/app/logo/user/randomMale/M209");
    info.carId = QStringLiteral("msmdd123");
    showEnterCar(info.carId, info);
}

void VLivePanel::sltActivityRainMissTest()
{
    vActivityWebResultManager::getInstance()->showRainResult(3, QStringLiteral("a150_fail.png"));
}

void VLivePanel::sltActivityPopupTest()
{
    // Both pages are opened in one pass; the second does not wait for the first to be closed.
    const QStringList paths { QStringLiteral("/h5/2022/exploreMagic/explorePop/index.html"),
                              QStringLiteral("/h5/propShMall/whoProphet/index.html") };
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        qInfo().noquote() << "PopupBox: " + path;
        VLiveMgr::getInstance()->openActivityPage(path, true);
    }
}

void VLivePanel::sltBroSummonTest()
{
    qInfo() << "VLivePanel::sltBroSummonTest";
    VLiveMgr::getInstance()->showBroSummonTest();
}

void VLivePanel::sltGodTest()
{
    m_activities->sltGodTest();
}
