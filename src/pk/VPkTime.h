#pragma once

#include <QWidget>

// The PK timer strip.
class VPkTime : public QWidget
{
    Q_OBJECT
public:
    explicit VPkTime(QWidget* parent = nullptr);

    void stop();
};
