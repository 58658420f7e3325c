#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Upload and resource commands.
// Each builder sends one "ResourceCmd" command and returns the reply promise.

QtPromise::QPromise<KxServerResponse> ResourceCmd_createLogoUploadInfo(int type, const QString& target);
QtPromise::QPromise<KxServerResponse> ResourceCmd_getAuthorityGiftList();
QtPromise::QPromise<KxServerResponse> ResourceCmd_reportNewRoomLogoUrl(const QString& userId, const QString& newUrl);
