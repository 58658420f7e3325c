#pragma once

#include <QWidget>

// The kill-moment panel: the lead against the kill value and the time left.
class VPKKillInfo : public QWidget
{
    Q_OBJECT
public:
    explicit VPKKillInfo(QWidget* parent = nullptr);
};
