#include "vCheckingPayGo.h"

#include "VInstanceOwner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel* rewardRowLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}
} // namespace

vRewardPopup::vRewardPopup(int maxRows, const QString& name) : m_maxRows(maxRows)
{
    setObjectName(name);
    m_rows = new QVBoxLayout(this);
}

vRewardPopup::~vRewardPopup() = default;

void vRewardPopup::setRewardList(const VRewardList& rewards)
{
    m_rewards = rewards.mid(0, m_maxRows);
    clearRows();
    for (const VRewardEntry& reward : qAsConst(m_rewards)) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("rewardRow"));
        row->setProperty("icon", reward.icon);
        auto* line = new QHBoxLayout(row);
        line->addWidget(rewardRowLabel(reward.name, QStringLiteral("rewardName"), row));
        line->addWidget(rewardRowLabel(QString::number(reward.number), QStringLiteral("rewardNumber"), row));
        line->addWidget(rewardRowLabel(QString::number(reward.days), QStringLiteral("rewardDays"), row));
        m_rows->addWidget(row);
    }
}

void vRewardPopup::clearRows()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

vCheckingPayGo* vCheckingPayGo::create()
{
    return VInstanceOwner::instance<vCheckingPayGo>();
}

vCheckingPayGo::vCheckingPayGo() : vRewardPopup(kMaxRows, QStringLiteral("vCheckingPayGo")) {}

vCheckingPayGo::~vCheckingPayGo() = default;

vCheckingPayGo_6* vCheckingPayGo_6::getInstance()
{
    return VInstanceOwner::instance<vCheckingPayGo_6>();
}

vCheckingPayGo_6::vCheckingPayGo_6() : vRewardPopup(kMaxRows, QStringLiteral("vCheckingPayGo_6")) {}

vCheckingPayGo_6::~vCheckingPayGo_6() = default;
