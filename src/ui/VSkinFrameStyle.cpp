/*
 * Builds the style sheet for a skin frame and runs the ornament label that goes with it.
 * styleSheet() measures the picture, fits the border widths to it and writes them out. The
 * ornament functions keep their state on the label itself, as two dynamic properties: the number
 * of the latest request, which exposes outdated loads, and whether the window wants the layer
 * visible.
 */
#include "VSkinFrameStyle.h"

#include "VImageLoader.h"
#include "VPictureGuard.h"

#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QVariant>

#include <algorithm>

namespace VSkinFrameStyle {

namespace {
constexpr int kDesignBorder = 200;
const char kOrnamentRequest[] = "cvOrnamentRequest";
const char kOrnamentWanted[] = "cvOrnamentWanted";

// An unset property reads as false, so a layer stays hidden until setOrnamentShown() asks for it.
// Request and picture may come in either order; the later one makes it visible.
void showWhenWanted(QLabel* layer)
{
    layer->setVisible(layer->property(kOrnamentWanted).toBool() && !layer->pixmap(Qt::ReturnByValue).isNull());
}

void clearOrnament(QLabel* layer)
{
    layer->clear();
    layer->hide();
}

// The picture as it will be drawn; a rotated one may be drawn either way.
// Invalid for a picture the guard refuses: the style would decode it whole.
QSize drawnSize(const QString& path)
{
    if (!VPictureGuard::checkFile(path, VImageLoader::kMaxSide, VImageLoader::kMaxPixels))
        return QSize();
    QImageReader reader(path);
    // Usually known from the header alone; the whole picture is decoded just for formats that do
    // not tell their size.
    QSize size = reader.size();
    if (!size.isValid())
        size = reader.read().size();
    // This bit is also set in the 270 degree transformation. The shorter side is taken for both,
    // so the borders fit either way round: 800x600 counts as 600x600.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) {
        const int side = std::min(size.width(), size.height());
        size = QSize(side, side);
    }
    return size;
}
} // namespace

QMargins designBorders()
{
    return QMargins(kDesignBorder, kDesignBorder, kDesignBorder, kDesignBorder);
}

QMargins fittedBorders(const QSize& picture, const QMargins& wanted)
{
    if (picture.isEmpty())
        return QMargins();
    const qint64 across = qint64(wanted.left()) + wanted.right();
    const qint64 down = qint64(wanted.top()) + wanted.bottom();
    // The factor as a fraction num / den, at most 1.
    qint64 num = 1;
    qint64 den = 1;
    if (across > picture.width()) {
        num = picture.width();
        den = across;
    }
    // Cross-multiplied to compare height / down with num / den without rounding. For 300x200 and
    // borders of 200, the width gives 300/400, then the height's 200/400 is smaller and wins, so
    // each border becomes 100.
    if (down > picture.height() && qint64(picture.height()) * den < num * down) {
        num = picture.height();
        den = down;
    }
    // Rounds down, so two opposite borders cannot add up to more than the picture.
    const auto scaled = [num, den](int width) { return int(qint64(std::max(width, 0)) * num / den); };
    return QMargins(scaled(wanted.left()), scaled(wanted.top()), scaled(wanted.right()), scaled(wanted.bottom()));
}

QString styleSheet(const QString& picturePath)
{
    const QMargins borders
        = picturePath.isEmpty() ? QMargins() : fittedBorders(drawnSize(picturePath), designBorders());
    // Also true for a tiny picture whose borders all round down to 0, such as 1x1.
    if (borders.isNull())
        return QStringLiteral("background-color: transparent;");
    return QStringLiteral("background-color: transparent;border: none;border-image: url(%1) stretch;"
                          "border-width: %2 %3 %4 %5;")
        .arg(picturePath)
        .arg(borders.top())
        .arg(borders.right())
        .arg(borders.bottom())
        .arg(borders.left());
}

void showOrnament(QLabel* layer, const QString& picturePath, std::function<void()> shown)
{
    // Counted up even for an empty path, so that clearing the layer also outdates a load under
    // way. If request 2 was made while 1 was loading, picture 1 finds 2 here and is dropped.
    const quint64 request = layer->property(kOrnamentRequest).toULongLong() + 1;
    layer->setProperty(kOrnamentRequest, request);
    if (picturePath.isEmpty()) {
        clearOrnament(layer);
        return;
    }
    // The picture shown stays until the new one is read: a layer hidden and
    // shown again would come up over every window of the program.
    VImageLoader::loadAsync(picturePath, QSize())
        .then(layer,
              [layer, request, shown = std::move(shown)](const QImage& picture) {
                  if (layer->property(kOrnamentRequest).toULongLong() != request)
                      return;
                  layer->setPixmap(QPixmap::fromImage(picture));
                  layer->resize(picture.size());
                  // Runs with the new picture and size in place, but before a hidden layer becomes
                  // visible, so the callback can still position it.
                  if (shown)
                      shown();
                  showWhenWanted(layer);
              })
        .fail(layer, [layer, request] {
            // A failed load clears the layer only if no newer request has taken over.
            if (layer->property(kOrnamentRequest).toULongLong() == request)
                clearOrnament(layer);
        });
}

void setOrnamentShown(QLabel* layer, bool windowShown)
{
    // Stored as well as applied, because the picture may still be loading.
    layer->setProperty(kOrnamentWanted, windowShown);
    showWhenWanted(layer);
}

} // namespace VSkinFrameStyle
