#pragma once

#include <QDialogButtonBox>

class QBoxLayout;

// The buttons shared by the message boxes: taken out of the dialog's button
// box into the form's button row, sized, styled and labelled.
class VBoxButtons
{
public:
    static const char* primaryStyle();
    static const char* secondaryStyle();

    // Gives box the buttons and appends them to row (No left of Yes for Yes | No).
    static void takeButtons(QDialogButtonBox* box, QDialogButtonBox::StandardButtons buttons, QBoxLayout* row);
    // Makes defaultButton (when it is one of box's) the default and gives it the focus.
    static void applyDefault(QDialogButtonBox* box, QDialogButtonBox::StandardButton defaultButton);
    // Fixed 80 x 30, pointing hand, no icon.
    static void prepare(QAbstractButton* button);
    // Texts and styles of the four standard buttons; empty texts give "是", "否",
    // okDefault and "取消".
    static void setButtonTexts(QDialogButtonBox* box, const QString& okText, const QString& cancelText,
                               const QString& okDefault);
    // The window a box is placed over: its parent, else the active window,
    // else the window under the pointer (null: the screen's centre).
    static QWidget* placementOwner(QWidget* parent);
};
