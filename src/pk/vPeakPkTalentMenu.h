#pragma once

#include "VDialogDrag.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

class FlowLayout;
class vPeakPkTalentItem;

namespace Ui {
class vPeakPkTalentMenu;
}

// The peak-PK prank choice: the prank already chosen for the PK, the offered
// ones as pills, and the button that sends the choice.
class vPeakPkTalentMenu : public QWidget
{
    Q_OBJECT
public:
    // The title band of the background picture that drags the window (exclusive).
    static constexpr int kDragTop = 20;
    static constexpr int kDragBottom = 135;

    explicit vPeakPkTalentMenu(QWidget* parent = nullptr);
    ~vPeakPkTalentMenu() override;

    // Empties the menu and asks the server for the choice; shows itself when
    // the answer offers one prank at least.
    void requestPrankInfo(const QString& userId);

    QStringList choices() const { return m_prankList; }
    QString currentPrank() const { return m_currentPrank; }
    bool isSelectable() const { return m_selectable; }
    int selectedIndex() const { return m_selectedIndex; }
    QString selectedPrank() const { return m_selectedPrank; }
    const QList<vPeakPkTalentItem*>& items() const { return m_items; }
    int requests() const { return m_requests; }
    bool isDragging() const { return m_drag.isPressed(); }

signals:
    void sigHasPrankItemSelected(int index);
    void sigItemSelectedClear(int index, QString prankId);
    // The server's choices arrived (also an empty list).
    void sigPrankInfoLoaded();

public slots:
    void sltOnePrankItemSelected(int index, const QString& selectId);
    void sltSetPeakPkTalent();
    void sltItemClicked(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void clearItems();
    void showPrankInfo(const class VProtoBufMessage& msg);
    void placeCurrentPrank();

    std::unique_ptr<Ui::vPeakPkTalentMenu> ui;
    FlowLayout* m_flow = nullptr;
    QString m_userId;
    QList<vPeakPkTalentItem*> m_items;
    QStringList m_prankList;
    QString m_currentPrank;
    bool m_selectable = true;
    int m_selectedIndex = -1;
    QString m_selectedPrank;
    // Moves while the left button is held, whatever else is.
    VDialogDrag m_drag { VDialogDrag::Hold::LeftAmongOthers };
    int m_requests = 0;
};
