#pragma once

#include <QWidget>

// The PK treasure box of the room.
class vPKBox : public QWidget
{
    Q_OBJECT
public:
    explicit vPKBox(QWidget* parent = nullptr);

    // Asks the PK boxes of a live room (its live group id).
    void requestBoxInfo(const QString& liveGroupId);
};
