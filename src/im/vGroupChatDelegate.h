#pragma once

#include <QString>
#include <QStyledItemDelegate>

// Paints a row of group conversations (the model's display text is the
// conversation id): composite avatar, name, preview, unread badge and, for a
// brothers group, its card, nameplate and time. A double click opens the
// conversation.
class vGroupChatDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit vGroupChatDelegate(QObject* parent = nullptr);
    ~vGroupChatDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    QString lastSeenId() const { return m_lastId; }

private:
    QString m_lastId;
};
