#pragma once

#include "vOnlineUserDelegate.h"

// Rows of a live room's online users: the room controllers' mark, badges and
// name; a right press on another user's row opens the user menu.
class vOnlineListLiveDelegate : public vOnlineUserDelegate
{
    Q_OBJECT
public:
    explicit vOnlineListLiveDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    void paintRoleMark(QPainter* painter, int& x, int y, const vUserInfo& user, const QString& roomId) const override;
};
