#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The guard badge: a pill in the colours of the guard duration's medal, with
// the medal picture and the guard group's name.
class VFansClubName : public QWidget
{
    Q_OBJECT
public:
    explicit VFansClubName(QWidget* parent = nullptr);

    // Shown as plain text.
    void setName(const QString& name);
    // The medal of the days (30, 180, 360 or 36000; any other value is 30's).
    void setGuardDays(int days);

    QString name() const;

private:
    QWidget* m_container = nullptr;
    QLabel* m_pic = nullptr;
    QLabel* m_text = nullptr;
};
