#pragma once

#include <QSharedPointer>
#include <QString>
#include <QWidget>

class QLabel;
class VImMsg;

// The shared-room card of a chat row (shell): the share's text and the room
// it names, from a "shareLive_kX" text or a "shareVoiceRoom_kX" description.
class vChatShareRoom : public QWidget
{
    Q_OBJECT

public:
    explicit vChatShareRoom(QWidget* parent = nullptr);

    void setData(QSharedPointer<VImMsg> msg);
    QString roomId() const { return m_roomId; }
    QString text() const;

private:
    QLabel* m_text = nullptr;
    QString m_roomId;
    QString m_pictureUrl;
};
