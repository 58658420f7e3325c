// The gift panel's popups: which one answers a gift, their place above the
// panel's frame, the festival countdowns, the lucky-bag helper and the rules
// by which a popup losing activation closes the panel.
#include "ui_vGiftPanel.h"
#include "vGiftPanel.h"

#include "ActivityCmd.h"
#include "KxServerResponse.h"
#include "vBiDongKissDetailWidget.h"
#include "vFestivalLuckyBags.h"
#include "vGiftBoxPanel.h"
#include "VGiftListMgr.h"
#include "vGiftManager.h"
#include "vGiftScroll.h"
#include "vLuckyBagHelperDialog.h"
#include "vLuckyBagMgr.h"
#include "vLuckyBagPopups.h"
#include "VProtoBufMessage.h"
#include "VStarMoonGiftBarWidget.h"
#include "vWeekStarW.h"

#include <QApplication>
#include <QDebug>
#include <QLayoutItem>
#include <QMoveEvent>
#include <QRadioButton>

namespace {
// Makes one popup hidden and enters it with the manager, so that a gift click can find it through
// hasLuckyBag and closeAll can reach it. The concrete type is returned for callers that keep a
// pointer, as initLuckyBags does for two of them.
template <typename T> T* giftPopupMade(vGiftPanel* panel, vLuckyBagMgr& bags)
{
    auto* popup = new T(panel);
    popup->hide();
    bags.addLuckyBag(popup);
    return popup;
}
} // namespace

// The manager has to exist before the popups, since giftPopupMade registers into it. Its one
// sigWindowDeactive connection serves the registered bags and hands over the bag concerned. The
// detail tip and the star-moon bar are also kept as members because requestLockGiftIds reads them
// later.
void vGiftPanel::initLuckyBags()
{
    m_luckyBagMgr = QSharedPointer<vLuckyBagMgr>::create();
    connect(m_luckyBagMgr.data(), &vLuckyBagMgr::sigWindowDeactive, this, &vGiftPanel::sltLucktBagDeactive);
    vLuckyBagMgr& bags = *m_luckyBagMgr;
    giftPopupMade<vCommonLuckyBagWidget>(this, bags);
    giftPopupMade<vHonorComboWidget>(this, bags);
    giftPopupMade<vSupportTicket>(this, bags);
    giftPopupMade<vCombinationLuckyBagWidget>(this, bags);
    giftPopupMade<vFairyLuckyBagWidget>(this, bags);
    giftPopupMade<vMagicSecretLuckyBag>(this, bags);
    giftPopupMade<vSunlightLuckyBagWidget>(this, bags);
    giftPopupMade<vTrumpGiftBarWidget>(this, bags);
    m_detailTip = giftPopupMade<vBiDongKissDetailWidget>(this, bags);
    m_starMoonBar = giftPopupMade<VStarMoonGiftBarWidget>(this, bags);
    connect(m_detailTip.data(), &vBiDongKissDetailWidget::sigUpdateLockStatus, this, &vGiftPanel::requestLockGiftIds);
}

// Has to run before the first gift click and before closePopups, since both use these pointers
// without a null test. Unlike the lucky bags, these popups are not entered with the manager, so
// each gets its own connection and is shown, hidden and placed by name.
void vGiftPanel::initFestivalPopups()
{
    m_giftBoxPanel = new vGiftBoxPanel(this);
    m_giftBoxPanel->hide();
    connect(m_giftBoxPanel, &vGiftBoxPanel::sigWindowDeactive, this, &vGiftPanel::sltGiftBoxPanelDeactive);
    m_tanabata = new vTanabataLuckBagWidget(this);
    m_tanabata->hide();
    connect(m_tanabata, &vFestivalLuckyBagBase::sigWindowDeactive, this, &vGiftPanel::sltTanabataLuckBagDeactive);
    m_loveSeason = new vLoveSeasonLuckyBagWidget(this);
    m_loveSeason->hide();
    connect(m_loveSeason, &vFestivalLuckyBagBase::sigWindowDeactive, this, &vGiftPanel::sltLoveSeasonLuckBagDeactive);
    m_midAutumn = new vMidAutumnFestivalLuckWidget(this);
    m_midAutumn->hide();
    connect(m_midAutumn, &vMidAutumnFestivalLuckWidget::sigWindowDeactive, this, &vGiftPanel::sltMidAutumnDeactive);
    m_midAutumnSpecial = new vMidAutmnFestivalSpecialWidget(this);
    m_midAutumnSpecial->hide();
    // Taken as the mid-autumn popup's loss of activation.
    connect(m_midAutumnSpecial, &vFestivalLuckyBagBase::sigWindowDeactive, this, &vGiftPanel::sltMidAutumnDeactive);
}

// Offers the id to the popups in a fixed order: lucky bags, love season, special, mid-autumn,
// tanabata and last the gift box panel. The flag taken records that one has answered, and later
// ones then hide themselves. An id known to both m_loveSeason and m_midAutumn, for example, opens
// the first and hides the second. Changing the order changes which popup wins.
void vGiftPanel::sltGiftClicked(QString id)
{
    bool taken = false;
    if (m_luckyBagMgr) {
        if (m_luckyBagMgr->hasLuckyBag(id)) {
            // The bag is shown first and the returned widget placed afterwards; positionPopup
            // ignores a null result.
            positionPopup(m_luckyBagMgr->showLuckyBag(id));
            taken = true;
        } else {
            m_luckyBagMgr->closeAll();
        }
    }
    // The hiding branch covers two cases: the id is foreign to this popup, or a lucky bag has
    // already answered it.
    if (!m_loveSeason->containsLuckyId(id) || taken) {
        m_loveSeason->hide();
    } else {
        taken = true;
        m_loveSeason->showLuckyBag(id);
        positionPopup(m_loveSeason);
    }
    // The special popup shows beside an earlier one.
    if (m_midAutumnSpecial->containsLuckyId(id)) {
        taken = true;
        m_midAutumnSpecial->showLuckyBag(id);
        positionPopup(m_midAutumnSpecial);
    } else {
        m_midAutumnSpecial->hide();
    }
    if (!m_midAutumn->containsLuckyId(id) || taken) {
        m_midAutumn->hide();
    } else {
        taken = true;
        m_midAutumn->showLuckyBag(id);
        positionPopup(m_midAutumn);
    }
    // The return skips the hide() below, which would otherwise close the popup just shown.
    if (m_tanabata->containsLuckyId(id) && !taken) {
        m_tanabata->showLuckyBag(id);
        repaint();
        positionPopup(m_tanabata);
        return;
    }
    m_tanabata->hide();
    if (taken)
        return;
    // Reached only when no popup above took the id. Mode 1 goes with an empty name and a count of
    // 0, whereas sltGiftBoxClicked uses mode 0 with the box's name and its number of gifts.
    if (VGiftListMgr::getInstance()->checkGiftFamilyEq(id, 7)) {
        m_giftBoxPanel->setMode(1);
        m_giftBoxPanel->showContents(id, QString(), 0);
        positionPopup(m_giftBoxPanel);
        m_giftBoxPanel->show();
    } else {
        m_giftBoxPanel->hide();
    }
}

void vGiftPanel::sltGiftBoxClicked(QString id)
{
    if (!m_giftBoxPanel)
        return;
    const GiftBoxInfo box = vGiftManager::getInstance()->getGiftBoxInfo(id);
    // An empty giftId in the returned record means the box is unknown. The panel is hidden then,
    // so that it doesn't go on showing the previous box.
    if (box.giftId.isEmpty()) {
        m_giftBoxPanel->hide();
        qInfo().noquote() << QStringLiteral("找不到 giftBox 的信息。 giftBoxId：") + id;
        return;
    }
    m_giftBoxPanel->setMode(0);
    m_giftBoxPanel->showContents(id, box.giftName, box.giftBoxGiftInfos.size());
    // Placed after the contents are set, because positionPopup works from the widget's current
    // width and height.
    positionPopup(m_giftBoxPanel);
    m_giftBoxPanel->show();
}

// On the page of tab 0 this runs after sltGiftClicked for the same click, since connectTab makes
// its connection first. The popup is created on the first week-star gift, which is why the other
// methods test m_weekStar for null.
void vGiftPanel::sltWeekStarClicked(QString giftId)
{
    vGiftManager* gifts = vGiftManager::getInstance();
    if (!gifts->isWeekStarGift(giftId)) {
        if (m_weekStar)
            m_weekStar->hidePopup();
        return;
    }
    if (!m_weekStar) {
        m_weekStar = new vWeekStarW(this);
        connect(m_weekStar, &vWeekStarW::sigWindowDeactive, this, &vGiftPanel::sltWeekStarDeactive);
    }
    positionPopup(m_weekStar);
    m_weekStar->show();
    // A title gift asks for its own information; for other week-star gifts the view is reset, so
    // nothing from an earlier title remains.
    if (gifts->isWeekStarTitle(giftId))
        m_weekStar->requestWeekStarInfo(giftId);
    else
        m_weekStar->resetView();
}

// Opens the popup for an id given directly, without the containsLuckyId test and without closing
// other popups as sltGiftClicked does.
void vGiftPanel::sltTanabataLuckyBagClicked(QString luckyId)
{
    if (!m_tanabata || luckyId.isEmpty())
        return;
    m_tanabata->showLuckyBag(luckyId);
    // repaint() paints the panel at once instead of waiting for the event loop, so its picture is
    // up to date before the popup is moved over it.
    repaint();
    positionPopup(m_tanabata);
}

void vGiftPanel::sltMidAutumnLuckyBagClicked(QString luckyId)
{
    if (!m_midAutumn || luckyId.isEmpty())
        return;
    m_midAutumn->showLuckyBag(luckyId);
    positionPopup(m_midAutumn);
}

void vGiftPanel::sltMidAutumnSpecialLuckyBagClicked(QString luckyId)
{
    if (!m_midAutumnSpecial || luckyId.isEmpty())
        return;
    m_midAutumnSpecial->showLuckyBag(luckyId);
    positionPopup(m_midAutumnSpecial);
}

void vGiftPanel::sltLoveSeasonLuckyBagClicked(QString luckyId)
{
    if (!m_loveSeason || luckyId.isEmpty())
        return;
    m_loveSeason->showLuckyBag(luckyId);
    positionPopup(m_loveSeason);
}

// The first popup that knows the id starts its countdown. Tanabata comes last and is not asked
// whether it knows the id, so it receives whatever the two before it don't claim.
void vGiftPanel::sltSendTanabataLuckBagHandle(QString luckyId)
{
    if (luckyId.isEmpty())
        return;
    if (m_loveSeason && m_loveSeason->containsLuckyId(luckyId))
        m_loveSeason->startCountdown(luckyId);
    else if (m_midAutumnSpecial && m_midAutumnSpecial->containsLuckyId(luckyId))
        m_midAutumnSpecial->startCountdown(luckyId);
    else if (m_tanabata)
        m_tanabata->startCountdown(luckyId);
}

// Brings the locks on the annual page up to date from two sources: the detail tip, which supplies
// its first gift and a lock status, and the server's list.
void vGiftPanel::requestLockGiftIds()
{
    if (m_detailTip) {
        const QStringList ids = m_detailTip->giftIdList();
        if (m_annualPage)
            m_annualPage->setGiftCanUse(ids.isEmpty() ? QString() : ids.first(), m_detailTip->getLockStatus());
    }
    if (!m_starMoonBar)
        return;
    ActivityCmd_getLockGiftIdList()
        .then(this,
              [this](const KxServerResponse& reply) {
                  // The page is tested here again because the reply arrives later than the
                  // request. Only code 1 with a message body is used.
                  if (reply.code != 1 || !reply.pbMsg || !m_annualPage)
                      return;
                  // The value -1 makes setGiftCanUse lock the cell. Gifts absent from the list are
                  // left as they are, so this reply adds locks and never lifts one.
                  for (const QString& giftId : reply.pbMsg->getRepeatedString(QStringLiteral("giftId")))
                      m_annualPage->setGiftCanUse(giftId, -1);
              })
        .fail(this, [] {});
}

// tabIdx is a position in the strip's layout, not a tab code. A position out of range, or an item
// that is no radio button, ends the method after the panel has been shown.
void vGiftPanel::sltUseLuckyBagHelper(int tabIdx, QString giftId)
{
    vLuckyBagHelperDialog dialog;
    if (!dialog.exec())
        return;
    show();
    refreshReceivers();
    QLayoutItem* item = ui->horizontalLayout_rbtnContainer->itemAt(tabIdx);
    auto* button = item ? qobject_cast<QRadioButton*>(item->widget()) : nullptr;
    if (!button)
        return;
    // Toggling comes before choosing the gift: the tab's toggled handler selects its first cell
    // and would replace an earlier choice. A button already checked in its exclusive group stays
    // checked.
    button->toggle();
    if (button == tabButton(7) && m_annualPage)
        m_annualPage->selectGiftById(giftId);
}

// Closes popup and panel unless activation went to one of these two. activeWindow() is null when
// another program has the focus, so switching programs closes both, while a click back into the
// panel closes neither. popup must not be null.
void vGiftPanel::closeForDeactivated(QWidget* popup)
{
    QWidget* active = QApplication::activeWindow();
    if (active == this || active == popup)
        return;
    popup->close();
    close();
}

void vGiftPanel::sltGiftBoxPanelDeactive()
{
    closeForDeactivated(m_giftBoxPanel);
}

void vGiftPanel::sltTanabataLuckBagDeactive()
{
    closeForDeactivated(m_tanabata);
}

void vGiftPanel::sltLoveSeasonLuckBagDeactive()
{
    closeForDeactivated(m_loveSeason);
}

void vGiftPanel::sltMidAutumnDeactive()
{
    closeForDeactivated(m_midAutumn);
}

void vGiftPanel::sltMidAutumnSpecialDeactive()
{
    closeForDeactivated(m_midAutumnSpecial);
}

// Does the same as closeForDeactivated, but the week-star popup may not exist yet and is put away
// through hidePopup() instead of close().
void vGiftPanel::sltWeekStarDeactive()
{
    QWidget* active = QApplication::activeWindow();
    if (!m_weekStar || active == this || active == m_weekStar)
        return;
    m_weekStar->hidePopup();
    close();
}

// The bag comes with the signal, because one connection serves every bag the manager holds.
void vGiftPanel::sltLucktBagDeactive(vLuckyBagBase* pWid)
{
    QWidget* active = QApplication::activeWindow();
    if (active == this || active == pWid)
        return;
    if (pWid)
        pWid->close();
    close();
}

// Called when the stamp tab opens, so that a popup belonging to a gift of another tab doesn't stay
// above it. Needs the lucky bags and festival popups to have been created.
void vGiftPanel::closePopups()
{
    m_luckyBagMgr->closeAll();
    m_tanabata->close();
    if (m_weekStar)
        m_weekStar->hidePopup();
    m_midAutumn->close();
    m_midAutumnSpecial->close();
}

// Centres the popup over the frame's width and leaves 6 pixels between its bottom and the frame's
// top. With a frame 600 wide at y 40 and a popup of 200 by 150, the point (200, 40) is mapped to
// the screen and then raised by 156. The result is in screen coordinates, so the popup has to be a
// window of its own.
void vGiftPanel::positionPopup(QWidget* w)
{
    if (!w)
        return;
    QPoint at = mapToGlobal(QPoint((ui->frame->width() - w->width()) / 2, ui->frame->y()));
    at.ry() -= w->height() + 6;
    w->move(at);
}

void vGiftPanel::positionWhenExists(QWidget* w)
{
    if (w)
        positionPopup(w);
}

void vGiftPanel::positionGiftBoxPanel()
{
    positionWhenExists(m_giftBoxPanel);
}

// Hidden popups are moved too, which does not show them. The week-star popup is moved only while
// visible, since sltWeekStarClicked places it before each showing.
void vGiftPanel::positionPopups()
{
    if (m_luckyBagMgr) {
        for (vLuckyBagBase* bag : m_luckyBagMgr->luckyBagList())
            positionPopup(bag);
    }
    positionWhenExists(m_tanabata);
    if (m_weekStar && m_weekStar->isVisible())
        positionPopup(m_weekStar);
    positionWhenExists(m_midAutumn);
    positionWhenExists(m_midAutumnSpecial);
}

// The popups are placed in screen coordinates and don't follow the panel by themselves, so every
// move of the panel places them again.
void vGiftPanel::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    if (m_giftBoxPanel && m_giftBoxPanel->isVisible())
        positionGiftBoxPanel();
    positionPopups();
    if (m_loveSeason && m_loveSeason->isVisible())
        positionPopup(m_loveSeason);
}
