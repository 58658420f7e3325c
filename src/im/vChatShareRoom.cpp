#include "vChatShareRoom.h"

#include "VCustomItem.h"
#include "VImMsg.h"
#include "VTextItem.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

namespace {
constexpr int kShareParts = 6;

QStringList shareParts(const QSharedPointer<VImMsg>& msg)
{
    for (VMsgItem* element : msg->getMsgList()) {
        QString text;
        if (auto* item = qobject_cast<VTextItem*>(element)) {
            if (item->getText().contains(QLatin1String("shareLive_kX")))
                text = item->getText();
        } else if (auto* custom = qobject_cast<VCustomItem*>(element)) {
            if (custom->getDesc().contains(QLatin1String("shareVoiceRoom_kX")))
                text = custom->getDesc();
        }
        const QStringList parts = text.split(QLatin1Char('%'));
        if (parts.size() >= kShareParts)
            return parts;
    }
    return {};
}
} // namespace

vChatShareRoom::vChatShareRoom(QWidget* parent)
    : QWidget(parent)
    , m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("vChatShareRoom"));
    setFixedSize(153, 205);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    m_text->setObjectName(QStringLiteral("label_text"));
    m_text->setFixedHeight(52);
    m_text->setWordWrap(true);
    // The sender wrote the text: it is shown as text.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setStyleSheet(QStringLiteral("background: white;border-bottom-left-radius: 10px;border-bottom-right-radius: "
                                         "10px;font: 9pt \"微软雅黑\";padding: 0px 8px 8px 8px;"));
    layout->addWidget(m_text);
}

void vChatShareRoom::setData(QSharedPointer<VImMsg> msg)
{
    if (!msg)
        return;
    const QStringList parts = shareParts(msg);
    if (parts.isEmpty())
        return;
    m_text->setText(parts.at(0));
    m_pictureUrl = parts.at(3);
    m_roomId = parts.at(4);
}

QString vChatShareRoom::text() const
{
    return m_text->text();
}
