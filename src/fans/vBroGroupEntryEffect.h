#pragma once

#include "RoomBorUserInfo.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class WidgetFlash;

// The arrival overlay of a brothers group: the group's entry animation and
// its name and members, centred on the room window for a few seconds.
class vBroGroupEntryEffect : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kShowMs = 5000;

    explicit vBroGroupEntryEffect(QWidget* parent = nullptr);

    // Keeps the record, plays the animation its flag effect names and shows the arrival.
    void showEffect(const RoomBorUserInfo& info);
    // The last record shown.
    const RoomBorUserInfo& info() const { return m_info; }
    // The plain texts of the arrival: the group line and the members line.
    QString groupText() const;
    QString membersText() const;
    WidgetFlash* entryFlash() const { return m_flash; }

signals:
    // Asks the room to open the list of the group's members in the room.
    void openUserWidget(const RoomBorUserInfo& info);

private:
    void centreOnParent();

    RoomBorUserInfo m_info;
    WidgetFlash* m_flash = nullptr;
    QLabel* m_groupLabel = nullptr;
    QLabel* m_membersLabel = nullptr;
    QTimer m_hideTimer;
};
