#pragma once

#include "KxServerComm.h"
#include "KxServerResponse.h"
#include "VHttpComm.h"
#include "VWsComm.h"

// Registers the channel's metatypes and creates its singletons; call once on
// the GUI thread before the first request. A second call does nothing.
void initComlane();

// Stops the heartbeat, closes the command and push channels (no reconnect)
// and aborts running HTTP requests. Safe to call twice.
void unInitComlane();
