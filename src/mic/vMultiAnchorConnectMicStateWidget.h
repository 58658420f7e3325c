#pragma once

#include <QWidget>

// The state bar of a multi-anchor connection at the bottom of the video area.
class vMultiAnchorConnectMicStateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vMultiAnchorConnectMicStateWidget(QWidget* parent = nullptr);

    void reset();

signals:
    // Ten seconds are left: the room plays its countdown animation.
    void sigTenSFlash();
};
