#pragma once

#include <QStyledItemDelegate>

// Item delegate of the rows of the chat's private talk-to list.
class VTalkToPrivateDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit VTalkToPrivateDelegate(QObject* parent = nullptr);
    ~VTalkToPrivateDelegate() override;
};
