#pragma once

#include "vOnlineUserDelegate.h"

// Rows of a union's channel tree: channels (status, name, heat) and their
// users (vest, badges, name). A release on a channel's icon strip and a
// double click elsewhere on it are reported; a right release opens the
// channel menu on another channel and the user menu on another user.
class vUnionOnlineListDelegate : public vOnlineUserDelegate
{
    Q_OBJECT
public:
    explicit vUnionOnlineListDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The icon strip at the left of a channel row.
    static constexpr int kIconStripWidth = 30;

    QMenu* channelMenu() { return &m_channelMenu; }

signals:
    void sigIndexIcoClicked(const QModelIndex& index);
    void sigIndexDblClicked(const QString& roomId);

protected:
    void paintRoleMark(QPainter* painter, int& x, int y, const vUserInfo& user, const QString& roomId) const override;

private:
    void paintChannelRow(QPainter* painter, const QStyleOptionViewItem& option, const QString& roomId) const;
    bool inIconStrip(const QStyleOptionViewItem& option) const;
    void onRelease(const QMouseEvent& mouse, const QStyleOptionViewItem& option, const QModelIndex& index,
                   const QString& id);

    QMenu m_channelMenu;
    QAction* m_enterChannelAction = nullptr;
};
