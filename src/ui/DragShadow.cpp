/*
 * Paints the outline from a screen image taken in showEvent, since reading the live screen while
 * painting would pick up the outline's own dots.
 */
#include "DragShadow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace {
constexpr int kRings = 4;
}

DragShadow::DragShadow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void DragShadow::showEvent(QShowEvent* event)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    // Qt sends this event just before the window appears, so the grab does not contain the
    // outline.
    screen = primary ? primary->grabWindow(0).toImage() : QImage();
    QWidget::showEvent(event);
}

void DragShadow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    const int w = width();
    const int h = height();
    auto dot = [&](int x, int y) {
        painter.setPen(QPen(inverseAt(x, y), 1));
        painter.drawPoint(x, y);
    };
    // Ring i is inset by i pixels, and the step of 2 leaves the gaps between dots.
    for (int i = 0; i < kRings; ++i) {
        for (int x = i; x < w - i; x += 2) {
            dot(x, i);
            dot(x, h - 1 - i);
        }
        for (int y = i; y < h - i; y += 2) {
            dot(i, y);
            dot(w - 1 - i, y);
        }
    }
}

QColor DragShadow::inverseAt(int x, int y) const
{
    const QPoint at = pos() + QPoint(x, y);
    // Outside the grabbed image, or when there was no primary screen, the dots are black.
    if (!screen.valid(at))
        return Qt::black;
    const QColor under = screen.pixelColor(at);
    return QColor(255 - under.red(), 255 - under.green(), 255 - under.blue());
}
