#pragma once

#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QCloseEvent;
class QEvent;
class QMouseEvent;
class QMoveEvent;
class QWheelEvent;
class LabelToastAuto;
class vAdvancedGiftScroll;
class vBiDongKissDetailWidget;
class vGiftBoxPanel;
class vGiftScroll;
class vHeadlineProgress;
class vLoveSeasonLuckyBagWidget;
class vLuckyBagBase;
class vLuckyBagMgr;
class vMidAutmnFestivalSpecialWidget;
class vMidAutumnFestivalLuckWidget;
class vStampScroll;
class VStarMoonGiftBarWidget;
class vTanabataLuckBagWidget;
class vWeekStarW;

namespace Ui {
class vGiftPanel;
}

// One tab of the gift panel as the tab configuration gives it.
class vGiftTabInfo : public QObject
{
    Q_OBJECT
public:
    QAbstractButton* button = nullptr;
    vGiftScroll* page = nullptr;
    int code = 0;
    QString name;
    bool visible = false;
    bool isDefault = false;
};

// The room's gift panel: a frameless 369 x 399 window with the receiver box,
// the whole-mic switch, the configured tab strip and one page per tab, and the
// popups of special gifts placed above its frame.
class vGiftPanel : public QWidget
{
    Q_OBJECT
public:
    explicit vGiftPanel(QWidget* parent = nullptr);
    ~vGiftPanel() override;

    // Opens the panel: 1 package, 3 stamps, 2 / 7 the gift / annual tab (and
    // giftId on it), 1001 the default tab; any other mode keeps the tab.
    void showPanel(int openMode, const QString& userId, const QString& giftId);
    // Makes the first receiver entry equal to userId current.
    void selectReceiver(const QString& userId);
    QString getSelectedUserId() const { return m_selectedUserId; }
    bool isSendAll() const { return m_sendAll; }
    // The receiver and whole-mic choice set directly (pages shown on their own).
    void setSelectedUserId(const QString& userId) { m_selectedUserId = userId; }
    void setSendAll(bool sendAll) { m_sendAll = sendAll; }
    int openMode() const { return m_openMode; }
    // The popups' registry (shared with the gift pages that claim gifts).
    QSharedPointer<vLuckyBagMgr> luckyBagMgr() const { return m_luckyBagMgr; }

public slots:
    void sltGiftClicked(QString id);

private slots:
    void sltGiftBoxTabToggled();
    void sltGiftBoxClicked(QString id);
    void sltStackWidCurrentChanged(int idx);
    void sltGiftBoxPanelDeactive();
    void sltGiftBoxInfoUpdate();
    void sltLucktBagDeactive(vLuckyBagBase* pWid);
    void sltTanabataLuckyBagClicked(QString luckyId);
    void sltTanabataLuckBagDeactive();
    void sltSendTanabataLuckBagHandle(QString luckyId);
    void sltWeekStarClicked(QString giftId);
    void sltWeekStarDeactive();
    void sltMidAutumnLuckyBagClicked(QString luckyId);
    void sltMidAutumnDeactive();
    void sltMidAutumnSpecialLuckyBagClicked(QString luckyId);
    void sltMidAutumnSpecialDeactive();
    void sltLoveSeasonLuckyBagClicked(QString luckyId);
    void sltLoveSeasonLuckBagDeactive();
    void sltShowToast(QString text, QPoint pos);
    void sltShowToast(QString text);
    void sltUseLuckyBagHelper(int tabIdx, QString giftId);
    void sltCheckIfShowWholeMicBtn();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Window (vGiftPanel.cpp).
    void setupReceiverBox();
    // Clicks are taken where the panel shows something: its body and the
    // strips shown over its clear margins.
    void updateClickShape();
    void connectPanel();
    void refreshReceivers();
    void updateReceiverLabels(int index);
    void requestPackageRedDot();
    void updateStampRedDot();
    void writeStampRedDot();
    void onSendAllToggled(bool checked);
    void onReceiverTextChanged(const QString& text);
    void showHornChooser(QString giftId);
    void placeOver(const QWidget* room);
    void openTab(int openMode, const QString& giftId);
    void toggleTab(int code, const QString& giftId);
    void closeAllPopups();
    bool popupIsActive() const;

    // Tabs (vGiftPanelTabs.cpp).
    void loadTabConfig();
    void setupTab(QSharedPointer<vGiftTabInfo> tab);
    void connectTab(const QSharedPointer<vGiftTabInfo>& tab);
    void refreshTabGifts(QSharedPointer<vGiftTabInfo> tab);
    void buildFixedPages();
    void buildStampPage();
    void buildNoblePage();
    void refreshPackageTab(QString giftId);
    void refreshPrankTab();
    void refreshStampTab();
    void refreshNobleTab();
    void refreshGiftBoxTab();
    void onCanSendAll(bool status);
    void requestPopupData();
    QAbstractButton* tabButton(int code) const;
    vGiftScroll* tabPage(int code) const;

    // Popups (vGiftPanelPopups.cpp).
    void initLuckyBags();
    void initFestivalPopups();
    void requestLockGiftIds();
    void positionPopup(QWidget* w);
    void positionGiftBoxPanel();
    void positionPopups();
    void positionWhenExists(QWidget* w);
    void closePopups();
    void closeForDeactivated(QWidget* popup);

    std::unique_ptr<Ui::vGiftPanel> ui;
    int m_openMode = 0;
    QPoint m_dragOffset;
    bool m_dragging = false;
    QString m_selectedUserId;
    bool m_sendAll = false;

    vGiftScroll* m_packagePage = nullptr;
    vGiftScroll* m_prankPage = nullptr;
    vGiftScroll* m_giftTabPage = nullptr;
    vAdvancedGiftScroll* m_noblePage = nullptr;
    vStampScroll* m_stampPage = nullptr;
    vGiftScroll* m_giftBoxPage = nullptr;
    vGiftScroll* m_annualPage = nullptr;
    QSharedPointer<vHeadlineProgress> m_headline;
    QString m_tabConfigText;
    int m_defaultTabCode = 0;
    QMap<int, QAbstractButton*> m_formButtons;
    QMap<int, QSharedPointer<vGiftTabInfo>> m_tabs;

    vGiftBoxPanel* m_giftBoxPanel = nullptr;
    vTanabataLuckBagWidget* m_tanabata = nullptr;
    vWeekStarW* m_weekStar = nullptr;
    vMidAutumnFestivalLuckWidget* m_midAutumn = nullptr;
    vMidAutmnFestivalSpecialWidget* m_midAutumnSpecial = nullptr;
    vLoveSeasonLuckyBagWidget* m_loveSeason = nullptr;
    QSharedPointer<vLuckyBagMgr> m_luckyBagMgr;
    QPointer<vBiDongKissDetailWidget> m_detailTip;
    QPointer<VStarMoonGiftBarWidget> m_starMoonBar;
    LabelToastAuto* m_toast = nullptr;
};
