/*
 * Shows a fun level as a number on a coloured bar beside a picture that is either a played
 * animation or a still. setFunLevel sets number and colours and leaves the picture to
 * setFunLevelPicture, which caps the level and passes it to showPicture. The animation widget and
 * the still label share the same place, so showPicture hides one whenever it shows the other.
 */
#include "VFunLevelIconDynamic.h"

#include "VBadgeHoverTip.h"
#include "VFunLevelIcon.h"
#include "VFunLevelMgr.h"
#include "VFunLevelStyle.h"
#include "WidgetFlash.h"

#include <QLabel>
#include <QPixmap>

VFunLevelIconDynamic::VFunLevelIconDynamic(QWidget* parent)
    : QWidget(parent)
    , m_tip(new VBadgeHoverTip(this, &VFunLevelStyle::tipOf))
{
    m_bg = VFunLevelStyle::makeForm(this, QStringLiteral("VFunLevelIconDynamic"), false);
    m_container = VFunLevelStyle::makeBar(m_bg, &m_levelLabel, 17);
    m_flash = new WidgetFlash(m_bg);
    m_flash->setObjectName(QStringLiteral("webEngineView_pic"));
    m_flash->setGeometry(0, 0, 20, 20);
    m_flash->setFixedSize(20, 20);
    m_icon = new QLabel(m_bg);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setGeometry(0, 0, 20, 20);
}

VFunLevelIconDynamic::~VFunLevelIconDynamic() = default;

void VFunLevelIconDynamic::setFunLevel(int level)
{
    // A level below 1 changes nothing: the number, name and picture set before stay.
    if (level < 1)
        return;
    m_level = level;
    m_levelLabel->setText(QString::number(level));
    setFunLevelPicture(level);
    m_container->setStyleSheet(VFunLevelIcon::getFunLevelStyle(level));
}

void VFunLevelIconDynamic::setFunLevelPicture(int level)
{
    if (level < 1)
        return;
    // Name and picture are looked up by the capped level, while setFunLevel prints the number as
    // given.
    const int capped = VFunLevelStyle::capped(level);
    m_levelName = VFunLevelMgr::getInstance()->getFunLevelNameById(capped);
    showPicture(capped);
}

void VFunLevelIconDynamic::showPicture(int capped)
{
    VFunLevelMgr* levels = VFunLevelMgr::getInstance();
    const QString animation = levels->getFunLevelFlashUrlById(capped);
    // An empty animation name selects the still picture.
    if (!animation.isEmpty()) {
        m_icon->hide();
        m_flash->playConfigFlash(animation, 0.5F);
        m_flash->show();
        return;
    }
    // A badge that is set again may still be playing the animation of its earlier level, so it is
    // stopped as well as hidden.
    m_flash->stopFlash();
    m_flash->hide();
    m_icon->setScaledContents(true);
    m_icon->setPixmap(QPixmap(levels->getLocalFunLevelImagePathById(capped)));
    m_icon->show();
}

void VFunLevelIconDynamic::setTipEnabled(bool enabled)
{
    m_tip->setEnabled(enabled);
}

QString VFunLevelIconDynamic::tipText() const
{
    return m_tip->text();
}

void VFunLevelIconDynamic::showIconOnly()
{
    m_container->hide();
    setFixedSize(20, 20);
    m_bg->setAttribute(Qt::WA_TranslucentBackground);
}
