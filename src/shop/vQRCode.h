#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class vQRCode;
}

// The QR code of a WeChat or Alipay order, with the channel and the amount.
// The recharge window keeps one as a hidden child and fills it per order.
class vQRCode : public QWidget
{
    Q_OBJECT

public:
    explicit vQRCode(QWidget* parent = nullptr);
    ~vQRCode() override;

    // Fills the texts, shows a non-null code (the label takes its size) and shows the dialog.
    void showQRCode(int amount, const QString& channelName, const QPixmap& code);
    // Empties the code and the amount and hides the dialog.
    void clearAndHide();

signals:
    void sigExitEvent();
    void sigCloseEvent();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::vQRCode> ui;
};
