#include "VLiveListItem.h"

#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

#include <cstdlib>

VLiveListItem::VLiveListItem(const QString& name, int seconds, int order, const QString& userId, QWidget* parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_seconds(std::abs(seconds))
    , m_order(order)
{
    setObjectName(QStringLiteral("VLiveListItem"));
    setMinimumHeight(18);
    setMaximumHeight(20);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_indicator = new QLabel(this);
    m_indicator->setObjectName(QStringLiteral("label_livingIndicator"));
    m_indicator->setFixedSize(6, 16);
    m_indicator->setStyleSheet(QStringLiteral("image: url();"));
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("label_liveAnchorName"));
    m_timer = new QLabel(this);
    m_timer->setObjectName(QStringLiteral("label_timer"));
    m_timer->hide();
    m_orderLabel = new QLabel(order == -1 ? QStringLiteral("审批中") : QString::number(order), this);
    m_orderLabel->setObjectName(QStringLiteral("label_order"));
    row->addWidget(m_indicator);
    row->addWidget(m_nameLabel);
    row->addSpacing(2);
    row->addStretch(1);
    row->addWidget(m_timer);
    row->addWidget(m_orderLabel);
    setStyleSheet(QStringLiteral("QLabel{color:white;font:75 12px \"微软雅黑\";}"
                                 "QLabel#label_timer,QLabel#label_order{color:#0EF2D1;}"));
    setAnchorName(name);
}

void VLiveListItem::setAnchorName(const QString& name)
{
    m_name = name;
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    m_nameLabel->setText(QFontMetrics(font).elidedText(name, Qt::ElideRight, 144));
}

void VLiveListItem::showAsLive()
{
    m_live = true;
    m_indicator->setStyleSheet(QStringLiteral("image: url(:/maixu_zaixian.png);"));
    m_orderLabel->hide();
    m_timer->setText(QStringLiteral("%1s").arg(m_seconds));
    m_timer->show();
}
