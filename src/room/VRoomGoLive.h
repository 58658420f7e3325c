#pragma once

#include "stOpenUnionLive.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class KxPromiseError;
struct KxServerResponse;
class QByteArray;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class VDisMicDialog;
class VHosterLivePanel;
class VOpenLiveOptions;
class VRoomHost;
class VRoomPassword;
class VUnionChannelChooser;
class VUnionLivePanel;
class VideoRender;
class vBanTips;
namespace QtPromise {
template <typename T> class QPromise;
} // namespace QtPromise

// The room window's going-live part: the anchor's and the host's option
// panels, the own live room, a union channel as its anchor and joining one
// as its host, the cover picture, the union live button and the host avatar.
// The live manager sends; the part reaches the window through VRoomHost.
class VRoomGoLive : public QObject
{
    Q_OBJECT
public:
    // Makes the option panels hidden, with the host's window as parent.
    explicit VRoomGoLive(VRoomHost& host);
    ~VRoomGoLive() override;

    // Construction steps of the window, each at its place in the window's order.
    void initOpenLiveDialogs(VideoRender* mainRender, vBanTips* banTips);
    void findOpenLiveControls();
    QLabel* liveLogoLabel() const { return m_liveLogoLabel; }
    void connectOpenLiveControls();

    VOpenLiveOptions* openLiveOptions() const { return m_openLiveOptions; }
    VUnionLivePanel* unionLivePanel() const { return m_unionLivePanel; }
    VHosterLivePanel* hosterLivePanel() const { return m_hosterLivePanel; }
    QPushButton* openLiveButton() const { return m_openLiveButton; }
    QComboBox* cameraCombo() const { return m_cameraCombo; }
    VRoomPassword* roomPassword() const { return m_roomPassword.get(); }
    // True while an open, union live or host join runs.

    // The cover picker: a png or jpg of at least 800 x 800 becomes the live
    // manager's cover and the options' logo.
    void chooseImageFile();
    // Replaces the cover picker's file dialog (tests); an empty function
    // restores it.
    using ImageFileChooser = std::function<QString(QWidget* parent, const QString& caption, const QString& filter)>;
    static void setImageFileChooser(ImageFileChooser chooser);
    // The live manager's chosen cover.
    QString coverImagePath() const;
    bool coverImageChanged() const;

    void openUnionLiveCore(stOpenUnionLive openUnionLive);
    void hosterJoinRoomCore(stOpenUnionLive openUnionLive);

    // The union live button and the host avatar (a running mic connection ended first).
    void onUnionLiveButton();
    void onHosterAvatarClicked();

public slots:
    void sltOpenAnchorOptionPanel();
    void sltOpenHosterOptionPanel();
    void sltOpenLive();
    void sltOpenUnionLive();
    void sltOpenUnionLiveExt(stOpenUnionLive openUnionLive);
    void sltHosterJoinRoom();
    void sltHosterJoinRoomExt(stOpenUnionLive openUnionLive);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QtPromise::QPromise<void> onCanOpenLive(const KxServerResponse& reply);
    void onNameAndLogo();
    void onLogoLoaded(const QByteArray& data);
    void onOpened(int generation);
    void onOpenFail(const KxPromiseError& e);
    void onUnionChannels();
    void onUnionChannelsFail(const KxPromiseError& e);
    void onUnionRooms();
    bool unionChoice(const VUnionChannelChooser* panel, stOpenUnionLive* record) const;
    QtPromise::QPromise<stOpenUnionLive> unionRecordOf(const stOpenUnionLive& record, const QString& slot);
    void enterUnionLive(const stOpenUnionLive& record);
    void onJoined(const stOpenUnionLive& record, int generation);
    void onJoinFail(const stOpenUnionLive& record, const KxPromiseError& e);
    void showUnionLiveRoom(const QString& roomId, const QString& unionId);
    // One open, union live or host join at a time, whatever started it.
    bool recordStartAllowed(const stOpenUnionLive& record, const char* slot) const;
    // A new room generation, as a room entry starts one.
    int nextGeneration();
    // The parent of the part's boxes and file dialog.
    QWidget* window() const;
    QtPromise::QPromise<bool> endRunningMic();
    void applyUnionLiveStep();

    VRoomHost& m_host;
    VOpenLiveOptions* m_openLiveOptions = nullptr;
    VUnionLivePanel* m_unionLivePanel = nullptr;
    VHosterLivePanel* m_hosterLivePanel = nullptr;
    std::unique_ptr<VRoomPassword> m_roomPassword;
    std::unique_ptr<VDisMicDialog> m_disMicDialog;
    VideoRender* m_mainRender = nullptr;
    vBanTips* m_banTips = nullptr;
    QPushButton* m_openLiveButton = nullptr;
    QLineEdit* m_liveTitleEdit = nullptr;
    QLabel* m_liveLogoLabel = nullptr;
    QComboBox* m_cameraCombo = nullptr;
    QRadioButton* m_independModeRadio = nullptr;
    QRadioButton* m_unionModeRadio = nullptr;
    QRadioButton* m_beautyLiveRadio = nullptr;
    QRadioButton* m_gameLiveRadio = nullptr;
    QPushButton* m_openUnionLiveButton = nullptr;
    QPushButton* m_backToLiveOptionButton = nullptr;
    QPushButton* m_hosterGoBackButton = nullptr;
    QPushButton* m_hosterJoinRoomButton = nullptr;
};
