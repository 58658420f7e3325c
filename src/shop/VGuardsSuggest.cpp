#include "VGuardsSuggest.h"

#include <QButtonGroup>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr int kGuardDurationCount = 4;
} // namespace

VGuardsSuggest::VGuardsSuggest(QWidget* parent)
    : QWidget(parent)
{
    m_anchorLabel = new QLabel(this);
    m_anchorLabel->setObjectName(QStringLiteral("label_anchor"));
    auto* helpButton = new QPushButton(this);
    helpButton->setObjectName(QStringLiteral("pushButton_help"));
    connect(helpButton, &QPushButton::clicked, this, &VGuardsSuggest::sigGuardsHelp);
    auto* durations = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < kGuardDurationCount; ++i) {
        auto* button = new QRadioButton(this);
        button->setObjectName(QStringLiteral("radioButton_duration%1").arg(i));
        group->addButton(button, i);
        durations->addWidget(button);
        m_durations.append(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_anchorLabel);
    layout->addLayout(durations);
    layout->addWidget(helpButton);
    hide();
}

void VGuardsSuggest::setAnchorSources(AnchorSource currentAnchor, AnchorsSource roomAnchors)
{
    m_currentAnchor = std::move(currentAnchor);
    m_roomAnchors = std::move(roomAnchors);
}

bool VGuardsSuggest::setOpenInfo()
{
    const QString anchorId = m_currentAnchor ? m_currentAnchor() : QString();
    if (anchorId.isEmpty()) {
        qInfo() << "VGuardsSuggest::setOpenInfo ignore by no anchor";
        return false;
    }
    if (!m_roomAnchors || !m_roomAnchors().contains(anchorId)) {
        qInfo() << "VGuardsSuggest::setOpenInfo ignore by not room anchor";
        return false;
    }
    m_anchorId = anchorId;
    m_anchorLabel->setText(anchorId);
    return true;
}

void VGuardsSuggest::selectDuration(int index)
{
    if (index < 0 || index >= m_durations.size())
        return;
    m_durations.at(index)->setChecked(true);
}

int VGuardsSuggest::selectedDuration() const
{
    for (int i = 0; i < m_durations.size(); ++i) {
        if (m_durations.at(i)->isChecked())
            return i;
    }
    return -1;
}
