#pragma once

#include <QWidget>

// The gift bar under the room video.
class vGiftBar : public QWidget
{
    Q_OBJECT
public:
    explicit vGiftBar(QWidget* parent = nullptr);

    void setBonusButtonState(bool state);
    bool bonusButtonState() const { return m_bonusButtonState; }

private:
    bool m_bonusButtonState = false;
};
