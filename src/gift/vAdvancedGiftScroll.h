#pragma once

#include <QObjectCleanupHandler>
#include <QPointer>
#include <QString>
#include <QtPromise>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class vAdvancedGiftItem;
class vGiftPanel;
struct AuthorityGiftInfo;

namespace Ui {
class vAdvancedGiftScroll;
}

// The gift panel's page of level-gated gifts: a grid of advanced cells,
// unlocked first, and a bar with the balance, recharge, group count and the
// send or use button.
class vAdvancedGiftScroll : public QWidget
{
    Q_OBJECT
public:
    explicit vAdvancedGiftScroll(vGiftPanel* parent = nullptr);
    ~vAdvancedGiftScroll() override;

    // Rebuilds the grid from the gift manager's advanced list; the cell count.
    int reload();
    // Selects the cell at a grid index (none when out of range), then scrolls to the top.
    void selectIndex(int index);

signals:
    void sigCanSendAll(bool status);
    void sigGiftClicked(QString id);

public slots:
    void sltGiftSelected(QAbstractButton* button);
    void sltSendGift();
    void sltUseGift();
    void sltEverChargeChange();

private:
    void connectControls();
    void setupCountCombo();
    void addCell(const AuthorityGiftInfo& record, int sendType);
    void fillCountCombo(const QString& giftId, int maxGroup);
    void applyLevelType(const AuthorityGiftInfo& record, const QString& giftName);
    void showTip(const QString& text);
    void updateDiamond();
    void openEverChargePage();
    void sendToReceiver(const QString& giftId, int count, bool hasInterval);
    void sendToAnchors(const QString& giftId, int count, bool hasInterval);
    void settleSend(const QtPromise::QPromise<void>& send, const QString& giftId, bool hasInterval);
    void noticeCooldown(const QString& giftId, bool hasInterval);
    vAdvancedGiftItem* checkedCell() const;

    std::unique_ptr<Ui::vAdvancedGiftScroll> ui;
    int m_cellCount = 0;
    QPointer<vGiftPanel> m_giftPanel;
    QObjectCleanupHandler m_cells;
    QButtonGroup* m_buttons = nullptr;
    QLabel* m_tip = nullptr;
    QLabel* m_countLabel = nullptr;
};
