#pragma once

#include <QString>
#include <QWidget>

// The safety card of a private chat page. Until the card is built it is an
// empty widget that keeps its partner's id.
class vChatSystemSafe : public QWidget
{
    Q_OBJECT
public:
    explicit vChatSystemSafe(QWidget* parent = nullptr);

    void setUserId(const QString& userId);
    QString userId() const { return m_userId; }

private:
    QString m_userId;
};
