#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class vGiftBar;
}

// The gift bar under the room video: bonus, vote, prank and gift buttons.
class vGiftBar : public QWidget
{
    Q_OBJECT
public:
    explicit vGiftBar(QWidget* parent = nullptr);
    ~vGiftBar() override;

    // The bonus button's look by the skin value: 1 at rest, 2 something to
    // claim; any other value changes nothing.
    void setBonusButtonState(int state);
    // The last skin applied (0 before any).
    int bonusButtonState() const { return m_bonusButtonState; }

public slots:
    // Bonus button shown when define 375 is "1", its look from define 386.
    void updateBonusButton();

private:
    void connectButtons();
    void openGiftPanel();

    std::unique_ptr<Ui::vGiftBar> ui;
    int m_bonusButtonState = 0;
};
