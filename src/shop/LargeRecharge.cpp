#include "LargeRecharge.h"

#include "ui_LargeRecharge.h"
#include "vGlobalWidgetManager.h"
#include "VImPort.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VSystemConfigMgr.h"
#include "vUserInfoManager.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kLargeRechargeHolderDefine = 55;
constexpr int kLargeRechargeAccountDefine = 56;
constexpr int kLargeRechargeBranchDefine = 57;
} // namespace

LargeRecharge* LargeRecharge::getInstance()
{
    return VInstanceOwner::instance<LargeRecharge>();
}

QString LargeRecharge::serviceNoticeText()
{
    return QStringLiteral("系统通知：用户通过大额充值通道打开了客服页，请咨询下他是否需要大额充值");
}

LargeRecharge::LargeRecharge(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::LargeRecharge>())
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("大额支付"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    connect(ui->pushButtonClose, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->pushButtonService, &QPushButton::clicked, this, &LargeRecharge::sltService);
    fillAccountLabels();
}

LargeRecharge::~LargeRecharge() = default;

void LargeRecharge::fillAccountLabels()
{
    VSystemConfigMgr* config = VSystemConfigMgr::getInstance();
    ui->labelName->setText(config->getInfoByDefine(kLargeRechargeHolderDefine).value);
    ui->labelAccount->setText(config->getInfoByDefine(kLargeRechargeAccountDefine).value);
    ui->labelLocation->setText(config->getInfoByDefine(kLargeRechargeBranchDefine).value);
}

// Closes first; the chat window opens when there is one, the notice goes out
// whenever a service account is configured.
void LargeRecharge::sltService()
{
    close();
    QWidget* serviceChat = vGlobalWidgetManager::getInstance()->getServiceChatWidget();
    if (serviceChat)
        VLiveSession::im().openServiceChat(serviceChat, false);
    const QString serviceId = vUserInfoManager::getInstance()->getServiceAccountId();
    if (!serviceId.isEmpty())
        VLiveSession::im().sendImCustomText(serviceId, serviceNoticeText());
}
