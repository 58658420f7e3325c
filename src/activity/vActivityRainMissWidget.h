#pragma once

#include <QPoint>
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

    // The skin picture "pc/activityRainSkin/<fileName>" of the image server;
    // a name that is not a plain file name is refused.
    void setSkin(const QString& fileName);
    static bool isSkinFileName(const QString& fileName);
    QString skinUrl() const { return m_skinUrl; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applySkin(const QString& path);

    QWidget* m_skin = nullptr;
    QString m_skinUrl;
    QPoint m_dragOffset;
    bool m_dragging = false;
};
