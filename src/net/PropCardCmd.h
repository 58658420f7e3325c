#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

// Prop card commands.
// Each builder sends one "PropCardCmd" command and returns the reply promise.

QtPromise::QPromise<KxServerResponse> PropCardCmd_useInvisibleCard(const QString& invisibleCardId);
