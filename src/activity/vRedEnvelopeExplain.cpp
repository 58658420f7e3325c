#include "vRedEnvelopeExplain.h"

#include "HongBaoRainCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "promiseErrorMessage.h"
#include "vExplainItem.h"
#include "VGlobalConfig.h"
#include "VProtoBufMessage.h"

#include <QDebug>
#include <QObjectCleanupHandler>
#include <QPointer>
#include <QVBoxLayout>

vRedEnvelopeExplain::vRedEnvelopeExplain(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vRedEnvelopeExplain"));
    m_items = new QObjectCleanupHandler;
    m_items->setParent(this);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setAlignment(Qt::AlignTop);
    setLayout(m_layout);
}

vRedEnvelopeExplain::~vRedEnvelopeExplain() = default;

QList<vExplainItem*> vRedEnvelopeExplain::items() const
{
    QList<vExplainItem*> rows;
    for (int i = 0; i < m_layout->count(); ++i) {
        if (auto* row = qobject_cast<vExplainItem*>(m_layout->itemAt(i)->widget()))
            rows << row;
    }
    return rows;
}

void vRedEnvelopeExplain::requestHongBaoList(int before)
{
    m_items->clear();
    // Two quick requests: the earlier reply comes too late to add its rows.
    const quint64 generation = ++m_generation;
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    const QPointer<vRedEnvelopeExplain> self(this);
    HongBaoRainCmd_getRoomHongBaoList(roomId, before)
        .then([self, generation](const KxServerResponse& reply) {
            if (!self)
                return;
            if (reply.code != KxResultCode::Success)
                throw KxPromiseError(promiseErrorMessage(reply), reply.code);
            if (!reply.pbMsg)
                throw QStringLiteral("Message is null, state = %1").arg(reply.code);
            if (generation != self->m_generation)
                return;
            self->fillList(*reply.pbMsg);
        })
        .fail([](const KxPromiseError& error) {
            qInfo() << "HongBaoRainCmd_getRoomHongBaoList fail" << error.message() << error.code();
        })
        .fail([](const QString& text) { qInfo().noquote() << "HongBaoRainCmd_getRoomHongBaoList失败: " + text; });
}

void vRedEnvelopeExplain::fillList(VProtoBufMessage& reply)
{
    for (const VProtoMsgPtr& entry : reply.getMutableRepeatedPtrField(QStringLiteral("list"))) {
        if (!entry)
            continue;
        stHongBaoExplainInfo info;
        if (entry->hasField(QStringLiteral("hongbaoId")))
            info.hongbaoId = entry->stringValue(QStringLiteral("hongbaoId"));
        const QStringList texts = entry->getRepeatedString(QStringLiteral("texts"));
        if (!texts.isEmpty())
            info.texts = texts;
        if (entry->hasField(QStringLiteral("level")))
            info.level = int(entry->intValue(QStringLiteral("level")));
        addExplainItem(info);
    }
    // Sized to its rows: it sits in the video area, outside any layout.
    adjustSize();
    show();
    raise(); // over the other corner boxes of the video area
    activateWindow();
}

void vRedEnvelopeExplain::addExplainItem(const stHongBaoExplainInfo& info)
{
    auto* row = new vExplainItem;
    row->setData(info.hongbaoId, info.texts, info.level);
    m_items->add(row);
    m_layout->addWidget(row);
}
