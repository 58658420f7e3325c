#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class VTalentBroadcast;
}

// Talent-show bar: "<name> will perform for N seconds" with a countdown in
// whole seconds over a background animation.
class VTalentBroadCast : public QWidget
{
    Q_OBJECT
public:
    explicit VTalentBroadCast(QWidget* parent = nullptr);
    ~VTalentBroadCast() override;

    void showTalent(const QString& name, int seconds);
    // Only while a countdown runs.
    void clearTalent();

    QString text() const;
    int secondsLeft() const { return m_seconds; }
    const QTimer& tickTimer() const { return m_tickTimer; }

public slots:
    void sltStartTimerCount();

private:
    void showCount();
    void playConfigFlash(const QString& name, float scale);
    void stopFlash();

    std::unique_ptr<Ui::VTalentBroadcast> ui;
    QString m_name;
    int m_seconds = 0;
    QTimer m_tickTimer;
};
