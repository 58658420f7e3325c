#pragma once

#include "VTitledMessageBox.h"

#include <memory>

namespace Ui {
class MyVideoMessageBox;
}

// The lobby's prompt to enter a live room: always Cancel and Ok; Ok enters
// the first live room unless the user is in a room already.
class MyVideoMessageBox : public VTitledMessageBox
{
    Q_OBJECT
public:
    // buttons and defaultButton are ignored.
    MyVideoMessageBox(QWidget* parent, const QString& title, const QString& text, const QString& okText,
                      const QString& cancelText, QDialogButtonBox::StandardButtons buttons,
                      QDialogButtonBox::StandardButton defaultButton);
    ~MyVideoMessageBox() override;

    static int information(QWidget* parent, const QString& title, const QString& text, bool modal = true,
                           const QString& okText = QString());
    static int question(QWidget* parent, const QString& title, const QString& text, const QString& yesText = QString(),
                        const QString& noText = QString());

protected:
    void beforeFinish(QDialogButtonBox::StandardButton button) override;

private:
    std::unique_ptr<Ui::MyVideoMessageBox> ui;
};
