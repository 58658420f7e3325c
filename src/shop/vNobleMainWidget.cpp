/*
 * Drives the nobility centre window: level tabs, the privilege gallery, a bottom bar with prices
 * or end dates, and a separate look for the god level. showNoblePage requests the own noble data,
 * then openOn rebuilds the tabs and selects a level. Selection runs through sltButtonClicked,
 * which stores level, lets switchGodUI choose the look and then showLevelInfo fill the bar. The
 * buttons read level to choose between the payment panel and the god page. The panels share one
 * mask, which is raised before the panel in front of it. Changed user records arrive in
 * sltUserInfoUpdate, which refills the same bar.
 */
#include "vNobleMainWidget.h"

#include "ActivityCmd.h"
#include "KxServerResponse.h"
#include "LabelToast.h"
#include "NoblePayment.h"
#include "NoblePaymentTip.h"
#include "NoblePreview.h"
#include "PixmapUtils.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VImageLoader.h"
#include "VLiveSession.h"
#include "VMonLayer.h"
#include "VNobilityListMgr.h"
#include "vNobleImageWidget.h"
#include "vNobleInfoWidge.h"
#include "vNobleManager.h"
#include "vNoblePrivilegeMgr.h"
#include "VPagePort.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VWindowPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

constexpr int kTitleHeight = 48;
constexpr int kGodLevel = 200;
// A level that shows an end date but cannot be paid for: showLevelInfo hands it to
// showExtraNobleInfo, and sltPayForNoble returns at once.
constexpr int kReturningLevel = 100;
constexpr int kGodPageDefine = 56; // H5 table
constexpr int kGodStartedDefine = 147; // system configuration: "0" while the god realm is closed
constexpr int kGodQualifyingFunLevel = 140;
constexpr int kGodPageWidth = 505;
const char kNormalBackground[] = "#261E43";
const char kGodBackground[] = "rgba(52, 37, 16, 1)";

QString myUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

QSharedPointer<vUserInfo> myRecord()
{
    return vUserInfoManager::getInstance()->getUserInfo(myUserId());
}

// The own record (into me) and its noble data; a missing one is logged under where.
QSharedPointer<stUserNobleInfo> myNobility(const char* where, QSharedPointer<vUserInfo>& me)
{
    // me is filled before the noble data is looked at, so a caller that gets a null result may
    // still hold a valid record. Callers test the result, which is non-null only when both exist.
    me = myRecord();
    if (!me) {
        qInfo() << where << "个人信息获取失败";
        return {};
    }
    QSharedPointer<stUserNobleInfo> noble = me->getNobleInfo();
    if (!noble)
        qInfo() << where << "贵族信息缺失";
    return noble;
}

QString localDate(qint64 seconds)
{
    // Takes seconds and gives the day in the computer's local time zone. The record's end times
    // are in milliseconds and are divided by 1000 before they get here.
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd"));
}

QString endLine(const QString& prefix, qint64 endSeconds)
{
    // The font tag needs a rich-text label, which is why label_info1 is set to Qt::RichText. The
    // days are counted from getServerTime, not from the local clock.
    return prefix
        + QStringLiteral("时间：%1（<font color=red>剩余%2天过期</font>）")
              .arg(localDate(endSeconds))
              .arg(vNobleMainWidget::daysLeft(endSeconds, VLiveSession::getInstance()->getServerTime()));
}

// The upgrade return of the base level at the target's position; "" when there is none.
QString upgradeReturn(const VNobleConsumeInfo& base, int target)
{
    // upgradeReturns runs parallel to the list of noble ids: with ids 1, 2, 3 a target of 3 has
    // position 2 and takes the third entry. An unknown id gives -1, and a list that is too short
    // fails the size test; both end in an empty string.
    const int position = VNobilityListMgr::getInstance()->getListNobleId().indexOf(target);
    return position >= 0 && position < base.upgradeReturns.size() ? base.upgradeReturns.at(position) : QString();
}

QLabel* barLabel(QWidget* parent, const char* name, const QRect& place, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("font-size: 12px; font-family: 微软雅黑; color: rgba(219,219,219,1);"));
    return label;
}

QWidget* area(QWidget* parent, const char* name, const QRect& place)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(place);
    return widget;
}

QLabel* godLabel(QWidget* parent, const char* name, const QRect& place, const QString& style,
                 const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setStyleSheet(style);
    return label;
}

QString centreStyle(const char* background)
{
    return QStringLiteral("#widget{background: %1; border-radius: 12px;}"
                          "#widget QLabel{font-size: 14px; color: #FFFFFF; font-family: 微软雅黑;}")
        .arg(QLatin1String(background));
}

QString titleStyle(const char* background)
{
    return QStringLiteral("font-size: 18px; color: #FFFFFF; background: %1; padding-right: 25px;")
        .arg(QLatin1String(background));
}

// A level tab's text colour; a checked tab keeps the strip's highlight.
QString tabStyle(const char* colour)
{
    // The checked colour has to be repeated here: a sheet set on the tab itself outranks the one
    // on widget_button, so its plain colour would otherwise also win over the highlight there.
    return QStringLiteral("QRadioButton{color: %1; font: 75 14px \"微软雅黑\"; padding-right: 5px;}"
                          "QRadioButton:checked{color: #FFE3B4;}")
        .arg(QLatin1String(colour));
}

} // namespace

// The child widgets must exist before they are connected, so buildForm runs first. The info dialog
// has no parent and is owned by infoWidget; the mask and the three panels get this widget as their
// parent.
vNobleMainWidget::vNobleMainWidget(QWidget* parent)
    : QWidget(parent)
    , infoWidget(std::make_unique<vNobleInfoWidge>())
{
    buildForm();
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The god tab sits in its own container, and QRadioButton's automatic exclusivity works among
    // siblings only, so the group is what unchecks the other tabs.
    levelGroup.setExclusive(true);
    connect(infoWidget.get(), &vNobleInfoWidge::sigCloseSpMonLayer, this, [this] { mask->hide(); });
    connect(&levelGroup, QOverload<int, bool>::of(&QButtonGroup::buttonToggled), this,
            &vNobleMainWidget::sltButtonClicked);
    mask = new VMonLayer(this);
    mask->resize(size());
    mask->hide();
    connect(pushButtonBuy, &QPushButton::clicked, this, &vNobleMainWidget::sltJudgeJumpNoblePage);
    // clicked, unlike toggled, is not emitted by setChecked, so filling the box in showLevelInfo
    // sends no renewal request.
    connect(checkBoxAuto, &QCheckBox::clicked, this, &vNobleMainWidget::sltSetAutoCheck);
    preview = new NoblePreview(this);
    payment = new NoblePayment(this);
    paymentTip = new NoblePaymentTip(this);
    preview->close();
    payment->close();
    paymentTip->close();
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigUserInfoDataChanged, this,
            &vNobleMainWidget::sltUserInfoUpdate);
    for (QDialog* panel :
         { static_cast<QDialog*>(preview), static_cast<QDialog*>(payment), static_cast<QDialog*>(paymentTip) })
        connect(panel, &QDialog::finished, mask, &QWidget::close);
    connect(vNobleManager::getInstance(), &vNobleManager::sigNobleText, this, &vNobleMainWidget::showNobleText,
            Qt::QueuedConnection);
    labelToast->hide();
    connect(pushButtonJump, &QPushButton::clicked, this, &vNobleMainWidget::sltJudgeJumpNoblePage);
    connect(checkBox_isAnimation, &QCheckBox::stateChanged, this, &vNobleMainWidget::sltSetSkipGodAnimation);
}

// Defaulted in the source file, where vNobleInfoWidge is a complete type, as deleting it through a
// std::unique_ptr requires.
vNobleMainWidget::~vNobleMainWidget() = default;

void vNobleMainWidget::buildForm()
{
    setObjectName(QStringLiteral("vNobleMainWidget"));
    setWindowTitle(QStringLiteral("贵族特权"));
    resize(736, 713);
    setStyleSheet(centreStyle(kNormalBackground));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(widget);

    widget_images = new vNobleImageWidget(widget);
    widget_images->setObjectName(QStringLiteral("widget_images"));
    widget_images->setGeometry(0, 0, 736, 633);
    labelToast = new LabelToast(widget_images);
    labelToast->setObjectName(QStringLiteral("labelToast"));
    labelToast->setGeometry(150, 120, 436, 30);
    labelToast->setAlignment(Qt::AlignCenter);
    labelToast->setStyleSheet(QStringLiteral("color: #FFFFFF; background: rgba(0,0,0,0.5);"));
    labelOwn = new QLabel(widget_images);
    labelOwn->setObjectName(QStringLiteral("labelOwn"));
    labelOwn->setGeometry(0, 190, 52, 55);
    labelOwn->setAlignment(Qt::AlignCenter);
    labelOwn->setPixmap(QPixmap(QStringLiteral(":/Noble/noble/ic_yy.png")));
    labelOwnGod = godLabel(widget_images, "labelOwnGod", { 38, 137, 73, 32 },
                           QStringLiteral("border-image: url(:/Noble/noble/godcurBg.png); font-size: 12px; "
                                          "font-family: 微软雅黑; color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, "
                                          "stop: 0 rgba(255, 243, 225, 1), stop: 1 rgba(255, 215, 175, 1));"),
                           QStringLiteral("当前享有"));
    labelOwnGod->setAlignment(Qt::AlignCenter);
    labelOwnGod->hide();

    QWidget* top = area(widget, "widget_top", { 0, 0, 736, 65 });
    top->setFixedHeight(65);
    label_top = new QLabel(QStringLiteral("成为贵族，举世瞩目"), top);
    label_top->setObjectName(QStringLiteral("label_top"));
    label_top->setGeometry(20, 0, 696, 74);
    label_top->setAlignment(Qt::AlignCenter);
    label_top->setStyleSheet(titleStyle(kNormalBackground));
    auto* more = new QPushButton(top);
    more->setObjectName(QStringLiteral("pushButton_more"));
    more->setGeometry(445, 30, 16, 16);
    more->setStyleSheet(QStringLiteral("QPushButton{border: none; image: url(:/about_bright.png);}"
                                       "QPushButton:hover{image: url(:/Noble/noble/about_yellow.png);}"));
    connect(more, &QPushButton::clicked, this, &vNobleMainWidget::sltOpenNobilityWidget);
    auto* close = new QPushButton(top);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(696, 16, 24, 24);
    close->setStyleSheet(QStringLiteral("QPushButton{border: none; border-image: url(:/panel_close.png);}"
                                        "QPushButton:hover{background: #322B4E;}"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    widget_button = area(widget, "widget_button", { 0, 65, 736, 40 });
    // The rules reach the tabs by inheritance. The zero-sized indicator hides the radio circle,
    // and it stays in force when tabStyle changes a tab's colours.
    widget_button->setStyleSheet(
        QStringLiteral("QRadioButton{color: #B1A186; font: 75 14px \"微软雅黑\"; padding-right: 5px;}"
                       "QRadioButton:checked{color: #FFE3B4;} QRadioButton::indicator{width: 0px; height: 0px; border: "
                       "none; image: none;}"));
    horizontalLayout = new QHBoxLayout(widget_button);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);

    widget_bottom = area(widget, "widget_bottom", { 0, 633, 736, 80 });
    widget_bottom->setAttribute(Qt::WA_StyledBackground);
    widget_bottom->setStyleSheet(QStringLiteral("#widget_bottom{background: rgba(53,42,74,1); "
                                                "border-bottom-left-radius: 12px; border-bottom-right-radius: 12px;}"));
    label_nums = barLabel(widget_bottom, "label_nums", { 29, 21, 91, 17 });
    label_info1 = barLabel(widget_bottom, "label_info1", { 130, 21, 311, 17 });
    label_info1->setTextFormat(Qt::RichText);
    pushButtonBuy = new QPushButton(widget_bottom);
    pushButtonBuy->setObjectName(QStringLiteral("pushButtonBuy"));
    pushButtonBuy->setGeometry(594, 20, 110, 40);
    pushButtonBuy->setCursor(Qt::PointingHandCursor);
    pushButtonBuy->setStyleSheet(QStringLiteral(
        "QPushButton{border: none; border-radius: 20px; font-size: 16px; font-weight: bold; color: rgba(86,80,68,1); "
        "background: #FFE3B4;} QPushButton:hover{background: #FFEEC0;} QPushButton:disabled{background: #9B9B9B;}"));
    widgetNotPurchased = area(widget_bottom, "widgetNotPurchased", { 29, 45, 550, 20 });
    label_info2 = barLabel(widgetNotPurchased, "label_info2", { 0, 0, 241, 17 });
    barLabel(widgetNotPurchased, "label", { 271, 0, 51, 17 }, QStringLiteral("受益人："));
    labelTarget = barLabel(widgetNotPurchased, "labelTarget", { 320, 0, 181, 17 });
    // The beneficiary's nickname is user text; plain format keeps markup in it from being
    // interpreted.
    labelTarget->setTextFormat(Qt::PlainText);
    labelTarget->setStyleSheet(QStringLiteral("font-size: 12px; font-family: 微软雅黑; color: rgba(255,227,180,1);"));
    // Takes the same place as widgetNotPurchased; showLevelInfo hides both and then shows at most
    // one.
    widgetPurchased = area(widget_bottom, "widgetPurchased", { 29, 45, 550, 20 });
    barLabel(widgetPurchased, "label_6", { 0, 0, 81, 17 }, QStringLiteral("到期自动续费"));
    checkBoxAuto = new QCheckBox(widgetPurchased);
    checkBoxAuto->setObjectName(QStringLiteral("checkBoxAuto"));
    checkBoxAuto->setGeometry(80, 0, 41, 20);
    checkBoxAuto->setCursor(Qt::PointingHandCursor);
    checkBoxAuto->setStyleSheet(QStringLiteral("QCheckBox::indicator{width: 36px; height: 20px;}"
                                               "QCheckBox::indicator:unchecked{image: url(:/Noble/noble/but_off.png);}"
                                               "QCheckBox::indicator:checked{image: url(:/Noble/noble/but_on.png);}"));
    buildGodBar(widget);
    // The gallery covers the window down to y 633 and so would lie level with the title and the
    // tabs. The two bottom bars share one rectangle, and raising the god bar last puts it in front
    // of the purchase bar when both are visible.
    top->raise();
    widget_button->raise();
    widget_bottom->raise();
    widget_godBottom->raise();
}

// The god bar over the purchase bar: the way to god nobility, or the god noble's own line.
void vNobleMainWidget::buildGodBar(QWidget* parent)
{
    widget_godBottom = area(parent, "widget_godBottom", { 0, 633, 736, 80 });
    widget_godBottom->setFixedHeight(80);
    godLabel(widget_godBottom, "label_godBg", { 0, 0, 736, 80 },
             QStringLiteral("border-image: url(:/Noble/noble/godBottomBg.png);"));
    pushButtonJump = new QPushButton(QStringLiteral("前往了解"), widget_godBottom);
    pushButtonJump->setObjectName(QStringLiteral("pushButtonJump"));
    pushButtonJump->setGeometry(604, 20, 110, 40);
    pushButtonJump->setCursor(Qt::PointingHandCursor);
    pushButtonJump->setStyleSheet(QStringLiteral(
        "QPushButton{border: none; color: rgba(107, 49, 0, 1); font-size: 16px; font-family: 微软雅黑; "
        "border-image: url(:/Noble/noble/godButtonBg.png);}"
        "QPushButton:disabled{color: rgba(61, 61, 61, 1); border-image: url(:/Noble/noble/godButtonOffBg.png);}"));

    widget_notGod = area(widget_godBottom, "widget_notGod", { 0, 0, 600, 80 });
    godLabel(widget_notGod, "label_becomeGodDesc", { 40, 20, 230, 16 },
             QStringLiteral("font-size: 14px; color: #FFFFFF;"), QStringLiteral("成神之路 (完成后自动升级为神贵族)"));
    godLabel(widget_notGod, "label_becomeGodCondition", { 40, 44, 310, 12 },
             QStringLiteral("font-size: 12px; color: rgba(255, 208, 135, 1);"),
             QStringLiteral("本月累计获得1亿财富值并完成成神之路即可升级为神贵族"));
    checkBox_isAnimation = new QCheckBox(QStringLiteral("关闭播放动效"), widget_notGod);
    checkBox_isAnimation->setObjectName(QStringLiteral("checkBox_isAnimation"));
    checkBox_isAnimation->setGeometry(364, 42, 90, 16);
    checkBox_isAnimation->setStyleSheet(
        QStringLiteral("QCheckBox{font-size: 10px; color: rgba(255, 229, 157, 1);}"
                       "QCheckBox::indicator{width: 14px; height: 14px;}"
                       "QCheckBox::indicator:checked{image: url(:/Noble/noble/godVideoOn.png);}"
                       "QCheckBox::indicator:unchecked{image: url(:/Noble/noble/godVideoOff.png);}"));
    checkBox_isAnimation->hide();

    widget_God = area(widget_godBottom, "widget_God", { 0, 0, 600, 80 });
    // The 1 px border leaves 46 of the 48 px for the picture, the size initGodBottomWidget makes
    // it, and a radius of 24 is half the side, which gives a circle.
    label_godAvatr = godLabel(widget_God, "label_godAvatr", { 40, 17, 48, 48 },
                              QStringLiteral("border: 1px solid rgba(240, 210, 158, 1); border-radius: 24px;"));
    label_godAvatr->setAlignment(Qt::AlignCenter);
    label_godName = godLabel(widget_God, "label_godName", { 98, 22, 450, 14 },
                             QStringLiteral("font-size: 14px; color: #FFFFFF;"));
    label_godName->setTextFormat(Qt::PlainText);
    label_godEndDate = godLabel(widget_God, "label_godEndDate", { 98, 48, 133, 12 },
                                QStringLiteral("font-size: 12px; color: rgba(255, 208, 135, 1);"));
    label_godEndCountdown = godLabel(widget_God, "label_godEndCountdown", { 227, 48, 100, 12 },
                                     QStringLiteral("font-size: 12px; color: rgba(255, 132, 73, 1);"));
    widget_God->hide();
    widget_godBottom->hide();
}

qint64 vNobleMainWidget::daysLeft(qint64 endSeconds, qint64 nowSeconds)
{
    // Rounds a started day up: 90000 s is one full day and 3600 s more, so 2 days, while exactly
    // 172800 s stays at 2.
    const qint64 span = endSeconds - nowSeconds;
    return span / 86400 + (span % 86400 != 0 ? 1 : 0);
}

void vNobleMainWidget::showNoblePage(int requested, bool pay)
{
    m_requestedLevel = requested;
    m_requestedPay = pay;
    // openOn waits for this request so that it works on the refreshed record. The lambda copies
    // both arguments because this call may have returned by then.
    vUserInfoManager::getInstance()->requestNobleInfo(myUserId()).then(this, [this, requested, pay] {
        openOn(requested, pay);
    });
}

void vNobleMainWidget::openOn(int requested, bool pay)
{
    int shown = requested;
    if (shown == 0) {
        if (const QSharedPointer<vUserInfo> me = myRecord()) {
            const QSharedPointer<stUserNobleInfo> noble = me->getNobleInfo();
            // With 0 requested the user's present level is used, a trial before the own nobility:
            // trial 3 and own 2 open on 3. Without noble data the level in the user record serves
            // instead.
            shown
                = noble ? (noble->experienceNobleId > 0 ? noble->experienceNobleId : noble->nobleId) : me->getNobleId();
        }
    }
    if (shown <= 0)
        shown = 1;
    // Leaves 1 to 6 and 90 to 200; for the rest the window is hidden, even if it was open on
    // another level.
    if ((shown >= 7 && shown <= 89) || shown > kGodLevel) {
        hide();
        return;
    }
    // The order matters: the god tab is appended to the same layout and must follow the ordinary
    // ones, and the tiles are rebuilt before sltButtonClicked sets a level on them.
    buildLevelTabs();
    widget_images->initItems();
    addGodTab();
    payment->close();
    mask->close();
    preview->close();
    if (QAbstractButton* tab = levelGroup.button(shown))
        tab->setChecked(true);
    // Checking the tab already reaches this slot through the group, but a level without a tab has
    // no such signal, so the slot is also called directly. A second run for the same level gives
    // the same display.
    sltButtonClicked(shown, true);
    // A window that is already open keeps the place the user gave it.
    if (!isVisible())
        centreOverActiveWindow(this);
    show();
    activateWindow();
    if (pay)
        sltPayForNoble();
}

void vNobleMainWidget::buildLevelTabs()
{
    // QObjectCleanupHandler::clear deletes the tabs of the last opening, and a deleted button
    // leaves levelGroup by itself, so the ids can be given out again.
    tabCleanup.clear();
    VNobilityListMgr* table = VNobilityListMgr::getInstance();
    for (int id : table->getListNobleId()) {
        if (id == kGodLevel)
            continue;
        auto* tab = new QRadioButton(table->getNobleConsumeInfoById(id).nobleName, widget_button);
        tab->setFixedSize(70, 30);
        tab->setCursor(Qt::PointingHandCursor);
        auto* underline = new QLabel(tab);
        underline->setGeometry(27, 28, 16, 2);
        underline->setStyleSheet(QStringLiteral("background-color: rgb(255, 227, 180);"));
        underline->hide();
        connect(tab, &QRadioButton::toggled, underline, &QWidget::setVisible);
        horizontalLayout->addWidget(tab);
        tabCleanup.add(tab);
        levelGroup.addButton(tab, id);
    }
}

void vNobleMainWidget::sltButtonClicked(int id, bool toggled)
{
    // The group also reports the tab that is being unchecked; without this test its level would be
    // shown too. Negative ids are what Qt uses for buttons that were given none.
    if (!toggled || id < 0)
        return;
    level = id;
    const int owned = widget_images->setNobleLevel(QString::number(id));
    const int total = vNoblePrivilegeMgr::getInstance()->getNoblePrivilegeList().size();
    // One entry of the privilege list is left out of the total: 25 entries give 24, and qMax keeps
    // an empty list at 0 rather than -1.
    label_nums->setText(QStringLiteral("专属特权%1/%2").arg(owned).arg(qMax(0, total - 1)));
    // switchGodUI has to come first: for ordinary levels it shows widget_bottom, which
    // showLevelInfo then hides again where there is nothing to offer.
    switchGodUI(id == kGodLevel);
    showLevelInfo(id);
}

// The god level's tab: a picture instead of a name, with its own underline.
void vNobleMainWidget::addGodTab()
{
    // The underline lies below the 34 px button, so both need a common parent. The container goes
    // into tabCleanup, and deleting it deletes the tab and the underline as well.
    auto* container = new QWidget(widget_button);
    container->setFixedSize(92, 40);
    auto* tab = new QRadioButton(container);
    tab->setFixedSize(92, 34);
    tab->setCursor(Qt::PointingHandCursor);
    tab->setStyleSheet(QStringLiteral("image: url(:/Noble/noble/godRadioButtonBg.png);"));
    auto* underline = new QLabel(container);
    underline->setGeometry(38, 37, 15, 3);
    underline->setStyleSheet(QStringLiteral("background-color: rgb(255, 227, 180);"));
    underline->hide();
    connect(tab, &QRadioButton::toggled, underline, &QWidget::setVisible);
    horizontalLayout->addWidget(container);
    tabCleanup.add(container);
    levelGroup.addButton(tab, kGodLevel);
}

void vNobleMainWidget::switchGodUI(bool god)
{
    const char* background = god ? kGodBackground : kNormalBackground;
    if (god) {
        QSharedPointer<vUserInfo> me;
        const QSharedPointer<stUserNobleInfo> noble = myNobility("vNobleMainWidget::switchGodUI", me);
        if (!noble)
            return;
        if (noble->nobleId == kGodLevel)
            showGodNobleLine();
        switchGodBottomUI();
        labelOwn->hide();
        widget_bottom->hide();
        widget_godBottom->show();
        label_top->setStyleSheet(titleStyle("transparent"));
    } else {
        labelOwnGod->hide();
        widget_bottom->show();
        widget_godBottom->hide();
        label_top->setStyleSheet(titleStyle(kNormalBackground));
    }
    widget_images->setGodStyle(god);
    setStyleSheet(centreStyle(background));
    const QString tabs = tabStyle(god ? "#FFFFFF" : "#B1A186");
    for (QAbstractButton* tab : levelGroup.buttons()) {
        // The god tab keeps its picture sheet, which a new sheet would replace.
        if (levelGroup.id(tab) != kGodLevel)
            tab->setStyleSheet(tabs);
    }
}

void vNobleMainWidget::switchGodBottomUI()
{
    // sltUserInfoUpdate calls this whatever level is open, so other levels have to be turned away
    // here.
    if (level != kGodLevel)
        return;
    // Starts from the view of a user who is no god noble, so that view also stands when the data
    // is missing.
    labelOwnGod->hide();
    widget_notGod->show();
    widget_God->hide();
    QSharedPointer<vUserInfo> me;
    const QSharedPointer<stUserNobleInfo> noble = myNobility("vNobleMainWidget::switchGodBottomUI", me);
    if (!noble)
        return;
    // A god noble renews; status 0 together with noble level 6 or a fun level of at least 140
    // offers the god path; other users get the general text. A user at noble level 3 with fun
    // level 150 and status 0 is offered the path.
    if (noble->nobleId == kGodLevel) {
        showGodNobleLine();
        pushButtonJump->setText(QStringLiteral("续约"));
    } else if (noble->godNobleStatus == 0 && (noble->nobleId == 6 || me->getFunLevel() >= kGodQualifyingFunLevel)) {
        pushButtonJump->setText(QStringLiteral("成神之路"));
    } else {
        pushButtonJump->setText(QStringLiteral("前往了解"));
    }
    // Any value but "0" counts as started, an empty one included. The check comes last because it
    // overrides the text chosen above and disables the button.
    const bool started
        = VSystemConfigMgr::getInstance()->getInfoByDefine(kGodStartedDefine).value != QLatin1String("0");
    if (!started)
        pushButtonJump->setText(QStringLiteral("神界未启动"));
    pushButtonJump->setEnabled(started);
}

// The god noble's badge and line instead of the way to god nobility.
void vNobleMainWidget::showGodNobleLine()
{
    labelOwnGod->show();
    widget_notGod->hide();
    widget_God->show();
    initGodBottomWidget();
}

// The god noble's line: avatar, name, end date and days left (as of now; no timer).
void vNobleMainWidget::initGodBottomWidget()
{
    if (myUserId().isNull())
        return;
    QSharedPointer<vUserInfo> me;
    const QSharedPointer<stUserNobleInfo> noble = myNobility("vNobleMainWidget::initGodBottomWidget", me);
    if (!noble)
        return;
    const qint64 end = noble->overTime / 1000;
    label_godEndDate->setText(QStringLiteral("到期时间：%1").arg(localDate(end)));
    label_godEndCountdown->setText(
        QStringLiteral("（剩%1天过期）").arg(daysLeft(end, VLiveSession::getInstance()->getServerTime())));
    label_godName->setText(me->getNickName());
    vUserImageInfoManager::getInstance()
        ->requestLogoByUrl(myUserId(), me->getHeadUrl(), true)
        .then(this, [this](const QString& path) {
            VImageLoader::loadAsync(path, QSize()).then(this, [this](const QImage& picture) {
                label_godAvatr->setPixmap(
                    generatePixmap(QPixmap::fromImage(picture), QRect(0, 0, 46, 46), 46, false, 0, Qt::white));
            });
        });
}

// The god page in the browser window, after the server's first god-nobility
// set-up for a user who never saw it. The qualification is a hint for the
// page only; the server decides from its own data.
void vNobleMainWidget::openGodNoblePage()
{
    if (!godBrowser) {
        godBrowser.reset(VLiveSession::pages().makeBrowserWindow());
        if (!godBrowser)
            return;
    }
    const PCInfo& screen = VGlobalConfig::getInstance()->getPCInfo();
    QRect frame = godBrowser->rect();
    frame.moveCenter(QRect(screen.x, screen.y, screen.width, screen.height).center());
    godBrowser->move(frame.topLeft());
    godBrowser->resize(kGodPageWidth, godBrowser->height());
    QSharedPointer<vUserInfo> me;
    const QSharedPointer<stUserNobleInfo> noble = myNobility("vNobleMainWidget::openGodNoblePage", me);
    if (!noble)
        return;
    // Any one of the three is enough, so a user at noble level 2 with fun level 140 gets
    // isQualification=true.
    const bool qualified
        = me->getFunLevel() >= kGodQualifyingFunLevel || noble->nobleId == kGodLevel || noble->nobleId == 6;
    QUrl page(vH5WebConfigMgr::getInstance()->getURLByDefine(kGodPageDefine));
    QUrlQuery query(page);
    query.addQueryItem(QStringLiteral("isQualification"), qualified ? QStringLiteral("true") : QStringLiteral("false"));
    page.setQuery(query);
    // A status of -1 means the set-up has not been done: the request goes first, and the page
    // loads with its animation once that is answered. With another status the page loads at once,
    // without animation.
    if (noble->godNobleStatus != -1) {
        loadGodPage(page, false);
        return;
    }
    ActivityCmd_initGodNobleInfo().then(this, [this, page](const KxServerResponse&) {
        loadGodPage(page, true);
        // The local record still holds the -1 from before the set-up; asking for it again lets a
        // later opening see the new status.
        vUserInfoManager::getInstance()->requestNobleInfo(myUserId());
    });
}

void vNobleMainWidget::loadGodPage(const QUrl& page, bool animation)
{
    QUrl address(page);
    QUrlQuery query(address);
    query.addQueryItem(QStringLiteral("isAnimation"), animation ? QStringLiteral("true") : QStringLiteral("false"));
    address.setQuery(query);
    if (godBrowser)
        VLiveSession::pages().loadBrowserUrl(godBrowser.get(), address.toString(), false);
}

void vNobleMainWidget::sltSetSkipGodAnimation()
{
    playAnimation = !checkBox_isAnimation->isChecked();
}

// Fills the purchase bar for a level from the own record. It starts from cleared labels and hidden
// parts and returns as soon as a case is settled, so whatever that case does not show stays
// hidden.
void vNobleMainWidget::showLevelInfo(int shown)
{
    labelTarget->clear();
    label_info1->clear();
    label_info2->clear();
    for (QWidget* part : { widgetNotPurchased, widgetPurchased, widget_bottom, static_cast<QWidget*>(labelOwn),
                           static_cast<QWidget*>(pushButtonBuy) })
        part->hide();
    if (shown <= 0)
        return;
    if (shown == kReturningLevel) {
        showExtraNobleInfo();
        return;
    }
    pushButtonBuy->show();
    const QSharedPointer<vUserInfo> me = myRecord();
    if (!me) {
        qInfo() << "个人信息获取失败";
        return;
    }
    setBeneficiary(VLiveSession::getInstance()->getCurrentRoomId());
    const QSharedPointer<stUserNobleInfo> noble = me->getNobleInfo();
    if (!noble) {
        qInfo() << "贵族信息缺失";
        return;
    }
    const int own = noble->nobleId;
    const int trial = noble->experienceNobleId;
    const bool heldOwn = noble->overTime > 0 && shown == own;
    const bool heldTrial = noble->experienceOverTime > 0 && shown == trial;
    // The level an upgrade starts from, or 0 if there is none. With own 3 and trial 5, level 6
    // starts from 5, level 4 from 3, and level 2 has 0.
    const int base = trial > 0 && shown >= trial ? trial : (own > 0 && shown >= own ? own : 0);
    labelOwn->setVisible(heldOwn || heldTrial);
    // With a trial, the levels between own and trial get no bar: own 3 and trial 5 show it for 3,
    // 5 and 6 but not for 2 or 4. Without a trial it is shown from the own level up.
    widget_bottom->setVisible(trial > 0 ? (shown == own || shown >= trial) : shown >= own);
    VNobilityListMgr* table = VNobilityListMgr::getInstance();
    const VNobleConsumeInfo wanted = table->getNobleConsumeInfoById(shown);
    const VNobleConsumeInfo held = table->getNobleConsumeInfoById(base);
    const QString renewLine = QStringLiteral("往后续费只需%1元，返还%2蓝钻").arg(wanted.renewPrice, wanted.renewReturn);
    if (heldOwn || heldTrial) {
        // If the same level is held both ways, the own nobility decides the end date and the
        // renewal box, not the trial.
        const bool asOwn = heldOwn || shown == own;
        const qint64 endMs = asOwn ? noble->overTime : noble->experienceOverTime;
        label_info1->setText(endLine(asOwn ? QStringLiteral("到期") : QStringLiteral("体验"), endMs / 1000));
        checkBoxAuto->setChecked(asOwn ? noble->autoRenew : noble->experienceAuto);
        pushButtonBuy->setText(QStringLiteral("续费"));
        widgetPurchased->show();
        return;
    }
    const QString upgradeReturnText = upgradeReturn(held, shown);
    // An upgrade costs the difference of the opening prices: 300 for the wanted level and 100 for
    // the held one make 200.
    const qint64 difference = wanted.openPrice.toLongLong() - held.openPrice.toLongLong();
    if ((noble->overTime > 0 && shown > own) || (noble->experienceOverTime > 0 && shown > trial)) {
        if (!upgradeReturnText.isEmpty())
            label_info1->setText(QStringLiteral("升级%1元 (返利%2蓝钻)").arg(difference).arg(upgradeReturnText));
        label_info2->setText(renewLine);
        pushButtonBuy->setText(QStringLiteral("升级%1").arg(wanted.nobleName));
        widgetNotPurchased->show();
        return;
    }
    // Reached when the level is neither held nor an upgrade of a running nobility. base picks the
    // price: the renewal price at the base level itself, the difference above it if a return
    // exists, and the full opening price when there is no base.
    if (base > 0 && shown == base)
        label_info1->setText(QStringLiteral("开通%1元 (返利%2蓝钻)").arg(wanted.renewPrice, wanted.renewReturn));
    else if (base > 0 && !upgradeReturnText.isEmpty())
        label_info1->setText(QStringLiteral("开通%1元 (返利%2蓝钻)").arg(difference).arg(upgradeReturnText));
    else if (base == 0)
        label_info1->setText(QStringLiteral("开通%1元 (返利%2蓝钻)").arg(wanted.openPrice, wanted.openReturn));
    label_info2->setText(renewLine);
    pushButtonBuy->setText(QStringLiteral("立即开通"));
    widgetNotPurchased->show();
    // A level below the user's present one is not offered, so what was set above is hidden again.
    if (shown < me->getNobleId()) {
        widget_bottom->hide();
        widget_godBottom->hide();
        pushButtonBuy->hide();
    }
}

void vNobleMainWidget::showExtraNobleInfo()
{
    QSharedPointer<vUserInfo> me;
    const QSharedPointer<stUserNobleInfo> noble = myNobility("vNobleMainWidget::showExtraNobleInfo", me);
    if (!noble)
        return;
    const qint64 end = noble->nobleVipOverTime / 1000;
    if (end > 0) {
        labelOwn->show();
        widget_bottom->show();
        label_info1->setText(endLine(QStringLiteral("到期"), end));
    }
}

void vNobleMainWidget::setBeneficiary(const QString& id)
{
    // In the own room there is no beneficiary: anchorId becomes empty and the label says so.
    // Otherwise the id is kept so that sltUserInfoUpdate can refill the name when that user's
    // record changes.
    anchorId = id == myUserId() ? QString() : id;
    if (anchorId.isEmpty()) {
        labelTarget->setText(QStringLiteral("无"));
        return;
    }
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(anchorId);
    labelTarget->setText(user ? user->getNickName() : QString());
}

void vNobleMainWidget::centreOver(QWidget* panel)
{
    // The result is relative to this widget's corner. A 400 px wide panel in 736 px goes to x 367
    // - 199 = 168, since QRect::center halves 735 and 399 and drops the fraction.
    panel->move(rect().center() - panel->rect().center());
}

void vNobleMainWidget::sltJudgeJumpNoblePage()
{
    if (level == kGodLevel)
        openGodNoblePage();
    else
        sltPayForNoble();
}

void vNobleMainWidget::sltPayForNoble()
{
    if (level == kReturningLevel)
        return;
    // The mask is fitted to the present size and raised first, and the panel is raised after it;
    // in the other order the mask would cover the panel.
    mask->resize(size());
    mask->show();
    mask->raise();
    centreOver(payment);
    payment->openPayment(level);
    payment->raise();
}

void vNobleMainWidget::sltSetAutoCheck(bool status)
{
    const QSharedPointer<vUserInfo> me = myRecord();
    if (!me) {
        qInfo() << "个人信息无效";
        return;
    }
    const QSharedPointer<stUserNobleInfo> noble = me->getNobleInfo();
    if (!noble) {
        qInfo() << "个人贵族信息无效";
        return;
    }
    // The second argument is 2 when the shown level is the trial level and 1 otherwise.
    vNobleManager::getInstance()->setAutoRenew(status, level == noble->experienceNobleId ? 2 : 1);
}

void vNobleMainWidget::showNobleText(const QString& message, bool showDlg, int nobleLevel)
{
    if (showDlg) {
        mask->resize(size());
        mask->show();
        mask->raise();
        centreOver(paymentTip);
        paymentTip->setNobleLevel(nobleLevel);
        paymentTip->open();
        paymentTip->raise();
        return;
    }
    if (!message.isEmpty() && !message.contains(QStringLiteral("处于安全模式")))
        labelToast->showToast(message);
}

void vNobleMainWidget::sltOpenNobilityWidget()
{
    mask->resize(size());
    mask->show();
    mask->raise();
    // The dialog is a window of its own, so this widget's position is added. With sizes 736 x 713
    // and 464 x 482 it sits 136 px to the right of the corner and 115 px below it.
    infoWidget->move(x() + (width() - infoWidget->width()) / 2, y() + (height() - infoWidget->height()) / 2);
    infoWidget->setModal(true);
    infoWidget->show();
}

void vNobleMainWidget::openPrivilegePreview(int privilegeId)
{
    mask->resize(size());
    mask->show();
    mask->raise();
    preview->showPreview(privilegeId);
    preview->raise();
}

void vNobleMainWidget::sltUserInfoUpdate(const QString& userId, E_DataUpdateType type)
{
    if (type == E_DataUpdate_Online || userId.isEmpty())
        return;
    if (!anchorId.isEmpty() && anchorId == userId)
        setBeneficiary(anchorId);
    // For the own record the bar is refilled at the open level, so changed noble data shows
    // without choosing the tab again. switchGodBottomUI then returns at once unless the god level
    // is open.
    if (userId == myUserId()) {
        showLevelInfo(level);
        switchGodBottomUI();
    }
}

void vNobleMainWidget::mousePressEvent(QMouseEvent* event)
{
    // Starts a drag at y 1 to 47; presses on the title label get here because QLabel passes them
    // on to its parents.
    if (event->pos().y() > 0 && event->pos().y() < kTitleHeight)
        drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void vNobleMainWidget::mouseMoveEvent(QMouseEvent* event)
{
    drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void vNobleMainWidget::mouseReleaseEvent(QMouseEvent* event)
{
    drag.release();
    QWidget::mouseReleaseEvent(event);
}

// Draws nothing for the window itself, so what lies outside the 12 px corners of the inner widget
// stays transparent.
void vNobleMainWidget::paintEvent(QPaintEvent*)
{
}

void vNobleMainWidget::closeEvent(QCloseEvent* event)
{
    // The panels and the mask are closed with the window, so that none of them is still open when
    // it is shown again.
    preview->close();
    payment->close();
    paymentTip->close();
    mask->close();
    QWidget::closeEvent(event);
}
