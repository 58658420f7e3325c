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

    // Asks for the bag's gifts unless they are known or already asked for.
    void updateLuckyBag(const QString& luckyBagId);

signals:
    void sigLuckyBagUpdate(QString id);

private slots:
    void sltLuckyBagUpdate(QString id);

private:
    void takeReply(const QString& id, const KxServerResponse& reply);

    QMap<QString, GiftBoxInfo> m_cache;
    QSet<QString> m_inFlight;
};
