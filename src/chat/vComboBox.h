#pragma once

#include <QComboBox>

// A plain combo box that reports its popup and hover events (the device choices).
class vComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit vComboBox(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

signals:
    void sigPopup();
    void sigHidePopup();
    void sigMouseLeave();
    void sigMouseEnter();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
