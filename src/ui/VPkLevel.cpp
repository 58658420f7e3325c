/*
 * Shows a level as two stacked labels whose pictures come from files named after its number.
 * setPkLevel() sends zero and negative levels to clearPkLevel(); both update the stored level and
 * the labels before they emit, so a slot that reads pkLevel() gets the new value.
 */
#include "VPkLevel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

VPkLevel::VPkLevel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pkLevel"));
    setFixedSize(64, 22);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setFixedSize(64, 22);
    grid->addWidget(main, 0, 0);
    m_icon = new QLabel(main);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setGeometry(0, 0, 22, 22);
    m_icon->setFixedSize(22, 22);
    // The band starts at x = 8, beneath the 22 pixel wide icon, so the two share 14 pixels; the
    // order of the raise() calls puts the icon on top.
    m_bg = new QLabel(main);
    m_bg->setObjectName(QStringLiteral("label_bg"));
    m_bg->setGeometry(8, 5, 56, 14);
    m_bg->setFixedSize(56, 14);
    m_bg->raise();
    m_icon->raise();
}

VPkLevel::~VPkLevel() = default;

void VPkLevel::setPkLevel(int level)
{
    if (level <= 0) {
        clearPkLevel();
        return;
    }
    m_level = level;
    setEnabled(true);
    const QString folder = QStringLiteral("ui/");
    m_icon->setScaledContents(true);
    // Read from disk at each call, by a path relative to the working directory: level 3 takes
    // 3.png and bg3.png.
    m_icon->setPixmap(QPixmap(QStringLiteral("%1/pklevel/%2.png").arg(folder).arg(level)));
    m_bg->setScaledContents(true);
    m_bg->setPixmap(QPixmap(QStringLiteral("%1/pklevel/bg/bg%2.png").arg(folder).arg(level)));
    emit sigAdjustPkLevel(true);
}

void VPkLevel::clearPkLevel()
{
    m_level = 0;
    setEnabled(false);
    m_icon->setPixmap(QPixmap());
    m_bg->setPixmap(QPixmap());
    emit sigAdjustPkLevel(false);
}

QString VPkLevel::getPkLevelTip(int level)
{
    static const QStringList names
        = { QStringLiteral("新锐段位"), QStringLiteral("精英段位"), QStringLiteral("大师段位"),
            QStringLiteral("传奇段位"), QStringLiteral("巅峰段位"), QStringLiteral("王者段位") };
    // Level 1 is index 0 and level 6 is index 5; 0 and 7 give an empty string.
    return level >= 1 && level <= names.size() ? names.at(level - 1) : QString();
}

void VPkLevel::showIconOnly(int w, int h)
{
    m_icon->setFixedSize(w, h);
    setFixedSize(w, h);
    // Stays hidden after later setPkLevel() calls, which change its picture but do not show it.
    m_bg->hide();
}
