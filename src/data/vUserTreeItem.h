#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

// One node of the union online tree: the root, a channel or a user. Its
// children are its QObject children.
class vUserTreeItem : public QObject
{
    Q_OBJECT
public:
    vUserTreeItem(const QString& id, vUserTreeItem* parent);
    ~vUserTreeItem() override;

    QString id() const { return m_id; }
    vUserTreeItem* parentItem() const { return m_parent; }
    int childCount() const { return m_childIds.size(); }
    vUserTreeItem* child(int row) const;
    vUserTreeItem* childById(const QString& id) const;
    int indexOfChild(const QString& id) const;
    bool containsChild(const QString& id) const;
    QVector<QString> childIds() const { return m_childIds; }
    // False for an empty or present id.
    bool addChild(const QString& id);
    bool removeChild(const QString& id);
    void clearChildren();
    // Online order of the channel (its id as room, no anchor).
    void sortChildren();

private:
    QString m_id;
    QVector<QString> m_childIds;
    QMap<QString, vUserTreeItem*> m_children;
    vUserTreeItem* m_parent = nullptr;
};
