#pragma once

#include <QStyledItemDelegate>

// The row painter of a gift receiver combo box (a shell: the plain row).
class vSendGiftDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit vSendGiftDelegate(QObject* parent = nullptr);
};
