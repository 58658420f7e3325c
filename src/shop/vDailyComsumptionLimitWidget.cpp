/*
 * Shows the limit notice and handles its three buttons: one points the user to the app, one closes
 * the card, and one sends a request first and closes on its outcome. Closing also deletes the
 * card, so no pointer to it should be kept after close().
 */
#include "vDailyComsumptionLimitWidget.h"

#include "KxServerResponse.h"
#include "ui_vDailyComsumptionLimitWidget.h"
#include "UserCmd.h"
#include "VLiveSession.h"
#include "VPaintedShape.h"

#include <QApplication>
#include <QPushButton>

vDailyComsumptionLimitWidget::vDailyComsumptionLimitWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vDailyComsumptionLimitWidget>())
{
    ui->setupUi(this);
    // Changing window flags hides a widget that is already visible, so this is done here, before
    // the first show.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // What the card leaves out passes the clicks on.
    vShapeToPaintedOnShow(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->pushButton_setRemind, &QPushButton::clicked, this,
            &vDailyComsumptionLimitWidget::sltSetRemindBtnClicked);
    connect(ui->pushButton_confirm, &QPushButton::clicked, this, &vDailyComsumptionLimitWidget::sltConfirmBtnClicked);
    connect(ui->pushButton_noRemind, &QPushButton::clicked, this, &vDailyComsumptionLimitWidget::sltNoRemindBtnClicked);
}

vDailyComsumptionLimitWidget::~vDailyComsumptionLimitWidget() = default;

void vDailyComsumptionLimitWidget::closeShown()
{
    // The list is a copy and a closed card is deleted later, from the event loop, so closing cards
    // inside the loop is harmless to it.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* card = qobject_cast<vDailyComsumptionLimitWidget*>(window); card && card->isVisible())
            card->close();
    }
}

void vDailyComsumptionLimitWidget::sltSetRemindBtnClicked()
{
    // This only sends out the message; the card stays open until another button closes it.
    emit VLiveSession::getInstance()->sigPopupNotify(QStringLiteral("请去APP设置每日消费额度"));
}

void vDailyComsumptionLimitWidget::sltConfirmBtnClicked()
{
    close();
}

// The card closes whatever the answer, and nothing is shown. A card closed
// meanwhile ends the chain (the continuations are bound to it).
void vDailyComsumptionLimitWidget::sltNoRemindBtnClicked()
{
    UserCmd_todayNotTipsConsumeLimit().then(this, [this](const KxServerResponse&) { close(); }).fail(this, [this] {
        close();
    });
}
