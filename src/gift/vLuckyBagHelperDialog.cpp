/*
 * Shows a frameless picture dialog whose button slot ends it with the accepted result.
 */
#include "vLuckyBagHelperDialog.h"

#include "ui_vLuckyBagHelperDialog.h"

vLuckyBagHelperDialog::vLuckyBagHelperDialog(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::vLuckyBagHelperDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

vLuckyBagHelperDialog::~vLuckyBagHelperDialog() = default;

// setupUi connects this slot by its name, so it has to match the button's object name.
void vLuckyBagHelperDialog::on_pushButton_ok_clicked()
{
    accept();
}
