/*
 * Shows a charm level as two overlapping pictures, an icon and a colour band, both found by a file
 * name worked out from the level. setCharmLevel keeps the level as given, while iconPicture and
 * bandPicture cap it for the lookup. The tooltip text comes from a static method and is not
 * applied here, so the caller has to set it on the badge.
 */
#include "VCharmLevel.h"

#include "VBadgeHoverTip.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

namespace {
constexpr int kCharmTop = 25;

QString charmFile(const QString& name)
{
    return QStringLiteral("%1/charmlevel/%2.png").arg(QStringLiteral("ui/"), name);
}
} // namespace

VCharmLevel::VCharmLevel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("charmLevel"));
    setFixedSize(68, 22);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    m_main = new QWidget(this);
    m_main->setObjectName(QStringLiteral("widget_main"));
    m_main->setFixedSize(68, 22);
    grid->addWidget(m_main, 0, 0);
    m_icon = new QLabel(m_main);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setGeometry(0, 0, 22, 22);
    m_icon->setFixedSize(22, 22);
    m_bg = new QLabel(m_main);
    m_bg->setObjectName(QStringLiteral("label_bg"));
    m_bg->setGeometry(8, 3, 60, 16);
    m_bg->setFixedSize(60, 16);
    m_bg->raise();
    // The icon covers x 0 to 21 and the band starts at x 8, so the icon is raised last to lie over
    // the band's left end.
    m_icon->raise();
    VBadgeHoverTip::appendHoverSheet(this);
}

VCharmLevel::~VCharmLevel() = default;

QString VCharmLevel::iconPicture(int level)
{
    return charmFile(QString::number(qMin(level, kCharmTop)));
}

QString VCharmLevel::bandPicture(int level)
{
    if (level < 0)
        return QString();
    // Rounds up in steps of five: levels 1 to 5 give band 1, 6 gives (6 + 4) / 5 = 2 and 25 gives
    // 29 / 5 = 5. Level 0 gives 4 / 5 = 0, a band of its own.
    const int band = qMin((qMin(level, kCharmTop) + 4) / 5, 5);
    return charmFile(QStringLiteral("color/color%1").arg(band));
}

void VCharmLevel::setCharmLevel(int level)
{
    m_level = level;
    m_icon->setScaledContents(true);
    m_icon->setPixmap(QPixmap(iconPicture(level)));
    m_bg->setScaledContents(true);
    const QString band = bandPicture(level);
    // The null pixmap clears the band left by an earlier level.
    m_bg->setPixmap(band.isEmpty() ? QPixmap() : QPixmap(band));
}

QString VCharmLevel::setCharmToolTip(int level)
{
    // The count restarts in each tier: level 7 reads as 7 - 5 = 2 of the second tier.
    if (level <= 5)
        return QStringLiteral("魅力等级，小小萌新%1级").arg(level);
    if (level <= 10)
        return QStringLiteral("魅力等级，明日之星%1级").arg(level - 5);
    if (level <= 15)
        return QStringLiteral("魅力等级，星芒初露%1级").arg(level - 10);
    if (level <= 20)
        return QStringLiteral("魅力等级，一举成名%1级").arg(level - 15);
    return QStringLiteral("魅力等级，星途璀璨%1级").arg(level - 20);
}

void VCharmLevel::showIconOnly(int w, int h)
{
    m_icon->setFixedSize(w, h);
    setFixedSize(w, h);
    m_bg->hide();
}

void VCharmLevel::setMouseHover(bool on)
{
    m_main->setProperty("MouseHover", on);
}
