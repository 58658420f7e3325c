#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Live room commands: going live, connect mic, PK, fans groups and room cards.
// Each builder sends one "LiveRoomCmd" command and returns the reply promise.

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_UseVideoPkProp(const QString& roomId, const QString& propId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_agreeConnectMic(const QString& inviterId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_canOpenLive(int pcType);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_canOpenVideoPk(bool isPC);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_cancelConnectMic(const QString& inviteeId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_checkConnectMicRoom(const QString& roomId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_choosePeakedPkPrank(const QString& prank);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_exitConnectMic();
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getAnchorPkYouthModeInfo();
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getApplyUnionLiveAnchorList(const QString& roomId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getCompereUnionRoomInfos();
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getCurrentAnchorLevel(const QString& liveRoomId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getFansGroupData(const QString& liveUserId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getHeatCardValue(const QString& roomId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getLiveMicTime(const QString& roomId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getLivePkBox(const QString& roomId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getLiveRoomData(const QString& roomId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getLiveRoomLiveList(const QString& roomId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getLiveUserInfo(const QString& userId, const QString& roomId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getMultiConnectMicDataInfo(const QString& roomId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getMyFansGroupData();
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getNameAndLogo();
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getPeakedPkInfo();
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getPeakedPkPrankInfo();
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getPrankCardSwitch();
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getSelectedConnectMicFriendList();
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getSinglePushUrl(const QString& roomId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getUnionChannelInfos(int pcType);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getUnionVideoRoomDetail(const QString& unionId,
                                                                          const QString& roomId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_inviteConnectMic(const QString& inviteeId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_isInFansGroup(const QString& liveUserId, const QString& targetId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_openLivePkBox(const QString& pkId, const QString& boxLogId,
                                                                const QString& roomId, int boxLevel);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_openLiveRoom(const QString& name, int aspectRatioType, int pcType);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_randomInviteConnectMic();
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_refuseConnectMic(const QString& inviterId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_reparedConnectMic(const QString& inviteeId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_setPrankCardSwitch(bool flag);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_useHeatCard(const QString& roomId);
QtPromise::QPromise<KxServerResponse> LiveRoomCmd_usePrankCard(const QString& roomId);
