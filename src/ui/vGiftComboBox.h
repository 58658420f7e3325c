#pragma once

#include <QComboBox>

// Combo box that reports its popup opening and closing and drops the list
// 4 pixels lower.
class vGiftComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit vGiftComboBox(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

signals:
    void sigPopup();
    void sigHidePopup();
};
