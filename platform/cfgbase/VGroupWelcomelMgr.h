#pragma once

#include <QObject>
#include <QStringList>

// Welcome phrases of fan groups (table 86).
class VGroupWelcomelMgr : public QObject
{
    Q_OBJECT

public:
    static VGroupWelcomelMgr* getInstance();

    // A random phrase; "" when the table is empty.
    QString getRandWelcome() const;
    QStringList getWelcomeList() const { return m_phrases; }

    bool loadListTable(const QString& path);
    void clear();

private:
    explicit VGroupWelcomelMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QStringList m_phrases;
};
