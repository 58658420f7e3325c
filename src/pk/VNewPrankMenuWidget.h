#pragma once

#include "E_LoadImageType.h"
#include "NewPrankInfo.h"
#include "VDialogDrag.h"
#include "VPrankMenuExplain.h"

#include <QList>
#include <QObjectCleanupHandler>
#include <QSharedPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class VNewPrankMenu;
}
class FlowLayout;
class LabelToast;
class QButtonGroup;
class QCloseEvent;
class QMouseEvent;
class VGuardPromptFail;
class VNewPrankShowItem;

// The prank menu window "整蛊菜单": one anchor's pranks as a grid of tiles
// under the popular and recommended side lists; ordering sends the selected
// prank's gift. In view-only mode (the PK opponent's menu) nothing is sent.
class VNewPrankMenuWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VNewPrankMenuWidget(QWidget* parent = nullptr);
    ~VNewPrankMenuWidget() override;

    // Fills the menu for userId from the prank model; bOther: view-only.
    void setPrankList(QString userId, const bool& bOther);

    QString targetId() const { return prankUserId; }
    bool isPeer() const { return bOther; }
    int selectedIndex() const { return m_selectedIndex; }
    int selectedListType() const { return m_selectedListType; }
    QString selectedPrankId() const { return m_selectedPrankId; }
    const QList<VNewPrankShowItem*>& tiles() const { return showItems; }
    VPrankMenuExplain& explain() { return explainWidget; }

signals:
    void sigHasPrankItemSelected(int index);
    void sigItemSelectedClear(int index, QString prankId);

protected slots:
    void sltOpenPrankMenuExplain();
    void sltSendPrankMenu();
    void sltOnePrankItemSelected(int index);
    void sltItemClicked(int index);
    void sltPromptChongzhi();
    void sltItemSelectedInfo(int index, QString prankId);
    void sltDownLoadImageFinsh(QString userId, QString file, E_LoadImageType type);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void initOtherList();
    NewPrankInfo getSelectedPrank() const;
    // A failed check's one-button box, no parent and not modal.
    static void hint(const QString& text);
    void showListPage(int listType);

    VPrankMenuExplain explainWidget;
    std::unique_ptr<Ui::VNewPrankMenu> ui;
    // Moves while the left button is held, whatever else is.
    VDialogDrag m_drag { VDialogDrag::Hold::LeftAmongOthers };
    QString prankUserId;
    FlowLayout* flowLayout = nullptr;
    QList<VNewPrankShowItem*> showItems;
    QList<NewPrankInfo> menuPranks;
    int m_selectedIndex = -1;
    VGuardPromptFail* promptFail = nullptr;
    QObjectCleanupHandler listCleanup;
    int m_selectedListType = 0;
    QString m_selectedPrankId;
    QButtonGroup* radioGroup = nullptr;
    int recommendListHeight = 0;
    int popularListHeight = 0;
    bool bOther = false;
    QSharedPointer<LabelToast> toast;
};
