#pragma once

#include <QDialog>

#include <memory>

class VInstanceOwner;

namespace Ui {
class LargeRecharge;
}

// "大额支付": the platform's bank account (system configuration 55-57) and a
// button that opens the customer-service chat and tells the service account
// that this user came through the large-amount channel. One dialog, hidden on close.
class LargeRecharge : public QDialog
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static LargeRecharge* getInstance();

    // The text sent to the customer-service account.
    static QString serviceNoticeText();

private slots:
    void sltService();

private:
    explicit LargeRecharge(QWidget* parent = nullptr);
    ~LargeRecharge() override;

    void fillAccountLabels();

    std::unique_ptr<Ui::LargeRecharge> ui;
};
