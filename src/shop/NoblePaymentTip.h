#pragma once

#include "VNobleTipForm.h"

#include <QDialog>

class QLabel;

// The congratulation after buying nobility 5 or 6, a child panel of the
// nobility centre; "联系客服" leads to the customer-service conversation.
class NoblePaymentTip : public QDialog
{
    Q_OBJECT

public:
    explicit NoblePaymentTip(QWidget* parent = nullptr);

    // Picture and texts for a level; the texts only for 5 and 6.
    void setNobleLevel(int level);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    VNobleTipForm form;
    QLabel* label_image = nullptr;
};
