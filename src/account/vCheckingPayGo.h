#pragma once

#include "stRewardItem.h"

#include <QWidget>

struct KxServerResponse;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class VInstanceOwner;

// The reply continuation of "UserItemsCmd.getRewardSettings": the popup of
// its size with the rewards; a code other than 1 raises a KxPromiseError for
// the caller's failure handler.
void showRealNameRewards(const KxServerResponse& reply);

// One reward tile: icon, name and amount or days.
class vCheckingPayGoItem : public QWidget
{
    Q_OBJECT

public:
    explicit vCheckingPayGoItem(QWidget* parent = nullptr);
    ~vCheckingPayGoItem() override;

    void setData(QString icon, QString name, int num, int effectiveDays);

private:
    QLabel* label = nullptr;
    QLabel* label_num = nullptr;
    QLabel* label_gift = nullptr;
    QLabel* label_name = nullptr;
};

// The parts both reward popups share: card, header, notice and the two buttons.
class vRewardPopupBase : public QWidget
{
    Q_OBJECT

protected:
    vRewardPopupBase(const QString& name, int height);
    ~vRewardPopupBase() override;

    QLabel* label_2 = nullptr;
    QLabel* label = nullptr;
    QLabel* label_3 = nullptr;
    QPushButton* pushButton_go = nullptr;
    QPushButton* pushButton_close = nullptr;
};

// Up to four rewards in one centred row.
class vCheckingPayGo : public vRewardPopupBase
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vCheckingPayGo* create();
    void setRewardList(const stRewardList& list);

private:
    vCheckingPayGo();
    ~vCheckingPayGo() override;

    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QHBoxLayout* m_tiles = nullptr;
};

// Five or more rewards: five places in two rows, the rest left out.
class vCheckingPayGo_6 : public vRewardPopupBase
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vCheckingPayGo_6* create();
    void setRewardList(const stRewardList& list);

private:
    vCheckingPayGo_6();
    ~vCheckingPayGo_6() override;

    vCheckingPayGoItem* widget_gift4 = nullptr;
    vCheckingPayGoItem* widget_gift2 = nullptr;
    vCheckingPayGoItem* widget_gift1 = nullptr;
    vCheckingPayGoItem* widget_gift3 = nullptr;
    vCheckingPayGoItem* widget_gift5 = nullptr;
};
