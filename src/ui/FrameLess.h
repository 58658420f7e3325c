#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <memory>

class DragShadow;
class QWidget;

// Edge and corner resizing of a frameless top-level window: a press on a
// border band previews the new geometry with a dotted outline, the release
// applies it.
class FrameLess : public QObject
{
    Q_OBJECT
public:
    // Border regions (bits).
    enum Region
    {
        None = 0,
        Left = 1,
        Top = 2,
        Right = 4,
        Bottom = 8,
        TopLeft = 16,
        TopRight = 32,
        BottomLeft = 64,
        BottomRight = 128,
    };

    explicit FrameLess(QWidget* window);
    ~FrameLess() override;

    // Region of point p against frame f (edge bands first, then corners).
    static int regionOf(const QPoint& p, const QRect& f, int border = 5);
    // Geometry for a drag of region from start to the pointer at global.
    static QRect resizedRect(const QRect& start, int region, const QPoint& global, const QSize& minimum);

    bool eventFilter(QObject* watched, QEvent* event) override;
    DragShadow* dragShadow() const { return shadow.get(); }

private:
    void onPress(const QPoint& global);
    void onRelease();
    void onMove(const QPoint& global);
    void updateCursor(const QPoint& global);

    QPointer<QWidget> window;
    std::unique_ptr<DragShadow> shadow;
    bool cursorSet = false;
    bool leftPressed = false;
    int pressRegion = None;
    int hoverRegion = None;
    int border = 5;
    QRect startGeometry;
};
