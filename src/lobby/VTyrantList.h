#pragma once

#include "VArrowPopup.h"
#include "VTyrantRankDelegate.h"

#include <QVector>

class QLabel;
class QListView;
class QRadioButton;
class VFunLevelIcon;
struct TyrantRankInfo;

// The room's big-spender rank: show, day and week tabs, the podium of the
// first three and the list of all entries, in a standard or an annual look.
class VTyrantList : public VArrowPopup
{
    Q_OBJECT
public:
    explicit VTyrantList(QWidget* parent = nullptr);

    // Lays the tabs out for the live manager's room state and (re)loads the
    // selected tab.
    void applyRoomMode();
    void moveIndicator(int x);
    static QString groupThousands(const QString& digits);

protected slots:
    void sltToggledList(bool checked);
    void sltToggledToday(bool checked);
    void sltToggledWeek(bool checked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The standard look of one widget, restored when the annual look ends.
    struct WidgetLookState
    {
        QWidget* widget = nullptr;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        QString styleSheet;
        bool hidden = false;
    };
    // The widgets of one podium place.
    struct TopPlace
    {
        QLabel* logo = nullptr;
        QLabel* annualIcon = nullptr;
        int logoSize = 38;
        QLabel* name = nullptr;
        VFunLevelIcon* badge = nullptr;
        QLabel* num = nullptr;
        int anonymousY = 84;
    };

    void buildForm();
    void buildPlace(int rank, QWidget* seat);
    void loadRank(int rankType, const QString& tabName);
    void setIndicators(QLabel* accent, const QList<QLabel*>& invisible);
    void onShow(const QString& roomId);
    void applyDecoration(int currentLevel);
    void refreshRankView();
    void resetTopThree();
    void setTopEntry(const TyrantRankInfo& info);
    void openUserCard(const QString& userId);
    void saveDefaultLook();
    void restoreDefaultLook();
    void applyAnnualLook();

    VTyrantRankDelegate m_delegate;
    QString m_accentColor;
    QString m_textColor;
    bool m_todayApplied = false;
    bool m_showApplied = true;
    // Avatars of an earlier podium that arrive late are dropped.
    int m_topGeneration = 0;
    QVector<WidgetLookState> m_defaultLook;
    TopPlace m_places[3];

    QWidget* widget_background = nullptr;
    QWidget* widget_tail = nullptr;
    QWidget* widget_body2 = nullptr;
    QLabel* label_name = nullptr;
    QLabel* label_gift = nullptr;
    QLabel* label_giftNum = nullptr;
    QWidget* widget_new = nullptr;
    QRadioButton* radioButton_list = nullptr;
    QRadioButton* radioButton_today = nullptr;
    QRadioButton* radioButton_week = nullptr;
    QLabel* label_list = nullptr;
    QLabel* label_day = nullptr;
    QLabel* label_week = nullptr;
    QWidget* widget_sit[3] = {};
    QWidget* widget_place[3] = {};
    QLabel* label_crown[3] = {};
    QLabel* label_ic[2] = {};
    QWidget* widget_annualWing[3] = {};
    QLabel* label_separator = nullptr;
    QListView* listView = nullptr;
    QLabel* label_info = nullptr;
};
