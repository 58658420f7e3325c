#pragma once

#include <QWidget>

// The movable PK activity item of the camera area.
class VPkMoveItem : public QWidget
{
    Q_OBJECT
public:
    explicit VPkMoveItem(QWidget* parent = nullptr);
    ~VPkMoveItem() override;

    // A hint is waiting to be shown above the item.
    bool isHintPending() const { return m_hintPending; }

private:
    bool m_hintPending = false;
};
