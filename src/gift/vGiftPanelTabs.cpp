// The gift panel's tabs: the strip from system define 165, the configured
// gift pages and the fixed package, prank, stamp, noble and gift-box pages.
#include "vGiftPanel.h"
#include "ui_vGiftPanel.h"

#include "IniSettings.h"
#include "KxServerResponse.h"
#include "MyCmd.h"
#include "VGiftLabelMgr.h"
#include "VGiftListMgr.h"
#include "VLiveSession.h"
#include "VPublicConfigMgr.h"
#include "VSystemConfigMgr.h"
#include "vAdvancedGiftScroll.h"
#include "vFestivalLuckyBagBase.h"
#include "vGiftBoxPanel.h"
#include "vGiftManager.h"
#include "vGiftScroll.h"
#include "vLuckyBagMgr.h"
#include "vWeekStarW.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>

namespace {
constexpr int kGiftTabDefine = 165;
constexpr qint64 kPackageNewTipsType = 0x4000;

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

QAbstractButton* vGiftPanel::tabButton(int code) const
{
    const QSharedPointer<vGiftTabInfo> tab = m_tabs.value(code);
    return tab ? tab->button : nullptr;
}

vGiftScroll* vGiftPanel::tabPage(int code) const
{
    const QSharedPointer<vGiftTabInfo> tab = m_tabs.value(code);
    return tab ? tab->page : nullptr;
}

void vGiftPanel::loadTabConfig()
{
    const QString text = VSystemConfigMgr::getInstance()->getInfoByDefine(kGiftTabDefine).value;
    if (text == m_tabConfigText)
        return;
    m_tabConfigText = text;
    m_formButtons = {{1, ui->radioButton_activity},   {2, ui->radioButton_constellation}, {0, ui->radioButton_gift},
                     {5, ui->radioButton_giftBox},    {4, ui->radioButton_noble},         {102, ui->radioButton_package},
                     {103, ui->radioButton_prank},    {104, ui->radioButton_stamp},       {7, ui->radioButton_annual}};
    QList<QAbstractButton*> strip = m_formButtons.values();
    for (const QSharedPointer<vGiftTabInfo>& tab : qAsConst(m_tabs)) {
        if (tab->button)
            strip.append(tab->button);
    }
    for (QAbstractButton* button : qAsConst(strip)) {
        button->hide();
        ui->horizontalLayout_rbtnContainer->removeWidget(button);
    }
    const QJsonArray entries =
        QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("video")).toArray();
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        const int code = entry.value(QStringLiteral("code")).toInt(0);
        const int status = entry.value(QStringLiteral("status")).toInt(0);
        const bool isDefault = entry.value(QStringLiteral("isDefault")).toBool(false);
        if (isDefault)
            m_defaultTabCode = code;
        QSharedPointer<vGiftTabInfo> tab = m_tabs.value(code);
        if (!tab || !tab->button) {
            tab.reset(new vGiftTabInfo);
            m_tabs.insert(code, tab);
        }
        tab->name = entry.value(QStringLiteral("name")).toString();
        tab->isDefault = isDefault;
        tab->visible = status == 1;
        tab->code = code;
        setupTab(tab);
        if (status == 1 && tab->button) {
            tab->button->show();
            ui->horizontalLayout_rbtnContainer->addWidget(tab->button);
        }
    }
    qInfo() << "vGiftPanel::loadTabConfig" << entries.size() << "entries, default" << m_defaultTabCode;
}

void vGiftPanel::setupTab(QSharedPointer<vGiftTabInfo> tab)
{
    if (giftTabHasFormPage(tab->code)) {
        tab->button = m_formButtons.value(tab->code);
        if (tab->button)
            tab->button->setText(tab->name);
        return;
    }
    if (!tab->button) {
        auto* button = new QRadioButton(this);
        button->setCursor(Qt::PointingHandCursor);
        button->setText(tab->name);
        button->hide();
        button->setFixedSize(42, 26);
        tab->button = button;
    }
    if (tab->page)
        return;
    tab->page = new vGiftScroll(this);
    ui->stackedWidget->addWidget(tab->page);
    connectTab(tab);
    refreshTabGifts(tab);
    if (tab->code == 7) {
        // The annual page's group count "特效升级 5" and tip of "A184G014" come with the grid page.
        m_annualPage = tab->page;
    }
    if (tab->code == 0) {
        m_giftTabPage = tab->page;
        const auto refresh = [this] { refreshTabGifts(m_tabs.value(0)); };
        connect(vGiftManager::getInstance(), &vGiftManager::sigUpdateWeekStarTag, this, refresh);
        connect(vGiftManager::getInstance(), &vGiftManager::sigUpdateTrumpTag, this, refresh);
        connect(VPublicConfigMgr::getInstance(), &VPublicConfigMgr::sigUpdateFinished, this, refresh,
                Qt::DirectConnection);
        // The page's clicks go to sltWeekStarClicked too once the grid page has sigGiftClicked.
        requestPopupData();
    }
}

void vGiftPanel::connectTab(const QSharedPointer<vGiftTabInfo>& tab)
{
    const int code = tab->code;
    vGiftScroll* page = tab->page;
    connect(tab->button, &QAbstractButton::toggled, this, [this, page](bool checked) {
        if (!checked)
            return;
        ui->stackedWidget->setCurrentWidget(page);
        // The page selects its cell (1 on the gift tab, else 0) and drops expired gifts once it can.
    });
    const auto refresh = [this, code] { refreshTabGifts(m_tabs.value(code)); };
    connect(VGiftListMgr::getInstance(), &VGiftListMgr::sigDownloadImages, this, refresh);
    connect(VGiftLabelMgr::getInstance(), &VGiftLabelMgr::sigUpdate, this, refresh);
    // The page's sigGiftClicked goes to sltGiftClicked once the grid page has it.
}

void vGiftPanel::refreshTabGifts(QSharedPointer<vGiftTabInfo> tab)
{
    if (!tab || !tab->page)
        return;
    // The grid page is cleared (and given the free-gift cell on the gift tab) once it can.
    const QString excluded = giftTabFreeGiftId();
    const qint64 now = VLiveSession::getInstance()->getServerTime();
    int added = 0;
    const QList<VGiftInfo> gifts = VGiftListMgr::getInstance()->getGiftList();
    for (const VGiftInfo& gift : gifts) {
        if (gift.giftId == excluded)
            continue;
        if (tab->code == 0 && gift.giftKind != 0 && gift.giftKind != 1 && gift.giftKind != 3)
            continue;
        if (gift.showTab == tab->code && VGiftListMgr::getInstance()->checkGiftValid(gift.giftId, now, true))
            ++added; // the page adds the cell once it can
    }
    if (added == 0) {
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

void vGiftPanel::requestPopupData()
{
    if (m_luckyBagMgr)
        m_luckyBagMgr->requestAll();
    for (vFestivalLuckyBagBase* popup : {static_cast<vFestivalLuckyBagBase*>(m_tanabata),
                                         static_cast<vFestivalLuckyBagBase*>(m_midAutumn),
                                         static_cast<vFestivalLuckyBagBase*>(m_midAutumnSpecial),
                                         static_cast<vFestivalLuckyBagBase*>(m_loveSeason)}) {
        if (popup)
            popup->requestLuckyBagIds();
    }
}

void vGiftPanel::buildFixedPages()
{
    m_packagePage = new vGiftScroll(this);
    ui->stackedWidget->addWidget(m_packagePage);
    connect(ui->radioButton_package, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked && ui->label_package_red->isVisible()) {
            ui->label_package_red->hide();
            MyCmd_openNewTips(kPackageNewTipsType).then(this, [](const KxServerResponse&) {}).fail(this, [] {});
        }
        if (checked)
            ui->stackedWidget->setCurrentWidget(m_packagePage); // nothing selected once the page can
    });
    connect(vGiftManager::getInstance(), &vGiftManager::sigBagGoodsInfoUpdate, this, &vGiftPanel::refreshPackageTab);
    connect(m_packagePage, &vGiftScroll::useHorn, this, &vGiftPanel::showHornChooser, Qt::QueuedConnection);
    // The page's sigCanSendAll and sigGiftClicked are connected once the grid page has them.

    m_prankPage = new vGiftScroll(this);
    ui->stackedWidget->addWidget(m_prankPage);
    connect(ui->radioButton_prank, &QAbstractButton::toggled, this, [this](bool checked) {
        if (checked)
            ui->stackedWidget->setCurrentWidget(m_prankPage);
    });
    connect(VGiftListMgr::getInstance(), &VGiftListMgr::sigDownloadImages, this, &vGiftPanel::refreshPrankTab);
    refreshPrankTab();
}

void vGiftPanel::buildStampPage()
{
    // A plain page until the stamp page exists.
    m_stampPage = new QWidget(this);
    m_stampPage->setObjectName(QStringLiteral("stampPage"));
    ui->stackedWidget->addWidget(m_stampPage);
    connect(ui->radioButton_stamp, &QAbstractButton::toggled, this, [this](bool checked) {
        if (!checked)
            return;
        ui->stackedWidget->setCurrentWidget(m_stampPage);
        if (ui->label_stamp_red->isVisible())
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

void vGiftPanel::refreshPackageTab(QString giftId)
{
    int goods = 0;
    for (const VBagGoodsInfo& record : vGiftManager::getInstance()->getBagGoodsInfo()) {
        if (!record.goodsId.isEmpty() && record.goodsId != giftTabFreeGiftId())
            ++goods; // the page adds the goods once it can
    }
    qInfo().noquote() << QStringLiteral("更新包裹") << goods << giftId;
}

void vGiftPanel::refreshPrankTab()
{
    // The page shows "G28", "G35", "G29", "G36" once it can add prank gifts.
    qInfo().noquote() << QStringLiteral("更新整蛊礼物");
}

void vGiftPanel::refreshStampTab()
{
    // The stamp page lists the fun and room stamps once it exists.
    qInfo().noquote() << QStringLiteral("更新印章");
}

void vGiftPanel::refreshNobleTab()
{
    if (VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_ADVANCED_GIFT_TAB).value == QLatin1String("0")) {
        ui->radioButton_noble->hide();
        return;
    }
    const auto apply = [this] { ui->radioButton_noble->setVisible(m_noblePage->reload() > 0); };
    vGiftManager::getInstance()->loadAuthorityGiftList().then(this, apply, apply);
}

void vGiftPanel::refreshGiftBoxTab()
{
    // The gift-box page lists the valid gifts of tab 5 with their prices once it can.
    if (m_giftBoxPage)
        qInfo() << "vGiftPanel::refreshGiftBoxTab";
}

void vGiftPanel::onCanSendAll(bool) {}

void vGiftPanel::sltGiftBoxTabToggled()
{
    if (!m_giftBoxPage) {
        m_giftBoxPage = new vGiftScroll(this);
        ui->stackedWidget->addWidget(m_giftBoxPage);
        connect(VGiftListMgr::getInstance(), &VGiftListMgr::sigDownloadImages, this, &vGiftPanel::refreshGiftBoxTab);
        connect(VGiftLabelMgr::getInstance(), &VGiftLabelMgr::sigUpdate, this, &vGiftPanel::refreshGiftBoxTab);
        // The page's removeExpiredGifts and sigGiftClicked (to sltGiftBoxClicked) come with the grid page.
        refreshGiftBoxTab();
    }
    ui->stackedWidget->setCurrentWidget(m_giftBoxPage);
}

void vGiftPanel::sltGiftBoxInfoUpdate()
{
    ui->radioButton_giftBox->setVisible(vGiftManager::getInstance()->isPanelFlag());
}

void vGiftPanel::sltStackWidCurrentChanged(int idx)
{
    QWidget* w = ui->stackedWidget->widget(idx);
    if (m_giftBoxPage && w != m_giftBoxPage && m_giftBoxPanel)
        m_giftBoxPanel->hide();
    if (m_weekStar)
        m_weekStar->hidePopup();
}
