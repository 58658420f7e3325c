#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class VConnectMicType;
class VDisconnectMic;

// "房间设置": the viewer's room options over the chat column: the
// connect-mic item (apply, withdraw or disconnect, each refusal told in a
// box), the problem feedback (today's two logs go up, the service chat
// opens) and the report of the room's anchor.
class VRoomOptionPanel : public QWidget
{
    Q_OBJECT
public:
    explicit VRoomOptionPanel(QWidget* parent = nullptr);
    ~VRoomOptionPanel() override;

    // Icon and caption of the connect-mic item from the own mic state.
    void updateMicButton();
    // The anchor accepts connect-mic applications.
    void setMicMode(bool open);
    bool micMode() const { return m_micOpen; }
    bool isOnMic() const { return m_onMic; }
    bool isApplying() const { return m_applying; }
    QPushButton* micButton() const { return m_micButton; }
    VDisconnectMic* disconnectDialog() const { return m_disconnect.get(); }
    VConnectMicType* connectMicTypeDialog() const { return m_connectType.get(); }

signals:
    void sigCloseRedPoint(bool status);
    void sigToShowOperationMic();

public slots:
    void sltToShowOperationMic();
    void sltAskDisconnectMic();
    void sltOpenReportRoomWidget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    QWidget* buildItem(QWidget* parent, const QString& name, const QString& icon, const QString& caption,
                       QPushButton** button, QLabel** label);
    void followMicState();
    void problemFeedback();
    // The box of a refused connect-mic click, after the panel closed.
    void refuseMic(const QString& text);

    std::unique_ptr<VDisconnectMic> m_disconnect;
    std::unique_ptr<VConnectMicType> m_connectType;
    QWidget* m_micItem = nullptr;
    QWidget* m_reportItem = nullptr;
    QPushButton* m_micButton = nullptr;
    QLabel* m_micLabel = nullptr;
    bool m_micOpen = false;
    bool m_onMic = false;
    bool m_applying = false;
};
