#pragma once

#include <QWidget>

// The strip that counts down to the kill moment of a PK.
class VPKKillRemind : public QWidget
{
    Q_OBJECT
public:
    explicit VPKKillRemind(QWidget* parent = nullptr);

    bool isShowing() const;
    // Counts the seconds to the kill moment down.
    void showRemind(int seconds);
    // The kill moment has begun.
    void showKillMomentStarted();
    int remindSeconds() const { return m_seconds; }
    bool killMomentStarted() const { return m_started; }

public slots:
    void sltPkkillRemindShow(bool isShow);

private:
    bool m_showing = false;
    int m_seconds = 0;
    bool m_started = false;
};
