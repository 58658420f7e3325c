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
    QString getSelectedUserId() const { return QString(); }
    // True while the panel sends to every anchor on mic.
    bool isSendAll() const { return false; }

public slots:
    // Opens the popup that accepts the gift; logged until the panel is built.
    void sltGiftClicked(const QString& id);
};
