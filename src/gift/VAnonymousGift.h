#pragma once

#include "VAnonymousGiftTip.h"

#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class VAnonymousGift;
}

// The gift panel's "匿名" switch: asks the server to turn anonymous sending on
// or off, hands the answer to the gift manager and shows the manager's flag.
class VAnonymousGift : public QWidget
{
    Q_OBJECT
public:
    explicit VAnonymousGift(QWidget* parent = nullptr);
    ~VAnonymousGift() override;

    // Asks the server for the current state (each time the panel shows).
    void requestAnonymousStatus();
    // Requests the opposite of the shown state; ignored while a request is out.
    void toggleAnonymous();

    bool isAnonymousShown() const { return m_anonymous; }
    VAnonymousGiftTip* tip() { return &m_tip; }

protected slots:
    void sltTimerHover();
    void sltUpdateAnonymous(bool status);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void applySwitchLook(const char* colour, const char* image);
    void stopHover();

    std::unique_ptr<Ui::VAnonymousGift> ui;
    bool m_anonymous = false;
    QTimer m_hoverTimer;
    VAnonymousGiftTip m_tip;
    bool m_busy = false;
};
