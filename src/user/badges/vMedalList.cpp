/*
 * Lays out a user's badges in one horizontal strip that is scrolled by pages. setUserMedals
 * empties the strip and calls one add method per kind of badge, and the order of these calls is
 * the order on screen. The add methods create their widget under m_contents and pass it to
 * addEntry, which puts it in the layout and in m_entries. Noble tips and downloaded pictures
 * arrive after the row is built, so those paths must allow for a widget that is already gone.
 */
#include "vMedalList.h"

#include "vAchieveLeveIIcon.h"
#include "VAsynLabel.h"
#include "vBroLevelIcon.h"
#include "VCharmLevel.h"
#include "VFunLevelIcon.h"
#include "VFunLevelIconDynamic.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VMedalFile.h"
#include "VMedalMgr.h"
#include "VPkLevel.h"
#include "VPlatformLevelIcon.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "WheelDelta.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr int kMedalNobleNew = 100;
constexpr int kMedalStillFunTop = 50;
constexpr int kMedalAnchorTop = 10;
constexpr int kMedalTypeMarked = 1;
constexpr int kMedalTypeActivity = 4;
constexpr int kNobleTipWaitMs = 1000;
} // namespace

vMedalList::vMedalList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("medallist"));
    resize(588, 71);
    auto* row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the contents widget follow the size its strip needs; otherwise it would keep the
    // geometry set below however many badges are added.
    m_scroll->setWidgetResizable(true);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea {border:none;background-color:transparent;}"));
    m_scroll->viewport()->setStyleSheet(QStringLiteral("border:none;background-color:transparent;"));
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    m_contents = new QWidget;
    m_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_contents->setGeometry(0, 0, 522, 69);
    m_contents->setStyleSheet(QStringLiteral("QToolTip { background-color: #FFFFFF; }"));
    m_scroll->setWidget(m_contents);
    m_left = new QPushButton(QStringLiteral("左"), this);
    m_left->setObjectName(QStringLiteral("pushButton_left"));
    m_left->setFixedSize(26, 26);
    m_right = new QPushButton(QStringLiteral("右"), this);
    m_right->setObjectName(QStringLiteral("pushButton_right"));
    m_right->setFixedSize(26, 26);
    row->addWidget(m_scroll);
    row->addWidget(m_left);
    row->addWidget(m_right);
    m_strip = new QHBoxLayout;
    m_strip->setContentsMargins(2, 0, 2, 0);
    m_strip->setSpacing(3);
    m_strip->setAlignment(Qt::AlignVCenter);
    m_contents->setLayout(m_strip);
    m_left->hide();
    m_right->hide();
    // The policy keeps the bar out of sight, but it still holds the scroll position, so the
    // buttons and the wheel move the strip through it.
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    connect(m_left, &QPushButton::clicked, bar, [bar] { bar->triggerAction(QAbstractSlider::SliderPageStepSub); });
    connect(m_right, &QPushButton::clicked, bar, [bar] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); });
}

vMedalList::~vMedalList() = default;

QList<QWidget*> vMedalList::entries() const
{
    QList<QWidget*> list;
    for (int i = 0; i < m_strip->count(); ++i) {
        // A layout item without a widget, such as a spacer, gives null here and is skipped.
        if (QWidget* widget = m_strip->itemAt(i)->widget())
            list.append(widget);
    }
    return list;
}

void vMedalList::addEntry(QWidget* entry)
{
    // Both calls are needed: the layout places the entry, and m_entries is what setUserMedals
    // clears before it fills the strip again.
    m_entries.add(entry);
    m_strip->addWidget(entry);
}

void vMedalList::setUserMedals(const QString& userId)
{
    // Clearing comes before the lookup, so an unknown user leaves an empty strip instead of the
    // badges of the user before.
    m_entries.clear();
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user)
        return;
    addNobleMedal(user->getNobleId());
    addVipMedal(user->getVipLevel());
    addFunLevel(user->getFunLevel());
    addAchieveLevel(user->getAchievementLevel());
    addCharmLevel(user->getCharmLevel());
    addPkLevel(user->getPkLevel());
    addAnchorLevel(user->getCappedLevel());
    addPlatformLevel(user->getLevel());
    // Two passes over the same list put the medals of type 1 ahead of those of type 4, whatever
    // their order in the data. Medals of other types are not shown.
    addMedalsOfType(user->getMedalInfo().medals, kMedalTypeMarked);
    addMedalsOfType(user->getMedalInfo().medals, kMedalTypeActivity);
    if (user->getIsBroUser())
        addBroLevel(user->getBroMedalIcon(), user->getBroGroupName());
}

void vMedalList::addMedalsOfType(const QVector<stUserMedal>& medals, int type)
{
    const QString viewer = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    for (const stUserMedal& medal : medals) {
        // A medal that names a showUserId appears only when the configured userId is the same: one
        // for "42" is passed over when "7" is looking. An empty showUserId means everyone sees it.
        if (medal.type != type || !(medal.showUserId.isEmpty() || medal.showUserId == viewer))
            continue;
        // The size comes as text and is used as the width in pixels. A result of 0 or less cannot
        // be laid out, so the medal is logged and left out, and the loop goes on with the next.
        const int width = VLiveSession::stringToInt(medal.size);
        if (width <= 0) {
            qInfo() << QStringLiteral("活动勋章%1图片因为宽度(%2)无效而被忽略").arg(medal.id, medal.size);
            continue;
        }
        addActivityMedal(medal, width);
    }
}

void vMedalList::addNobleMedal(int nobleId)
{
    if (nobleId <= 0)
        return;
    auto* flash = new WidgetFlash(m_contents);
    flash->setFixedSize(26, 26);
    // Added before the tip is asked for, so the badge has its place in the row whether or not a
    // tip arrives.
    addEntry(flash);
    // Id 100 has a name pattern of its own, "gzxzxiaonew100"; another id such as 3 gives
    // "gzxzxiao3".
    const QString name = nobleId == kMedalNobleNew ? QStringLiteral("gzxzxiaonew%1").arg(nobleId)
                                                   : QStringLiteral("gzxzxiao%1").arg(nobleId);
    flash->playConfigFlash(name, 0.55F);
    // The strip may be refilled while the tip is on its way, so the callback checks that the
    // widget still exists. After 1000 ms without an answer the promise fails, and the badge simply
    // stays without a tooltip.
    const QPointer<WidgetFlash> target(flash);
    vUserInfoManager::getInstance()
        ->getNobleTips(nobleId)
        .timeout(kNobleTipWaitMs)
        .then(this,
              [target](const QString& tips) {
                  if (target && !tips.isEmpty())
                      target->setToolTip(tips);
              })
        .fail(this, [] {});
}

void vMedalList::addVipMedal(int vipLevel)
{
    if (vipLevel <= 0)
        return;
    auto* vip = new QLabel(m_contents);
    vip->setFixedSize(28, 14);
    vip->setScaledContents(true);
    const QString path = QStringLiteral(":/Audience/Audience/live_ic_vip_gold.png");
    // A missing picture is only logged: the entry still takes its 28 x 14 pixels and has its
    // tooltip.
    if (QFile::exists(path))
        vip->setPixmap(QPixmap(path));
    else
        qInfo() << "VIP图片不存在" << path;
    vip->setToolTip(QStringLiteral("尊贵vip"));
    addEntry(vip);
}

void vMedalList::addFunLevel(int level)
{
    // Levels 1 to 50 use the still badge. From 51 on the animated badge is used, which falls back
    // to a still picture itself when the level has no animation.
    if (level >= 1 && level <= kMedalStillFunTop) {
        auto* still = new VFunLevelIcon(m_contents);
        still->setFunLevel(level);
        addEntry(still);
        return;
    }
    auto* animated = new VFunLevelIconDynamic(m_contents);
    animated->setFunLevel(level);
    // levelName is filled in by setFunLevel, so the tooltip has to be set after it.
    animated->setToolTip(animated->levelName());
    addEntry(animated);
}

void vMedalList::addAchieveLevel(int level)
{
    if (level <= 0)
        return;
    auto* badge = new vAchieveLeveIIcon(m_contents);
    badge->setAchieveLevel(level);
    addEntry(badge);
}

void vMedalList::addCharmLevel(int level)
{
    if (level <= 0)
        return;
    auto* badge = new VCharmLevel(m_contents);
    badge->setCharmLevel(level);
    badge->setToolTip(VCharmLevel::setCharmToolTip(level));
    addEntry(badge);
}

void vMedalList::addPkLevel(int level)
{
    if (level <= 0)
        return;
    auto* badge = new VPkLevel(m_contents);
    badge->setPkLevel(level);
    badge->setToolTip(VPkLevel::getPkLevelTip(level));
    addEntry(badge);
}

void vMedalList::addAnchorLevel(int level)
{
    if (level <= 0)
        return;
    // The cap holds for picture and tooltip alike: level 12 loads "10.png" and is described as
    // level 10.
    const int capped = qMin(level, kMedalAnchorTop);
    auto* label = new QLabel(m_contents);
    label->setFixedSize(20, 20);
    label->setScaledContents(true);
    const QString path = QStringLiteral("%1medal/anchorlevel/%2.png").arg(QStringLiteral("ui/")).arg(capped);
    if (QFile::exists(path))
        label->setPixmap(QPixmap(path));
    else
        qInfo() << "主播等级图片不存在" << path;
    label->setToolTip(QStringLiteral("主播等级%1级").arg(capped));
    addEntry(label);
}

void vMedalList::addPlatformLevel(int level)
{
    if (level <= 0)
        return;
    auto* badge = new VPlatformLevelIcon(m_contents);
    badge->setPlatformLevel(level);
    badge->setToolTip(QStringLiteral("平台等级%1级").arg(level));
    addEntry(badge);
}

void vMedalList::addActivityMedal(const stUserMedal& medal, int width)
{
    auto* label = new VAsynLabel(m_contents);
    label->setFixedSize(width, 18);
    label->setScaledContents(true);
    label->setToolTip(VMedalMgr::getInstance()->getMedalNameById(medal.id));
    // The label joins the row before its picture is known, so a late download fills a place
    // already kept and the medals stay in order.
    addEntry(label);
    // The id names the picture file: a refused id or path shows no picture.
    const QString path = VMedalFile::localPath(medal.id, medal.localPath);
    if (!path.isEmpty() && QFile::exists(path)) {
        // The label is passed to its own slot as the target, the same pair of arguments that
        // sigSetPixmap carries after a download.
        label->sltSetPixmap(label, path);
        return;
    }
    qInfo() << QStringLiteral("活动勋章%1图片不存在").arg(medal.id) << medal.localPath;
    // Without an accepted path there is nowhere to store a download, so the label stays without a
    // picture but keeps its width and tooltip.
    if (!path.isEmpty())
        VMedalFile::fetch(label, medal.imageUrl, path);
}

int vMedalList::addBroLevel(const QString& iconUrl, const QString& name)
{
    auto* badge = new vBroLevelIcon(m_contents);
    badge->setBroLevelUrl(iconUrl, name);
    addEntry(badge);
    // The result is the room the badge takes in the row, with 3 added to match the strip's
    // spacing: a badge 59 wide gives 59 + 2 + 3 = 64.
    return badge->badgeWidth() + 3;
}

void vMedalList::wheelEvent(QWheelEvent* event)
{
    const int delta = wheelDelta(event);
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    // A positive delta pages towards the start of the strip; anything else, 0 included, pages
    // towards the end.
    bar->triggerAction(delta > 0 ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
    // QWidget's own handler ignores the event, so the parent widget gets to see it as well.
    QWidget::wheelEvent(event);
}
