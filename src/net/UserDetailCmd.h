#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// User detail commands.
// Each builder sends one "UserDetailCmd" command and returns the reply promise.

QtPromise::QPromise<KxServerResponse> UserDetailCmd_getChatUserInfoList(const QStringList& userIds);
QtPromise::QPromise<KxServerResponse> UserDetailCmd_getMuteMsg();
// userIds are appended one by one.
QtPromise::QPromise<KxServerResponse> UserDetailCmd_getUserChatInfo(const QStringList& userIds);
QtPromise::QPromise<KxServerResponse> UserDetailCmd_getUserMatchCarteInfo(const QString& userId);
