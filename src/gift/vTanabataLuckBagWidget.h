#pragma once

#include "vCollectionLuckyBagBase.h"

#include <QScopedPointer>
#include <QSet>

namespace Ui {
class vTanabataLuckBagWidget;
}

// The Qixi collection bags: every bag the server offers that no earlier
// popup of the gift panel took, with contents and collection pages, a
// background downloaded per bag (the gift's tab icon) and rules naming the
// guaranteed gift.
class vTanabataLuckBagWidget : public vCollectionLuckyBagBase
{
    Q_OBJECT
public:
    explicit vTanabataLuckBagWidget(QWidget* parent = nullptr);
    ~vTanabataLuckBagWidget() override;

    bool containsLuckyId(const QString& luckyId) const override;

protected:
    bool servesBag(const QString& luckyId) const override;
    void contentsArrived(const QString& luckyId) override;
    void progressArrived(int value, qint64 progress, qint64 threshold) override;
    void guaranteedNameShown(const QString& elided) override;

private:
    void loadBagBackground(QString luckyId);
    void storeBagBackground(const QString& luckyId, const QString& path, const QByteArray& body);
    void setBagBackground(QString path);
    void setRuleGiftName(QString name);

    QScopedPointer<Ui::vTanabataLuckBagWidget> ui;
    QSet<QString> m_downloadingBackgroundIds;
};
