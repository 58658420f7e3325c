#include "VLivePanel.h"

#include <QDebug>

// Members whose behaviour comes with the room's entry, push, video, chat,
// going-live, mic, activity and gift parts: logged until then.

#define CV_PANEL_PENDING(name) qInfo() << "VLivePanel::" name


// Parts of a room's entry and leave.
void VLivePanel::closeRoomPopups() { CV_PANEL_PENDING("closeRoomPopups"); }
