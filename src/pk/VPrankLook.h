#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

class QEvent;
class QLabel;
class QMouseEvent;
class QObject;
class QWidget;
class QScrollBar;

// What the prank menu, its rows and its explanation page share.
namespace VPrankLook {
// A left press strictly inside the header band (20 < y < 135) starts a drag.
bool inDragBand(const QMouseEvent* event);
// The white scroll-bar style of ui/qss with its "single" property; the
// default look when the file does not open.
void styleScrollBar(QScrollBar* bar, int single);
// Background of a tile or row named object: always plain in view-only mode,
// else the gradient when selected, else plain with a hover.
QString itemStyleSheet(const QString& object, bool bOther, bool selected);
// The gift's picture scaled into 44 x 44 when its file is there.
void showGiftIcon(QLabel* label, const QString& giftId);
// A left-button release on background: Inside or Outside of it (either is
// consumed); Pass for every other event.
enum class Release
{
    Pass,
    Outside,
    Inside
};
Release leftRelease(const QWidget* background, const QObject* watched, const QEvent* event);
// Top-left of a window of size centred on the screen of the PC information.
QPoint centredOnScreen(const QSize& size);
} // namespace VPrankLook
