#pragma once

#include "vBannerTitleBase.h"

#include <QTimer>

class QFrame;
class QLabel;
class QProgressBar;

// The angel activity's star-energy badge: the progress toward the room's
// goal, a tips bubble at the start, and a close request 10 s after the goal
// was reached.
class vBannerTitleAngelArrive : public vBannerTitleBase
{
    Q_OBJECT
public:
    static constexpr const char* kStarEnergyPage = "h5/2022/starEnergyPlan/index.html?tabs=1&tabP=1";
    static constexpr int kCloseAfterGoalMs = 10000;
    static constexpr int kTipsMs = 5000;

    explicit vBannerTitleAngelArrive(QWidget* parent = nullptr);
    ~vBannerTitleAngelArrive() override;

    void updateView() override;
    void closeTitle() override;
    void setInfo(const QString& key, const vBannerTitleInfo& info) override;
    bool isShowable() const override;
    int offsetY() const override;

    QTimer& closeTimer() { return m_closeTimer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onClicked();

    QLabel* m_tips = nullptr;
    QFrame* m_frameBg = nullptr;
    QProgressBar* m_progress = nullptr;
    QString m_roomId;
    qint64 m_currentNum = 0;
    qint64 m_completeNum = 0;
    qint32 m_status = 0;
    QTimer m_closeTimer;
    bool m_showTips = false;
};
