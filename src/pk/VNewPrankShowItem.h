#pragma once

#include "NewPrankInfo.h"

#include <QWidget>

#include <memory>

namespace Ui {
class VNewPrankShowItem;
}

// One tile of the prank menu's grid: text, gift picture and count.
class VNewPrankShowItem : public QWidget
{
    Q_OBJECT
public:
    explicit VNewPrankShowItem(QWidget* parent = nullptr);
    ~VNewPrankShowItem() override;

    void setPrankInfo(NewPrankInfo info, int index, bool bOther);
    QString itemStyleSheet(bool selected) const;

    int index() const { return m_index; }
    bool isSelected() const { return m_selected; }

signals:
    void sigOnePrankItemSelected(int index);
    void sigClicked(int index);

protected slots:
    // The menu's selected tile: this one lights up, any other clears.
    void sltHasPrankItemSelected(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class VNewPrankMenuWidget;

    std::unique_ptr<Ui::VNewPrankShowItem> ui;
    int m_index = -1;
    bool m_selected = false;
    bool m_bOther = false;
};
