#pragma once

#include "ActivityRainRankDelegate.h"
#include "RainAwardDetail.h"
#include "VDialogDrag.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

// The activity rain's award popup: the award's icon and name over the
// ranking of the live manager's first model, or "本场无人抢夺噢～" when it is
// empty; skinned by the server's pictures and colours. It closes by its
// button or 29 s after the last show; only its top band drags it.
class vActivityRainObtainWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCloseMs = 29000;
    static constexpr int kDragBand = 86;

    explicit vActivityRainObtainWidget(QWidget* parent = nullptr);
    ~vActivityRainObtainWidget() override;

    // The detail over the live manager's ranking 1 or 2.
    void setAwardDetail(const RainAwardDetail& detail, int ranking = 1);
    // (Re)starts the close timer: 29 s unless a test sets another period.
    void startCloseTimer();
    void setClosePeriod(int ms) { m_closeMs = ms; }

    // Paints the ranking again (an avatar has arrived).
    void refreshRows();

    QTimer& closeTimer() { return m_closeTimer; }
    const ActivityRainRankDelegate& delegate() const { return m_delegate; }

public slots:
    void sltButtonClicked();
    void sltButtonClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildForm();
    void applyAwardSkin(const RainAwardDetail& detail);
    // Downloads the picture; only the latest fill's arrival reaches apply.
    void requestSkin(const QString& address, void (vActivityRainObtainWidget::*apply)(const QString& path));
    void applyAwardIcon(const QString& path);
    void applyBackground(const QString& path);
    void applyButtonIcon(const QString& path);
    void onCloseTimeout();

    QWidget* m_skin = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_rewardIcon = nullptr;
    QLabel* m_rewardName = nullptr;
    QStackedWidget* m_pages = nullptr;
    QListView* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    QTimer m_closeTimer;
    ActivityRainRankDelegate m_delegate;
    VDialogDrag m_drag;
    int m_fill = 0;
    int m_closeMs = kCloseMs;
};
