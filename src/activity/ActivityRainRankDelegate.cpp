/*
 * Turns a model key into a painted row: paint reads the key from the index, looks the entry up in
 * the room's ranking model and draws at fixed offsets from the row's corner. Number, avatar and
 * name share one saved and restored painter state, because the view uses the same painter for its
 * other rows.
 */
#include "ActivityRainRankDelegate.h"

#include "ActivityRainDataModel.h"
#include "kxUtility.h"
#include "VLiveSession.h"
#include "VRoomPort.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

namespace {

constexpr int kRankAvatarSide = 24;
constexpr int kRankNameWidth = 90;

} // namespace

QFont ActivityRainRankDelegate::rowFont()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    return font;
}

ActivityRainRankDelegate::ActivityRainRankDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QString ActivityRainRankDelegate::shownName(const QString& nickName)
{
    // Measured with the font paint sets, so the 90-pixel limit holds for the drawn text.
    return QFontMetrics(rowFont()).elidedText(nickName, Qt::ElideRight, kRankNameWidth, Qt::TextShowMnemonic);
}

void ActivityRainRankDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const QString key = index.data(Qt::DisplayRole).toString();
    ActivityRainDataModel* source = VLiveSession::room().activityRainModel(m_type);
    // Without a key or a model the row stays blank.
    if (key.isEmpty() || !source)
        return;
    const ActivityRainRankEntry entry = source->entry(key);
    const QRect rect = option.rect;
    painter->save();
    painter->setFont(rowFont());
    painter->setPen(QPen(m_rankColour));
    painter->drawText(QRectF(rect.x() + 16, rect.y() + 10, rect.width(), rect.height()),
                      QString::number(index.row() + 1), QTextOption());
    if (!entry.headPath.isEmpty()) {
        const QPixmap head = kxUtility::checkImageSize(entry.headPath, QSize(256, 256), true);
        // A picture that cannot be loaded is skipped; number and name are painted all the same.
        if (!head.isNull()) {
            painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            painter->drawPixmap(
                rect.x() + 38, rect.y() + 7,
                kxUtility::generatePixmap(head, QSize(kRankAvatarSide, kRankAvatarSide), kRankAvatarSide));
        }
    }
    painter->setPen(QPen(m_nameColour));
    painter->drawText(QRectF(rect.x() + 70, rect.y() + 9, rect.width(), rect.height()), shownName(entry.nickName),
                      QTextOption());
    painter->restore();
}

QSize ActivityRainRankDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The 24-pixel avatar drawn at y + 7 leaves 7 pixels above and below in 38.
    return QSize(228, 38);
}
