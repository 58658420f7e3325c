#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Real-name certification commands.
// Each builder sends one "UserCertificationCmd" command and returns the reply promise.

QtPromise::QPromise<KxServerResponse> UserCertificationCmd_getUserCertification();
QtPromise::QPromise<KxServerResponse>
UserCertificationCmd_postUserCertification(const QString& idCard, const QString& realName, const QString& imageUrl1,
                                           const QString& imageUrl2, int rewardType);
