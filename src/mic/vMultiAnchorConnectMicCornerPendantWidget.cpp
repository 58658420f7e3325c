#include "vMultiAnchorConnectMicCornerPendantWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace {

const QStringList& seatBadgeNames()
{
    static const QStringList names{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    return names;
}

QString seatBadgeStyle(const QString& name)
{
    return QStringLiteral("background-image: url(:/pk/pk/multiAnchorConnectMic/%1.png);background-repeat: "
                          "no-repeat;background-position: center left;padding-left:20px;padding-right:8px;")
        .arg(name);
}

QLabel* pendantLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("font-size:12px;font-weight:400;color:#FFFFFF;background:transparent;"));
    return label;
}

QWidget* pendantRow(QWidget* parent, const QString& name, QLabel* label)
{
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    label->setParent(row);
    layout->addWidget(label);
    return row;
}

} // namespace

vMultiAnchorConnectMicCornerPendantWidget::vMultiAnchorConnectMicCornerPendantWidget(QWidget* parent)
    : QWidget(parent)
{
    resize(236, 78);
    m_labelTitle = pendantLabel(this, QStringLiteral("label_title"));
    m_labelTitle->setStyleSheet(seatBadgeStyle(seatBadgeNames().first()));
    m_widgetTitle = pendantRow(this, QStringLiteral("widget_title"), m_labelTitle);
    m_pushButtonExit = new QPushButton(QStringLiteral("退出"), m_widgetTitle);
    m_pushButtonExit->setObjectName(QStringLiteral("pushButton_exit"));
    m_widgetTitle->layout()->addWidget(m_pushButtonExit);
    m_labelValue = pendantLabel(this, QStringLiteral("label_value"));
    m_widgetValue = pendantRow(this, QStringLiteral("widget_value"), m_labelValue);
    m_labelBombValue = pendantLabel(this, QStringLiteral("label_bombValue"));
    m_widgetBombValue = pendantRow(this, QStringLiteral("widget_bombValue"), m_labelBombValue);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_widgetTitle);
    layout->addWidget(m_widgetValue);
    layout->addWidget(m_widgetBombValue);
}

void vMultiAnchorConnectMicCornerPendantWidget::setTitle(int seat, const QString& userId, const QString& title)
{
    m_userId = userId;
    m_labelTitle->setText(title);
    if (seat >= 1 && seat <= seatBadgeNames().size())
        m_labelTitle->setStyleSheet(seatBadgeStyle(seatBadgeNames().at(seat - 1)));
}

void vMultiAnchorConnectMicCornerPendantWidget::setTitleStyle(int style)
{
    const int index = (style == 2 || style == 3) ? style - 1 : 0;
    m_labelTitle->setStyleSheet(seatBadgeStyle(seatBadgeNames().at(index)));
}

void vMultiAnchorConnectMicCornerPendantWidget::setValue(const QString& text)
{
    m_labelValue->setText(text);
}

void vMultiAnchorConnectMicCornerPendantWidget::setBombValue(const QString& text)
{
    m_labelBombValue->setText(text);
}

void vMultiAnchorConnectMicCornerPendantWidget::setBombVisible(bool visible)
{
    m_labelBombValue->setVisible(visible);
    m_widgetBombValue->setVisible(visible);
}

void vMultiAnchorConnectMicCornerPendantWidget::setExitVisible(bool visible)
{
    m_pushButtonExit->setVisible(visible);
}

QString vMultiAnchorConnectMicCornerPendantWidget::titleText() const
{
    return m_labelTitle->text();
}

QString vMultiAnchorConnectMicCornerPendantWidget::titleStyleSheet() const
{
    return m_labelTitle->styleSheet();
}
