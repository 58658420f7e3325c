#pragma once

#include <QString>
#include <QWidget>

// The match card over a private chat page. Until the card is built it stays
// hidden and only names the partner it was asked for.
class FriendMatchItem : public QWidget
{
    Q_OBJECT
public:
    explicit FriendMatchItem(QWidget* parent = nullptr);

    void showMatchWidget(const QString& userId);
};
