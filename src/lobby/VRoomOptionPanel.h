#pragma once

#include <QWidget>

class QPushButton;

// The room options panel over the chat column.
class VRoomOptionPanel : public QWidget
{
    Q_OBJECT
public:
    explicit VRoomOptionPanel(QWidget* parent = nullptr);

    void updateMicButton();
    // The room's open-mic mode, shown on the mic button.
    void setMicMode(bool openMic);
    bool micMode() const { return m_openMic; }
    QPushButton* micButton() const { return m_micButton; }

signals:
    void sigCloseRedPoint(bool status);

public slots:
    void sltAskDisconnectMic();

private:
    QPushButton* m_micButton = nullptr;
    bool m_openMic = false;
};
