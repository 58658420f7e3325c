/*
 * Paints one row of a ranking: rank, head picture, name, level and a bar of money received against
 * money required. The values come from the model as a UnionGradeInfo, but the rank is the row
 * number, so the model's order is the ranking. The bar is drawn by hand with the style of a member
 * widget, so no widget is needed for each row. Pictures that cannot be loaded are left out.
 */
#include "VUnionLiveGradeDelegate.h"

#include "PixmapUtils.h"
#include "UnionGradeInfo.h"
#include "VGlobalConfig.h"

#include <QPainter>
#include <QPixmap>
#include <QStyleOptionProgressBar>

#include <algorithm>

namespace {
constexpr int kTopLevel = 10;
constexpr int kLeastShownProgress = 8;
constexpr int kNameWidth = 250;

QFont pixelFont(const QString& family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

void drawPicture(QPainter* painter, const QString& path, const QRect& target)
{
    const QPixmap picture(path);
    if (!picture.isNull())
        painter->drawPixmap(target, picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
} // namespace

VUnionLiveGradeDelegate::VUnionLiveGradeDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
    m_bar.setStyleSheet(QStringLiteral(
        "QProgressBar {font-size: 10px;border-radius: 7px;background: #C8C8C8;}QProgressBar::chunk{border-radius: "
        "7px;background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #6940FF, stop:1 "
        "#448EF3);}"));
    m_bar.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_bar.setTextVisible(true);
}

// Gives the bar's percentage. 50 of 200 gives 25; 3 of 100 gives 3 and is raised to 8, the least
// shown; 5 of 1000 is cut to 0 and stays 0. The first test has to come before the one for zero: 10
// received with 0 required gives 100, while 0 of 0 gives 0 and never reaches the division.
int VUnionLiveGradeDelegate::barProgress(qint64 received, qint64 required)
{
    if (required < received)
        return 100;
    if (required == 0)
        return 0;
    const int progress = static_cast<int>(received * 100 / required);
    return progress >= 1 && progress < kLeastShownProgress ? kLeastShownProgress : progress;
}

QString VUnionLiveGradeDelegate::levelPicture(const QString& name) const
{
    return QStringLiteral("%1/levels/liveLevel/%2").arg(m_imageRoot, name);
}

QSize VUnionLiveGradeDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(370, 72);
}

void VUnionLiveGradeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::DisplayRole);
    const UnionGradeInfo info = value.canConvert<UnionGradeInfo>() ? value.value<UnionGradeInfo>() : UnionGradeInfo();
    // Rows without usable data stay blank. Returning before save keeps save and restore in pairs.
    if (info.userId.isEmpty())
        return;
    painter->save();
    const QRect rect = option.rect;
    const int x = rect.left();
    const int y = rect.top();
    const bool own = info.userId == VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    if (own)
        painter->fillRect(rect, QColor(73, 83, 92, 25));
    const int rank = index.row() + 1;
    painter->setFont(pixelFont(QStringLiteral("PingFangSC-Medium"), 16));
    painter->setPen(QColor(200, 200, 200));
    painter->drawText(rect.translated(20, 28), QString::number(rank));

    const QPixmap head(info.headPath);
    if (!head.isNull()) {
        const QPixmap avatar = generatePixmap(head, QRect(0, 0, 50, 50), 50, false, 0, Qt::white);
        painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter->drawPixmap(x + 48, y + 12, avatar);
    }
    if (rank == 1)
        drawPicture(painter, levelPicture(QStringLiteral("dqzb.png")), QRect(x + 82, y + 46, 16, 16));

    const QFont nameFont = pixelFont(QStringLiteral("PingFangSC-Regular"), 12);
    painter->setFont(nameFont);
    painter->setPen(own ? QColor(76, 88, 255) : QColor(34, 35, 36));
    // From its start at 108 the name may run to 358 of the 370 pixel row before it is cut with an
    // ellipsis.
    const QString name = QFontMetrics(nameFont).elidedText(info.nickName, Qt::ElideRight, kNameWidth);
    painter->drawText(rect.translated(108, 17), name);

    drawPicture(painter, levelPicture(QStringLiteral("dengji_bg.png")), QRect(x + 113, y + 39, 37, 16));
    // Levels above 10 share the picture and number of level 10, so level 12 is shown as 10.
    const int shownLevel = std::min(info.level, kTopLevel);
    drawPicture(painter, levelPicture(QStringLiteral("20px/%1.png").arg(shownLevel)), QRect(x + 108, y + 37, 20, 20));
    painter->setFont(pixelFont(QStringLiteral("PingFangSC-Regular"), 10));
    painter->setPen(Qt::white);
    painter->drawText(rect.translated(132, 42), QString::number(shownLevel));

    QStyleOptionProgressBar bar;
    bar.initFrom(&m_bar);
    bar.rect = QRect(x + 158, y + 39, 188, 16);
    bar.minimum = 0;
    bar.maximum = 100;
    bar.progress = barProgress(info.receivedMoney, info.requireMoney);
    bar.textVisible = true;
    bar.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bar.text = QStringLiteral("  %1/%2").arg(info.receivedMoney).arg(info.requireMoney);
    bar.palette = QPalette(QColor(35, 35, 25));
    bar.palette.setColor(QPalette::Text, QColor(35, 35, 25));
    bar.palette.setColor(QPalette::WindowText, QColor(35, 35, 25));
    bar.palette.setColor(QPalette::HighlightedText, QColor(35, 35, 25));
    // Passing m_bar as the widget lets the style apply its style sheet, which the option alone
    // does not carry.
    m_bar.style()->drawControl(QStyle::CE_ProgressBar, &bar, painter, &m_bar);
    painter->restore();
}
