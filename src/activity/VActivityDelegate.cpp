#include "VActivityDelegate.h"

#include "ActivityRainRankDelegate.h"
#include "kxUtility.h"
#include "PixmapUtils.h"
#include "RedEnvelopeRainDataModel.h"
#include "VLiveSession.h"
#include "VRoomPort.h"

#include <QPainter>
#include <QTextOption>

namespace {

constexpr int kResultRowAvatar = 24;

} // namespace

VRankRowDelegate::VRankRowDelegate(const QColor& pen, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_pen(pen)
{
}

VRankRowDelegate::~VRankRowDelegate() = default;

void VRankRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString id = index.data(Qt::DisplayRole).toString();
    if (id.isEmpty())
        return;
    const RedEnvelopeRainDataModel* ranking = VLiveSession::room().redEnvelopeRainModel(m_source);
    const RedEnvelopeRainData entry = ranking ? ranking->getRecord(id) : RedEnvelopeRainData();
    const QRect rect = option.rect;
    painter->save();
    painter->setPen(QPen(m_pen));
    painter->setFont(ActivityRainRankDelegate::rowFont());
    painter->drawText(QRectF(rect.x() + 16, rect.y() + 10, rect.width(), rect.height()),
                      QString::number(index.row() + 1), QTextOption());
    if (!entry.headPath.isEmpty()) {
        const QPixmap head(entry.headPath);
        if (!head.isNull() && kxUtility::checkImageSize(entry.headPath, QSize(256, 256))) {
            painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            painter->drawPixmap(rect.x() + 33, rect.y() + 7,
                                generatePixmap(head, QRect(0, 0, kResultRowAvatar, kResultRowAvatar), kResultRowAvatar,
                                               false, 0, Qt::white));
        }
    }
    painter->drawText(QRectF(rect.x() + 65, rect.y() + 9, rect.width(), rect.height()),
                      ActivityRainRankDelegate::shownName(entry.nickName), QTextOption());
    painter->restore();
}

QSize VRankRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(228, 38);
}

VActivityDelegate::VActivityDelegate(QObject* parent)
    : VRankRowDelegate(QColor(255, 255, 255, 255), parent)
{
}

VActivityDelegate::~VActivityDelegate() = default;
