#pragma once

#include <QWidget>

// The prank menu window.
class VNewPrankMenuWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VNewPrankMenuWidget(QWidget* parent = nullptr);
    // Shows the loaded prank list for the target anchor; peer: the PK
    // opponent's anchor rather than the room's own.
    void setPrankList(const QString& userId, bool peer);

    QString targetId() const { return m_targetId; }
    bool isPeer() const { return m_peer; }
    // Asks for the prank list of another anchor (the PK opponent's or the
    // room's own) in place of this one.
    void switchTarget(const QString& userId, bool peer);

signals:
    void sigSwitchTarget(const QString& userId, bool peer);

private:
    QString m_targetId;
    bool m_peer = false;
    int m_switches = 0;
};
