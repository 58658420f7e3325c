#pragma once

#include "NewPrankInfo.h"

#include <QWidget>

#include <memory>

namespace Ui {
class prankListItem;
}

// One row of a prank side list: rank badge, text, gift picture and count.
// Carries its list's type in the dynamic property "PrankListType".
class vPrankListItem : public QWidget
{
    Q_OBJECT
public:
    explicit vPrankListItem(QWidget* parent = nullptr);
    ~vPrankListItem() override;

    // The badge of rank row + 1 (pictures for the first three only).
    void setRankIcon(int row);
    void setPrankInfo(NewPrankInfo info, bool bOther);
    QString itemStyleSheet(bool selected) const;

    const NewPrankInfo& prankInfo() const { return m_prankInfo; }
    bool isSelected() const { return m_selected; }

signals:
    void sigOnePrankItemSelected(int index, QString prankId);
    void sigClicked(int index);

public slots:
    // The current side-list selection: this row lights up when it is the one.
    void sltItemSelectedHandler(int index, QString prankId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int listType() const;
    void setBackground(const QString& style);

    std::unique_ptr<Ui::prankListItem> ui;
    bool m_selected = false;
    NewPrankInfo m_prankInfo;
    bool m_bOther = false;
};
