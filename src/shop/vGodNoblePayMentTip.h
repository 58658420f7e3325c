#pragma once

#include "VNobleTipForm.h"

#include <QDialog>

// The god-nobility congratulation, a frameless dialog above other windows;
// "联系客服" leads to the customer-service conversation.
class vGodNoblePayMentTip : public QDialog
{
    Q_OBJECT
public:
    explicit vGodNoblePayMentTip(QWidget* parent = nullptr);
    ~vGodNoblePayMentTip() override;

    // Records that the tip was shown ("IsPCGodPopUPShow" = "1"), then shows it.
    void openWidget();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    VNobleTipForm form;
};
