#pragma once

#include "VDialogDrag.h"

#include <QDialog>

#include <memory>

namespace Ui {
class MyQuestionBox;
}

// Confirmation box with a coloured title strip and 确定 / 取消.
class MyQuestionBox : public QDialog
{
    Q_OBJECT
public:
    MyQuestionBox(QWidget* parent, const QString& title, const QString& text);
    ~MyQuestionBox() override;

    // True only when the user pressed 确定. yesText and noText are not shown.
    static bool ask(QWidget* parent, const QString& title, const QString& text, const QString& yesText = QString(),
                    const QString& noText = QString());

    bool isConfirmed() const { return confirmed; }

private slots:
    void on_pushButton_close_clicked();
    void on_pushButton_no_clicked();
    void on_pushButton_yes_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<Ui::MyQuestionBox> ui;
    bool confirmed = false;
    VDialogDrag drag { VDialogDrag::Hold::LeftAmongOthers };
};
