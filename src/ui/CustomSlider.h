#pragma once

#include <QSlider>

// A slider whose click jumps straight to the clicked position; it reports
// press, move and release with the last position along its orientation.
class CustomSlider : public QSlider
{
    Q_OBJECT
public:
    explicit CustomSlider(QWidget* parent = nullptr);

    int lastX() const { return m_lastX; }
    int lastY() const { return m_lastY; }

signals:
    void costomSliderClicked();
    void costomSliderMove();
    void costomSliderRelease();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void remember(const QPoint& pos);

    int m_lastX = 0;
    int m_lastY = 0;
};
