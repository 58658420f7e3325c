#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Union commands.
// Each builder sends one "UnionCmd" command and returns the reply promise.

QtPromise::QPromise<KxServerResponse> UnionCmd_getGroupSessionInfoList(const QStringList& groupIds,
                                                                       const QStringList& userIds);
QtPromise::QPromise<KxServerResponse> UnionCmd_getUnionCuteInfo(const QString& unionId);
