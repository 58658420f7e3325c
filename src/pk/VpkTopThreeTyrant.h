#pragma once

#include "stFightUser.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

namespace Ui {
class VpkTopThreeTyrant;
}
class QCloseEvent;
class QLabel;

// The avatars of each PK side's three biggest contributors in their sofa
// seats: the own room on the left, the peer room on the right.
class VpkTopThreeTyrant : public QWidget
{
    Q_OBJECT
public:
    explicit VpkTopThreeTyrant(QWidget* parent = nullptr);
    ~VpkTopThreeTyrant() override;
    // Empties the six avatars; the seat records stay.
    void clear();
    // Stores a room's first three contributors; every seat forgets its avatar path.
    void setTopThree(const QString& roomId, QList<stFightUser> list);
    // Shows a room's contributors on its side, falling back to the stored seats.
    void updateSide(const QString& roomId, QList<stFightUser> list);
    void showMySeats(QList<stFightUser> list);
    void showPeerSeats(QList<stFightUser> list);
    // The side's stored seats that hold a contributor.
    QList<stFightUser> topThree(const QString& roomId) const;
    int sideUpdates(const QString& roomId) const;
    // Seat 0..5: own first, second, third, peer first, second, third.
    const stFightUser& seat(int index) const { return m_seats[size_t(index)]; }
    QLabel* seatLabel(int index) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static bool isOwnRoom(const QString& roomId);
    void showSeats(int first, const QList<stFightUser>& list);
    void showSeat(int index, const stFightUser& candidate);

    std::unique_ptr<Ui::VpkTopThreeTyrant> ui;
    std::array<stFightUser, 6> m_seats;
    int m_ownUpdates = 0;
    int m_peerUpdates = 0;
};
