#pragma once

#include "GiftBoxInfo.h"

#include <QMap>
#include <QSet>
#include <QStandardItemModel>
#include <QString>

struct KxServerResponse;

// The possible gifts of lucky bags, fetched once per bag and kept for the
// model's life: one item a gift made by makeGiftBaseItem under the bag's id,
// appended in reply order.
class vLuckyBagModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit vLuckyBagModel(QObject* parent = nullptr);

    // Asks for the bag's gifts unless they are known; each call before the
    // reply sends its own request.
    void updateLuckyBag(const QString& luckyBagId);

signals:
    void sigLuckyBagUpdate(QString id);

private slots:
    void sltLuckyBagUpdate(QString id);

private:
    void takeReply(const QString& id, const KxServerResponse& reply);

    QMap<QString, GiftBoxInfo> m_cache;
    // Bags whose rows are in the model: a second reply for one adds none.
    QSet<QString> m_listed;
};
