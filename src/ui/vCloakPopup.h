#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The warrior-cloak dialog: a plain tip about a cloaked user, or the question
// whether to take the cloak off ("送礼") or keep hiding ("继续隐身").
class vCloakPopup : public QDialog
{
    Q_OBJECT
public:
    explicit vCloakPopup(QWidget* parent = nullptr);
    ~vCloakPopup() override;

    // Modal question: an empty button text keeps the button's own; the
    // answer is Ok after the ok button, Cancel after the cancel button, and
    // stays as it was when the dialog closes any other way.
    int showTip(const QString& text, const QString& okText, const QString& cancelText);
    // The same question and place without running it: the caller opens the
    // dialog and takes its result (Accepted after the ok button).
    void prepareTip(const QString& text, const QString& okText, const QString& cancelText);

public slots:
    void sltButtonOk();
    void sltButtonCancel();

private:
    void buildForm();

    int m_result;
    QFrame* frame = nullptr;
    QLabel* label_text = nullptr;
    QLabel* label_image = nullptr;
    QFrame* frame_button2 = nullptr;
    QFrame* frame_2 = nullptr;
    QPushButton* pushButton_cancel2 = nullptr;
    QPushButton* pushButton_ok2 = nullptr;
};
