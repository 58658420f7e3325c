#pragma once

#include <QProxyStyle>

// Draws item pixmaps (label pictures and movie frames) inside a white
// rounded frame: radius rounds the corners, frameWidth is the white rim.
class GIFStyle : public QProxyStyle
{
    Q_OBJECT
public:
    GIFStyle() = default;

    // Negative values are ignored.
    void setRadius(int radius);
    void setFrameWidth(int frameWidth);
    int radius() const { return m_radius; }
    int frameWidth() const { return m_frameWidth; }

    void drawItemPixmap(QPainter* painter, const QRect& rect, int alignment, const QPixmap& pixmap) const override;

private:
    int m_radius = 8;
    int m_frameWidth = 0;
};
