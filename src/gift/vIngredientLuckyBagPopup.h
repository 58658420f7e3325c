#pragma once

#include "vIngredientLuckyBag.h"
#include "vLuckyBagBase.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCloseEvent;

// An ingredient lucky-bag popup of the gift panel's registry: it serves the
// bags the server lists (except its excluded ids), shows itself with the
// bag's gifts and closes its info card when it closes.
class vIngredientLuckyBagPopup : public vLuckyBagBase
{
    Q_OBJECT
public:
    bool containsGift(const QString& giftId) override;
    void showForGift(const QString& giftId) override;
    void requestData() override;

    vIngredientLuckyBag* bag() const { return m_bag; }

protected:
    explicit vIngredientLuckyBagPopup(QWidget* parent);
    // Once the form is set up.
    void setUpBag(vIngredientLuckyBag::Look look, const QStringList& excludedBagIds);
    // A bag of fixed pictures with cells of type Cell (restyled when a style is
    // given; widened for 3 or 5 gifts when asked), leaving the mid-autumn bags
    // to their own popup.
    template <typename Cell>
    void setUpFixedBag(std::function<QString(const QString&)> describe, const QString& cellStyle = QString(),
                       bool widenCells = false)
    {
        vIngredientLuckyBag::Look look;
        look.widenCells = widenCells;
        look.makeCell = [cellStyle](QWidget* cellParent) {
            auto* cell = new Cell(cellParent);
            if (!cellStyle.isEmpty())
                cell->setStyleSheet(cellStyle);
            return cell;
        };
        look.describe = std::move(describe);
        setUpBag(std::move(look), vIngredientLuckyBag::midAutumnBagIds());
    }
    void closeEvent(QCloseEvent* e) override;

private:
    vIngredientLuckyBag* m_bag = nullptr;
    QStringList m_excludedBagIds;
};
