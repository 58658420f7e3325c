/*
 * Declares the holder of the phrase list, which loadListTable() fills, clear() empties and callers
 * read as a copy.
 */
#pragma once

#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

// Quick chat phrases (table 15): pairs of (id, phrase) in table order.
class VQuickInputMessageMgr : public QObject
{
    Q_OBJECT

public:
    static VQuickInputMessageMgr* getInstance();

    QVector<QPair<QString, QString>> getQuickInputMessages() const { return m_messages; }

    bool loadListTable(const QString& path);
    void clear();

signals:
    // Emitted after a successful load, even one with no rows; clear() does not emit it.
    void sigUpdateFinished();

private:
    explicit VQuickInputMessageMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QVector<QPair<QString, QString>> m_messages;
};
