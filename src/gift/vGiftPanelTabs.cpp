// The gift panel's tabs: the strip from system define 165, the configured
// gift pages and the fixed package, prank, stamp, noble and gift-box pages.
#include "ui_vGiftPanel.h"
#include "vGiftPanel.h"

#include "IniSettings.h"
#include "KxServerResponse.h"
#include "MyCmd.h"
#include "vAdvancedGiftScroll.h"
#include "vFestivalLuckyBags.h"
#include "vFunStampMgr.h"
#include "vGiftBoxPanel.h"
#include "VGiftLabelMgr.h"
#include "VGiftListMgr.h"
#include "vGiftManager.h"
#include "vGiftScroll.h"
#include "VLiveSession.h"
#include "vLuckyBagMgr.h"
#include "VPublicConfigMgr.h"
#include "vStampScroll.h"
#include "VSystemConfigMgr.h"
#include "VUserStampMgr.h"
#include "vWeekStarW.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>
#include <QStringList>

#include <algorithm>

namespace {
constexpr int kGiftTabDefine = 165;
constexpr qint64 kPackageNewTipsType = 0x4000;

// For these codes setupTab takes the button from the form and makes no page. The other codes get a
// button and a vGiftScroll of their own, even where the form also has a button for them, as with
// 0, 1, 2 and 7.
bool giftTabHasFormPage(int code)
{
    return code == 4 || code == 5 || code == 6 || code == 102 || code == 103 || code == 104;
}

// The gift of define 191 (the daily free gift) is never an ordinary cell.
QString giftTabFreeGiftId()
{
    return VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_FREE_GIFT_ID).value;
}
} // namespace

// Null for a code that was never configured and for a tab that has no button, so callers have to
// test the result.
QAbstractButton* vGiftPanel::tabButton(int code) const
{
    const QSharedPointer<vGiftTabInfo> tab = m_tabs.value(code);
    return tab ? tab->button : nullptr;
}

// Null also for the tabs whose button comes from the form, as setupTab gives those no page.
vGiftScroll* vGiftPanel::tabPage(int code) const
{
    const QSharedPointer<vGiftTabInfo> tab = m_tabs.value(code);
    return tab ? tab->page : nullptr;
}

// Builds or updates the strip from the JSON in the system define. An unchanged text returns at
// once, so repeated calls neither reorder the buttons nor build anything again.
void vGiftPanel::loadTabConfig()
{
    const QString text = VSystemConfigMgr::getInstance()->getInfoByDefine(kGiftTabDefine).value;
    if (text == m_tabConfigText)
        return;
    m_tabConfigText = text;
    m_formButtons
        = { { 1, ui->radioButton_activity }, { 2, ui->radioButton_constellation }, { 0, ui->radioButton_gift },
            { 5, ui->radioButton_giftBox },  { 4, ui->radioButton_noble },         { 102, ui->radioButton_package },
            { 103, ui->radioButton_prank },  { 104, ui->radioButton_stamp },       { 7, ui->radioButton_annual } };
    // Configured tabs' buttons stay where and as they are.
    for (QAbstractButton* button : qAsConst(m_formButtons)) {
        // Every button of the form leaves the strip first and comes back only through an entry
        // with status 1. The buttons made by setupTab are not in m_formButtons and so are
        // untouched here.
        button->hide();
        ui->horizontalLayout_rbtnContainer->removeWidget(button);
    }
    // Text that doesn't parse, or has no "video" array, gives an empty list: the loop does nothing
    // and the form's buttons stay hidden.
    const QJsonArray entries = QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("video")).toArray();
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        // An entry without a code counts as code 0, the gift tab, and one without a status counts
        // as switched off.
        const int code = entry.value(QStringLiteral("code")).toInt(0);
        const int status = entry.value(QStringLiteral("status")).toInt(0);
        const bool isDefault = entry.value(QStringLiteral("isDefault")).toBool(false);
        // If several entries are marked as default, the last one wins; if none is, the earlier
        // value stays.
        if (isDefault)
            m_defaultTabCode = code;
        // A tab that already has a button is reused together with its page and connections.
        // Otherwise a new record is stored under the code before it is set up, because the refresh
        // handlers look tabs up in m_tabs.
        QSharedPointer<vGiftTabInfo> tab = m_tabs.value(code);
        if (!tab || !tab->button) {
            tab.reset(new vGiftTabInfo);
            m_tabs.insert(code, tab);
        }
        // These fields have to be filled before setupTab, which reads code and name and, through
        // refreshTabGifts, visible.
        tab->name = entry.value(QStringLiteral("name")).toString();
        tab->isDefault = isDefault;
        tab->visible = status == 1;
        tab->code = code;
        setupTab(tab);
        if (status == 1 && tab->button) {
            tab->button->show();
            // Buttons are appended in the order of the JSON entries, which thus decides the order
            // of the strip and the positions that sltUseLuckyBagHelper counts.
            ui->horizontalLayout_rbtnContainer->addWidget(tab->button);
        }
    }
}

// Gives a tab its button and, for codes without a fixed page, its page, connections and first
// gifts. It runs again whenever the configuration changes, so each part is made only if it is
// still missing.
void vGiftPanel::setupTab(QSharedPointer<vGiftTabInfo> tab)
{
    if (giftTabHasFormPage(tab->code)) {
        // Code 6 has no entry in m_formButtons. Its button therefore stays null, and loadTabConfig
        // skips showing it.
        tab->button = m_formButtons.value(tab->code);
        if (tab->button)
            tab->button->setText(tab->name);
        return;
    }
    if (!tab->button) {
        // In the strip's frame even while switched off, so that the tab
        // buttons stay exclusive.
        auto* button = new QRadioButton(ui->fram_button);
        button->setCursor(Qt::PointingHandCursor);
        button->setText(tab->name);
        button->hide();
        button->setFixedSize(42, 26);
        tab->button = button;
    }
    // A tab with a page is already connected; going on would connect its signals twice and each
    // click would be answered twice.
    if (tab->page)
        return;
    tab->page = new vGiftScroll(this);
    ui->stackedWidget->addWidget(tab->page);
    connectTab(tab);
    refreshTabGifts(tab);
    // The page of code 7 is kept separately because the lock updates and the lucky-bag helper
    // address it directly. The group count and the tip are stored by gift id, not in a cell, so
    // they outlast the rebuilding of the cells.
    if (tab->code == 7) {
        m_annualPage = tab->page;
        m_annualPage->setCustomGroupCount(QStringLiteral("A184G014"), 5, QStringLiteral("特效升级 5"));
        m_annualPage->setGiftTip(QStringLiteral("A184G014"), QStringLiteral("按组送出解锁新玩法"));
    }
    if (tab->code == 0) {
        m_giftTabPage = tab->page;
        // The tab is looked up when the signal arrives rather than captured, so the handler works
        // on the record then stored under code 0.
        const auto refresh = [this] { refreshTabGifts(m_tabs.value(0)); };
        connect(vGiftManager::getInstance(), &vGiftManager::sigUpdateWeekStarTag, this, refresh);
        connect(vGiftManager::getInstance(), &vGiftManager::sigUpdateTrumpTag, this, refresh);
        connect(VPublicConfigMgr::getInstance(), &VPublicConfigMgr::sigUpdateFinished, this, refresh,
                Qt::DirectConnection);
        // A second receiver for the same click: sltGiftClicked, connected in connectTab, runs
        // before it.
        connect(tab->page, &vGiftScroll::sigGiftClicked, this, &vGiftPanel::sltWeekStarClicked);
        requestPopupData();
    }
}

// Needs both button and page to be set. The refresh handler looks the tab up by its code at the
// time of the signal, and refreshTabGifts ignores a code that is gone.
void vGiftPanel::connectTab(const QSharedPointer<vGiftTabInfo>& tab)
{
    const int code = tab->code;
    vGiftScroll* page = tab->page;
    connect(tab->button, &QAbstractButton::toggled, this, [this, page, code](bool checked) {
        if (!checked)
            return;
        ui->stackedWidget->setCurrentWidget(page);
        // The gift tab starts at index 1 because refreshTabGifts puts the free gift at index 0;
        // other tabs start at their first cell. If no free gift is configured, index 1 is the
        // second ordinary gift.
        page->selectGift(code == 0 ? 1 : 0);
        page->removeExpiredGifts();
    });
    const auto refresh = [this, code] { refreshTabGifts(m_tabs.value(code)); };
    connect(VGiftListMgr::getInstance(), &VGiftListMgr::sigDownloadImages, this, refresh);
    connect(VGiftLabelMgr::getInstance(), &VGiftLabelMgr::sigUpdate, this, refresh);
    connect(page, &vGiftScroll::sigGiftClicked, this, &vGiftPanel::sltGiftClicked);
}

// Rebuilds the page from the gift list and then shows or hides the tab to match. A gift gets a
// cell if its showTab equals the tab's code, it is valid at the server's time and it is not the
// free gift, which addFreeGift places separately.
void vGiftPanel::refreshTabGifts(QSharedPointer<vGiftTabInfo> tab)
{
    if (!tab || !tab->page)
        return;
    tab->page->clearGifts();
    if (tab->code == 0)
        tab->page->addFreeGift();
    const QString excluded = giftTabFreeGiftId();
    const qint64 now = VLiveSession::getInstance()->getServerTime();
    int added = 0;
    const QList<VGiftInfo> gifts = VGiftListMgr::getInstance()->getGiftList();
    for (const VGiftInfo& gift : gifts) {
        if (gift.giftId == excluded)
            continue;
        // The gift tab takes only kinds 0, 1 and 3. A gift of kind 2 with showTab 0 is left out,
        // while the same kind with showTab 7 would appear on tab 7.
        if (tab->code == 0 && gift.giftKind != 0 && gift.giftKind != 1 && gift.giftKind != 3)
            continue;
        if (gift.showTab == tab->code && VGiftListMgr::getInstance()->checkGiftValid(gift.giftId, now, true)) {
            tab->page->addGift(gift.giftId, 0);
            ++added;
        }
    }
    // The free gift is not counted, so a gift tab holding nothing else is treated as empty too.
    if (added == 0) {
        // The gift tab is chosen before the button disappears, so that the panel doesn't remain on
        // a page whose button is gone.
        if (tab->button->isChecked()) {
            if (QAbstractButton* giftTab = tabButton(0))
                giftTab->toggle();
        }
        tab->button->hide();
    } else if (tab->button->isHidden() && tab->visible) {
        tab->button->show();
    }
    if (tab->code == 0)
        requestPopupData();
}

// Asks the popups to fetch the ids they answer to, the ones sltGiftClicked tests. The null tests
// allow a call before the popups have been created.
void vGiftPanel::requestPopupData()
{
    if (m_luckyBagMgr)
        m_luckyBagMgr->requestAll();
    if (m_tanabata)
        m_tanabata->requestLuckyBagIds();
    if (m_midAutumn)
        m_midAutumn->requestLuckyBagIds();
    // The casts give both pointers the common base type, which the braced list needs to have one
    // element type.
    for (vFestivalLuckyBagBase* popup : { static_cast<vFestivalLuckyBagBase*>(m_midAutumnSpecial),
                                          static_cast<vFestivalLuckyBagBase*>(m_loveSeason) }) {
        if (popup)
            popup->requestLuckyBagIds();
    }
}

// The package page gets no cells here but waits for sigBagGoodsInfoUpdate, whereas the prank page
// is filled at once, because its gifts come from the gift list.
void vGiftPanel::buildFixedPages()
{
    m_packagePage = new vGiftScroll(this);
    ui->stackedWidget->addWidget(m_packagePage);
    connect(ui->radioButton_package, &QAbstractButton::toggled, this, [this](bool checked) {
        // The dot's own state: the panel may still be hidden when it opens on this tab.
        if (checked && !ui->label_package_red->isHidden()) {
            // The dot goes before the server is told, and the answer is ignored, so a failed call
            // does not bring it back.
            ui->label_package_red->hide();
            MyCmd_openNewTips(kPackageNewTipsType).then(this, [](const KxServerResponse&) {}).fail(this, [] {});
        }
        if (!checked)
            return;
        ui->stackedWidget->setCurrentWidget(m_packagePage);
        // Index -1 clears the selection and scrolls to the top without choosing a gift.
        m_packagePage->selectGift(-1);
    });
    connect(vGiftManager::getInstance(), &vGiftManager::sigBagGoodsInfoUpdate, this, &vGiftPanel::refreshPackageTab);
    // Queued, so the chooser opens only after the code that emitted the signal has returned.
    connect(m_packagePage, &vGiftScroll::useHorn, this, &vGiftPanel::showHornChooser, Qt::QueuedConnection);
    connect(m_packagePage, &vGiftScroll::sigCanSendAll, this, &vGiftPanel::onCanSendAll);
    connect(m_packagePage, &vGiftScroll::sigGiftClicked, this, &vGiftPanel::sltGiftClicked);

    m_prankPage = new vGiftScroll(this);
    ui->stackedWidget->addWidget(m_prankPage);
    connect(ui->radioButton_prank, &QAbstractButton::toggled, this, [this](bool checked) {
        if (!checked)
            return;
        ui->stackedWidget->setCurrentWidget(m_prankPage);
        m_prankPage->selectGift(-1);
    });
    connect(m_prankPage, &vGiftScroll::sigCanSendAll, this, &vGiftPanel::onCanSendAll);
    connect(m_prankPage, &vGiftScroll::sigGiftClicked, this, &vGiftPanel::sltGiftClicked);
    connect(VGiftListMgr::getInstance(), &VGiftListMgr::sigDownloadImages, this, &vGiftPanel::refreshPrankTab);
    refreshPrankTab();
}

// Besides showing its page and choosing the first stamp, opening this tab settles the red dot and
// closes popups left by a gift of another tab.
void vGiftPanel::buildStampPage()
{
    m_stampPage = new vStampScroll(this);
    ui->stackedWidget->addWidget(m_stampPage);
    connect(ui->radioButton_stamp, &QAbstractButton::toggled, this, [this](bool checked) {
        if (!checked)
            return;
        ui->stackedWidget->setCurrentWidget(m_stampPage);
        m_stampPage->selectStamp(0);
        if (!ui->label_stamp_red->isHidden())
            writeStampRedDot();
        closePopups();
    });
}

void vGiftPanel::buildNoblePage()
{
    m_noblePage = new vAdvancedGiftScroll(this);
    ui->stackedWidget->addWidget(m_noblePage);
    connect(ui->radioButton_noble, &QAbstractButton::toggled, this, [this](bool checked) {
        if (!checked)
            return;
        ui->stackedWidget->setCurrentWidget(m_noblePage);
        m_noblePage->selectIndex(0);
    });
    connect(m_noblePage, &vAdvancedGiftScroll::sigCanSendAll, this, &vGiftPanel::onCanSendAll);
    connect(m_noblePage, &vAdvancedGiftScroll::sigGiftClicked, this, &vGiftPanel::sltGiftClicked);
}

// Rebuilds the package page from the bag's records. A giftId that is not empty is selected again
// afterwards, as the rebuilding has replaced the cells; an id no longer in the bag just clears the
// selection.
void vGiftPanel::refreshPackageTab(QString giftId)
{
    qInfo().noquote() << QStringLiteral("更新包裹");
    m_packagePage->clearGifts();
    // The empty page is set first, and addBagGoods switches to the grid when it accepts a record.
    // If it turns down every record, the empty page stays.
    m_packagePage->showEmptyPage();
    for (const VBagGoodsInfo& record : vGiftManager::getInstance()->getBagGoodsInfo()) {
        if (!record.goodsId.isEmpty() && record.goodsId != giftTabFreeGiftId())
            m_packagePage->addBagGoods(record);
    }
    if (!giftId.isEmpty())
        m_packagePage->selectGiftById(giftId);
}

void vGiftPanel::refreshPrankTab()
{
    qInfo().noquote() << QStringLiteral("更新整蛊礼物");
    m_prankPage->clearGifts();
    const qint64 now = VLiveSession::getInstance()->getServerTime();
    // The order here is the order on the page, and gifts that are not valid leave no gap: without
    // G35, the first three columns hold G28, G29 and G36.
    for (const char* id : { "G28", "G35", "G29", "G36" }) {
        if (VGiftListMgr::getInstance()->checkGiftValid(QLatin1String(id), now, true))
            m_prankPage->addPrankGift(QLatin1String(id), 0);
    }
}

// The fun stamps come first in their manager's order, followed by the room stamps sorted by
// number.
void vGiftPanel::refreshStampTab()
{
    qInfo().noquote() << QStringLiteral("更新印章");
    m_stampPage->clearStamps();
    for (const vFunStampInfo& info : vFunStampMgr::getInstance()->getMgrList())
        m_stampPage->addFunStamp(info);
    QStringList stampIds = VUserStampMgr::getInstance()->getStampMap().keys();
    // Compared as numbers, since as strings "10" would come before "9". An id that is no number
    // counts as 0 and goes to the front, and the stable sort keeps equal values in their order.
    std::stable_sort(stampIds.begin(), stampIds.end(),
                     [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    for (const QString& id : stampIds)
        m_stampPage->addRoomStamp(id);
}

void vGiftPanel::refreshNobleTab()
{
    if (VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_ADVANCED_GIFT_TAB).value == QLatin1String("0")) {
        ui->radioButton_noble->hide();
        return;
    }
    // The same step serves success and failure, so after a failed load the button still follows
    // the number of entries that reload() reports.
    const auto apply = [this] { ui->radioButton_noble->setVisible(m_noblePage->reload() > 0); };
    vGiftManager::getInstance()->loadAuthorityGiftList().then(this, apply, apply);
}

// Does nothing until the page has been made by the first opening of the tab.
void vGiftPanel::refreshGiftBoxTab()
{
    if (!m_giftBoxPage)
        return;
    m_giftBoxPage->clearGifts();
    const qint64 now = VLiveSession::getInstance()->getServerTime();
    for (const VGiftInfo& gift : VGiftListMgr::getInstance()->getGiftList()) {
        if (gift.showTab == 5 && VGiftListMgr::getInstance()->checkGiftValid(gift.giftId, now, true))
            m_giftBoxPage->addGift(gift.giftId, 0);
    }
    // Must follow the adding of the cells: it replaces the price each cell took from its gift with
    // the price of the box.
    m_giftBoxPage->updateGiftBoxPrices();
    m_giftBoxPage->selectGift(1);
}

void vGiftPanel::onCanSendAll(bool)
{
}

// The page is made on the first call and connected before it is filled; later calls only bring it
// to the front and select again.
void vGiftPanel::sltGiftBoxTabToggled()
{
    if (!m_giftBoxPage) {
        m_giftBoxPage = new vGiftScroll(this);
        ui->stackedWidget->addWidget(m_giftBoxPage);
        connect(VGiftListMgr::getInstance(), &VGiftListMgr::sigDownloadImages, this, &vGiftPanel::refreshGiftBoxTab);
        connect(VGiftLabelMgr::getInstance(), &VGiftLabelMgr::sigUpdate, this, &vGiftPanel::refreshGiftBoxTab);
        // clicked comes with every press by the user, even on the tab already open, while toggled
        // would come only when the tab changes.
        connect(ui->radioButton_giftBox, &QAbstractButton::clicked, m_giftBoxPage, &vGiftScroll::removeExpiredGifts);
        connect(m_giftBoxPage, &vGiftScroll::sigGiftClicked, this, &vGiftPanel::sltGiftBoxClicked);
        refreshGiftBoxTab();
    }
    ui->stackedWidget->setCurrentWidget(m_giftBoxPage);
    m_giftBoxPage->selectGift(1);
}

void vGiftPanel::sltGiftBoxInfoUpdate()
{
    ui->radioButton_giftBox->setVisible(vGiftManager::getInstance()->isPanelFlag());
}

// The gift box panel belongs to the gift box page and goes when another page comes up; the
// week-star popup goes at any change of page.
void vGiftPanel::sltStackWidCurrentChanged(int idx)
{
    QWidget* w = ui->stackedWidget->widget(idx);
    if (m_giftBoxPage && w != m_giftBoxPage && m_giftBoxPanel)
        m_giftBoxPanel->hide();
    if (m_weekStar)
        m_weekStar->hidePopup();
}
