#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QVector>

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
    // Callers may reorder in place; the model is not told.
    QVector<QString>& getUserIds();
    // Reorders the rows in the friend-list order (views are told).
    void sortFriends();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void sigUserListChanged();

private:
    QVector<QString> m_ids;
};
