#pragma once

// A window's push handler handed on to a part.
#define CV_PANEL_PUSH(handler, body)                                                                                   \
    void VLivePanel::handler(VProtoMsgPtr pbMsg)                                                                       \
    {                                                                                                                  \
        body(pbMsg);                                                                                                   \
    }
