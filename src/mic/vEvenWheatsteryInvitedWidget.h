#pragma once

#include <QWidget>

// The accept prompt for a mystery connect-mic invitation.
class vEvenWheatsteryInvitedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatsteryInvitedWidget(QWidget* parent = nullptr);
};
