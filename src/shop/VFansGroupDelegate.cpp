#include "VFansGroupDelegate.h"

#include "FansInfo.h"
#include "kxUtility.h"
#include "PixmapUtils.h"
#include "VGuardMedal.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VRoomPort.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace {

constexpr int kRowWidth = 340;
constexpr int kRowHeight = 54;

QFont guardRowFont(const char* family, int pixelSize)
{
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixelSize);
    return font;
}

FansInfo guardRowOf(const QModelIndex& index)
{
    return index.data(Qt::DisplayRole).value<FansInfo>();
}

// A rectangle whose corners are quarter circles of radius 4.
QPainterPath badgePath(const QRectF& r)
{
    constexpr qreal d = 8;
    QPainterPath path;
    path.moveTo(r.left() + d / 2, r.top());
    path.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
    path.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 0, -90);
    path.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 270, -90);
    path.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
    path.closeSubpath();
    return path;
}

void paintRank(QPainter* painter, const QRect& rect, int rank)
{
    if (rank <= 3) {
        painter->drawPixmap(rect.left() + 10, rect.top() + 24,
                            QPixmap(QStringLiteral(":/Path3.png")).scaled(14, 18, Qt::IgnoreAspectRatio));
        painter->setPen(QColor(255, 255, 255));
    } else {
        painter->setPen(QColor(155, 155, 155));
    }
    painter->setFont(guardRowFont("微软雅黑", 12));
    painter->drawText(QRect(rect.left() + 13, rect.top() + 24, rect.width(), rect.height()),
                      QStringLiteral("%1").arg(rank), QTextOption());
}

void paintBadge(QPainter* painter, const QRect& rect, int days)
{
    const QRectF badge(rect.left() + 70, rect.top() + 23, 51, 18);
    const QPainterPath path = badgePath(badge);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QColor(255, 255, 255, 0));
    const VGuardMedal& medal = guardMedalOf(days);
    if (medal.outlined) {
        painter->setPen(guardMedalOutline());
        painter->drawPath(path);
    }
    QLinearGradient fill(badge.topLeft(), badge.topRight());
    fill.setColorAt(0, medal.start);
    fill.setColorAt(1, medal.end);
    painter->setBrush(fill);
    painter->drawPath(path);
    const QString picture = guardMedalPicturePath(medal.id);
    if (!picture.isEmpty() && QFile::exists(picture))
        painter->drawPixmap(rect.left() + 72, rect.top() + 23,
                            QPixmap(picture).scaled(20, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter->setFont(guardRowFont("PingFangSC-Regular", 10));
    painter->setPen(QColor(255, 255, 255));
    painter->drawText(QRect(rect.left() + 94, rect.top() + 26, 20, 10), Qt::TextWordWrap,
                      VLiveSession::room().guardData().fansGroupName);
}

void paintUser(QPainter* painter, const QRect& rect, const FansInfo& info)
{
    const QRect nameRect(rect.left() + 126, rect.top() + 22, rect.width(), rect.height());
    painter->setPen(QColor(34, 35, 36));
    painter->setFont(guardRowFont("微软雅黑", 14));
    if (info.userIsWarriorCloak) {
        const QPixmap logo = kxUtility::generatePixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_logo.png")),
                                                       QSize(32, 32), 32);
        painter->drawPixmap(rect.left() + 32, rect.top() + 14, logo);
        painter->drawText(nameRect, QStringLiteral("身披勇士斗篷的用户"), QTextOption());
        return;
    }
    const QPixmap head(info.headPath);
    if (!head.isNull()) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(rect.left() + 32, rect.top() + 14,
                            generatePixmap(head, QRect(0, 0, 32, 32), 32, false, 0, Qt::white));
    }
    const QString nick = painter->fontMetrics().elidedText(info.nickName, Qt::ElideRight, 100, Qt::TextShowMnemonic);
    painter->drawText(nameRect, nick, QTextOption());
}

} // namespace

VFansGroupDelegate::VFansGroupDelegate() = default;

QString VFansGroupDelegate::contributionText(int contribute)
{
    QString s = QString::number(contribute);
    int groups = 0;
    if (s.size() > 4) {
        groups = (s.size() - 5) / 4 + 1;
        int position = s.size();
        do {
            position -= 4;
            s.insert(position, QLatin1Char('.'));
        } while (position > 4);
    }
    QString value = s;
    if (groups > 0) {
        const int point = s.indexOf(QLatin1Char('.'));
        value = QString::number(s.left(point + 3).toDouble(), 'g', point + 1);
    }
    static const char* const kUnits[] = { "人气", "万人气", "亿人气" };
    if (groups > 2)
        return QString();
    return QStringLiteral("%1%2%3").arg(QStringLiteral("贡献"), value, QString::fromUtf8(kUnits[groups]));
}

void VFansGroupDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const FansInfo info = guardRowOf(index);
    if (info.userId.isEmpty())
        return;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
    const QRect rect = option.rect;
    painter->save();
    paintRank(painter, rect, index.row() + 1);
    paintBadge(painter, rect, info.buyFansMaxDay);
    painter->setFont(guardRowFont("微软雅黑", 12));
    painter->setPen(QColor(155, 155, 155));
    painter->drawText(QRect(-12, rect.top() + 25, rect.width(), rect.height()), Qt::AlignRight,
                      contributionText(info.contribute));
    paintUser(painter, rect, info);
    painter->restore();
}

QSize VFansGroupDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(kRowWidth, kRowHeight);
}

bool VFansGroupDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    const FansInfo info = guardRowOf(index);
    if (info.userId.isEmpty())
        return false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const QRect area(option.rect.topLeft(), QSize(kRowWidth, kRowHeight));
        if (area.contains(static_cast<QMouseEvent*>(event)->pos())) {
            if (info.userIsWarriorCloak)
                VLiveSession::pages().showCloakPopup();
            else
                VLiveSession::pages().showUserInfoPanel(info.userId, true);
        }
    }
    return true;
}
