#pragma once

#include <QAbstractItemModel>
#include <QString>

#include <memory>

class vUserTreeItem;

// Union online tree: channels (room ids) under an invisible root, each
// with its online user ids.
class vUserTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit vUserTreeModel(QObject* parent = nullptr);
    ~vUserTreeModel() override;

    // An empty userId only makes sure the channel row exists.
    void addUser(const QString& channelId, const QString& userId);
    // An empty userId empties the channel (its row stays).
    void removeUser(const QString& channelId, const QString& userId);
    void clear();
    // Reorders one channel's users by score, as a layout change.
    void sort(const QString& channelId);
    bool containsUser(const QString& channelId, const QString& userId) const;
    QModelIndex indexOfUser(const QString& channelId, const QString& userId) const;
    vUserTreeItem* rootItem() const { return m_root.get(); }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    vUserTreeItem* itemOf(const QModelIndex& index) const;
    QModelIndex channelIndex(const QString& channelId) const;
    QString toolTipOf(const vUserTreeItem* item) const;

    std::unique_ptr<vUserTreeItem> m_root;
};
