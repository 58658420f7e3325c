#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Pages of the friend and close-friend lists.
// Each builder sends one "FriendCmd.<method>" request and returns the reply's promise.

QtPromise::QPromise<KxServerResponse> FriendCmd_getCloseFriendPageList(int index, int size);
QtPromise::QPromise<KxServerResponse> FriendCmd_getFriendPageList(int index, int size);
