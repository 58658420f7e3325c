#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Commands of the user's own account, settings and personal data.
// Each builder sends one "MyCmd" command and returns the reply promise.

QtPromise::QPromise<KxServerResponse> MyCmd_canSendMsg(int type, const QString& targetId, const QString& roomId);
QtPromise::QPromise<KxServerResponse> MyCmd_changePwd(const QString& phoneNumber, const QString& msgCode,
                                                      const QString& password);
QtPromise::QPromise<KxServerResponse> MyCmd_checkIsCanDisturb(const QString& toUserId);
QtPromise::QPromise<KxServerResponse> MyCmd_checkSimplePwd();
QtPromise::QPromise<KxServerResponse> MyCmd_getClientParam(const QStringList& keys);
// "index" carries the decimal text of index.
QtPromise::QPromise<KxServerResponse> MyCmd_getFirstCustomerService(int index);
QtPromise::QPromise<KxServerResponse> MyCmd_getGiftBoxTabInfo();
QtPromise::QPromise<KxServerResponse> MyCmd_getGiftListByType(int type);
QtPromise::QPromise<KxServerResponse> MyCmd_getIsCustomerServiceVip();
QtPromise::QPromise<KxServerResponse> MyCmd_getLuckyBagInfo(const QString& luckyBagId);
QtPromise::QPromise<KxServerResponse> MyCmd_getTipsData(qint64 type);
QtPromise::QPromise<KxServerResponse> MyCmd_getUserDetail(const QString& userId, bool detail);
// userIds are appended one by one.
QtPromise::QPromise<KxServerResponse> MyCmd_getUserOptList(const QStringList& userIds, qint64 type);
QtPromise::QPromise<KxServerResponse> MyCmd_openNewTips(qint64 type);
// stampId is read as a decimal integer, 0 when it is no number.
QtPromise::QPromise<KxServerResponse> MyCmd_sendStamp(const QString& userId, const QString& stampId,
                                                      int stampActionType, const QString& roomId);
QtPromise::QPromise<KxServerResponse> MyCmd_setClientParam(const QStringList& keys, const QStringList& values);
