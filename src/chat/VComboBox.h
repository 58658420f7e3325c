#pragma once

#include <QComboBox>

// The talk-to choice of the chat panel: items are user ids, the current one
// painted as wealth badge and remark or nickname; the list opens above.
class VComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit VComboBox(QWidget* parent = nullptr);

    void resetPopupShown() { popupShown = false; }
    bool isPopupShown() const { return popupShown; }
    void showPopup() override;
    void hidePopup() override;

signals:
    void sigShowPopup();
    void sigHidePopup();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool popupShown = false;
};
