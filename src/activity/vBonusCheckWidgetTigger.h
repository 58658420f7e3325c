#pragma once

#include <QWidget>

// Grab popup of a room red envelope, second skin.
class vBonusCheckWidgetTigger : public QWidget
{
    Q_OBJECT
public:
    explicit vBonusCheckWidgetTigger(QWidget* parent = nullptr);
    ~vBonusCheckWidgetTigger() override;

    void openRedPacketInfo(const QString& id);
};
