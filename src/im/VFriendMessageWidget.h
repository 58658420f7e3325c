#pragma once

#include <QWidget>

// The friends and messages column of the lobby.
class VFriendMessageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VFriendMessageWidget(QWidget* parent = nullptr);
};
