#pragma once

#include <QWidget>

// Dialog that sends a room red envelope.
class vSendBonusWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vSendBonusWidget(QWidget* parent = nullptr);
    ~vSendBonusWidget() override;
};
