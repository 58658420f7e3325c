#pragma once

#include "E_BagGoodType.h"
#include "VBagGoodsInfo.h"
#include "vPropCard.h"

#include <QList>
#include <QMap>
#include <QObjectCleanupHandler>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QtPromise>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class vBroConsumePopup;
class vChargeBoxTips;
class vCupidGiftTipsWidget;
class vGiftPanel;

namespace Ui {
class vGiftScroll;
}

// One page of the room gift panel: a grid of gift cells, four to a row, over
// a bar with the balance, recharge, the use button and the send frame (group
// count and 赠送). The panel fills it; the page sends and uses what is checked.
// Cells carry their data as the properties of vGiftCellProperties.h.
class vGiftScroll : public QWidget
{
    Q_OBJECT
public:
    // Without a panel nothing has a receiver and nothing goes to the whole mic.
    explicit vGiftScroll(vGiftPanel* panel = nullptr);
    ~vGiftScroll() override;

    // ---- filling ----
    void clearGifts();
    void addGift(const QString& giftId, int sendType);
    // The daily free gift of public configuration 191; nothing when unset.
    void addFreeGift();
    void addBagGoods(const VBagGoodsInfo& goods);
    void addPrankGift(const QString& giftId, int sendType);
    void removeExpiredGifts();
    void showEmptyPage();
    void updateGiftBoxPrices();

    // ---- selection and setters ----
    // Unchecks; an index in range checks that cell and selects it, below 0 scrolls to the top.
    void selectGift(int index);
    void selectGiftById(const QString& giftId);
    // The checked cell's gift; empty when none is checked.
    QString checkedGiftId() const;
    void setGiftCanUse(const QString& giftId, int canUse);
    // An extra group-count entry of one gift, sorted in among the defaults.
    void setCustomGroupCount(const QString& giftId, int count, const QString& text);
    // A tip shown above the bar while the gift is selected.
    void setGiftTip(const QString& giftId, const QString& text);

    // The cells in placing order.
    QList<QAbstractButton*> cells() const { return m_cells; }

signals:
    void useHorn(QString giftId);
    void sigCanSendAll(bool status);
    void sigGiftClicked(QString id);

public slots:
    void sltGiftSelected(QAbstractButton* button);
    void sltSendGift();
    void sltUseGift();
    void sltEverChargeChange();
    void sltUseBroSummonCard();

private:
    struct CustomGroupCount
    {
        int count = 0;
        QString text;
    };

    void connectControls();
    void setupCountCombo();
    void openEverChargePage();
    void addGiftWidget(QAbstractButton* cell);
    // Name, send type and the gift record's group and interval properties.
    void setGiftProperties(QAbstractButton* cell, const QString& giftId, int sendType, bool withInterval);
    void relayoutCells();
    int indexOfGift(const QString& giftId) const;
    void updateDiamondText();
    QAbstractButton* checkedCell() const;

    // ---- selection and group count ----
    // Package goods used rather than sent; false when the cell is sent.
    bool showUseButton(QAbstractButton* cell, const QString& giftId, E_BagGoodType type);
    void updateGroupCombo(const QString& giftId, int maxGroup);
    void showGroupTip(const QString& text);
    void showCupidTips(QWidget* cell);

    // ---- sending ----
    void sendGiftToUser(const QString& giftId, int count, bool hasInterval);
    void sendGiftToMic(const QString& giftId, int count, bool hasInterval);
    void sendBagGiftToUser(const QString& giftId, int count, bool hasInterval);
    void sendBagGiftToMic(const QString& giftId, int count, bool hasInterval);
    // Disables 赠送, starts the send and frees the button once it settles.
    void settleSend(const std::function<QtPromise::QPromise<void>()>& startSend, const QString& giftId,
                    bool hasInterval, bool luckyBag);
    void onGiftSent(QString giftId, bool hasInterval);
    QString selectedReceiver() const;
    QStringList micReceivers() const;

    // ---- use ----
    // False when the summon card's checks stop the use.
    bool prepareBroSummon(const QString& giftId);
    // False when the action leaves the panel open.
    bool useByType(QAbstractButton* cell, const QString& giftId, const QString& giftName, E_BagGoodType type);
    // An H5 page of that define, only on the H5 server.
    void openBagPage(int define, bool half);
    void openTreasureMap(const QString& giftId);
    void openGiftBox(const QString& giftId);
    void useHornCard(const QString& giftId);
    void useExpCard(const QString& giftId);
    void useVideoPkProp(const QString& giftId);
    void useNobleVipCard(const QString& giftId);
    // The use button is disabled until the use settles or a second passes.
    void holdUseButton(const QtPromise::QPromise<void>& use);

    std::unique_ptr<Ui::vGiftScroll> ui;
    int m_placed = 0;
    vGiftPanel* m_panel = nullptr;
    QList<QAbstractButton*> m_cells;
    QObjectCleanupHandler m_cleanup;
    std::unique_ptr<QButtonGroup> m_group;
    std::unique_ptr<vChargeBoxTips> m_boxTips;
    vPropCard m_propCard;
    QSharedPointer<vBroConsumePopup> m_summonPopup;
    QMap<QString, CustomGroupCount> m_customCounts;
    QSharedPointer<vCupidGiftTipsWidget> m_cupidTips;
    QLabel* groupTipLabel = nullptr;
    QMap<QString, QString> m_tips;
    QLabel* countLabel = nullptr;
};
