#pragma once

#include <QAbstractListModel>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

// Ordered list of user ids (online users, friends, strangers, groups).
class vUserListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit vUserListModel(QObject* parent = nullptr);
    ~vUserListModel() override;

    // Ignores empty and present ids.
    void addUser(const QString& userId);
    void removeUser(const QString& userId);
    void clear();
    bool contains(const QString& userId) const;
    QModelIndex indexOfUser(const QString& userId) const;
    // Callers may only reorder it; sortUserIds tells the views.
    QVector<QString>& getUserIds();
    const QVector<QString>& userIds() const { return m_ids; }
    // Reorders the ids with sorter, announced as a layout change that keeps
    // persistent indexes (selections) on their users.
    void sortUserIds(const std::function<void(QVector<QString>&)>& sorter);
    // sortUserIds in the friend-list order.
    void sortFriends();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void sigUserListChanged();

private:
    QVector<QString> m_ids;
    QSet<QString> m_idSet;
};
