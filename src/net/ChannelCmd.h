#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Union channels.
// Each builder sends one "ChannelCmd.<method>" request and returns the reply's promise.

QtPromise::QPromise<KxServerResponse> ChannelCmd_getChannelDetail(const QString& unionId, const QString& roomId);
QtPromise::QPromise<KxServerResponse> ChannelCmd_getFunUnionChannelList(const QString& unionId, int type, int top);
QtPromise::QPromise<KxServerResponse> ChannelCmd_modifyChannel(const QString& unionId, const QString& roomId,
                                                               const QStringList& keys, const QStringList& values);
