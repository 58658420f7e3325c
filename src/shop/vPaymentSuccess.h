#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class vPaymentSuccess;
}

// The "支付成功" popup of a paid order; the recharge window closes with it.
class vPaymentSuccess : public QWidget
{
    Q_OBJECT

public:
    explicit vPaymentSuccess(QWidget* parent = nullptr);
    ~vPaymentSuccess() override;

signals:
    void sigCloseEvent();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::vPaymentSuccess> ui;
};
