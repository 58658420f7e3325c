#pragma once

#include <QStandardItemModel>

// The contained gifts of every gift box of the gift manager, one row a gift
// under its box's gift id (GiftBaseKeyRole), kept in step with the manager's list.
class vGiftBoxModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit vGiftBoxModel(QObject* parent = nullptr);

public slots:
    // Rebuilds from the manager's list: kept rows stay as they are, new gifts
    // are inserted at their place in the list, gone ones are removed.
    void sltGiftBoxInfoUpdate();
};
