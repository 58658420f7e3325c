/*
 * Draws a gift cell from the model's GiftBaseInfo and fetches its picture lazily. A paint that
 * finds no cached picture starts a load and draws just the name; when the load succeeds, the image
 * is cached and the view repainted, so the next paint finds it. One set holds the ids being
 * loaded, which keeps repeated paints from starting the same load twice. Dropping a cached image
 * is enough to have it read from disk again.
 */
#include "vGiftBoxDelegate.h"

#include "GiftBaseInfo.h"
#include "VGiftListMgr.h"
#include "VImageLoader.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QStyle>
#include <QVariant>

namespace {
const QSize kGiftBoxCellSize(40, 46);
const QSize kGiftBoxPictureSize(36, 36);
// Picture height and name height add up to the cell height: 36 + 10 = 46.
constexpr int kGiftBoxNameHeight = 10;
} // namespace

vGiftBoxDelegate::vGiftBoxDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void vGiftBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The view uses one painter for many cells, so the font, pen and hints set here are undone by
    // restore().
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const GiftBaseInfo info = index.data(GiftBaseInfoRole).value<GiftBaseInfo>();
    const QPixmap pixmap = giftPixmap(info.giftId);
    // A 40 wide cell centred in the 50 wide item leaves 5 pixels free on either side.
    const QRect cell = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, kGiftBoxCellSize, option.rect);
    if (!pixmap.isNull()) {
        // Cutting the name's 10 pixels leaves 40 x 36, in which the 36 x 36 picture has 2 pixels
        // left and right.
        const QRect above = cell.adjusted(0, 0, 0, -kGiftBoxNameHeight);
        const QRect target = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, kGiftBoxPictureSize, above);
        painter->drawPixmap(target, pixmap, pixmap.rect());
    }
    QFont font = painter->font();
    font.setPixelSize(10);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(cell.adjusted(0, kGiftBoxPictureSize.height(), 0, 0), Qt::AlignCenter, info.giftName);
    painter->restore();
}

QSize vGiftBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(50);
    size.setHeight(46);
    return size;
}

void vGiftBoxDelegate::clearImageCache()
{
    m_images.clear();
}

QPixmap vGiftBoxDelegate::giftPixmap(const QString& giftId) const
{
    const auto cached = m_images.constFind(giftId);
    if (cached == m_images.cend()) {
        loadImage(giftId);
        return QPixmap();
    }
    // The cache keeps the image at its decoded size; scaling happens on each call and stretches a
    // picture that is not square.
    return QPixmap::fromImage(cached->scaled(kGiftBoxPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void vGiftBoxDelegate::loadImage(const QString& giftId) const
{
    const QString path = VGiftListMgr::getInstance()->getGiftImagePathById(giftId);
    // A missing file is not marked as loading, so a later paint looks for it again, for instance
    // once it has been downloaded.
    if (path.isEmpty() || m_loading.contains(giftId) || !QFileInfo::exists(path))
        return;
    m_loading.insert(giftId);
    // With this as context, the handlers do not run once the delegate is gone.
    VImageLoader::loadAsync(path, QSize())
        .then(this,
              [this, giftId](const QImage& image) {
                  m_loading.remove(giftId);
                  if (image.isNull())
                      return;
                  // Stored before the repaint is asked for, or that paint would miss the image and
                  // start another load. The repaint needs the view as the delegate's parent.
                  m_images.insert(giftId, image);
                  // The view paints the picture now.
                  if (auto* view = qobject_cast<QAbstractItemView*>(parent()))
                      view->viewport()->update();
              })
        // A missing or broken picture is looked for again at the next paint.
        .fail(this, [this, giftId] { m_loading.remove(giftId); });
}

void vGiftBoxDelegate::sltResetItemResources(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // The rows are read through the model the indexes belong to. An invalid topLeft has no model
    // and ends the call.
    const QAbstractItemModel* model = topLeft.model();
    if (!model)
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex index = model->index(row, 0, topLeft.parent());
        if (index.isValid())
            m_images.remove(index.data(GiftBaseInfoRole).value<GiftBaseInfo>().giftId);
    }
}
