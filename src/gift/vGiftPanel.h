#pragma once

#include <QString>
#include <QWidget>

// The room gift panel (a shell): no receiver chosen, whole-mic off.
class vGiftPanel : public QWidget
{
    Q_OBJECT
public:
    explicit vGiftPanel(QWidget* parent = nullptr);

    // The user id of the chosen receiver; empty when none is chosen.
    QString getSelectedUserId() const { return m_selectedUserId; }
    // True while the panel sends to every anchor on mic.
    bool isSendAll() const { return m_sendAll; }
    // The receiver choice and the whole-mic choice, set directly until the panel has its combos.
    void setSelectedUserId(const QString& userId) { m_selectedUserId = userId; }
    void setSendAll(bool sendAll) { m_sendAll = sendAll; }
    // Shows the panel; a receiver given is chosen. The open mode picks the tab once the panel has tabs.
    void showPanel(int openMode, const QString& userId, const QString& giftId);
    // Chooses the receiver without showing the panel.
    void selectReceiver(const QString& userId);
    int openMode() const { return m_openMode; }

public slots:
    // Opens the popup that accepts the gift; logged until the panel is built.
    void sltGiftClicked(const QString& id);

private:
    QString m_selectedUserId;
    bool m_sendAll = false;
    int m_openMode = 0;
};
