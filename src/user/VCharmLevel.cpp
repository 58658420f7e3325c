#include "VCharmLevel.h"

#include <QHBoxLayout>
#include <QLabel>

VCharmLevel::VCharmLevel(QWidget* parent) : QWidget(parent), m_levelLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("VCharmLevel"));
    m_levelLabel->setObjectName(QStringLiteral("label_charmLevel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_levelLabel);
}

VCharmLevel::~VCharmLevel() = default;

void VCharmLevel::setCharmLevel(int level)
{
    m_level = level;
    m_levelLabel->setText(QString::number(level));
}

QString VCharmLevel::setCharmToolTip(int level)
{
    const QString tip = QStringLiteral("魅力等级 %1").arg(level);
    setToolTip(tip);
    return tip;
}
