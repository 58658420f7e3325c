/*
 * Builds a 64 x 64 medal out of two stacked pictures and a line of text. The static functions turn
 * a level into file paths and text without touching a widget, and each setter passes their result
 * to showPictures, which stores it for shown() and loads the files. The three kinds of level
 * differ in their caps and in how many levels share one background.
 */
#include "VNewUserMedalWidget.h"

#include "VFunLevelMgr.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kCardMedalFolder = QStringLiteral("ui/");

// The ceiling of level / per for a positive level.
int cardMedalTier(int level, int per)
{
    // Adding per - 1 before the integer division rounds up: with per 5, level 5 gives 9 / 5 = 1
    // and level 6 gives 10 / 5 = 2.
    return (level + per - 1) / per;
}

QString cardMedalText(int level)
{
    return QStringLiteral("LV%1").arg(level);
}

} // namespace

VNewUserMedalWidget::VNewUserMedalWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VNewUserMedal"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(64, 64);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    widget_main = new QWidget(this);
    widget_main->setObjectName(QStringLiteral("widget_main"));
    widget_main->setFixedSize(64, 64);
    layout->addWidget(widget_main);

    label_main = new QLabel(widget_main);
    label_main->setObjectName(QStringLiteral("label_main"));
    label_main->setGeometry(0, 0, 64, 64);
    label_main->setScaledContents(true);
    label_level = new QLabel(QStringLiteral("LV.10"), widget_main);
    label_level->setObjectName(QStringLiteral("label_level"));
    label_level->setGeometry(0, 40, 64, 12);
    label_level->setAlignment(Qt::AlignCenter);
    label_level->setTextFormat(Qt::PlainText);
    label_levelicon = new QLabel(widget_main);
    label_levelicon->setObjectName(QStringLiteral("label_levelicon"));
    label_levelicon->setGeometry(17, 8, 30, 30);
    label_levelicon->setScaledContents(true);
    setStyleSheet(QStringLiteral("#label_level{font: 8px \"微软雅黑\"; color: rgba(255,255,255,1);}"));
}

// Five levels share a background, so level 7 takes bg2. Above 25 the pictures stay at the last
// ones while the text goes on counting: level 30 shows 25.png on bg5 with "LV30".
VNewUserMedalWidget::Pictures VNewUserMedalWidget::charmPictures(int level)
{
    Pictures pictures;
    pictures.icon = QStringLiteral("%1/charmlevel/%2.png").arg(kCardMedalFolder).arg(level);
    if (level == 0)
        pictures.background = QStringLiteral("%1/charmlevel/bg/bg0.png").arg(kCardMedalFolder);
    else if (level >= 1 && level <= 25)
        pictures.background
            = QStringLiteral("%1/charmlevel/bg/bg%2.png").arg(kCardMedalFolder).arg(cardMedalTier(level, 5));
    else if (level > 25) {
        pictures.icon = QStringLiteral("%1/charmlevel/25.png").arg(kCardMedalFolder);
        pictures.background = QStringLiteral("%1/charmlevel/bg/bg5.png").arg(kCardMedalFolder);
    }
    pictures.text = cardMedalText(level);
    return pictures;
}

// The background steps every 5 levels up to 70 and every 10 from 71 to 140. The offset 14 joins
// the two ranges without a gap: level 70 gives tier 14, level 71 gives 14 + 1 = 15 and level 140
// gives 14 + 7 = 21. Tier 0, for levels below 1, leaves the background path empty.
VNewUserMedalWidget::Pictures VNewUserMedalWidget::funPictures(int level)
{
    Pictures pictures;
    pictures.icon = VFunLevelMgr::getInstance()->getLocalFunLevelImagePathById(level);
    int tier = 0;
    if (level >= 1 && level <= 70)
        tier = cardMedalTier(level, 5);
    else if (level >= 71 && level <= 140)
        tier = 14 + cardMedalTier(level - 70, 10);
    else if (level > 140) {
        tier = 21;
        pictures.icon = QStringLiteral("%1/funlevel/lv140.png").arg(kCardMedalFolder);
    }
    if (tier > 0)
        pictures.background = QStringLiteral("%1/funlevel/bg/bg%2.png").arg(kCardMedalFolder).arg(tier);
    pictures.text = cardMedalText(level);
    return pictures;
}

// Here the cap covers the text too: level 33 is shown as "LV30" with 30.png on bg6. Below the cap
// the tier rounds up, so level 12 gives 12 / 5 + 1 = 3.
VNewUserMedalWidget::Pictures VNewUserMedalWidget::platformPictures(int level)
{
    const int capped = std::min(level, 30);
    const int tier = capped % 5 == 0 ? capped / 5 : capped / 5 + 1;
    Pictures pictures;
    pictures.background = QStringLiteral("%1/platformLevel/bg/bg%2.png").arg(kCardMedalFolder).arg(tier);
    pictures.icon = QStringLiteral("%1/platformLevel/%2.png").arg(kCardMedalFolder).arg(capped);
    pictures.text = cardMedalText(capped);
    return pictures;
}

void VNewUserMedalWidget::setCharmLevel(int level)
{
    showPictures(charmPictures(level));
}

void VNewUserMedalWidget::setFunLevel(int level)
{
    showPictures(funPictures(level));
}

void VNewUserMedalWidget::setPlatformLevel(int level)
{
    showPictures(platformPictures(level));
}

void VNewUserMedalWidget::showPictures(const Pictures& pictures)
{
    // Stored before loading, so shown() gives the requested paths even when a file is missing.
    m_shown = pictures;
    // A missing file (or no path) gives an empty picture.
    label_levelicon->setPixmap(pictures.icon.isEmpty() ? QPixmap() : QPixmap(pictures.icon));
    label_main->setPixmap(pictures.background.isEmpty() ? QPixmap() : QPixmap(pictures.background));
    label_level->setText(pictures.text);
}
