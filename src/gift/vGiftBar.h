#pragma once

#include <QWidget>

// The gift bar under the room video.
class vGiftBar : public QWidget
{
    Q_OBJECT
public:
    explicit vGiftBar(QWidget* parent = nullptr);

    // The bonus button's look: the skin value of the red-envelope configuration.
    void setBonusButtonState(int state);
    int bonusButtonState() const { return m_bonusButtonState; }

private:
    int m_bonusButtonState = 0;
};
