#include "VConnectMicResult.h"

#include <QLabel>
#include <QVBoxLayout>

VConnectMicResult::VConnectMicResult(QWidget* parent)
    : QWidget(parent)
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label_text"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    hide();
}

void VConnectMicResult::showText(const QString& text)
{
    m_label->setText(text);
    show();
}

QString VConnectMicResult::text() const
{
    return m_label->text();
}
