#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QWidget>

// Picture viewer: wheel zoom between a tenth and three times the loaded
// size, drag panning while the picture is larger than the view.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    ImageView();

    // Shrinks a wide picture to the view's height, a tall one to its width.
    void setImage(const QImage& image);

    QSize shownSize() const { return m_shownSize; }
    QSize minSize() const { return m_minSize; }
    QSize maxSize() const { return m_maxSize; }
    QPoint pan() const { return QPoint(m_panX, m_panY); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void zoom(int numerator, int denominator);
    void clampPan();

    QImage m_image;
    QPixmap m_pixmap;
    QSize m_shownSize;
    QSize m_minSize;
    QSize m_maxSize;
    bool m_pressed = false;
    QPoint m_lastPos;
    QPoint m_step;
    bool m_moveLatched = false;
    int m_centreX = 0;
    int m_centreY = 0;
    int m_panX = 0;
    int m_panY = 0;
};
