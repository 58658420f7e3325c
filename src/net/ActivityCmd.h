#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Requests of the platform activities and of the room widgets that show them.
// Each builder sends one "ActivityCmd.<method>" request and returns the reply's promise.

// Sent through the message-only overload.
QtPromise::QPromise<KxServerResponse>
ActivityCmd_clickStarMoonLoveGift(const QString& giftId, const QString& sendUserId, const QString& receiverId);
QtPromise::QPromise<KxServerResponse> ActivityCmd_getActivityAwardResultInfo(const QString& targetId,
                                                                             const QString& activityId);
QtPromise::QPromise<KxServerResponse> ActivityCmd_getActivityBannerTip();
QtPromise::QPromise<KxServerResponse> ActivityCmd_getActivityPopupBox();
QtPromise::QPromise<KxServerResponse> ActivityCmd_getActivityPopupBoxDirect();
QtPromise::QPromise<KxServerResponse> ActivityCmd_getAnnualPKInfos(const QString& roomId);
QtPromise::QPromise<KxServerResponse> ActivityCmd_getBannerTipsByType();
QtPromise::QPromise<KxServerResponse> ActivityCmd_getCelebrationBurn(const QString& roomId);
QtPromise::QPromise<KxServerResponse> ActivityCmd_getConnectMicBoxInfo(const QString& roomId);
// Sent through the message-only overload.
QtPromise::QPromise<KxServerResponse> ActivityCmd_getCupidByUserId(const QString& userId);
// Sent through the message-only overload.
QtPromise::QPromise<KxServerResponse> ActivityCmd_getLockGiftIdList();
QtPromise::QPromise<KxServerResponse> ActivityCmd_getRecreations(const QString& id, const QString& roomId,
                                                                 const QString& toUserId, bool imMsg);
// Sent through the message-only overload.
QtPromise::QPromise<KxServerResponse> ActivityCmd_getRoomAngelInfo(const QString& roomId);
QtPromise::QPromise<KxServerResponse> ActivityCmd_getRoomBuoyInfo(const QString& roomId);
QtPromise::QPromise<KxServerResponse> ActivityCmd_getRoomRankDecoration(const QString& roomId);
QtPromise::QPromise<KxServerResponse> ActivityCmd_getShowConfigOpenLiveRoomId(int configId);
QtPromise::QPromise<KxServerResponse> ActivityCmd_getSupserStarValue(const QString& anchorId);
QtPromise::QPromise<KxServerResponse> ActivityCmd_getTaskRemindInfo(int actionType);
// Sent through the message-only overload.
QtPromise::QPromise<KxServerResponse> ActivityCmd_getWishAngelInfo(const QString& giftId, const QString& anchorId);
QtPromise::QPromise<KxServerResponse> ActivityCmd_ignoreTaskRemind();
QtPromise::QPromise<KxServerResponse> ActivityCmd_initGodNobleInfo();
// Sent through the message-only overload.
QtPromise::QPromise<KxServerResponse> ActivityCmd_openCelebrationBox(const QString& roomId);
// Sent through the message-only overload.
QtPromise::QPromise<KxServerResponse> ActivityCmd_openCelebrationRed(const QString& roomId);
QtPromise::QPromise<KxServerResponse> ActivityCmd_openConnectMicBox(const QString& roomId, int boxId);
