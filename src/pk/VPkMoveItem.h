#pragma once

#include "AnnualPkInfo.h"

#include <QPoint>
#include <QWidget>

class QLabel;
class WidgetFlash;

// The draggable annual-PK badge over the video: both sides' pictures, the
// split bar with the lead, the rate line; a click opens the PK's page. The
// first show for a user carries a hint bubble that goes after a while.
class VPkMoveItem : public QWidget
{
    Q_OBJECT
public:
    explicit VPkMoveItem(QWidget* parent = nullptr);
    ~VPkMoveItem() override;

    // Stores and shows the standing; hidden while not in a PK.
    void setPkInfo(const AnnualPkInfo& info);
    // The current user has not seen the hint yet.
    static bool isHintPending();
    // Removes the hint bubble; moveDown keeps the item's place on screen.
    void closeHint(bool moveDown);

    const AnnualPkInfo& pkInfo() const { return m_pkInfo; }
    // The lead text of the split bar.
    QString standingText() const;

    // How long the hint stays after the first show (5000 ms).
    static void setHintCloseMs(int ms);
    static int hintCloseMs();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void showIcon(QLabel* label, const QString& url);
    void openPage() const;

    QWidget* widget_back = nullptr;
    QLabel* label_hint = nullptr;
    WidgetFlash* widget_pk = nullptr;
    QLabel* label_img2 = nullptr;
    QLabel* label_process = nullptr;
    QLabel* label_img1 = nullptr;
    QLabel* label_rate = nullptr;
    bool mousePressed = false;
    bool clickCandidate = false;
    QPoint pressPos;
    AnnualPkInfo m_pkInfo;
};
