#pragma once

#include <QWidget>

// The customer-service chat window.
class vServiceChatWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vServiceChatWidget(QWidget* parent = nullptr);
    ~vServiceChatWidget() override;

    // Opens the customer-service web chat in the window.
    void openServiceChat(bool bInRoom = true);
};
