#include "VFunLevelIcon.h"

#include "VFunLevelMgr.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kFunPillHeight = 20;
constexpr int kFunPillCompactHeight = 16;
constexpr int kFunPillMinWidth = 36;

QString funPillText(int level)
{
    const QString shortName = VFunLevelMgr::getInstance()->getLevelNameByLevel(level, true);
    return shortName.isEmpty() ? QStringLiteral("Lv%1").arg(level) : shortName;
}

QColor funPillColour(int level)
{
    static const QColor tiers[] = {QColor(0x7D, 0x8C, 0x9E), QColor(0x3D, 0x8B, 0xFF), QColor(0x8C, 0x3F, 0xE0),
                                   QColor(0xE0, 0x84, 0x3F), QColor(0xE8, 0x4A, 0x5F), QColor(0xD4, 0xA0, 0x17)};
    const int index = qBound(0, (level - 1) / 25, int(sizeof(tiers) / sizeof(tiers[0])) - 1);
    return tiers[index];
}

QFont funPillFont(int mode)
{
    QFont font;
    font.setPixelSize(mode == 0 ? 11 : 9);
    font.setBold(true);
    return font;
}

QString funPillPicture(int level)
{
    const QString path = VFunLevelMgr::getInstance()->getLocalFunLevelImagePathById(level);
    return !path.isEmpty() && QFileInfo(path).isFile() ? path : QString();
}

} // namespace

VFunLevelIcon::VFunLevelIcon(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize VFunLevelIcon::pillSize(int level, int mode)
{
    if (level <= 0)
        return QSize(0, 0);
    const int height = mode == 0 ? kFunPillHeight : kFunPillCompactHeight;
    const QFontMetrics metrics(funPillFont(mode));
    return QSize(qMax(kFunPillMinWidth, metrics.horizontalAdvance(funPillText(level)) + height), height);
}

void VFunLevelIcon::paintFunLevel(QPainter* painter, int& x, int& y, int level, int mode)
{
    if (!painter || level <= 0)
        return;
    const QSize size = pillSize(level, mode);
    const QRect rect(QPoint(x, y), size);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QString picture = funPillPicture(level);
    if (!picture.isEmpty()) {
        painter->drawPixmap(rect, QPixmap(picture));
    } else {
        QPainterPath path;
        path.addRoundedRect(rect, size.height() / 2.0, size.height() / 2.0);
        painter->fillPath(path, funPillColour(level));
        painter->setPen(Qt::white);
        painter->setFont(funPillFont(mode));
        painter->drawText(rect, Qt::AlignCenter, funPillText(level));
    }
    painter->restore();
    x += size.width();
}

void VFunLevelIcon::setFunLevel(int level)
{
    m_level = level;
    m_name = level > 0 ? VFunLevelMgr::getInstance()->getFunLevelNameById(level) : QString();
    setToolTip(m_name);
    update();
}

void VFunLevelIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int x = 0;
    int y = qMax(0, (height() - pillSize(m_level, 0).height()) / 2);
    paintFunLevel(&painter, x, y, m_level, 0);
}
