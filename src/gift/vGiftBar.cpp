/*
 * Wires four buttons to their actions and lets the public configuration decide whether the bonus
 * button is visible and which picture it has. The configuration is read once at construction and
 * again after each finished update, through the same slot. The gift button is the one with work of
 * its own: it has the gift manager show the panel, then places that panel above the button.
 */
#include "vGiftBar.h"

#include "ui_vGiftBar.h"

#include "VDefaultPlacement.h"
#include "vGiftManager.h"
#include "vGiftPanel.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VPublicConfigMgr.h"
#include "vSignalsMgr.h"

#include <QPushButton>

vGiftBar::vGiftBar(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vGiftBar>())
{
    ui->setupUi(this);
    connectButtons();
    updateBonusButton();
    connect(VPublicConfigMgr::getInstance(), &VPublicConfigMgr::sigUpdateFinished, this, &vGiftBar::updateBonusButton);
}

vGiftBar::~vGiftBar() = default;

void vGiftBar::connectButtons()
{
    connect(ui->pushButton_gift, &QPushButton::clicked, this, &vGiftBar::openGiftPanel);
    // The target is looked up at each click, not at construction. Passing this as context ends the
    // connection with the bar.
    connect(ui->pushButton_vote, &QPushButton::clicked, this, [] { VLiveSession::pages().openVoteMenu(); });
    connect(ui->pushButton_prank, &QPushButton::clicked, this, [] { VLiveSession::pages().openPrankPanel(); });
    connect(ui->pushButton_bonus, &QPushButton::clicked, this,
            [] { emit vSignalsMgr::getInstance()->sigSendBonusWidget(); });
}

void vGiftBar::openGiftPanel()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    gifts->showGiftPanel(1001, QString(), QString());
    // Right above the button, wherever the room window is now, and inside it.
    const QSharedPointer<vGiftPanel> panel = gifts->getGiftPanel();
    // The manager may hold no panel even after the show call; then there is nothing to place.
    if (!panel)
        return;
    const QPoint at = ui->pushButton_gift->mapToGlobal(QPoint(0, 0));
    // Global coordinates: with the button's top at y = 700 and a panel 400 high, the panel starts
    // at y = 300 and ends where the button begins.
    const QRect above(QPoint(at.x(), at.y() - panel->height()), panel->frameGeometry().size());
    panel->move(VDefaultPlacement::keptOver(above, window()));
}

void vGiftBar::setBonusButtonState(int state)
{
    QString image;
    if (state == 1)
        image = QStringLiteral(":/Activity/Activity/bonus_ico.png");
    else if (state == 2)
        image = QStringLiteral(":/Activity/Activity/bonus_ico_tigger.png");
    else
        return;
    // Reached for 1 and 2 only, so the stored state and the picture on the button change together
    // or not at all.
    m_bonusButtonState = state;
    ui->pushButton_bonus->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(image));
}

void vGiftBar::updateBonusButton()
{
    const VPublicConfigMgr* config = VPublicConfigMgr::getInstance();
    // Only the exact text "1" shows the button; an empty or different value hides it.
    ui->pushButton_bonus->setVisible(config->getInfoByDefine(PUBLIC_BONUS_BUTTON).value == QLatin1String("1"));
    setBonusButtonState(config->getInfoByDefine(PUBLIC_BONUS_SKIN).intValue());
}
