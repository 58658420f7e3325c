#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The warrior-cloak popup: shown in place of a cloaked user's card, and as
// the two-button question before an action that takes the cloak off.
class vCloakPopup : public QDialog
{
    Q_OBJECT
public:
    explicit vCloakPopup(QWidget* parent = nullptr);
    ~vCloakPopup() override;

    // Modal: the text with the two buttons (an empty button text keeps the
    // button's own); Ok after the confirm button, Cancel after anything else.
    int showTip(const QString& text, const QString& okText, const QString& cancelText);
    // The same question and place without running it: the caller opens the
    // popup and takes its result (Accepted after the confirm button).
    void prepareTip(const QString& text, const QString& okText, const QString& cancelText);

private:
    void buildTipFrame();

    QLabel* m_text = nullptr;
    QFrame* m_tipFrame = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    int m_answer = 0;
};
