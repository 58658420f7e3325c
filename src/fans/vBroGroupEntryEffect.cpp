#include "vBroGroupEntryEffect.h"

#include "WidgetFlash.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

namespace {
constexpr int kBroEntryWidth = 420;
constexpr int kBroEntryHeight = 260;
const char kBroEntryCloakName[] = "神秘人";

QLabel* broEntryLabel(QWidget* parent, const char* name, int pixelSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color:#FCEB8C;font-size:%1px;background:transparent;").arg(pixelSize));
    return label;
}
} // namespace

vBroGroupEntryEffect::vBroGroupEntryEffect(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kBroEntryWidth, kBroEntryHeight);
    m_flash = new WidgetFlash(this);
    m_flash->setObjectName(QStringLiteral("broEntryFlash"));
    m_groupLabel = broEntryLabel(this, "broEntryGroup", 20);
    m_membersLabel = broEntryLabel(this, "broEntryMembers", 14);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_flash, 1);
    layout->addWidget(m_groupLabel);
    layout->addWidget(m_membersLabel);
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kShowMs);
    connect(&m_hideTimer, &QTimer::timeout, this, [this] {
        m_flash->stopFlash();
        hide();
    });
    hide();
}

void vBroGroupEntryEffect::showEffect(const RoomBorUserInfo& info)
{
    m_info = info;
    if (!info.flagEffect.isEmpty())
        m_flash->playActivityFlash(info.flagEffect, 0.5f);
    m_groupLabel->setText(groupText());
    m_membersLabel->setText(membersText());
    centreOnParent();
    show();
    raise();
    m_hideTimer.start();
}

QString vBroGroupEntryEffect::groupText() const
{
    return QStringLiteral("%1 兄弟团 Lv.%2 驾到").arg(m_info.groupName).arg(m_info.level);
}

// Cloaked members are not named.
QString vBroGroupEntryEffect::membersText() const
{
    QStringList names;
    for (const BroMemberEntry& member : m_info.brotherList)
        names << (member.warriorCloak ? QString::fromUtf8(kBroEntryCloakName) : member.nickName);
    return names.join(QStringLiteral("、"));
}

void vBroGroupEntryEffect::centreOnParent()
{
    if (const QWidget* parent = parentWidget())
        move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
}
