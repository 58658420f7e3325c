#pragma once

#include "KxServerResponse.h"

#include <QString>

// The text a user sees for a failed reply: the server's text, or a fixed one
// for the channel's own failures (-200, below -1300) and for code 2000.
QString promiseErrorMessage(KxServerResponse reply);
