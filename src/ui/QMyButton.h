#pragma once

#include <QPushButton>

// Flat button that reports mouse enter, leave and left double-clicks.
class QMyButton : public QPushButton
{
    Q_OBJECT
public:
    explicit QMyButton(QWidget* parent = nullptr);

    void setDefaultStyle();

signals:
    void WidgetShow();
    void WidgetHide();
    void doubleClicked();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
