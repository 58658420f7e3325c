#pragma once

#include <QWidget>

// The state bar of a multi-anchor connection at the bottom of the video area.
class vMultiAnchorConnectMicStateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vMultiAnchorConnectMicStateWidget(QWidget* parent = nullptr);

    void reset();
    // The countdown's seconds, and the kind (0 chat, 1 drum-and-flower game),
    // title and game state the bar shows.
    void setLeftSeconds(int seconds);
    void setState(int type, const QString& title, int state);

signals:
    // Ten seconds are left: the room plays its countdown animation.
    void sigTenSFlash();
};
