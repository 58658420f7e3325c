#pragma once

#include <QWidget>

// Grab popup of a room red envelope.
class vBonusCheckWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vBonusCheckWidget(QWidget* parent = nullptr);
    ~vBonusCheckWidget() override;

    void openRedPacketInfo(const QString& id);
};
