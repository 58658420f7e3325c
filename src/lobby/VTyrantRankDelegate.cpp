/*
 * Draws one row of the ranking list and opens a user card when a row is clicked. paint and
 * editorEvent both take a TyrantRankInfo from the index's display role, so the model must supply
 * that type there. The colours are state set by VTyrantList when its look changes, and scoreText
 * is shared with its podium so that scores read alike in both.
 */
#include "VTyrantRankDelegate.h"

#include "PixmapUtils.h"
#include "TyrantRankInfo.h"
#include "VFunLevelIcon.h"
#include "VTyrantList.h"
#include "vUserImageInfoManager.h"
#include "vUserInfoPanelManager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kRankRowWidth = 340;
constexpr int kRankRowHeight = 70;
constexpr int kRankAvatarSize = 43;
// The same colours that restoreDefaultLook passes to setColors, so a new delegate already matches
// the standard look.
const QColor kStandardName(34, 35, 36);
const QColor kStandardContribution(255, 152, 70);

QFont rankRowFont(int pixels)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

VTyrantRankDelegate::VTyrantRankDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_nameColor(kStandardName)
    , m_contributionColor(kStandardContribution)
{
}

// Stores the colours without asking for a repaint; rows show them the next time they are painted.
void VTyrantRankDelegate::setColors(const QColor& nameColor, const QColor& contributionColor)
{
    m_nameColor = nameColor;
    m_contributionColor = contributionColor;
}

// Rounds to a whole number without an exponent before grouping: 1234.6 becomes "1235" and then
// "1,235".
QString VTyrantRankDelegate::scoreText(double score)
{
    return VTyrantList::groupThousands(QString::number(score, 'f', 0));
}

QSize VTyrantRankDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    return { kRankRowWidth, kRankRowHeight };
}

void VTyrantRankDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TyrantRankInfo info = index.data(Qt::DisplayRole).value<TyrantRankInfo>();
    // A row without a name is left blank, including its background.
    if (info.userName.isEmpty())
        return;
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // Paints the item background from the list's style sheet, which gives the hover and selection
    // look. It must precede the texts and avatar, or it would cover them.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
    painter->save();
    const int x = option.rect.x();
    const int y = option.rect.y();
    const int w = option.rect.width();
    const int h = option.rect.height();
    painter->setFont(rankRowFont(17));
    painter->setPen(QColor(169, 169, 169));
    painter->drawText(QRect(x + 15, y + 24, w, h), QStringLiteral("%1").arg(info.rank));
    const QPixmap avatar(info.headPath);
    if (!avatar.isNull()) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(x + 45, y + 14,
                            generatePixmap(avatar, QRect(0, 0, kRankAvatarSize, kRankAvatarSize), kRankAvatarSize,
                                           false, 0, Qt::white));
    } else {
        // The row shows the avatar at a repaint once the file is there.
        vUserImageInfoManager::getInstance()->requestImage(info.headPath, info.headUrl, true).fail([] {});
    }
    painter->setFont(rankRowFont(14));
    const QFontMetrics nameMetrics(painter->font());
    const QString name = nameMetrics.elidedText(info.userName, Qt::ElideRight, 150);
    painter->setPen(m_nameColor);
    painter->drawText(QRect(x + 100, y + 18, w, h), name);
    const int nameWidth = nameMetrics.horizontalAdvance(name);
    painter->setFont(rankRowFont(12));
    const QString contribution
        = QFontMetrics(painter->font())
              .elidedText(QStringLiteral("贡献%1").arg(scoreText(info.rankScore)), Qt::ElideRight, 114);
    painter->setPen(m_contributionColor);
    painter->drawText(QRect(x + 100, y + 41, w, h), contribution);
    if (!info.isAnonymous) {
        // The name starts at x + 100, so this leaves a gap of 10 after it: a name 80 wide puts the
        // level at x + 190. Eliding at 150 keeps it at x + 260 or less.
        int levelX = x + nameWidth + 110;
        int levelY = y + 21;
        VFunLevelIcon::paintFunLevel(painter, levelX, levelY, info.funLevel, true);
    }
    painter->restore();
}

bool VTyrantRankDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    Q_UNUSED(model);
    QGuiApplication::restoreOverrideCursor();
    const TyrantRankInfo info = index.data(Qt::DisplayRole).value<TyrantRankInfo>();
    // Anonymous users and rows without an id open no card, as on the podium.
    if (info.userId.isEmpty() || event->type() != QEvent::MouseButtonRelease || info.isAnonymous)
        return false;
    const QRect row(option.rect.left(), option.rect.top(), kRankRowWidth, kRankRowHeight);
    if (row.contains(static_cast<QMouseEvent*>(event)->pos()))
        vUserInfoPanelManager::getInstance()->showUserInfoPanel(info.userId, false);
    // Returning false even after opening the card leaves the event to the view's normal handling.
    return false;
}
