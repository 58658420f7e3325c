#pragma once

#include <QWidget>

// The kill-moment panel: the lead against the kill value and the time left.
class VPKKillInfo : public QWidget
{
    Q_OBJECT
public:
    explicit VPKKillInfo(QWidget* parent = nullptr);
    // The kill moment runs: the lead, the two values, the seconds left.
    void showKillMoment(int lead, int a, int b, int seconds, bool restore);
    // The kill moment's values changed (or it succeeded).
    void updateKillMoment(int lead, int a, int b, bool restore);
    int lead() const { return m_lead; }
    int first() const { return m_a; }
    int second() const { return m_b; }
    int seconds() const { return m_seconds; }

private:
    int m_lead = 0;
    int m_a = 0;
    int m_b = 0;
    int m_seconds = 0;
};
