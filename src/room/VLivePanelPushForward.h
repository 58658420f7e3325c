#pragma once

#include <QDebug>

// A window's push handler handed on to a part, and one that logs the
// handler's name first (the log line the window always wrote).
#define CV_PANEL_PUSH(handler, body)                                                                                   \
    void VLivePanel::handler(VProtoMsgPtr pbMsg)                                                                       \
    {                                                                                                                  \
        body(pbMsg);                                                                                                   \
    }
#define CV_PANEL_LOGGED_PUSH(handler, body)                                                                            \
    void VLivePanel::handler(VProtoMsgPtr pbMsg)                                                                       \
    {                                                                                                                  \
        qInfo() << "VLivePanel::" #handler;                                                                            \
        body(pbMsg);                                                                                                   \
    }
