#pragma once

#include "vCollectionLuckyBagBase.h"

#include <QScopedPointer>

namespace Ui {
class vMidAutmnFestivalSpecialWidget;
}

// The mid-autumn collection bags "A172G04" and "A172G08": one view with the
// guaranteed gift, another gift of the bag and the collection value.
class vMidAutmnFestivalSpecialWidget : public vCollectionLuckyBagBase
{
    Q_OBJECT
public:
    explicit vMidAutmnFestivalSpecialWidget(QWidget* parent = nullptr);
    ~vMidAutmnFestivalSpecialWidget() override;

protected:
    void contentsArrived(const QString& luckyId) override;
    void progressArrived(int value, qint64 progress, qint64 threshold) override;

private:
    QScopedPointer<Ui::vMidAutmnFestivalSpecialWidget> ui;
};
