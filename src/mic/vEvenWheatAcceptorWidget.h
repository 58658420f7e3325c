#pragma once

#include <QWidget>

// The invited anchor's accept prompt for a named connect-mic invitation.
class vEvenWheatAcceptorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatAcceptorWidget(QWidget* parent = nullptr);
};
