#pragma once

#include "E_IntoRoomType.h"
#include "stEnterRoom.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class FFPlayer;
class KxPromiseError;
struct KxServerResponse;
class QCheckBox;
class QComboBox;
class QLabel;
class QMyButton;
class QPushButton;
class QStackedWidget;
class QWidget;
class VPlayerSlider;
class VRoomHost;
class VRoomPassword;
class vBlindBoxTaskPopup;
class vLiveGradeButton;
class vNewUserList;
struct stChannelDetail;
namespace QtPromise {
template <typename T> class QPromise;
} // namespace QtPromise

// The form's widgets the entering and leaving part drives: the room and
// no-room layouts, the audio switches, the playback, the room's buttons.
struct VRoomVisitWidgets
{
    // The list page (0 mic list, 1 a live room's users) and the mic list.
    QStackedWidget* liveList = nullptr;
    QWidget* micList = nullptr;
    // Hidden while a recording plays.
    QWidget* roomOptionsButton = nullptr;
    QLabel* redPoint = nullptr;
    QPushButton* atButton = nullptr;
    QPushButton* bubbleButton = nullptr;
    // The chat column's send buttons and private target.
    QPushButton* sendPublic = nullptr;
    QPushButton* sendPrivate = nullptr;
    QComboBox* talkToPrivate = nullptr;
    // Audio switches.
    QMyButton* microPhone = nullptr;
    QMyButton* soundCatch = nullptr;
    QCheckBox* aec = nullptr;
    QCheckBox* ans = nullptr;
    QCheckBox* agc = nullptr;
    // A recording's player and its slider.
    FFPlayer* player = nullptr;
    VPlayerSlider* playerSlider = nullptr;
    // The room's buttons.
    QPushButton* closeLiveButton = nullptr;
    QWidget* unionLiveButton = nullptr;
    QWidget* setMicButton = nullptr;
    QWidget* addAnchorButton = nullptr;
    vLiveGradeButton* gradeButton = nullptr;
    QWidget* tyrantButton = nullptr;
    QWidget* nobilityButton = nullptr;
    // The anchor's figures row, shown while the room has an anchor.
    QList<QWidget*> figures;
    QWidget* banner = nullptr;
    vNewUserList* onlineList = nullptr;
    QLabel* onlineCount = nullptr;
    QLabel* roomName = nullptr;
    VRoomPassword* password = nullptr;
};

// The room window's entering and leaving: the entry's checks and request
// chain, the pending entry, the entered room's data, playback, the leave and
// the room and no-room statuses, the close with the blind-box task. What it
// does to other features' children goes through VRoomHost; every reply
// asked for at an older room generation is dropped.
class VRoomVisit : public QObject
{
    Q_OBJECT
public:
    VRoomVisit(VRoomHost& host, const VRoomVisitWidgets& widgets);
    ~VRoomVisit() override;

    // Guarded entry: checks, room base, channel access, the password, then
    // the current room closed with the entry pending.
    void enterRoomByPanelExt(const QString& anchorId, bool bCheckFightRoom, E_IntoRoomType intoRoomType);
    void enterRoomByPanel(const stEnterRoom& info);
    void inputRoomPassword(const QString& password);
    // Closes the room shown; a pending entry starts once it is left.
    void closeLiveRoom(bool bForce);
    void closeLive(bool bPlayback);
    void closeUnionLive();
    // Unguarded entry.
    void enterRoom(const stEnterRoom& info);
    void enterRoomResult(const stEnterRoom& info);
    void afterEnterRoom(bool bCheckFightRoom);
    void startPlayback(const stEnterRoom& info);
    void stopPlayback();
    void roomDisconnect();
    void forceStopRoom(const QString& message);
    static QString getRealRoomId(const QString& roomId);

    // The mic connection ended and every request refused (Ex: only the
    // user's own), the mic lists cleared.
    void closeUnionLiveWidgets();
    void closeUnionLiveWidgetsEx();

    // The window after an open live or an entry, and with no room.
    void setPanelStatusInOpenLive(bool bAudience, bool bPlayback);
    void setPanelStatusInCloseLive();

    // The entered room's data, also after an own live opened; joined: a
    // union live opened or a host joined the room.
    void prepareRoomLayout(bool unionRoom);
    void refreshRoomData();
    void loadRoomData(const QString& roomId, const QString& anchorId, bool playback, bool joined);
    void loadLiveRoomData(const QString& roomId, const QString& anchorId, bool playback);
    void refreshRoomBase(const QString& roomId);
    void requestRoomBase(const QString& roomId, const QString& unionId);

    // Closing the window, held once by the blind-box task; a forced logout.
    void close();
    void forceOffLine(const QString& message);

private:
    // The room configured as shown.
    static QString shownRoomId();
    bool entryRefused(const stEnterRoom& info);
    QtPromise::QPromise<stChannelDetail> afterRoomBase(const stEnterRoom& request, const KxServerResponse& reply);
    QtPromise::QPromise<void> afterChannelDetail(const stEnterRoom& request, const stChannelDetail& detail);
    void leaveForPendingEntry(const stEnterRoom& request, const stChannelDetail& detail);
    void startPendingEntry();
    QtPromise::QPromise<void> enterResolvedRoom(const stEnterRoom& request, const std::shared_ptr<stEnterRoom>& cells,
                                                const QString& anchorId, int generation);
    void onRoomEntered(const stEnterRoom& request, const std::shared_ptr<stEnterRoom>& cells, const QString& anchorId,
                       const stEnterRoom& entered);
    void onEnterFailed(const std::shared_ptr<stEnterRoom>& cells, const KxPromiseError& e);
    void setRoomDecorationsShown(bool shown);
    void showNoRoomLayout();
    void raiseRoomWindow();

    void leaveRoom(bool unionRoom, bool bPlayback);
    void clearOwnMic(bool onlyOwn);
    void afterRoomLeft(bool unionRoom, bool wasInRoom);
    void closePkOfRoom(bool wasInRoom);
    void resetCloseButton();

    void loadUnionRoomData(const QString& roomId, bool joined);
    void onAnchorLevel(const KxServerResponse& reply);
    void requestRoomOnlineUsers(bool unionRoom);
    void requestAnchorLiveInfo(const QString& anchorId, const QString& roomId, bool liveRoom);
    void onAnchorLiveInfo(const KxServerResponse& reply, bool liveRoom);
    void afterFightData(int pkStateAtEntry);
    void showRoomBaseName(const QString& roomId);

    void openLiveAudio();
    void closeLiveAudio();

    void showCloseTask(const KxServerResponse& reply);
    void closeAfterTask(bool taskSwitch);

    VRoomHost& m_host;
    VRoomVisitWidgets m_w;
    // The first close showed the blind-box task and holds the window open.
    bool m_closePending = false;
    int m_bonusAnimationType = -1;
};
