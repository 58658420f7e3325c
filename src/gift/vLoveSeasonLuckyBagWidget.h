#pragma once

#include "vCollectionLuckyBagBase.h"

#include <QScopedPointer>

namespace Ui {
class vLoveSeasonLuckyBagWidget;
}

// The love-season collection bags "A173G01" to "A173G08": the contents of
// each, and for "A173G04" and "A173G08" also their collection value.
class vLoveSeasonLuckyBagWidget : public vCollectionLuckyBagBase
{
    Q_OBJECT
public:
    explicit vLoveSeasonLuckyBagWidget(QWidget* parent = nullptr);
    ~vLoveSeasonLuckyBagWidget() override;

protected:
    bool servesProgress(const QString& luckyId) const override;
    void contentsArrived(const QString& luckyId) override;
    void progressArrived(int value, qint64 progress, qint64 threshold) override;
    bool logsEmptyReply() const override { return true; }

private:
    void initLuckyIds();

    QScopedPointer<Ui::vLoveSeasonLuckyBagWidget> ui;
    QStringList m_progressLuckyIds;
};
