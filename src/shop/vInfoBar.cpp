/*
 * Shows the two balances held by the user info manager and opens the payment window. The labels
 * are filled again on each show and on each update signal, and the bar keeps no copy of the
 * amounts.
 */
#include "vInfoBar.h"

#include "ui_vInfoBar.h"
#include "vPayment.h"
#include "vUserInfoManager.h"

#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr int kInfoBarDiamondPage = 2;
constexpr int kInfoBarDigitGroup = 3;

} // namespace

vInfoBar::vInfoBar(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::vInfoBar)
{
    ui->setupUi(this);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // The amount in the signal is ignored; the refresh reads the manager, so there is one source
    // for the text.
    connect(users, &vUserInfoManager::sigDiamondCountUpdate, this, [this](qlonglong) { refreshDiamond(); });
    connect(users, &vUserInfoManager::sigBeansCountUpdate, this, [this](qlonglong) { refreshBeans(); });
    connect(
        ui->pushButton_charge, &QPushButton::clicked, this,
        [] { vPayment::getInstance()->showPayment(kInfoBarDiamondPage); }, Qt::DirectConnection);
}

vInfoBar::~vInfoBar() = default;

QString vInfoBar::balanceText(qint64 count)
{
    QString text = QString::number(count);
    // Working from the right keeps the positions still to come valid: 1234567 gets a comma at 4,
    // then at 1, and becomes 1,234,567. A count of three digits gets none.
    for (int position = text.size() - kInfoBarDigitGroup; position > 0; position -= kInfoBarDigitGroup)
        text.insert(position, QLatin1Char(','));
    return text;
}

void vInfoBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshDiamond();
    refreshBeans();
}

void vInfoBar::refreshDiamond()
{
    ui->label_diamond->setText(balanceText(vUserInfoManager::getInstance()->getDiamondCount()));
}

void vInfoBar::refreshBeans()
{
    // Cut toward zero: 12.9 shows as 12.
    ui->label_bean->setText(balanceText(qint64(vUserInfoManager::getInstance()->getBeansCount())));
}
