#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class vLuckyBagHelperDialog;
}

// The confirmation picture of the lucky-bag helper: one button accepts it,
// Escape rejects it. Run modally by the gift panel.
class vLuckyBagHelperDialog : public QDialog
{
    Q_OBJECT
public:
    explicit vLuckyBagHelperDialog(QWidget* parent = nullptr);
    ~vLuckyBagHelperDialog() override;

private slots:
    void on_pushButton_ok_clicked();

private:
    std::unique_ptr<Ui::vLuckyBagHelperDialog> ui;
};
