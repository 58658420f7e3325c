#pragma once

#include <QLabel>

// A label that reports presses; hover mode 1 draws a faint border while the
// mouse is over it.
class QMyLabel : public QLabel
{
    Q_OBJECT
public:
    explicit QMyLabel(QWidget* parent = nullptr);

    void setHoverMode(int mode) { m_hoverMode = mode; }
    int hoverMode() const { return m_hoverMode; }

signals:
    void Mypressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_hoverMode = 0;
};
