#include "vChargeBoxTips.h"

#include "BagCmd.h"
#include "KxServerResponse.h"
#include "vFirstRechargeBox.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

vChargeBoxTips::vChargeBoxTips(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("vChargeBoxTips"));
    setStyleSheet(QStringLiteral("#vChargeBoxTips { background: #F7F7F7; } QLabel { color: #333333; }"));
    setFixedSize(264, 143);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_text);
    hide();
}

void vChargeBoxTips::openTips(QString giftId)
{
    m_giftId = giftId;
    m_text->clear();
    const int request = ++m_request;
    const QPointer<vChargeBoxTips> self(this);
    BagCmd_getBoxTaskNum()
        .then(this,
              [self, request](const KxServerResponse& reply) {
                  if (!self || request != self->m_request)
                      return;
                  if (reply.code != 1) {
                      qInfo() << "vChargeBoxTips::openTips fail" << reply.code << reply.text;
                      return;
                  }
                  self->m_text->setText(vFirstRechargeBox::getInstance()->getInfoById(self->m_giftId).taskName);
                  self->show();
                  self->raise();
              })
        .fail([] { qInfo() << "vChargeBoxTips::openTips 未知错误"; });
}

QString vChargeBoxTips::tipsText() const
{
    return m_text->text();
}
