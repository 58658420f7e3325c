#pragma once

#include <QWidget>

// The nobility centre window (top level).
class vNobleMainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vNobleMainWidget(QWidget* parent = nullptr);

    // Opens the page of a noble level, on the payment step when pay is set.
    void showNoblePage(int level, bool pay);
    int shownLevel() const { return m_level; }
    bool shownPay() const { return m_pay; }

private:
    int m_level = 0;
    bool m_pay = false;
};
