/*
 * Supplies the shared gift manager and prepares each instance: it registers the gift types,
 * requests the week-star titles and sets up the combo timer.
 */
#include "vGiftManager.h"

#include "sendGiftData.h"
#include "VInstanceOwner.h"

vGiftManager* vGiftManager::getInstance()
{
    return VInstanceOwner::instance<vGiftManager>();
}

vGiftManager::vGiftManager(QObject* parent)
    : QObject(parent)
{
    // Registered by name so that these types can travel as arguments of queued signals.
    qRegisterMetaType<sendGiftData>("sendGiftData");
    qRegisterMetaType<CooldownGiftType>("CooldownGiftType");
    qRegisterMetaType<stCooldownGiftData>("stCooldownGiftData");
    qRegisterMetaType<VBagGoodsInfo>("VBagGoodsInfo");
    qRegisterMetaType<AuthorityGiftInfo>("AuthorityGiftInfo");
    qRegisterMetaType<GiftBaseInfo>("GiftBaseInfo");
    qRegisterMetaType<GiftBoxInfo>("GiftBoxInfo");
    qRegisterMetaType<GiftComboInfo>("GiftComboInfo");
    updateWeekStarTag().fail([] {});
    m_comboTimer.setInterval(5000);
    // Each start of the timer leads to at most one sltDoSendCombo call.
    m_comboTimer.setSingleShot(true);
    connect(&m_comboTimer, &QTimer::timeout, this, &vGiftManager::sltDoSendCombo);
}

vGiftManager::~vGiftManager() = default;
