#include "MyTitleMessageBox.h"
#include "ui_MyTitleMessageBox.h"

#include "VBoxButtons.h"

MyTitleMessageBox::MyTitleMessageBox(QWidget* parent, const QString& title, const QString& text, const QString& okText,
                                     const QString& cancelText, QDialogButtonBox::StandardButtons buttons,
                                     QDialogButtonBox::StandardButton defaultButton)
    : VTitledMessageBox(parent)
    , ui(std::make_unique<Ui::MyTitleMessageBox>())
{
    ui->setupUi(this);
    attachForm(ui->label_title, ui->label_MyTitleMessageBox, ui->frame);
    setWindowTitle(title);
    VBoxButtons::takeButtons(box(), buttons, ui->horizontalLayout);
    VBoxButtons::applyDefault(box(), defaultButton);
    VBoxButtons::setButtonTexts(box(), okText, cancelText, QStringLiteral("知道了"));
    setText(text);
}

MyTitleMessageBox::~MyTitleMessageBox() = default;

int MyTitleMessageBox::information(QWidget* parent, const QString& title, const QString& text, bool modal,
                                   const QString& okText)
{
    return runInformation<MyTitleMessageBox>(parent, title, text, modal, okText);
}

int MyTitleMessageBox::question(QWidget* parent, const QString& title, const QString& text, const QString& yesText,
                                const QString& noText)
{
    return runQuestion<MyTitleMessageBox>(parent, title, text, yesText, noText);
}
