#include "vChargeBoxResult.h"

#include "vFirstRechargeBox.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

vChargeBoxResult::vChargeBoxResult(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_title(new QLabel(this)), m_awards(new QLabel(this))
{
    setObjectName(QStringLiteral("vChargeBoxResult"));
    setStyleSheet(QStringLiteral("#vChargeBoxResult { background: #FFFFFF; } QLabel { color: #333333; }"));
    setFixedSize(300, 180);
    m_title->setTextFormat(Qt::PlainText);
    m_awards->setTextFormat(Qt::PlainText);
    m_awards->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("确定"), this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_title);
    column->addWidget(m_awards, 1);
    column->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
}

void vChargeBoxResult::showResult(QString boxId)
{
    qInfo() << "vChargeBoxResult::showResult" << boxId;
    m_boxId = boxId;
    const vFirstRechargeBoxInfo box = vFirstRechargeBox::getInstance()->getInfoById(boxId);
    m_title->setText(box.title);
    m_awards->setText(box.awardNames.split(QLatin1Char(','), Qt::SkipEmptyParts).join(QLatin1Char('\n')));
    show();
    raise();
}

QString vChargeBoxResult::awardsText() const
{
    return m_awards->text();
}
