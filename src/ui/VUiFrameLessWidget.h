#pragma once

#include <QPoint>
#include <QWidget>

// A frameless widget resized at its 9-pixel border bands and moved by a drag
// of its interior; a right click closes it.
class VUiFrameLessWidget : public QWidget
{
    Q_OBJECT
public:
    enum Region
    {
        Interior,
        TopLeft,
        BottomRight,
        BottomLeft,
        TopRight,
        Left,
        Right,
        Top,
        Bottom,
    };

    explicit VUiFrameLessWidget(QWidget* parent = nullptr);

    // Region of a global point against the global rectangle r.
    static Region regionOf(const QPoint& global, const QRect& r, int border = 9);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect globalRect() const;
    void resizeTo(const QPoint& global);

    int border = 9;
    bool leftPressed = false;
    Region pressRegion = Interior;
    QPoint dragOffset;
};
