#pragma once

#include <QWidget>

// The room options panel over the chat column.
class VRoomOptionPanel : public QWidget
{
    Q_OBJECT
public:
    explicit VRoomOptionPanel(QWidget* parent = nullptr);

    void updateMicButton();

signals:
    void sigCloseRedPoint(bool status);

public slots:
    void sltAskDisconnectMic();
};
