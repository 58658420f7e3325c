#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class VPKKillInfo;
}
class QCloseEvent;

// The kill-moment panel: the lead or lag against the kill value, the
// seconds left and the sword animations.
class VPKKillInfo : public QWidget
{
    Q_OBJECT
public:
    explicit VPKKillInfo(QWidget* parent = nullptr);
    ~VPKKillInfo() override;
    // The running kill moment; own is the watched room's value.
    void showKillMoment(int kill, int own, int peer, int seconds, bool force);
    // The kill has been decided.
    void updateKillMoment(int kill, int own, int peer, bool force);
    // Short form of a PK value: 12.3W, 1.2E, truncated to one decimal.
    static QString formatKillValue(int value);

    int lead() const { return m_kill; }
    int first() const { return m_own; }
    int second() const { return m_peer; }
    // The seconds on the panel now.
    int seconds() const { return m_shownSeconds; }
    bool isStruck() const { return m_struck; }
    bool isBehind() const { return m_behind; }
    QString valueText() const;
    QString descText() const;
    QString swordPath() const;
    QString valueFlashPath() const;
    int queuedStartFlashes() const;
    const QTimer& timer() const { return m_timer; }

public slots:
    void sltTimerKeepKillMoment();
    void sltFlashSword();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool storePair(int own, int peer);
    void showValue(int kill, int own, int peer);
    void playKillStartFlash();

    std::unique_ptr<Ui::VPKKillInfo> ui;
    QTimer m_timer;
    int m_seconds = 0;
    int m_shownSeconds = 0;
    bool m_behind = false;
    bool m_struck = true;
    int m_kill = 0;
    int m_own = 0;
    int m_peer = 0;
};
