#pragma once

#include "E_DataUpdateType.h"
#include "VDialogDrag.h"

#include <QButtonGroup>
#include <QObjectCleanupHandler>
#include <QWidget>

#include <memory>

class LabelToast;
class NoblePayment;
class NoblePaymentTip;
class NoblePreview;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QUrl;
class VMonLayer;
class vNobleImageWidget;
class vNobleInfoWidge;

// The nobility centre (one frameless top-level window): a tab per level, the
// level's privileges, and the bottom bar that says whether the user holds
// the level and offers opening, upgrade or renewal; the god level (200) has
// a tab, a darker look and a bar of its own that opens the god page.
class vNobleMainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vNobleMainWidget(QWidget* parent = nullptr);
    ~vNobleMainWidget() override;

    // Refreshes the user's nobility, then opens on a level (0: the user's
    // own), with the purchase confirmation when pay is set.
    void showNoblePage(int level, bool pay);
    // The preview of a privilege over the window's mask.
    void openPrivilegePreview(int privilegeId);
    // The last request of showNoblePage.
    int shownLevel() const { return m_requestedLevel; }
    bool shownPay() const { return m_requestedPay; }
    // The level whose page is shown.
    int currentLevel() const { return level; }

    // Whole days (a started day counts) from now to an end, both in seconds.
    static qint64 daysLeft(qint64 endSeconds, qint64 nowSeconds);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

protected slots:
    void sltOpenNobilityWidget();
    void sltPayForNoble();
    void sltSetAutoCheck(bool status);
    void sltButtonClicked(int id, bool toggled);
    void sltUserInfoUpdate(const QString& userId, E_DataUpdateType type);
    void sltJudgeJumpNoblePage();
    void sltSetSkipGodAnimation();

private:
    void buildForm();
    void openOn(int requested, bool pay);
    void buildLevelTabs();
    void showLevelInfo(int shown);
    void showExtraNobleInfo();
    void setBeneficiary(const QString& id);
    void showNobleText(const QString& message, bool showDlg, int nobleLevel);
    void buildGodBar(QWidget* widget);
    void addGodTab();
    void switchGodUI(bool god);
    void switchGodBottomUI();
    void showGodNobleLine();
    void initGodBottomWidget();
    void openGodNoblePage();
    void loadGodPage(const QUrl& page, bool animation);
    void centreOver(QWidget* panel);

    VDialogDrag drag { VDialogDrag::Hold::LeftAmongOthers }; // started from the title strip only
    int level = 0;
    std::unique_ptr<vNobleInfoWidge> infoWidget;
    NoblePreview* preview = nullptr;
    NoblePayment* payment = nullptr;
    NoblePaymentTip* paymentTip = nullptr;
    VMonLayer* mask = nullptr;
    QString anchorId;
    QButtonGroup levelGroup;
    QObjectCleanupHandler tabCleanup;
    bool playAnimation = false;
    std::unique_ptr<QWidget> godBrowser; // the god page's browser window, made on first use

    QWidget* widget = nullptr;
    QLabel* label_top = nullptr;
    QWidget* widget_button = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    vNobleImageWidget* widget_images = nullptr;
    LabelToast* labelToast = nullptr;
    QLabel* labelOwn = nullptr;
    QWidget* widget_bottom = nullptr;
    QLabel* label_nums = nullptr;
    QLabel* label_info1 = nullptr;
    QLabel* label_info2 = nullptr;
    QLabel* labelTarget = nullptr;
    QPushButton* pushButtonBuy = nullptr;
    QWidget* widgetNotPurchased = nullptr;
    QWidget* widgetPurchased = nullptr;
    QCheckBox* checkBoxAuto = nullptr;
    QLabel* labelOwnGod = nullptr;
    QWidget* widget_godBottom = nullptr;
    QPushButton* pushButtonJump = nullptr;
    QWidget* widget_notGod = nullptr;
    QCheckBox* checkBox_isAnimation = nullptr;
    QWidget* widget_God = nullptr;
    QLabel* label_godAvatr = nullptr;
    QLabel* label_godName = nullptr;
    QLabel* label_godEndDate = nullptr;
    QLabel* label_godEndCountdown = nullptr;

    int m_requestedLevel = 0;
    bool m_requestedPay = false;
};
