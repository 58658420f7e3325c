#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Chat card, tip and random private message commands.
// Each builder sends one "MessageCmd" command and returns the reply promise.

QtPromise::QPromise<KxServerResponse> MessageCmd_getBreakIceEmoticons();
QtPromise::QPromise<KxServerResponse> MessageCmd_getImMessageStatus(const QStringList& msgId);
// Both lists are appended element by element; their lengths are not compared.
QtPromise::QPromise<KxServerResponse> MessageCmd_getMsgConfirmStatus(const QStringList& msgIdList,
                                                                     const QStringList& msgDateList);
QtPromise::QPromise<KxServerResponse> MessageCmd_listTriggerEffectText(int type);
QtPromise::QPromise<KxServerResponse> MessageCmd_sendImMessageReward(const QString& msgId, int msgType, int rewardType,
                                                                     const QString& anchorId);
QtPromise::QPromise<KxServerResponse> MessageCmd_sendRandomPrivateMsg(const QString& toUserId);
