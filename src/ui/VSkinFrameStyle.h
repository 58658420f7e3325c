#pragma once

#include <QMargins>
#include <QString>

#include <functional>

class QLabel;
class QSize;

// The style sheet of a window's skin frame layer: the skin picture as a
// border image. The border widths are also the cuts into the picture, so
// they never exceed what the picture holds: widths that do not fit are
// narrowed, all four by one factor, until they do. A picture that cannot be
// read gives a frame without image.
namespace VSkinFrameStyle {

// The frame's widths when the picture holds them: 200 on each side.
QMargins designBorders();
// wanted, scaled so that left + right fit the picture's width and top +
// bottom its height; null for an empty picture.
QMargins fittedBorders(const QSize& picture, const QMargins& wanted);
// The layer's style sheet for the picture file.
QString styleSheet(const QString& picturePath);

// Clears the ornament layer, then shows the picture file on it (resized to
// the picture) once decoded on a pool thread, and calls shown. A later call
// for the layer, or the layer's end, drops a decode still under way. An
// empty path only clears it.
void showOrnament(QLabel* layer, const QString& picturePath, std::function<void()> shown);
// Shows the ornament layer (a window of its own) with its window: only while
// the window shows and the layer holds a picture, so that a cleared layer
// never stands as an empty window.
void setOrnamentShown(QLabel* layer, bool windowShown);

} // namespace VSkinFrameStyle
