#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The guard badge: the guard's text, styled by the guard duration.
class VFansClubName : public QWidget
{
    Q_OBJECT
public:
    explicit VFansClubName(QWidget* parent = nullptr);

    void setName(const QString& name);
    // 30, 180, 360 or 36000 days; any other value is styled as 30.
    void setGuardDays(int days);

    QString name() const;
    int guardDays() const { return m_guardDays; }

private:
    QLabel* m_label = nullptr;
    int m_guardDays = 30;
};
