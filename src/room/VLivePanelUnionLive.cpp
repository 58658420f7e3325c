// The union live button and the host avatar: both first end a running mic
// connection, then queue, leave the queue, go down live, or take or leave
// the host seat.
#include "VLivePanel.h"

#include "KxPromiseError.h"
#include "MyMessageBox.h"
#include "VDialogAnswer.h"
#include "VDisMicDialog.h"
#include "VLiveConfigIds.h"
#include "VLiveMgr.h"

#include <QDebug>
#include <QPointer>
#include <QtPromise>

namespace {

void unionLiveInformation(QWidget* parent, const QString& text)
{
    MyMessageBox::information(parent, QStringLiteral("提示"), text, false);
}

} // namespace

// Resolves to true when the caller may go on and to false when the user declined or the room
// changed meanwhile. Without an own mic position it resolves at once and no dialog appears.
QtPromise::QPromise<bool> VLivePanel::endRunningMic()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    emit live->sigCloseConnectMicBroadCastFull();
    if (live->ownMicPosition <= 0)
        return QtPromise::QPromise<bool>::resolve(true);
    // The dialog can stay open while the user moves to another room. The generation taken here
    // lets the answer be dropped then, so it cannot end a connection in the new room.
    const int generation = roomGeneration();
    return dialogAnswer(m_disMicDialog.get()).then(this, [this, generation](int result) {
        if (result < 1 || generation != roomGeneration())
            return false;
        // The mic state is read again after the dialog, as it may have changed while the question
        // was open.
        VLiveMgr* mgr = VLiveMgr::getInstance();
        const QString own = liveOwnId();
        // Whoever holds the mic disconnects; a user with only a position refuses the connection
        // instead. The empty check keeps two missing ids from counting as a match.
        if (!mgr->micUserId.isEmpty() && mgr->micUserId == own) {
            // Nobody waits for this call: the promise gives true straight away and a failed
            // disconnect is swallowed.
            mgr->disconnectMic(own, mgr->ownMicPosition, false, true).fail([] {});
        } else {
            emit mgr->sigCloseConnectMicBroadCast();
            mgr->refuseConnectMic(own, mgr->ownMicPosition, true);
        }
        return true;
    });
}

void VLivePanel::onUnionLiveButton()
{
    endRunningMic().then(this, [this](bool goOn) {
        if (goOn)
            applyUnionLiveStep();
    });
}

// By where the user stands: 2 neither queued nor live, 3 queued, 4 live.
void VLivePanel::applyUnionLiveStep()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString roomId = live->currentRoomId;
    switch (live->roomState) {
    case 2:
        // In room mode 6 the queue needs a host, so without a mic admin the request stops here
        // with a message.
        if (live->micAdminId.isEmpty() && live->roomMode == 6) {
            unionLiveInformation(this, QStringLiteral("没有主持人，不能申请排麦"));
            return;
        }
        // The typed handler comes first and shows the error's own message. Any other exception
        // passes it by and reaches the general handler, which has a fixed text. In the reverse
        // order the general one would take everything.
        live->queueForMic(roomId)
            .then(this, [] { qInfo() << "添加到排播列表"; })
            .fail(this, [this](const KxPromiseError& error) { unionLiveInformation(this, error.message()); })
            .fail(this, [this] { unionLiveInformation(this, QStringLiteral("添加失败")); });
        return;
    case 3:
        live->cancelQueueForMic(roomId).then(this, [] { qInfo() << "从排播列表删除"; }).fail([] {});
        return;
    case 4:
        live->downLive(roomId)
            .then(this,
                  [this] {
                      // The mute flag is reset only once going down has succeeded; after a failure
                      // it keeps its value.
                      m_micMuted = false;
                      qInfo() << "公会直播间下播";
                  })
            .fail([] {});
        return;
    default:
        return;
    }
}

void VLivePanel::onHosterAvatarClicked()
{
    endRunningMic().then(this, [this](bool goOn) {
        VLiveMgr* live = VLiveMgr::getInstance();
        // The room flag is looked at only after the mic step, so the decision uses the state at
        // that moment. Inside a room the click changes no seat.
        if (!goOn || live->inRoom)
            return;
        // The user who is already the mic admin takes the host action; everybody else takes the
        // anchor action.
        if (liveOwnId() == live->micAdminId)
            live->hostRoomAction30();
        else
            live->anchorRoomAction30();
        refreshWishPool();
    });
}
