#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Account state commands: anonymity, warrior cloak, safe modes and cards.
// Each builder sends one "UserCmd" command and returns the reply promise.

// userIds are appended one by one.
QtPromise::QPromise<KxServerResponse> UserCmd_checkCustomUser(const QStringList& userIds);
QtPromise::QPromise<KxServerResponse> UserCmd_getAnonymousStatus();
QtPromise::QPromise<KxServerResponse> UserCmd_getWarriorCloak();
QtPromise::QPromise<KxServerResponse> UserCmd_isMutualBrush(const QStringList& receiveId);
// Sent through the message-only overload.
QtPromise::QPromise<KxServerResponse> UserCmd_sendUnlockChatSafeModeSms(const QString& phoneNumber);
QtPromise::QPromise<KxServerResponse> UserCmd_sendUnlockSafeModeSms(const QString& phoneNumber);
QtPromise::QPromise<KxServerResponse> UserCmd_todayNotTipsConsumeLimit();
// Sent through the message-only overload.
QtPromise::QPromise<KxServerResponse> UserCmd_unlockChatSafeMode(const QString& phoneNumber, const QString& msgCode);
// Sent through the message-only overload.
QtPromise::QPromise<KxServerResponse> UserCmd_unlockChatSafeModeByIdCard(const QString& idCard);
// createTime values are appended one by one. Sent through the message-only overload.
QtPromise::QPromise<KxServerResponse> UserCmd_unlockChatSafeModeByOrderTime(const QStringList& createTime);
QtPromise::QPromise<KxServerResponse> UserCmd_unlockSafeMode(const QString& phoneNumber, const QString& msgCode);
QtPromise::QPromise<KxServerResponse> UserCmd_updateAnonymous(bool anonymous);
QtPromise::QPromise<KxServerResponse> UserCmd_updateWarriorCloak(bool warriorCloak);
QtPromise::QPromise<KxServerResponse> UserCmd_useCuteNumberCard();
