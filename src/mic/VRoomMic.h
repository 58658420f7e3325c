#pragma once

#include "MicListEntry.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class VConnMicUserAvatars;
class VConnectMicBroadCast;
class VConnectMicResult;
class VLiveListItem;
class VMicListItem;
class VRoomHost;
class VUserMicListWidget;
class VWidgetListView;
class VideoRender;
namespace liteav {
class ITRTCVideoRenderCallback;
}

// The form widgets of the room window the mic part fills.
struct VRoomMicForm
{
    VUserMicListWidget* micList = nullptr; // rows of every room type but 1
    VUserMicListWidget* micList2 = nullptr; // rows of a personal live room
    VWidgetListView* liveOrderList = nullptr; // the union room's live queue
    QLabel* liveListCount = nullptr;
    QPushButton* unionLiveButton = nullptr;
    QPushButton* setMicButton = nullptr;
    QPushButton* addAnchorButton = nullptr;
    // The first sub render and the window that takes the local camera's frames.
    VideoRender* subRender = nullptr;
    liteav::ITRTCVideoRenderCallback* renderCallback = nullptr;
};

// The room window's mic part: the host's mic rows and the union live queue,
// the avatars of the host and the user on the mic, the control-mic button,
// the connect-mic request and notice, the own connect-mic stream and camera,
// and the host's question to go live. What needs the live manager (its
// requests and its static helpers) the window does; the part asks through
// its signals and VLiveSession's room port.
class VRoomMic : public QObject
{
    Q_OBJECT
public:
    // Makes the avatars and the connect-mic request hidden, with the host's window as parent.
    explicit VRoomMic(VRoomHost& host);
    ~VRoomMic() override;

    // Construction steps of the window.
    void initMicLists(const VRoomMicForm& form);
    // The connect-mic request over the left column, its notice over the video.
    void initConnectMicWidgets(QWidget* leftColumn, QWidget* cameraContainer);

    VConnMicUserAvatars* avatars() const { return m_connMicAvatars; }
    VConnectMicBroadCast* connectMicBroadCast() const { return m_connectMicBroadCast; }
    VConnectMicResult* connectMicResult() const { return m_connectMicResult.data(); }

    // The mic rows of both lists from the live manager's mic list.
    void showMicList(const QVector<MicListEntry>& entries);
    // Empties both mic lists; their buttons read "连麦申请(0)".
    void clearMicRows();
    // The live queue: the live anchor, the queue (cleaned of repeats and of
    // the live anchor, in the session too) and the applicants.
    void showLiveList(const QStringList& applicants);

    const QVector<VMicListItem*>& micRows() const { return m_micListItems; }
    const QVector<VMicListItem*>& micRows2() const { return m_micList2Items; }

    // Avatars of the users on the mic.
    void sltAudienceUpMicSuccess(const QString& userId);
    void sltAudienceDownMicSuccess(const QString& userId);
    void sltHosterUpMicSuccess(const QString& userId);
    void sltHosterDownMicSuccess(const QString& userId);

    // The host's invitation to go live: asked without waiting; the answer is
    // sent (sigHoldUpLiveAnswer) only while the room of the question is shown.
    void sltApplyUpLive();
    bool holdUpQuestionOpen() const { return m_holdUpAsking; }

    // The control-mic button: "放麦" while the host controls the mic.
    void sltControlMic(bool flag);
    bool controlMicStatus() const;

    void sltConfirmRequestConnectMic(int connType, const QString& anchorId, bool bInvite);
    void sltAskMsgToConnetMic(const QString& content);

    // The own connect-mic stream and camera.
    void startOwnStream();
    void sltConnectMicStopStream();
    void sltConnectMicSwitchCamera(const QString& userId, int connType, const QString& cameraId);
    void closeConnMicCamera();
    // A remote connect-mic video shows in the sub render, or not.
    void setRemoteVideoOn(bool on);
    bool remoteVideoOn() const { return m_remoteVideoOn; }
    // The layout pass: right-aligned, lower while an own connect-mic video shows.
    void locateAvatars();
    // Leaving the room: no stream, no camera.
    void clearStreamFlags();
    bool connMicCameraOn() const { return m_connMicCameraOn; }

signals:
    void sigHoldUpLiveAnswer(bool agree);
    // The host's seat changed in the own room: the room options refresh their mic button.
    void sigHostSeatChanged();

private:
    void onHostHeadLoaded(const QString& userId, int generation);
    void onAudienceHeadLoaded(const QString& userId, int generation);
    void onHoldUpAnswered(int answer, int generation);
    void placeAvatars(bool ownVideoShown);
    void locateLater();
    void setMicButtonsText(int count);

    VRoomHost& m_host;
    VRoomMicForm m_form;
    QVBoxLayout* m_micListLayout = nullptr;
    QVector<VMicListItem*> m_micListItems;
    QVBoxLayout* m_micList2Layout = nullptr;
    QVector<VMicListItem*> m_micList2Items;
    VConnMicUserAvatars* m_connMicAvatars = nullptr;
    VConnectMicBroadCast* m_connectMicBroadCast = nullptr;
    QSharedPointer<VConnectMicResult> m_connectMicResult;
    bool m_remoteVideoOn = false;
    bool m_connMicCameraOn = false;
    bool m_holdUpAsking = false;
};
