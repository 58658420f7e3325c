#pragma once

#include <QObjectCleanupHandler>
#include <QWidget>

#include <memory>

namespace Ui {
class prankList;
}
class FlowLayout;

// A ranked side list of the prank menu (type 1 popular, 2 recommend), built
// from the prank model's side list of its type.
class vPrankList : public QWidget
{
    Q_OBJECT
public:
    explicit vPrankList(QWidget* parent = nullptr);
    ~vPrankList() override;

    // Rebuilds the rows and fixes the height the rows need at 426 wide.
    void initList(bool bOther);
    int rowCount() const;

    int listType = 0;

signals:
    // A row of this list became selected (index: the list type).
    void sigItemSelectedHandler(int index, QString prankId);
    // The menu's current side-list selection, passed to every row.
    void sigPrankItemSelectHandler(int index, QString prankId);
    void sigClicked(int index);

private:
    std::unique_ptr<Ui::prankList> ui;
    QObjectCleanupHandler listCleanup;
    FlowLayout* flowLayout = nullptr;
};
