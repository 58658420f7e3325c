#include "VLivePageActions.h"

#include "stEnterRoom.h"
#include "VLiveMgr.h"
#include "VWebActionTable.h"

#include <QJsonObject>

namespace {
QString pageText(const QJsonObject& fields, const char* key)
{
    return fields.value(QLatin1String(key)).toString();
}

int pageNumber(const QJsonObject& fields, const char* key)
{
    return fields.value(QLatin1String(key)).toInt();
}

bool pageFlag(const QJsonObject& fields, const char* key)
{
    return fields.value(QLatin1String(key)).toBool();
}
} // namespace

void registerLivePageActions()
{
    using T = VWebActionTable;
    T::registerAction(T::EnterRoom, [](const QJsonObject& fields) {
        stEnterRoom entry;
        entry.roomId = pageText(fields, "roomId");
        entry.bConfirmLeave = true;
        entry.bCheckSelfLive = pageFlag(fields, "checkSelfLive");
        entry.source = pageNumber(fields, "source");
        emit VLiveMgr::getInstance()->sigEnterRoomByPanel(entry);
    });
    T::registerAction(T::EnterFirstRoom, [](const QJsonObject&) { VLiveMgr::getInstance()->enterFirstLiveRoom(); });
    T::registerAction(T::OpenBrowser, [](const QJsonObject& fields) {
        emit VLiveMgr::getInstance()->sigOpenBrowser(pageText(fields, "url"), pageFlag(fields, "half"), false);
    });
    T::registerAction(T::OpenBrowserSetWidth, [](const QJsonObject& fields) {
        emit VLiveMgr::getInstance()->sigOpenBrowserSetWidth(pageText(fields, "url"), pageNumber(fields, "width"), true,
                                                             false);
    });
    T::registerAction(T::PlayVideo, [](const QJsonObject& fields) {
        emit VLiveMgr::getInstance()->sigFFPlayVideo(pageText(fields, "url"));
    });
    T::registerAction(T::GuardsPay, [](const QJsonObject& fields) {
        emit VLiveMgr::getInstance()->sigShowGuardsPay(pageNumber(fields, "index"));
    });
    T::registerAction(T::FansIcon, [](const QJsonObject&) { emit VLiveMgr::getInstance()->sigUpdateFansIcon(); });
    T::registerAction(T::BroGroupMain,
                      [](const QJsonObject&) { emit VLiveMgr::getInstance()->sigBroGroupMain(QString(), QString()); });
    T::registerAction(T::NobleIntroduce,
                      [](const QJsonObject&) { emit VLiveMgr::getInstance()->sigOpenNobleIntroduce(200, false); });
    T::registerAction(T::Toast, [](const QJsonObject& fields) {
        emit VLiveMgr::getInstance()->sigShowToast(pageText(fields, "msg"));
    });
}
