#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

// The thanks for the user's own support tickets seen in the room's gifts
// (a shell: it logs each call).
class vSupportTicketThanks : public QDialog
{
    Q_OBJECT
public:
    explicit vSupportTicketThanks(QWidget* parent = nullptr);
    ~vSupportTicketThanks() override;

    // The dialog decides itself whether the gift calls for it.
    void showThanks(const QString& giftId, const QString& senderId, const QStringList& receiverIds);
};
