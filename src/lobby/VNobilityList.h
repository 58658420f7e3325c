#pragma once

#include "VArrowPopup.h"
#include "VNobilityDelegate.h"

class QLabel;
class QListView;
class QPushButton;

// The room's VIP seats: the nobles present, page by page, and the button
// to the nobility purchase.
class VNobilityList : public VArrowPopup
{
    Q_OBJECT
public:
    explicit VNobilityList(QWidget* parent = nullptr);

    void updateBuyButton();
    void moveIndicator(int x);
    bool isLoading() const { return m_loading; }

protected slots:
    void sltGetNobilityList(int value);

protected:
    void leaveEvent(QEvent* event) override;

private:
    void buildForm();
    void onBuyOrOpenClicked();

    VNobilityDelegate m_delegate;
    bool m_loading = false;
    QLabel* label_bg = nullptr;
    QLabel* label_nobilityNm = nullptr;
    QListView* listView_nobility = nullptr;
    QWidget* widget_no = nullptr;
    QPushButton* pushButtonBuyOrOpen = nullptr;
};
