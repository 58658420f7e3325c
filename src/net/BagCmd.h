#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Wallet and bag: sending gifts and package goods, props, cards and the tagged gift lists.
// Each builder sends one "BagCmd.<method>" request and returns the reply's promise.

QtPromise::QPromise<KxServerResponse> BagCmd_confirmGiftByChat(const QString& receiverId, const QString& giftId,
                                                               int giftNum, const QString& orderId,
                                                               const QString& msgId, const QString& msgDate,
                                                               const QString& roomId);
QtPromise::QPromise<KxServerResponse> BagCmd_getBoxTaskNum();
// Sent through the message-only overload.
QtPromise::QPromise<KxServerResponse> BagCmd_getComboByGiftId(const QString& giftId);
// Sent through the message-only overload.
QtPromise::QPromise<KxServerResponse> BagCmd_getComboGiftList();
QtPromise::QPromise<KxServerResponse> BagCmd_getFreeGiftData();
QtPromise::QPromise<KxServerResponse> BagCmd_getTrumpByGiftId(const QString& giftId);
QtPromise::QPromise<KxServerResponse> BagCmd_getTrumpGiftList();
QtPromise::QPromise<KxServerResponse> BagCmd_getWallet();
QtPromise::QPromise<KxServerResponse> BagCmd_getWeekStarByGiftId(const QString& giftId);
QtPromise::QPromise<KxServerResponse> BagCmd_getWeekStarGiftList();
QtPromise::QPromise<KxServerResponse> BagCmd_handleGiftComboEnd(const QString& roomId, const QString& userId,
                                                                const QString& giftId, int giftNum, int groupNum);
QtPromise::QPromise<KxServerResponse> BagCmd_listProp();
QtPromise::QPromise<KxServerResponse> BagCmd_openBox();
QtPromise::QPromise<KxServerResponse> BagCmd_sendGiftByChat(const QString& receiverId, const QString& giftId,
                                                            int giftNum, int sendType);
QtPromise::QPromise<KxServerResponse> BagCmd_sendGiftByRoomChat(const QString& roomId, const QString& receiverId,
                                                                const QString& giftId, int giftNum, int sendType);
// "prankId" only when not empty.
QtPromise::QPromise<KxServerResponse> BagCmd_sendGiftNew(const QString& userId, const QString& giftId, int giftNum,
                                                         const QString& roomId, int groupNum, const QString& prankId);
QtPromise::QPromise<KxServerResponse> BagCmd_sendGifts(const QStringList& userId, const QString& giftId, int giftNum,
                                                       const QString& roomId, int groupNum);
// "num" is always 1.
QtPromise::QPromise<KxServerResponse> BagCmd_sendPackageGift(const QString& userId, const QString& giftId, int groupNum,
                                                             const QString& roomId);
// "num" is always 1.
QtPromise::QPromise<KxServerResponse> BagCmd_sendPackageGifts(const QStringList& userIds, const QString& giftId,
                                                              int groupNum, const QString& roomId);
QtPromise::QPromise<KxServerResponse> BagCmd_useExpCard(const QString& cardId);
QtPromise::QPromise<KxServerResponse> BagCmd_useLuckBagHelpBox();
QtPromise::QPromise<KxServerResponse> BagCmd_useNobleTrialCard(const QString& cardId);
QtPromise::QPromise<KxServerResponse> BagCmd_useNobleVipCard(const QString& cardId);
