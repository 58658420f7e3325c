#include "VFansClubName.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

int guardTier(int days)
{
    switch (days) {
    case 30:
    case 180:
    case 360:
    case 36000:
        return days;
    default:
        return 30;
    }
}

QString guardBadgeStyle(int tier)
{
    QString colour;
    switch (tier) {
    case 180: colour = QStringLiteral("#3D8BFF"); break;
    case 360: colour = QStringLiteral("#A357FF"); break;
    case 36000: colour = QStringLiteral("#FF9F1C"); break;
    default: colour = QStringLiteral("#35C47C"); break;
    }
    return QStringLiteral("QLabel { background-color: %1; border-radius: 9px; color: #FFFFFF; font-size: 10px; "
                          "padding-left: 4px; padding-right: 4px; }")
        .arg(colour);
}

} // namespace

VFansClubName::VFansClubName(QWidget* parent)
    : QWidget(parent)
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label_fansName"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    setGuardDays(30);
}

void VFansClubName::setName(const QString& name)
{
    m_label->setText(name);
}

void VFansClubName::setGuardDays(int days)
{
    m_guardDays = guardTier(days);
    m_label->setStyleSheet(guardBadgeStyle(m_guardDays));
}

QString VFansClubName::name() const
{
    return m_label->text();
}
