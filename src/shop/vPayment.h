#pragma once

#include <QWidget>

class VInstanceOwner;

// The recharge window, created on first use.
class vPayment : public QWidget
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vPayment* getInstance();

    // Page 1 for argument 1, the other page otherwise; shows and raises.
    void showPayment(int page);
    int currentPage() const { return m_page; }

private:
    vPayment();
    ~vPayment() override;

    int m_page = 1;
};
