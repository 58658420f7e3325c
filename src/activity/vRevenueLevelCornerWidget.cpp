#include "vRevenueLevelCornerWidget.h"

#include "ActivityCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "VGlobalConfig.h"
#include "VProtoBufMessage.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

vRevenueLevelCornerWidget::vRevenueLevelCornerWidget(QWidget* parent)
    : vCraouselWidgetBase(parent)
{
    resize(78, 32);
    m_labelValue = new QLabel(this);
    m_labelValue->setObjectName(QStringLiteral("label_value"));
    m_labelValue->setTextFormat(Qt::PlainText);
    m_labelValue->setAlignment(Qt::AlignCenter);
    m_labelValue->setStyleSheet(QStringLiteral("QLabel { background-color: rgba(0, 0, 0, 0.4); border-radius: 16px; "
                                               "color: #FFE384; font-size: 12px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_labelValue);
    setValue(0, false);
}

void vRevenueLevelCornerWidget::setValue(qint64 value, bool known)
{
    m_value = value;
    m_labelValue->setText(known ? QStringLiteral("★%1").arg(value) : QStringLiteral("★--"));
    if (known)
        emit sigValueChanged(value);
}

QString vRevenueLevelCornerWidget::valueText() const
{
    return m_labelValue->text();
}

void vRevenueLevelCornerWidget::requestData()
{
    setValue(0, false);
    const int request = ++m_request;
    const QString anchorId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    ActivityCmd_getSupserStarValue(anchorId)
        .then(this, [this, request](const KxServerResponse& reply) {
            if (request != m_request || !reply.pbMsg)
                return;
            qint64 value = 0;
            reply.pbMsg->getInt64(QStringLiteral("starValue"), value, 0);
            setValue(value, true);
        })
        .fail([](const KxPromiseError& error) {
            qInfo() << "getSupserStarValue fail" << error.message() << error.code();
        });
}

void vRevenueLevelCornerWidget::setRevenueInfo(qint64 star)
{
    ++m_request;
    setValue(star, true);
}

void vRevenueLevelCornerWidget::clearPage()
{
    ++m_request;
    setValue(0, false);
    hide();
}
