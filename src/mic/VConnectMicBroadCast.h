#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class vGiftComboBox;

// The mic connection request shown to the viewer: an anchor accepted the
// viewer's application or invited the viewer, who picks a camera for a
// video connection and agrees (room action 1) or refuses (5, or 6 for an
// invitation).
class VConnectMicBroadCast : public QWidget
{
    Q_OBJECT
public:
    explicit VConnectMicBroadCast(QWidget* parent = nullptr);

    void setRequest(const QString& anchorId, int connType, const QString& nickName, bool bInvite);

    QString anchorId() const { return m_anchorId; }
    int connType() const { return m_connType; }
    bool invited() const { return m_bInvite; }
    QString text() const;

public slots:
    void sltCloseAlone();
    void sltCloseByRefuse();

protected slots:
    void sltCameraChanged(const QString& text);
    void sltConnectMic();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildForm();
    void fillCameras();
    void storeCameraChoice();
    QString chosenCameraId() const;
    void clearCameraIdOfVideo();
    void setArrowStyle(bool popupOpen);

    QString m_cameraText;
    bool m_loading = false;
    QString m_anchorId;
    int m_connType = 2;
    bool m_bInvite = false;
    QLabel* m_contentInfo = nullptr;
    QLabel* m_cameraLabel = nullptr;
    vGiftComboBox* m_camera = nullptr;
};
