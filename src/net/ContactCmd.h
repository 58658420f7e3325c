#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// The user's groups for the contact list.
// Each builder sends one "ContactCmd.<method>" request and returns the reply's promise.

QtPromise::QPromise<KxServerResponse> ContactCmd_getMyGroupInfoForContact();
