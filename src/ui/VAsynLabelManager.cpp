/*
 * Keeps one signal object per key as the channel between setPixmap and the label bound to that
 * key.
 */
#include "VAsynLabelManager.h"

#include <QLabel>

VAsynLabelManager::VAsynLabelManager(QObject* parent)
    : QObject(parent)
{
}

VAsynLabelSignal* VAsynLabelManager::signalFor(const QString& key)
{
    auto it = m_signals.find(key);
    if (it == m_signals.end())
        it = m_signals.insert(key, VAsynLabelSignal(key));
    return &it.value();
}

void VAsynLabelManager::bindLabel(const QString& key, QLabel* label)
{
    VAsynLabelSignal* signal = signalFor(key);
    // Dropping the earlier receivers first keeps a key to one label; a null label just unbinds it.
    QObject::disconnect(signal, nullptr, nullptr, nullptr);
    if (label)
        connect(signal, &VAsynLabelSignal::sigSetPixmap, label, &QLabel::setPixmap);
}

void VAsynLabelManager::setPixmap(const QString& key, const QPixmap& pixmap)
{
    // A key without a bound label gets its object here, and the emission reaches nobody.
    emit signalFor(key)->sigSetPixmap(pixmap);
}
