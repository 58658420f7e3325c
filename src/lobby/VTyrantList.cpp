/*
 * Shows a room's contribution ranking as a podium for ranks 1 to 3 above a list, with tabs for the
 * show, day and week. Checking a tab calls loadRank; on success refreshRankView clears the podium
 * and refills it from the live manager's model, which the list also draws from through m_delegate.
 * Separately, showing the popup runs onShow, where a config flag and a level from the server
 * choose the standard or the annual look. saveDefaultLook must run after the form is built and
 * before applyAnnualLook, because restoreDefaultLook returns to that snapshot.
 */
#include "VTyrantList.h"

#include "ActivityCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "kxUtility.h"
#include "PixmapUtils.h"
#include "TyrantRankInfo.h"
#include "VFunLevelIcon.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VSystemConfigMgr.h"
#include "VTyrantRankModel.h"
#include "vUserImageInfoManager.h"
#include "vUserInfoPanelManager.h"

#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>

namespace {
// Identifies the config entry that onShow reads. With a value other than "1" there, the standard
// look is restored and no decoration request is sent.
constexpr int kRankDecorationDefine = 168;
constexpr int kShowRank = 19;
constexpr int kDayRank = 16;
constexpr int kWeekRank = 17;
// Both the width of a podium name label and the limit to which setTopEntry elides the name, so a
// name that is too long ends in dots instead of being cut off.
constexpr int kPodiumNameWidth = 74;
const char kStandardAccent[] = "rgba(76, 88, 255, 100%)";
const char kStandardText[] = "#222324";
const char kAccentStyle[] = "QLabel { background-color:%1; }";
// The standard accent blue at zero opacity: an unselected bar keeps its place and size but paints
// nothing.
const char kInvisibleStyle[] = "QLabel { background-color: rgba(76, 88, 255, 0%); }";
const char kAnnualTabStyle[]
    = "QRadioButton{font-family: Microsoft YaHei;font-size: 16px;color: rgb(105,99,136);}"
      "QRadioButton::checked{font-family: \t\t\tMicrosoft YaHei;font-size: 14px;color: #FFED9A;}"
      "QRadioButton::hover{color: #FFED9A;}";

// The selectors match object names given in buildForm and buildPlace, so renaming a widget
// silently drops its rule; "#label", for one, is label_separator. The Chinese font names need
// fromUtf8, unlike the patterns that are read with fromLatin1.
const char kFormStyle[]
    = "QRadioButton { font: 14px \"微软雅黑\"; color: rgba(34,35,36,50%); }"
      "QRadioButton::indicator { width: 0px; height: 0px; border: none; image: none; background: transparent; }"
      "QRadioButton:checked, QRadioButton:hover { color: #4C58FF; }"
      "#widget_body2 { background: white; border-radius: 6px; }"
      "#label_name { font: 18px \"微软雅黑\"; color: #222324; }"
      "#label_gift, #label_firstName, #label_secondName, #label_thirdName { font: 12px \"微软雅黑\"; color: #222324; }"
      "#label_giftNum { font: 12px \"微软雅黑\"; color: #FF9846; }"
      "#label_firstNum, #label_secondNum, #label_thirdNum { font: 11px \"微软雅黑\"; color: #FF9846; }"
      "#label { background: rgba(34,35,36,10%); }"
      "#label_info { font: 12px \"微软雅黑\"; color: rgba(34,35,36,50%); }"
      "QListView { background: transparent; border: none; }"
      "QListView::item:hover, QListView::item:selected { background: #EDEFF2; border-radius: 8px;"
      " margin: 2px 4px 2px 4px; }";

const char kAnnualListStyle[]
    = "QListView { background: transparent; border: 1px solid transparent; border-bottom-left-radius: 4px;"
      " border-bottom-right-radius: 4px; }"
      "QListView::item:hover, QListView::item:selected { background: transparent; border-radius: 8px;"
      " margin: 2px 4px 2px 4px; }";

// The parent given to the constructor owns the new widget, so nothing built through this helper is
// deleted by hand. The geometry is relative to that parent.
template <class T> T* rankFormChild(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

QLabel* rankPictureLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& picture)
{
    auto* label = rankFormChild<QLabel>(parent, name, geometry);
    label->setPixmap(QPixmap(picture));
    // Stretches the picture to the label's rectangle, whatever its own pixel size.
    label->setScaledContents(true);
    return label;
}

QLabel* rankTextLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                      Qt::Alignment alignment = Qt::AlignCenter)
{
    auto* label = rankFormChild<QLabel>(parent, name, geometry);
    // Podium names are user names, and plain text shows markup characters in them literally
    // instead of rendering them.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(alignment);
    return label;
}

// The model belongs to the live manager, not to this popup. Podium, total and list all read this
// one object, so they change together when a tab is loaded.
VTyrantRankModel* rankModel()
{
    return VLiveMgr::getInstance()->getTyrantRankModel();
}

QString rankStyled(const char* pattern, const QString& colour)
{
    return QString::fromLatin1(pattern).arg(colour);
}
} // namespace

VTyrantList::VTyrantList(QWidget* parent)
    : VArrowPopup(parent)
    , m_accentColor(QString::fromLatin1(kStandardAccent))
    , m_textColor(QString::fromLatin1(kStandardText))
{
    // Must come first, since all later steps use the widgets it creates. It already reads
    // m_accentColor, which the initialiser list has set by then.
    buildForm();
    setMouseTracking(true);
    label_info->hide();
    // The places are plain widgets without a click signal, so their mouse presses are picked up in
    // eventFilter.
    for (QWidget* place : widget_place)
        place->installEventFilter(this);
    QFile style(QStringLiteral("ui/") + QStringLiteral("/qss/") + QStringLiteral("blackScrollbar.qss"));
    if (style.open(QIODevice::ReadOnly))
        listView->verticalScrollBar()->setStyleSheet(QString::fromUtf8(style.readAll()));
    listView->setModel(rankModel());
    listView->setSelectionMode(QAbstractItemView::SingleSelection);
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView->setUpdatesEnabled(true);
    // A view does not take ownership of its delegate; m_delegate is a member and lives as long as
    // the popup.
    listView->setItemDelegate(&m_delegate);
    // buildForm checks the list tab before these connections exist, so constructing the popup
    // starts no request. The first load comes from applyRoomMode or from a click on another tab.
    connect(radioButton_list, &QRadioButton::toggled, this, &VTyrantList::sltToggledList);
    connect(radioButton_today, &QRadioButton::toggled, this, &VTyrantList::sltToggledToday);
    connect(radioButton_week, &QRadioButton::toggled, this, &VTyrantList::sltToggledWeek);
    // Done before saveDefaultLook so that the snapshot records the wings as hidden and
    // restoreDefaultLook hides them again after an annual look.
    for (QWidget* wing : widget_annualWing)
        wing->hide();
    saveDefaultLook();
}

void VTyrantList::buildForm()
{
    setObjectName(QStringLiteral("VTyrantList"));
    setFixedSize(348, 590);
    setStyleSheet(QString::fromUtf8(kFormStyle));
    widget_background = rankFormChild<QWidget>(this, "widget_background", QRect(0, 0, 348, 590));
    widget_background->lower();
    widget_tail = rankFormChild<QWidget>(widget_background, "widget_tail", QRect(0, 10, 348, 580));
    widget_body2 = rankFormChild<QWidget>(widget_tail, "widget_body2", QRect(0, 0, 348, 580));
    widget_body2->setAttribute(Qt::WA_StyledBackground);
    arrow()->setObjectName(QStringLiteral("label_jiantou"));
    arrow()->setFixedSize(16, 10);
    arrow()->setStyleSheet(QStringLiteral("border-image: url(:/bg_sj.png);"));
    arrow()->raise();
    label_name = rankTextLabel(widget_body2, "label_name", QRect(16, 6, 100, 24), QStringLiteral("豪客榜"),
                               Qt::AlignLeft | Qt::AlignVCenter);
    label_gift = rankTextLabel(widget_body2, "label_gift", QRect(186, 10, 60, 16), QStringLiteral("累计获得:"),
                               Qt::AlignRight | Qt::AlignVCenter);
    label_giftNum = rankTextLabel(widget_body2, "label_giftNum", QRect(250, 10, 90, 16), QStringLiteral("0"),
                                  Qt::AlignLeft | Qt::AlignVCenter);
    auto* body = rankFormChild<QWidget>(widget_body2, "widget_body", QRect(0, 30, 348, 550));
    widget_new = rankFormChild<QWidget>(body, "widget_new", QRect(0, 0, 348, 270));
    radioButton_list = rankFormChild<QRadioButton>(widget_new, "radioButton_list", QRect(15, 5, 80, 43));
    radioButton_list->setText(QStringLiteral("    场榜"));
    radioButton_today = rankFormChild<QRadioButton>(widget_new, "radioButton_today", QRect(132, 5, 80, 43));
    radioButton_today->setText(QStringLiteral("     日榜"));
    radioButton_week = rankFormChild<QRadioButton>(widget_new, "radioButton_week", QRect(254, 5, 80, 43));
    radioButton_week->setText(QStringLiteral("     周榜"));
    for (QRadioButton* tab : { radioButton_list, radioButton_today, radioButton_week })
        tab->setCursor(Qt::PointingHandCursor);
    radioButton_list->setChecked(true);
    label_list = rankFormChild<QLabel>(widget_new, "label_list", QRect(0, 41, 112, 2));
    label_day = rankFormChild<QLabel>(widget_new, "label_day", QRect(117, 41, 112, 2));
    label_week = rankFormChild<QLabel>(widget_new, "label_week", QRect(235, 41, 113, 2));
    label_list->setStyleSheet(rankStyled(kAccentStyle, m_accentColor));
    label_day->setStyleSheet(QString::fromLatin1(kInvisibleStyle));
    label_week->setStyleSheet(QString::fromLatin1(kInvisibleStyle));
    static const char* const seats[] = { "widget_sit1", "widget_sit2", "widget_sit3" };
    // Left edges of the seats for ranks 1, 2 and 3: the first stands in the middle at 119, the
    // second on the left at 3 and the third on the right at 234.
    static const int seatX[] = { 119, 3, 234 };
    for (int i = 0; i < 3; ++i) {
        widget_sit[i] = rankFormChild<QWidget>(widget_new, seats[i], QRect(seatX[i], 91, 109, 172));
        widget_sit[i]->setAttribute(Qt::WA_StyledBackground);
        buildPlace(i + 1, widget_sit[i]);
    }
    label_separator = rankFormChild<QLabel>(body, "label", QRect(16, 270, 315, 1));
    listView = rankFormChild<QListView>(body, "listView", QRect(0, 270, 348, 280));
    listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listView->setFocusPolicy(Qt::NoFocus);
    listView->viewport()->setCursor(Qt::PointingHandCursor);
    // The list starts at the same y of 270 and was created later, so it would cover the line
    // without this.
    label_separator->raise();
    label_info = rankTextLabel(body, "label_info", QRect(120, 320, 101, 15), QStringLiteral("没有更多数据了"));
}

// A place area inside its seat: crown, avatar, name, wealth badge and
// contribution; the annual wing lies over the avatar.
void VTyrantList::buildPlace(int rank, QWidget* seat)
{
    static const char* const places[] = { "widget_first", "widget_second", "widget_third" };
    static const char* const crowns[] = { ":/tuhao_xuwei.png", ":/live_ic_tuhao2.png", ":/live_ic_tuhao3.png" };
    static const char* const crownNames[] = { "label_first", "label_second", "label_third" };
    static const char* const logos[] = { "label_firLogo", "label_secLogo", "label_thiLogo" };
    static const char* const names[] = { "label_firstName", "label_secondName", "label_thirdName" };
    static const char* const badges[] = { "firstWidget", "secondWidget", "thirdWidget" };
    static const char* const nums[] = { "label_firstNum", "label_secondNum", "label_thirdNum" };
    static const char* const wings[] = { "widget_annualWing1", "widget_annualWing2", "widget_annualWing3" };
    static const char* const icons[] = { "label_annualIcon1", "label_annualIcon2", "label_annualIcon3" };
    const int i = rank - 1;
    const bool first = rank == 1;
    // Ranks 2 and 3 stand 40 pixels lower than the first; 40 plus the height of 132 fills the
    // seat's 172. The annual look lifts them to 20.
    QWidget* place = rankFormChild<QWidget>(seat, places[i], QRect(0, first ? 0 : 40, 109, 132));
    place->setAttribute(Qt::WA_StyledBackground);
    place->setCursor(Qt::PointingHandCursor);
    widget_place[i] = place;
    TopPlace& slot = m_places[i];
    slot.logoSize = first ? 43 : 38;
    // The y that the contribution text takes for an anonymous user, when no badge stands between
    // it and the name.
    slot.anonymousY = first ? 88 : 84;
    // Centres the avatar in the place of width 109: (109 - 43) / 2 = 33 for the first and, by
    // integer division, (109 - 38) / 2 = 35 for the others.
    const int logoX = (109 - slot.logoSize) / 2;
    slot.logo = rankFormChild<QLabel>(place, logos[i], QRect(logoX, 18, slot.logoSize, slot.logoSize));
    label_crown[i] = rankPictureLabel(place, crownNames[i], QRect(first ? 36 : 38, 0, first ? 37 : 33, 20),
                                      QString::fromLatin1(crowns[i]));
    // Ranks 2 and 3 alone have this small picture, so label_ic is indexed one lower: rank 2 has i
    // = 1 and uses label_ic[0].
    if (!first)
        label_ic[i - 1]
            = rankPictureLabel(place, i == 1 ? "label_ic1" : "label_ic2", QRect(44, 50, 21, 12),
                               i == 1 ? QStringLiteral(":/ranking_ic_2.png") : QStringLiteral(":/ranking_ic_3.png"));
    slot.name
        = rankTextLabel(place, names[i], QRect(17, first ? 66 : 62, kPodiumNameWidth, 15), QStringLiteral("虚位以待"));
    slot.badge = new VFunLevelIcon(place);
    slot.badge->setObjectName(QLatin1String(badges[i]));
    slot.badge->setGeometry(31, first ? 86 : 82, 47, 16);
    slot.badge->hide();
    slot.num = rankTextLabel(place, nums[i], QRect(0, 108, 109, 15), QString());
    widget_annualWing[i] = rankFormChild<QWidget>(place, wings[i], QRect(6, first ? 0 : 2, 96, 83));
    widget_annualWing[i]->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border image off the annualIcon label inside the wing. Rank 2
    // gives #widget_annualWing2 with rankWing2.png.
    widget_annualWing[i]->setStyleSheet(
        QStringLiteral("#%1{border-image: url(:/2022Annual/2022Annual/rankWing%2.png);}").arg(wings[i]).arg(rank));
    slot.annualIcon = rankFormChild<QLabel>(widget_annualWing[i], icons[i], QRect(29, 22, 38, 38));
    // Moves the wing to the bottom of the place's stacking order, so the logo, name, badge and
    // contribution labels paint over it.
    widget_annualWing[i]->lower();
}

void VTyrantList::moveIndicator(int x)
{
    setArrowX(x);
}

// Inserts from the right, so the positions still to come are not shifted. For "1234567" the commas
// go in at 4 and then at 1, giving "1,234,567"; up to three digits come back unchanged. Pass
// digits only, as a sign or a decimal point would be counted like a digit.
QString VTyrantList::groupThousands(const QString& digits)
{
    QString grouped = digits;
    for (int position = grouped.size() - 3; position >= 1; position -= 3)
        grouped.insert(position, QLatin1Char(','));
    return grouped;
}

// setChecked emits toggled only when the state changes, so a tab that is already checked would not
// reload; the direct slot calls cover that case. The flags hold the direct call back on a first
// pass where setChecked itself does the loading. m_showApplied starts true because buildForm has
// already checked the list tab, so the first setChecked on it emits nothing, while the first
// switch to the day tab does emit.
void VTyrantList::applyRoomMode()
{
    if (VLiveMgr::getInstance()->roomState == 1) {
        radioButton_list->hide();
        radioButton_today->setGeometry(44, 5, 80, 43);
        radioButton_week->setGeometry(224, 5, 80, 43);
        // With the show tab hidden, two bars share the full width of the popup: 170 + 178 = 348.
        label_list->setGeometry(0, 41, 170, 2);
        label_week->setGeometry(170, 41, 178, 2);
        radioButton_today->setChecked(true);
        if (radioButton_today->isChecked() && m_todayApplied)
            sltToggledToday(true);
        m_todayApplied = true;
    } else {
        radioButton_list->show();
        radioButton_today->setGeometry(132, 5, 80, 43);
        radioButton_week->setGeometry(254, 5, 80, 43);
        label_list->setGeometry(0, 41, 112, 2);
        label_week->setGeometry(235, 41, 112, 2);
        radioButton_list->setChecked(true);
        if (radioButton_list->isChecked() && m_showApplied)
            sltToggledList(true);
        m_showApplied = true;
    }
    // In both branches the bar under the tab just selected is label_list, so it gets the accent of
    // the current look.
    label_list->setStyleSheet(rankStyled(kAccentStyle, m_accentColor));
}

// Reads m_accentColor at the time of the call, so a new accent reaches the bars at the next tab
// change. A label named in neither argument keeps its style.
void VTyrantList::setIndicators(QLabel* accent, const QList<QLabel*>& invisible)
{
    accent->setStyleSheet(rankStyled(kAccentStyle, m_accentColor));
    for (QLabel* label : invisible)
        label->setStyleSheet(QString::fromLatin1(kInvisibleStyle));
}

// The success callback receives no data; refreshRankView reads the result from the shared model.
// On failure there is just a log line, and the podium and list stay as they were. tabName serves
// the log alone and is captured by value because the callbacks can run after this call has
// returned.
void VTyrantList::loadRank(int rankType, const QString& tabName)
{
    VLiveMgr::getInstance()
        ->getTyrantRankData(rankType, 1, 50)
        .then(this,
              [this, tabName] {
                  qInfo().noquote() << QStringLiteral("获取豪客%1信息成功").arg(tabName);
                  refreshRankView();
              })
        .fail([tabName] { qInfo().noquote() << QStringLiteral("获取豪客%1信息失败").arg(tabName); });
}

void VTyrantList::sltToggledList(bool checked)
{
    // toggled also fires for the tab that loses its check; without this return, one switch would
    // request two ranks.
    if (!checked)
        return;
    loadRank(kShowRank, QStringLiteral("场榜"));
    setIndicators(label_list, { label_day, label_week });
}

void VTyrantList::sltToggledToday(bool checked)
{
    if (!checked)
        return;
    loadRank(kDayRank, QStringLiteral("日榜"));
    // In a personal room the day tab sits on the left, over label_list.
    if (VLiveMgr::getInstance()->roomState == 1)
        setIndicators(label_list, { label_week });
    else
        setIndicators(label_day, { label_list, label_week });
}

void VTyrantList::sltToggledWeek(bool checked)
{
    if (!checked)
        return;
    loadRank(kWeekRank, QStringLiteral("周榜"));
    setIndicators(label_week, { label_list, label_day });
}

void VTyrantList::refreshRankView()
{
    // Clearing first means that a rank absent from the new data shows the placeholder and not the
    // user of the previous tab.
    resetTopThree();
    VTyrantRankModel* model = rankModel();
    label_giftNum->setText(groupThousands(QString::number(model->getCount())));
    const QHash<int, TyrantRankInfo>& top = model->getTopMap();
    const int places = top.size();
    // The map is keyed by rank, counted from 1 without gaps. With two entries, ranks 1 and 2 are
    // filled and the third place keeps its placeholder.
    for (int rank = 1; rank <= places; ++rank)
        setTopEntry(top.value(rank));
    // resetTopThree has just shown label_info and hidden the list, so an empty model needs no
    // branch of its own.
    if (model->rowCount() > 0) {
        label_info->hide();
        listView->show();
    }
    listView->viewport()->update();
}

void VTyrantList::resetTopThree()
{
    // Avatar requests started before this point now carry an older number, so their replies return
    // without touching the labels cleared below.
    ++m_topGeneration;
    for (const TopPlace& place : m_places) {
        place.logo->setPixmap(QPixmap());
        // This is where a changed m_textColor reaches the podium names.
        place.name->setStyleSheet(QStringLiteral("color: %1;").arg(m_textColor));
        place.name->setText(QStringLiteral("虚位以待"));
        place.badge->hide();
        place.num->clear();
    }
    label_info->show();
    listView->hide();
}

void VTyrantList::setTopEntry(const TyrantRankInfo& info)
{
    // Keeps rank - 1 inside the three entries of m_places.
    if (info.rank < 1 || info.rank > 3)
        return;
    const TopPlace& place = m_places[info.rank - 1];
    const QString score = VTyrantRankDelegate::scoreText(info.rankScore);
    // The first place's font serves for all three, because kFormStyle gives the three name labels
    // the same font and buildPlace the same width.
    const QString name
        = QFontMetrics(m_places[0].name->font()).elidedText(info.userName, Qt::ElideRight, kPodiumNameWidth);
    if (place.badge->isHidden())
        place.badge->show();
    place.name->setText(name);
    // An anonymous user gets no badge, so the contribution moves up into the gap: to y 88 for the
    // first place and 84 for the others, instead of 108. The other branch must move it back, since
    // the labels are reused for the next user.
    if (info.isAnonymous) {
        place.badge->hide();
        place.num->move(0, place.anonymousY);
    } else {
        place.num->move(0, 108);
        place.badge->setFunLevel(info.funLevel);
        place.badge->show();
    }
    place.num->setText(QStringLiteral("贡献%1").arg(score));
    // Copied for the callback, which may run after the podium has been refilled; comparing this
    // copy with the member reveals that.
    const int generation = m_topGeneration;
    const int size = place.logoSize;
    QLabel* logo = place.logo;
    QLabel* icon = place.annualIcon;
    vUserImageInfoManager::getInstance()
        ->requestImage(info.headPath, info.headUrl, true)
        .then(this,
              [this, generation, size, logo, icon](const QString& path) {
                  // With another generation the place may already show someone else. With an empty
                  // path or a failed size check the logo stays blank, as resetTopThree left it.
                  if (generation != m_topGeneration || path.isEmpty()
                      || !kxUtility::checkImageSize(path, QSize(256, 256)))
                      return;
                  const QPixmap picture(path);
                  // Both labels are filled whichever look is active, so a later change of look
                  // needs no new request. The icon is 38 pixels in all places, while the logo is
                  // 43 for the first.
                  logo->setPixmap(generatePixmap(picture, QRect(0, 0, size, size), size, false, 0, Qt::white));
                  icon->setPixmap(generatePixmap(picture, QRect(0, 0, 38, 38), 38, false, 0, Qt::white));
              })
        .fail([] {});
}

bool VTyrantList::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched != widget_place[i])
            continue;
        // Leaves the loop for the base class, so other events of a place, such as paint and hover,
        // are handled as usual.
        if (event->type() != QEvent::MouseButtonPress)
            break;
        VTyrantRankModel* model = rankModel();
        const QString userId = model->getTopUserId(i + 1);
        // An empty place has no user to show, and the card of an anonymous user must not be opened
        // from here.
        if (!userId.isEmpty() && !model->isTopAnonymous(i + 1))
            openUserCard(userId);
        // A press on a place is consumed even when no card opens.
        return true;
    }
    return VArrowPopup::eventFilter(watched, event);
}

void VTyrantList::openUserCard(const QString& userId)
{
    qInfo() << "查看资料" << userId;
    vUserInfoPanelManager::getInstance()->showUserInfoPanel(userId, false);
}

void VTyrantList::leaveEvent(QEvent* event)
{
    // The popup closes as soon as the pointer leaves it. The next showing runs onShow again, so
    // the look is chosen anew each time.
    hide();
    VArrowPopup::leaveEvent(event);
}

void VTyrantList::showEvent(QShowEvent* event)
{
    onShow(VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")));
    VArrowPopup::showEvent(event);
}

void VTyrantList::onShow(const QString& roomId)
{
    if (VSystemConfigMgr::getInstance()->getInfoByDefine(kRankDecorationDefine).value != QLatin1String("1")) {
        restoreDefaultLook();
        return;
    }
    ActivityCmd_getRoomRankDecoration(roomId)
        .then(this,
              [this](const KxServerResponse& reply) {
                  // The throw comes before applyDecoration, so after a rejected reply the look on
                  // screen stays as it is.
                  if (reply.code != 1)
                      throw KxPromiseError(reply.text, reply.code);
                  const QString field = QStringLiteral("currentLevel");
                  // A reply without a message or without this field counts as level 0, which leads
                  // to the standard look.
                  applyDecoration(reply.pbMsg && reply.pbMsg->hasField(field) ? int(reply.pbMsg->intValue(field)) : 0);
              })
        .fail([] {
            qInfo() << "VTyrantList::onShow"
                    << "unknow error";
        });
}

void VTyrantList::applyDecoration(int currentLevel)
{
    // Levels 5, 3 and 1 select backgrounds 3, 2 and 1. Any other level, for instance 2 or 4, gives
    // 0 and restores the standard look.
    const int background = currentLevel == 5 ? 3 : currentLevel == 3 ? 2 : currentLevel == 1 ? 1 : 0;
    if (background == 0) {
        restoreDefaultLook();
        return;
    }
    applyAnnualLook();
    // applyAnnualLook sets rankBg1 itself, so the chosen background has to be set after it.
    widget_background->setStyleSheet(
        QStringLiteral("#widget_background{border-image: url(:/2022Annual/2022Annual/rankBg%1.png);}").arg(background));
}

void VTyrantList::saveDefaultLook()
{
    // A widget whose position, style or visibility applyAnnualLook changes has to be listed here,
    // or it would keep its annual look; radioButton_list is the one that restoreDefaultLook resets
    // by hand.
    const QList<QWidget*> widgets { widget_background, widget_body2,         widget_tail,          arrow(),
                                    label_name,        label_gift,           label_giftNum,        m_places[0].num,
                                    m_places[1].num,   m_places[2].num,      radioButton_today,    radioButton_week,
                                    widget_sit[0],     widget_sit[1],        widget_sit[2],        widget_place[0],
                                    widget_place[1],   widget_place[2],      widget_place[1],      widget_place[2],
                                    label_crown[0],    label_crown[1],       label_crown[2],       label_ic[0],
                                    label_ic[1],       widget_annualWing[0], widget_annualWing[1], widget_annualWing[2],
                                    listView };
    m_defaultLook.clear();
    for (QWidget* widget : widgets)
        m_defaultLook.append({ widget, widget->x(), widget->y(), widget->width(), widget->height(),
                               widget->styleSheet(), widget->isHidden() });
}

void VTyrantList::restoreDefaultLook()
{
    for (const WidgetLookState& state : qAsConst(m_defaultLook)) {
        QWidget* widget = state.widget;
        // applyRoomMode places these two tabs according to the room state, so the geometry saved
        // at construction may no longer fit.
        if (widget != radioButton_today && widget != radioButton_week) {
            widget->resize(state.width, state.height);
            // Also replaces the minimum height of 35 that the annual look sets on widget_tail.
            widget->setMinimumSize(state.width, state.height);
            // The arrow's position is set through moveIndicator, and moving it back to its place
            // at construction would undo that.
            if (widget != arrow())
                widget->move(state.x, state.y);
        }
        widget->setStyleSheet(state.styleSheet);
        widget->setHidden(state.hidden);
    }
    m_delegate.setColors(QColor(34, 35, 36), QColor(255, 152, 70));
    // The annual colours would leave white names on the white standard body.
    m_accentColor = QString::fromLatin1(kStandardAccent);
    m_textColor = QString::fromLatin1(kStandardText);
    // Not part of the snapshot: an empty sheet lets the popup's kFormStyle apply again, and
    // whether the tab is visible stays with applyRoomMode.
    radioButton_list->setStyleSheet(QString());
}

// Sets fixed values and never offsets from the current state, so running it again while the annual
// look is active gives the same result.
void VTyrantList::applyAnnualLook()
{
    m_accentColor = QStringLiteral("#FFED9A");
    m_textColor = QStringLiteral("white");
    m_delegate.setColors(QColor(Qt::white), QColor(QStringLiteral("#FFED9A")));
    label_list->setStyleSheet(QStringLiteral("background:#ffed9a;"));
    widget_background->setStyleSheet(
        QStringLiteral("#widget_background{border-image: url(:/2022Annual/2022Annual/rankBg1.png);}"));
    widget_body2->setStyleSheet(QStringLiteral("#widget_body2{background:0;}"));
    widget_tail->setMinimumHeight(35);
    arrow()->hide();
    label_name->setStyleSheet(QStringLiteral("color:#FFED9A;"));
    label_gift->setStyleSheet(QStringLiteral("color:white;"));
    for (QLabel* label : { label_giftNum, m_places[0].num, m_places[1].num, m_places[2].num })
        label->setStyleSheet(QStringLiteral("color:#FFED9A;"));
    for (QRadioButton* tab : { radioButton_list, radioButton_today, radioButton_week })
        tab->setStyleSheet(QString::fromLatin1(kAnnualTabStyle));
    for (int i = 0; i < 3; ++i)
        widget_sit[i]->setStyleSheet(
            QStringLiteral("#widget_sit%1{border-image:url(:/2022Annual/2022Annual/rankSit%1.png);}").arg(i + 1));
    widget_place[0]->setStyleSheet(QStringLiteral("#widget_first{background:0;}"));
    widget_place[1]->setStyleSheet(QStringLiteral("#widget_second{background:0;}"));
    widget_place[2]->setStyleSheet(QStringLiteral("#widget_third{background:0;}#widget_third::hover{background:0;}"));
    for (QWidget* place : { widget_place[1], widget_place[2] })
        place->move(place->x(), 20);
    for (QWidget* widget : { static_cast<QWidget*>(label_crown[0]), static_cast<QWidget*>(label_crown[1]),
                             static_cast<QWidget*>(label_crown[2]), static_cast<QWidget*>(label_ic[0]),
                             static_cast<QWidget*>(label_ic[1]) })
        widget->hide();
    for (QWidget* wing : widget_annualWing)
        wing->show();
    listView->setStyleSheet(QString::fromLatin1(kAnnualListStyle));
}
