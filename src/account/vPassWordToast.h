#pragma once

#include "stConfirmWindowsInfo.h"
#include "VDialogDrag.h"

#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The confirm window the server raises (mostly the weak-password reminder):
// the answer goes back to the server; type 1 leads on to the password change.
class vPassWordToast : public QWidget
{
    Q_OBJECT
public:
    explicit vPassWordToast(QWidget* parent = nullptr);
    ~vPassWordToast() override;

    // Once, before show: the texts and the two buttons.
    void initButtons(const stConfirmWindowsInfo& info);
    const stConfirmWindowsInfo& info() const { return confirmInfo; }

public slots:
    void sltEnterChangePassWord();
    void sltCancel();
    void sltOk();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildForm();
    QPushButton* addButton(const QString& text, const QString& style);
    // Logs the answer's outcome, then leads on (confirming type 1) and closes.
    void answer(bool confirmed);

    QFrame* frame = nullptr;
    QLabel* label_title = nullptr;
    QLabel* label_content = nullptr;
    QPushButton* pushButton_close = nullptr;
    QWidget* widget_pushButton = nullptr;
    QHBoxLayout* horizontalLayout_button = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* confirmButton = nullptr;
    stConfirmWindowsInfo confirmInfo;
    VDialogDrag drag;
};
