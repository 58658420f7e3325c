#pragma once

#include <QWidget>

// The too-little-balance prompt over a purchase card or menu: "前往充值"
// hides it and asks its owner for the recharge window.
class VGuardPromptFail : public QWidget
{
    Q_OBJECT
public:
    explicit VGuardPromptFail(QWidget* parent = nullptr);
    ~VGuardPromptFail() override;

public slots:
    void sltPushButtonClose();
    void sltPushButtonOK();

signals:
    void sigPromptChongzhi();
};
