// The 使用 button: the action of the checked package goods, by goods type.
#include "vGiftScroll.h"
#include "VPagePort.h"

#include "ui_vGiftScroll.h"

#include "BroGroupCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "LabelToast.h"
#include "vBroConsumePopup.h"
#include "vChargeBoxResult.h"
#include "vGiftCellProperties.h"
#include "vGiftManager.h"
#include "vGiftPanel.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "vH5WebConfigMgr.h"
#include "VLiveSession.h"
#include "VSystemConfigMgr.h"
#include "VWebOrigin.h"

#include <QAbstractButton>
#include <QDebug>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Carries out the action of the checked package goods and then closes the gift panel. sltUseGift
// runs the summon card's checks when that card is chosen, then lets useByType dispatch on the
// goods type; a false from either leaves the panel open. Web pages pass through giftUseOpenPage,
// which opens only pages of the configured H5 server. Uses that wait for a reply share
// holdUseButton, which blocks the button for at most a second, while other actions are started and
// left to finish alone. The panel closes without waiting for any reply.
constexpr int kGiftUseTimeoutMs = 1000;
// System configuration entry that useHornCard reads; the value "1" holds back horn cards.
constexpr int kGiftUseHornMaintenanceDefine = 89;
const QString kGiftUseSummonCard = QStringLiteral("BRO_SUMMON");

QString giftUseRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

void giftUseToast(const QString& text)
{
    emit VLiveSession::getInstance()->sigShowToast(text);
}

bool giftUseLeftRoom()
{
    return VLiveSession::getInstance()->hasLeftRoom();
}

// A page of the H5 server opens in the half-size browser; others are logged and dropped.
void giftUseOpenPage(const QUrl& page, bool half)
{
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    if (!isH5ServerPage(page, server)) {
        qInfo() << "vGiftScroll: page not on the H5 server" << page;
        return;
    }
    // FullyEncoded keeps special characters in the query percent-encoded, so the browser gets the
    // same address that was checked above.
    VLiveSession::pages().openBrowser(page.toString(QUrl::FullyEncoded), half, false);
}

// Maps the four H5 goods types to their page define; useByType calls it for just those, so the 0
// is a fallback.
int giftUseH5Define(E_BagGoodType type)
{
    switch (type) {
    case E_BagH5Goods24:
        return 24;
    case E_BagH5Goods16:
        return 16;
    case E_BagH5Goods43:
        return 43;
    case E_BagH5Goods52:
        return 52;
    default:
        return 0;
    }
}

} // namespace

void vGiftScroll::sltUseGift()
{
    QAbstractButton* cell = checkedCell();
    if (!cell)
        return;
    const QString giftId = cell->property(vGiftCellProperty::giftId).toString();
    const QString giftName = cell->property(vGiftCellProperty::giftName).toString();
    qInfo() << "use gift<<<" << giftId << giftName;
    if (giftId.isEmpty())
        return;
    // The summon card is recognised by its id, not its goods type, and its checks come first. When
    // they pass, the action of its goods type still follows.
    if (giftId == kGiftUseSummonCard && !prepareBroSummon(giftId))
        return;
    const QVariant type = cell->property(vGiftCellProperty::bagGiftType);
    // Goods without a type property have no action here and go straight to closing the panel.
    if (type.isValid() && !useByType(cell, giftId, giftName, E_BagGoodType(type.toInt())))
        return;
    vGiftManager::getInstance()->hideGiftPanel();
}

bool vGiftScroll::prepareBroSummon(const QString& giftId)
{
    vGiftManager* gifts = vGiftManager::getInstance();
    // The cloak question comes before the room check, and a false answer ends the use with the
    // panel still open.
    if (!gifts->confirmWarriorCloakOff(m_panel))
        return false;
    if (giftUseLeftRoom()) {
        LabelToast::popup(QStringLiteral("直播间无主播开播哦"), QRect());
        return false;
    }
    // The popup receives the number owned, taken from the matching package entry. With no popup or
    // no such entry nothing is shown, yet the result is still true and the use goes on.
    if (m_summonPopup) {
        for (const VBagGoodsInfo& goods : gifts->getBagGoodsInfo()) {
            if (goods.goodsId == giftId)
                m_summonPopup->showPopup(goods.num);
        }
    }
    return true;
}

bool vGiftScroll::useByType(QAbstractButton* cell, const QString& giftId, const QString& giftName, E_BagGoodType type)
{
    vGiftManager* gifts = vGiftManager::getInstance();
    switch (type) {
    case E_BagGenderCard:
        giftUseToast(QStringLiteral("请到App使用性别卡"));
        // False keeps the panel open, since the toast only sends the user to the app.
        return false;
    case E_BagProfileCard:
        giftUseToast(QStringLiteral("请到App使用资料卡"));
        return false;
    case E_BagH5Goods24:
    case E_BagH5Goods16:
    case E_BagH5Goods43:
    case E_BagH5Goods52:
        openBagPage(giftUseH5Define(type), true);
        break;
    case E_BagTreasureMap:
        openTreasureMap(giftId);
        break;
    case E_BagGiftBox:
        openGiftBox(giftId);
        break;
    case E_BagHornCard:
        useHornCard(giftId);
        break;
    case E_BagExpCard: {
        const QVariant status = cell->property(vGiftCellProperty::bagGiftStatus);
        // The card is used only when a status is present and differs from 1. Otherwise nothing is
        // sent, and the panel still closes.
        if (status.isValid() && status.toInt() != 1)
            useExpCard(giftId);
        break;
    }
    case E_BagNobleTrialCard:
        gifts->checkNobleTrialCard(giftId);
        break;
    case E_BagPkProp:
        useVideoPkProp(giftId);
        break;
    case E_BagSuperNovaCard:
        useNobleVipCard(giftId);
        break;
    case E_BagServiceGoods:
        m_propCard.showCard(QStringLiteral("请联系在线客服人员使用%1").arg(giftName), giftId);
        break;
    case E_BagCarCard:
        // This one car card is handled by customer service and gets the card dialog; the others
        // get a toast naming the app. Both close the panel, unlike the gender and profile cards.
        if (giftId == QLatin1String("customized_car_card"))
            m_propCard.showCard(QStringLiteral("请联系在线客服人员使用%1").arg(giftName), giftId);
        else
            giftUseToast(QStringLiteral("请到App使用%1").arg(giftName));
        break;
    case E_BagInvisibleCard:
        m_propCard.useInvisibleCard(giftId);
        break;
    // Not waited for: the manager shows a refusal, the failure ends here.
    case E_BagHeatCard:
        // The empty handler takes the rejection so that it ends in this chain.
        gifts->useHeatCard(giftUseRoomId()).fail([] {});
        break;
    case E_BagPrankCard:
        gifts->usePrankCard().fail([] {});
        break;
    case E_BagCuteNumberCard:
        gifts->useCuteNumberCard().fail([] {});
        break;
    case E_BagLuckyBagHelper:
        gifts->useLuckyBagHelper();
        break;
    default:
        break;
    }
    // Reached by every case that breaks, including unknown types, so the panel closes even while
    // an action is still running.
    return true;
}

void vGiftScroll::openBagPage(int define, bool half)
{
    giftUseOpenPage(QUrl(vH5WebConfigMgr::getInstance()->getURLByDefine(define)), half);
}

void vGiftScroll::openTreasureMap(const QString& giftId)
{
    QUrl page(vH5WebConfigMgr::getInstance()->getURLByDefine(44));
    if (giftId == QLatin1String("TREASURE_MAP_S")) {
        // Starting from the page's own query keeps its parameters: "?a=1" becomes
        // "?a=1&isOneYuan=true". Other treasure maps open the configured page unchanged.
        QUrlQuery query(page);
        query.addQueryItem(QStringLiteral("isOneYuan"), QStringLiteral("true"));
        page.setQuery(query);
    }
    qInfo() << "open magic box" << page.toString();
    giftUseOpenPage(page, true);
}

void vGiftScroll::openGiftBox(const QString& giftId)
{
    // The result appears only after the box has opened successfully. The id is captured by value
    // because the reply arrives after this call has returned.
    vGiftManager::getInstance()->openBox().then(this, [giftId] {
        // The cast gives null when the widget is absent or of another type, and then no result is
        // shown.
        if (auto* result = qobject_cast<vChargeBoxResult*>(vGlobalWidgetManager::getInstance()->getChargeBoxResult()))
            result->showResult(giftId);
    });
}

void vGiftScroll::useHornCard(const QString& giftId)
{
    if (VSystemConfigMgr::getInstance()->getInfoByDefine(kGiftUseHornMaintenanceDefine).value == QLatin1String("1")) {
        giftUseToast(QStringLiteral("系统维护中，请稍后"));
        return;
    }
    // The page only announces the horn; whoever is connected to the signal carries on from here.
    emit useHorn(giftId);
}

void vGiftScroll::holdUseButton(const QtPromise::QPromise<void>& use)
{
    ui->pushButton_use->setEnabled(false);
    const auto release = [this] { ui->pushButton_use->setEnabled(true); };
    // timeout rejects the chained promise after 1000 ms without cancelling the use itself. A reply
    // after 300 ms frees the button then, while one after 3 seconds finds it freed since the first
    // second. Both outcomes call release, so a failed use does not leave the button disabled.
    use.timeout(kGiftUseTimeoutMs).then(this, release, release);
}

void vGiftScroll::useExpCard(const QString& giftId)
{
    // The request has already started when holdUseButton receives its promise and disables the
    // button.
    holdUseButton(vGiftManager::getInstance()->useExpCard(giftId));
}

void vGiftScroll::useVideoPkProp(const QString& giftId)
{
    if (giftId.isEmpty())
        return;
    holdUseButton(vGiftManager::getInstance()->useVideoPkProp(giftId));
}

void vGiftScroll::useNobleVipCard(const QString& giftId)
{
    holdUseButton(vGiftManager::getInstance()->useNobleVipCard(giftId));
}

// The reply is not examined: refusals and failures show nothing.
void vGiftScroll::sltUseBroSummonCard()
{
    // Sends the summon for the room id configured at this moment. The cloak and left-room checks
    // belong to prepareBroSummon and are not repeated here.
    BroGroupCmd_summonBro(giftUseRoomId()).fail([] {});
}
