#include "VGuardPrompt.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MyMessageBox.h"
#include "promiseErrorMessage.h"
#include "VGuardPromptFrame.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "VPagePort.h"
#include "VRoomPort.h"
#include "VSystemConfigMgr.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr int kPhoneRuleDefine = 36;
constexpr int kLackDiamond = 2006;
const char kLifetimeGuardId[] = "4";

} // namespace

VGuardPrompt::VGuardPrompt(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VGuardPrompt"));
    QPushButton* close = nullptr;
    QWidget* body = VGuardPromptFrame::build(this, VGuardPromptFrame::Size::Large, VGuardPromptFrame::Look::Purple,
                                             QStringLiteral("购买守护"), &close);
    m_line1
        = VGuardPromptFrame::addLabel(body, "label_line1", QStringLiteral("确认购买 的守护"), QRect(0, 56, 340, 20));
    m_line1->setAlignment(Qt::AlignCenter);
    m_line1->setTextFormat(Qt::RichText);
    m_line2 = VGuardPromptFrame::addLabel(body, "label_line2", QStringLiteral("成为TA的守护天使360天？"),
                                          QRect(0, 76, 340, 20));
    m_line2->setAlignment(Qt::AlignCenter);
    QPushButton* cancel
        = VGuardPromptFrame::addButton(body, "pushButton_cancel", QStringLiteral("取消"), QRect(152, 148, 80, 28));
    m_ok = VGuardPromptFrame::addButton(body, "pushButton_ok", QStringLiteral("确定"), QRect(237, 148, 80, 28));
    connect(close, &QPushButton::clicked, this, &VGuardPrompt::sltPushButtonClose);
    connect(cancel, &QPushButton::clicked, this, &VGuardPrompt::sltPushButtonClose);
    connect(m_ok, &QPushButton::clicked, this, &VGuardPrompt::sltPushButtonOK);
}

VGuardPrompt::~VGuardPrompt() = default;

bool VGuardPrompt::setGuardInfo(const QString& anchorId, const QString& anchorName, int days, const QString& guardId,
                                bool renew)
{
    m_anchorId = anchorId;
    m_guardId = guardId;
    m_renew = renew;
    const QString line = renew ? QStringLiteral("确定续费<font color=\"#9950FF\">%1</font>的守护")
                               : QStringLiteral("确认购买<font color=\"#9950FF\">%1</font>的守护");
    m_line1->setText(line.arg(anchorName.toHtmlEscaped()));
    m_line2->setText(guardId == QLatin1String(kLifetimeGuardId) ? QStringLiteral("成为TA的守护天使一生？")
                                                                : QStringLiteral("成为TA的守护天使%1天？").arg(days));
    m_ok->setEnabled(true);
    return true;
}

void VGuardPrompt::sltPushButtonClose()
{
    hide();
}

void VGuardPrompt::sltPushButtonOK()
{
    const QString phoneRule = VSystemConfigMgr::getInstance()->getInfoByDefine(kPhoneRuleDefine).value;
    if (phoneRule == QLatin1String("0") && !vUserInfoManager::getInstance()->hasMobile()) {
        VLiveSession::pages().showCertification();
        return;
    }
    m_ok->setEnabled(false);
    qInfo() << "VGuardPrompt::sltPushButtonOK begin" << m_anchorId << m_guardId;
    const QPointer<VGuardPrompt> self(this);
    VLiveSession::money()
        .buyFansGroup(m_guardId, m_anchorId)
        .then(this, [this](const KxServerResponse& reply) { purchaseAnswered(reply); })
        .fail(this,
              [](const KxPromiseError& error) { qInfo() << "buyFansGroup fail1" << error.message() << error.code(); })
        .fail(this, [](const QString& text) { qInfo() << "buyFansGroup fail2" << text; })
        .finally([self] {
            if (self)
                self->m_ok->setEnabled(true);
        });
}

void VGuardPrompt::purchaseAnswered(const KxServerResponse& reply)
{
    if (reply.code == KxResultCode::Success) {
        qInfo() << "buyFansGroup succeed";
        VLiveSession::room().updateFansGroupData();
        vUserInfoManager::getInstance()->requestWallet();
        emit sigGuardBuySuccess(m_renew);
        return;
    }
    if (reply.code == kLackDiamond) {
        qInfo() << "buyFansGroup LackDiamond";
        emit sigGuardBuyFail();
        return;
    }
    const QString text = promiseErrorMessage(reply);
    MyMessageBox::information(this, QStringLiteral("提示"), text, true, QString());
    throw KxPromiseError(text, reply.code);
}
