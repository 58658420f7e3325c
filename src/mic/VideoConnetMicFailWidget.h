#pragma once

#include "VConnectMicForms.h"

#include <QWidget>

// The notice that a video mic application needs the real-name
// verification in the mobile app first.
class VideoConnetMicFailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VideoConnetMicFailWidget(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The title strip is the top 47 pixels.
    VConnectMicDrag m_drag { 0, 47 };
};
