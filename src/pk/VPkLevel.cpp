/*
 * Shows a level as a number in a label that fills the widget, and signals after each change
 * whether the level is above zero.
 */
#include "VPkLevel.h"

#include <QHBoxLayout>
#include <QLabel>

VPkLevel::VPkLevel(QWidget* parent)
    : QWidget(parent)
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label_pkLevel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
}

void VPkLevel::setPkLevel(int level)
{
    m_level = level;
    m_label->setText(QString::number(level));
    // Level 0 signals false.
    emit sigAdjustPkLevel(level > 0);
}

void VPkLevel::clearPkLevel()
{
    m_level = 0;
    m_label->clear();
    emit sigAdjustPkLevel(false);
}
