#pragma once

#include "VAsynLabelSignal.h"

#include <QHash>
#include <QObject>

class QLabel;

// Carries "this file is the picture of that label" announcements, and keeps
// a registry of keys each served by one bound label. One instance lives in
// the live manager.
class VAsynLabelManager : public QObject
{
    Q_OBJECT
public:
    explicit VAsynLabelManager(QObject* parent = nullptr);

    // The key's signal object, made on first use; valid for the manager's life.
    VAsynLabelSignal* signalFor(const QString& key);
    // The key serves label from now on (and no earlier label).
    void bindLabel(const QString& key, QLabel* label);
    // The label bound to key shows pixmap unchanged.
    void setPixmap(const QString& key, const QPixmap& pixmap);
    bool hasKey(const QString& key) const { return m_signals.contains(key); }

signals:
    void sigSetPixmap(QLabel* pObject, const QString& strPath);

private:
    QHash<QString, VAsynLabelSignal> m_signals;
};
