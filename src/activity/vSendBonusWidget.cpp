#include "vSendBonusWidget.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "RedPacketCmd.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "promiseErrorMessage.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

vSendBonusWidget::vSendBonusWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vSendBonusWidget"));
    setWindowTitle(QStringLiteral("发红包"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(367, 532);
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel(QStringLiteral("发红包"), this);
    m_kinds = new QLabel(this);
    m_kinds->setObjectName(QStringLiteral("label_num"));
    m_kinds->setTextFormat(Qt::PlainText);
    m_condition = new QLabel(QStringLiteral("关注主播 私奔到月球"), this);
    m_condition->setObjectName(QStringLiteral("label_condition"));
    m_condition->setTextFormat(Qt::PlainText);
    layout->addWidget(m_title);
    layout->addWidget(m_kinds);
    layout->addWidget(m_condition);
    layout->addStretch();
    m_skinLabel = new QLabel(this);
    m_skinLabel->hide();
}

vSendBonusWidget::~vSendBonusWidget() = default;

void vSendBonusWidget::applySkin()
{
    if (VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_BONUS_SKIN).intValue() != 2) {
        m_skinLabel->hide();
        return;
    }
    m_skinLabel->setGeometry(117, 0, 133, 66);
    m_skinLabel->show();
}

void vSendBonusWidget::requestRedPacketConfig()
{
    // A refusal is told whether or not the dialog is still there.
    RedPacketCmd_getRedPacketConfig()
        .then([](const KxServerResponse& reply) {
            if (reply.code != KxResultCode::Success)
                throw KxPromiseError(promiseErrorMessage(reply), reply.code);
            return reply;
        })
        .then(this, [this](const KxServerResponse& reply) { showConfig(reply); })
        .fail([](const KxPromiseError& error) {
            qInfo() << "vSendBonusWidget::requestRedPacketConfig fail" << error.code();
            emit VLiveSession::getInstance()->sigShowToast(error.message());
        });
}

void vSendBonusWidget::showConfig(const KxServerResponse& reply)
{
    if (!reply.pbMsg)
        return;
    QStringList lines;
    for (const VProtoMsgPtr& kind : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
        const qint64 value = kind->intValue(QStringLiteral("value"));
        const qint64 num = kind->intValue(QStringLiteral("num"));
        m_kindTexts.append(QStringLiteral("%1:%2").arg(value).arg(num));
        lines.append(QStringLiteral("%1钻 %2个（%3）")
                         .arg(value)
                         .arg(num)
                         .arg(kind->stringValue(QStringLiteral("contentDesc"))));
    }
    m_kinds->setText(lines.join(QLatin1Char('\n')));
    m_anchorName = reply.pbMsg->stringValue(QStringLiteral("anchor"));
    m_anchorId = reply.pbMsg->stringValue(QStringLiteral("anchorId"));
    m_condition->setText(m_anchorId.isEmpty() ? QStringLiteral("暂无房主")
                                              : QStringLiteral("关注主播 %1").arg(m_anchorName));
    show();
    emit sigConfigShown();
}
