#pragma once

#include <QWidget>

// A pop-up of the anchor block with a pointer at its top edge.
class VArrowPopup : public QWidget
{
    Q_OBJECT
public:
    explicit VArrowPopup(QWidget* parent = nullptr);

    // Moves the pointer to (x, 0).
    void setArrowX(int x);
    QWidget* arrow() const { return m_arrow; }

signals:
    // The pointer entered the pop-up (the room window keeps it open).
    void WidgetShow();

protected:
    void enterEvent(QEvent* event) override;

private:
    QWidget* m_arrow = nullptr;
};
