#pragma once

#include "VDialogDrag.h"

#include <QWidget>

// The activity rain's result when the viewer won nothing: a frameless
// popup on a skin picture of the image server; a press on its button area
// closes it, a press elsewhere drags it.
class vActivityRainMissWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vActivityRainMissWidget(QWidget* parent = nullptr);
    ~vActivityRainMissWidget() override;

    // The skin picture "pc/activityRainSkin/<fileName>" of the image server.
    // Only the latest call's picture is applied.
    void setSkin(const QString& fileName);
    QString skinUrl() const { return m_skinUrl; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget* m_skin = nullptr;
    QString m_skinUrl;
    int m_fill = 0;
    VDialogDrag m_drag;
};
