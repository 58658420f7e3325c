#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The room share card of a chat page (custom type 11): the room's logo and
// description; a click anywhere on it enters the room.
class vChatRoomShare : public QWidget
{
    Q_OBJECT
public:
    explicit vChatRoomShare(QString data, QWidget* parent = nullptr);

    void setData(const QString& data);
    QString roomId() const { return m_roomId; }
    QLabel* imageLabel() const { return m_image; }
    QLabel* textLabel() const { return m_text; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_image = nullptr;
    QLabel* m_text = nullptr;
    QString m_roomId;
};
