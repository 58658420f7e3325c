#pragma once

#include "VTitledMessageBox.h"

#include <memory>

namespace Ui {
class MyTitleMessageBox;
}

// Message box whose first text line is shown as its title row; the room
// window's notice box.
class MyTitleMessageBox : public VTitledMessageBox
{
    Q_OBJECT
public:
    MyTitleMessageBox(QWidget* parent, const QString& title, const QString& text, const QString& okText,
                      const QString& cancelText, QDialogButtonBox::StandardButtons buttons,
                      QDialogButtonBox::StandardButton defaultButton);
    ~MyTitleMessageBox() override;

    // As MyMessageBox::information; a box shown without waiting is not modal.
    static int information(QWidget* parent, const QString& title, const QString& text, bool modal = true,
                           const QString& okText = QString());
    static int question(QWidget* parent, const QString& title, const QString& text, const QString& yesText = QString(),
                        const QString& noText = QString());

private:
    std::unique_ptr<Ui::MyTitleMessageBox> ui;
};
