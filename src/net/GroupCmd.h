#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Union groups: information, chat page and the union's live list.
// Each builder sends one "GroupCmd.<method>" request and returns the reply's promise.

QtPromise::QPromise<KxServerResponse> GroupCmd_getGroupInfo(const QString& unionId, const QString& roomId);
QtPromise::QPromise<KxServerResponse> GroupCmd_getGroupPage(const QString& unionId, const QString& roomId);
QtPromise::QPromise<KxServerResponse> GroupCmd_getMyGroupList();
QtPromise::QPromise<KxServerResponse> GroupCmd_getUnionLiveingList(const QString& unionId, int index);
// The same command without fields.
QtPromise::QPromise<KxServerResponse> GroupCmd_getUnionLiveingListNoArgs();
