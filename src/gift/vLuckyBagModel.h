#pragma once

#include <QStandardItemModel>
#include <QString>

// The possible gifts of lucky bags (a shell), one item a gift made by
// makeGiftBaseItem under the bag's id.
class vLuckyBagModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit vLuckyBagModel(QObject* parent = nullptr);

    // Asks for the bag's gifts when they are not known; logged until the model is built.
    void updateLuckyBag(const QString& luckyBagId);
};
