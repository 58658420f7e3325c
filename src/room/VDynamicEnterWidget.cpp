/*
 * Shows an entry as a small info bar or as a banner, both built once and refilled for each entry.
 * The base class drives it: toSetValue calls resetView, then decodeKind to turn the head's
 * showKind into layout flags, then showHead to fill and place the parts, and a timer calls tick to
 * slide the widget to the left edge. The flags and m_slideOffset carry state between these calls,
 * so their order matters.
 */
#include "VDynamicEnterWidget.h"

#include "kxUtility.h"
#include "VFansClubName.h"
#include "VFunLevelIcon.h"
#include "VLiveMgr.h"
#include "vSignalsMgr.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>

namespace {

constexpr int kEnterNameWidth = 40;
constexpr int kBannerNameWidth = 85;
const QString kEnterCome = QStringLiteral("进来了");

// A named child of the form at its place.
template <class T> T* enterPlaced(QWidget* parent, const char* name, const QRect& rect)
{
    // The object name has a use beyond lookup: the style sheets from barLook select
    // "#widget_info", so renaming that child would lose the bar's look.
    auto* child = new T(parent);
    child->setObjectName(QLatin1String(name));
    child->setGeometry(rect);
    return child;
}

WidgetFlash* enterFlash(QWidget* parent, const char* name, const QRect& rect)
{
    return enterPlaced<WidgetFlash>(parent, name, rect);
}

} // namespace

// buildForm comes before resetView, which uses the parts without a null check. The base
// constructor cannot reset the view itself, as virtual calls there do not reach this class.
VDynamicEnterWidget::VDynamicEnterWidget(QWidget* parent)
    : VEnterEffectLane({ QStringLiteral("VDynamicEnterWidget::addUserInfo"),
                         QStringLiteral("VDynamicEnterWidget::toSetValue"),
                         QStringLiteral("VDynamicEnterWidget::showCarType error") },
                       true, parent)
{
    buildForm();
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigStopCar, this, &VDynamicEnterWidget::sltStopCar);
    resetView();
    // The form puts the banner at y 40, but showBanner makes the widget only 90 high, so the
    // banner's lower 40 pixels would be cut off there.
    m_nobilityBg->move(0, 0);
}

void VDynamicEnterWidget::buildForm()
{
    resize(315, 130);
    m_widgetBg = enterPlaced<QWidget>(this, "widget_bg", QRect(0, 0, 275, 36));
    m_flashInfo = enterFlash(m_widgetBg, "webEngineView_flashInfo", QRect(0, 10, 217, 26));
    // Created after m_flashInfo with the same rectangle, so it stacks above it and the texts are
    // drawn over the animation.
    m_widgetInfo = enterPlaced<QWidget>(m_widgetBg, "widget_info", QRect(0, 10, 217, 26));
    m_fans = enterPlaced<VFansClubName>(m_widgetInfo, "widget_fans", QRect(4, 4, 46, 18));
    m_funLevel = enterPlaced<VFunLevelIcon>(m_widgetInfo, "widget_funlevel", QRect(51, 3, 42, 20));
    m_labelName = laneLabel(m_widgetInfo, "label_name", QRect(98, 6, 40, 14), QStringLiteral("昵称"),
                            QStringLiteral("#FFE384"), 10);
    m_labelCome = laneLabel(m_widgetInfo, "label_come", QRect(138, 6, 60, 14), QStringLiteral("进入了直播间"),
                            QStringLiteral("#FFFFFF"), 10);
    m_labelCar = enterPlaced<QLabel>(m_widgetBg, "label_car", QRect(185, 0, 90, 36));
    m_labelCar->setScaledContents(true);
    buildNobility();
}

void VDynamicEnterWidget::buildNobility()
{
    m_nobilityBg = enterPlaced<QWidget>(this, "widget_nobility_bg", QRect(0, 40, 315, 90));
    m_flashNobility = enterFlash(m_nobilityBg, "webEngineView_nobility", QRect(0, 0, 325, 100));
    m_nobility = enterPlaced<QWidget>(m_nobilityBg, "widget_nobility", QRect(0, 0, 315, 90));
    m_labelLogo = enterPlaced<QLabel>(m_nobility, "label_logo", QRect(29, 44, 36, 36));
    auto* frame = new QFrame(m_nobility);
    frame->setGeometry(90, 49, 200, 31);
    auto* row = new QHBoxLayout(frame);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_labelNobility = laneLabel(frame, "label_nobility", QRect(), QString(), QStringLiteral("#FFE384"), 10);
    m_labelNobility->setAlignment(Qt::AlignCenter);
    m_labelName2 = laneLabel(frame, "label_name_2", QRect(), QString(), QStringLiteral("#FFE384"), 10);
    m_labelCome2 = laneLabel(frame, "label_come_2", QRect(), kEnterCome, QStringLiteral("#FFFFFF"), 10);
    row->addWidget(m_labelNobility);
    row->addWidget(m_labelName2);
    row->addWidget(m_labelCome2);
    row->addStretch();
}

VEnterEffectLane* VDynamicEnterWidget::otherLane() const
{
    return qobject_cast<VEnterEffectLane*>(VLiveMgr::getInstance()->carLane.data());
}

QString VDynamicEnterWidget::nobleTitle(int nobleId)
{
    switch (nobleId) {
    case 1:
        return QStringLiteral("青铜贵族");
    case 2:
        return QStringLiteral("白银贵族");
    case 3:
        return QStringLiteral("黄金贵族");
    case 4:
        return QStringLiteral("铂金贵族");
    case 5:
        return QStringLiteral("钻石贵族");
    case 6:
        return QStringLiteral("九五至尊");
    case 90:
    case 110:
    case 120:
        return QStringLiteral("超新星");
    case 100:
        return QStringLiteral("归旅者");
    case 200:
        return QStringLiteral("神贵族");
    default:
        return QString();
    }
}

QString VDynamicEnterWidget::nobleAnimation(int nobleId)
{
    switch (nobleId) {
    case 90:
        return QStringLiteral("app_146xgz_jc01");
    case 110:
        return QStringLiteral("app_146xgz_jc02");
    case 120:
        return QStringLiteral("app_146xgz_jc03");
    case 200:
        return QStringLiteral("hf_sgz_enter02");
    default:
        return QStringLiteral("gzhf%1").arg(nobleId);
    }
}

// Takes a name that is already elided, because eliding after the escape could cut through an
// entity. The colour goes into a style attribute, so one that misses the pattern is left out:
// "color:#FFE384" is used, "color: red" is not.
QString VDynamicEnterWidget::styledName(const QString& elidedName, const QString& streamColor)
{
    static const QRegularExpression colour(QStringLiteral("^color: ?#[0-9A-Fa-f]{6}$"));
    const QString name = elidedName.toHtmlEscaped();
    if (!colour.match(streamColor).hasMatch())
        return QStringLiteral("<span style=\"font-size:12px;\">%1</span>").arg(name);
    // Both values go in with one arg call, so a "%1" or "%2" inside the nickname stays as text.
    return QStringLiteral("<span style=\"font-size:12px; %1;\">%2</span>").arg(streamColor, name);
}

// Clearing the car picture is needed as well as hiding: showCarPicture sets one only when the new
// entry has it, so the last user's car would stay.
void VDynamicEnterWidget::resetView()
{
    m_flashInfo->stopFlash();
    m_flashNobility->stopFlash();
    m_labelCar->clear();
    m_labelLogo->clear();
    m_widgetInfo->hide();
    m_widgetBg->hide();
    m_nobilityBg->hide();
}

bool VDynamicEnterWidget::decodeKind(const EnterEffectInfo& head)
{
    m_custom = !head.streamShowFlash.isEmpty();
    m_noble = head.showKind == 1 || head.showKind == 2;
    bool known = true;
    switch (head.showKind) {
    case 0:
        m_smallLayout = true;
        m_largeLayout = false;
        m_fixedPosition = false;
        break;
    case 1:
        m_smallLayout = false;
        m_largeLayout = true;
        m_fixedPosition = false;
        break;
    case 2:
        m_smallLayout = false;
        m_largeLayout = true;
        m_fixedPosition = true;
        break;
    default:
        known = false;
        break;
    }
    // An entry with its own animation has a layout whatever its kind, so showHead still places it
    // when this returns false and toSetValue logs the kind.
    if (m_custom)
        m_smallLayout = true;
    return known;
}

bool VDynamicEnterWidget::showHead(const EnterEffectInfo& head)
{
    placeGuard(head);
    showCarPicture(head);
    if (m_custom)
        showCustom(head);
    else if (m_noble)
        showNoble(head);
    else if (head.showKind == 0)
        showInfoBar(head);
    // Without a layout no tick runs, but toSetValue still starts the end timer, so the entry
    // leaves the queue after its stay.
    if (!m_smallLayout && !m_largeLayout)
        return false;
    if (m_fixedPosition) {
        move(0, -20);
    } else {
        m_slideOffset = parentWidth();
        move(m_slideOffset, m_noble ? -20 : 0);
    }
    return true;
}

// Without a guard badge the other parts move 47 left: 51 becomes 4, 98 becomes 51, 138 becomes 91.
// The sums start from the form's fixed places, so repeated calls do not add up. Must run before
// fillInfoBar, which places the "come" label from the name's x.
void VDynamicEnterWidget::placeGuard(const EnterEffectInfo& head)
{
    const bool guard = !head.guardName.isEmpty();
    if (guard) {
        m_fans->setName(head.guardName);
        m_fans->setGuardDays(head.guardDays);
    }
    m_fans->setVisible(guard);
    const int shift = guard ? 0 : 47;
    m_funLevel->move(51 - shift, m_funLevel->y());
    m_labelName->move(98 - shift, m_labelName->y());
    m_labelCome->move(138 - shift, m_labelCome->y());
}

void VDynamicEnterWidget::showCarPicture(const EnterEffectInfo& head)
{
    if (head.carResource.isEmpty() || head.showKind == 1 || head.showKind == 2)
        return;
    const QPixmap picture(head.carResource);
    if (!picture.isNull())
        m_labelCar->setPixmap(picture.scaled(m_labelCar->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void VDynamicEnterWidget::showBanner()
{
    m_widgetInfo->hide();
    m_widgetBg->hide();
    m_nobilityBg->show();
    setFixedSize(315, 90);
}

void VDynamicEnterWidget::showLogo(const QString& logoPath)
{
    if (logoPath.isEmpty()) {
        m_labelLogo->clear();
        return;
    }
    QString path = logoPath;
    if (!QFileInfo(path).isFile())
        path = QStringLiteral(":/default.jpg");
    // Decoded once, behind the picture guard.
    const QPixmap logo = kxUtility::checkImageSize(path, QSize(), false);
    if (logo.isNull())
        qInfo() << "动态进场图片不存在" << path;
    m_labelLogo->setPixmap(kxUtility::generatePixmap(logo, QSize(36, 36), 36));
}

QString VDynamicEnterWidget::elidedBannerText(const QString& text) const
{
    return QFontMetrics(m_labelName2->font()).elidedText(text, Qt::ElideRight, kBannerNameWidth);
}

// The format is set each time because applyCustomText may have left this label on rich text, where
// a nickname with angle brackets could be read as tags.
void VDynamicEnterWidget::setPlainName(const QString& name)
{
    m_labelName2->setTextFormat(Qt::PlainText);
    m_labelName2->setText(name);
}

void VDynamicEnterWidget::showCustom(const EnterEffectInfo& head)
{
    showBanner();
    showLogo(head.logoPath);
    // Only the three-part text fills this label and resetView does not clear it, so a title from
    // an earlier banner would remain.
    m_labelNobility->clear();
    m_flashNobility->playConfigFlash(head.streamShowFlash, 0.5f);
    applyCustomText(head);
}

// Splits the text at square brackets. "Hi [x] is here" gives three parts, and the nickname
// replaces the middle one; "Guest] is here" gives two, the first used as the name. Any other
// count, or an empty text or colour, falls back to the plain nickname and kEnterCome.
void VDynamicEnterWidget::applyCustomText(const EnterEffectInfo& head)
{
    static const QRegularExpression brackets(QStringLiteral("[\\[\\]]"));
    const QStringList parts = head.streamText.split(brackets);
    const bool styled = !head.streamText.isEmpty() && !head.streamColor.isEmpty();
    if (styled && parts.size() == 3) {
        m_labelNobility->setText(parts.at(0));
        m_labelName2->setTextFormat(Qt::RichText);
        m_labelName2->setText(styledName(elidedBannerText(head.nickName), head.streamColor));
        m_labelCome2->setText(parts.at(2));
    } else if (styled && parts.size() == 2) {
        m_labelName2->setTextFormat(Qt::RichText);
        m_labelName2->setText(styledName(elidedBannerText(parts.at(0)), head.streamColor));
        m_labelCome2->setText(parts.at(1));
    } else {
        setPlainName(elidedBannerText(head.nickName));
        m_labelCome2->setText(kEnterCome);
    }
}

void VDynamicEnterWidget::showNoble(const EnterEffectInfo& head)
{
    showBanner();
    showLogo(head.logoPath);
    m_labelNobility->setText(nobleTitle(head.nobleId));
    m_flashNobility->playConfigFlash(nobleAnimation(head.nobleId), 0.5f);
    setPlainName(elidedBannerText(head.nickName));
    m_labelCome2->setText(kEnterCome);
}

void VDynamicEnterWidget::showInfoBar(const EnterEffectInfo& head)
{
    m_widgetInfo->show();
    m_widgetBg->show();
    m_nobilityBg->hide();
    setFixedSize(275, 36);
    fillInfoBar({ m_widgetInfo, m_flashInfo, m_funLevel, m_labelName, m_labelCome }, head, kEnterNameWidth, false);
}

// Moves first and lowers the offset after, so the starting place is used too: from 25 with step 10
// the x values are 25, 15, 5, 0. At 0 it keeps setting the same place until the tick stops.
void VDynamicEnterWidget::tick()
{
    if (m_fixedPosition) {
        move(0, -20);
        return;
    }
    move(qMax(0, m_slideOffset), m_noble ? -20 : 0);
    m_slideOffset = qMax(0, m_slideOffset - m_slideStep);
}

// Acts only when the head belongs to this user; the user's waiting entries stay queued. headOf
// copies the head and releases the lanes' mutex before endEntry locks it.
void VDynamicEnterWidget::sltStopCar(const QString& userId)
{
    EnterEffectInfo head;
    if (headOf(&head) && head.userId == userId)
        endEntry();
}
