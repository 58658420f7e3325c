#pragma once

#include "VDialogDrag.h"

#include <QDialog>
#include <QDialogButtonBox>

#include <memory>

namespace Ui {
class MyMessageBox;
}

// The client's white frameless message box: a fixed form, a drop shadow,
// fixed-size buttons, dragging with the left button.
class MyMessageBox : public QDialog
{
    Q_OBJECT
public:
    MyMessageBox(QWidget* parent, const QString& title, const QString& text, const QString& okText,
                 const QString& cancelText, QDialogButtonBox::StandardButtons buttons,
                 QDialogButtonBox::StandardButton defaultButton);
    ~MyMessageBox() override;

    // Shows text with an Ok button. Modal: waits and returns the button
    // pressed (Cancel for the close button, 0 for Escape). Not modal: returns
    // 0 at once. An equal box already running modally is not shown again (0).
    static int information(QWidget* parent, const QString& title, const QString& text, bool modal = true,
                           const QString& okText = QString());
    // Yes / No question; returns Yes, No, Cancel (close button) or 0 (Escape).
    static int question(QWidget* parent, const QString& title, const QString& text, const QString& yesText = QString(),
                        const QString& noText = QString());
    // Turns every "[联系客服]" into a link to the customer-service chat.
    static QString linkServiceText(const QString& text);

    void setText(const QString& text);
    QString text() const;
    void setDefaultButton(QPushButton* button);
    void setDefaultButton(QDialogButtonBox::StandardButton button);
    QAbstractButton* button(QDialogButtonBox::StandardButton which) const;
    QAbstractButton* clickedButton() const;
    QDialogButtonBox::StandardButton standardButton(QAbstractButton* button) const;

private slots:
    void onButtonClicked(QAbstractButton* button);
    void on_pushButtonClose_clicked();
    void onActTextClicked(const QString& urlText);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setButtonTexts(const QString& okText, const QString& cancelText);
    void placeBy(QWidget* parent);
    int resultOf(int execResult) const;

    std::unique_ptr<Ui::MyMessageBox> ui;
    QDialogButtonBox* buttonBox = nullptr;
    QAbstractButton* clicked = nullptr;
    VDialogDrag drag { VDialogDrag::Hold::LeftAmongOthers };
};
