#pragma once

#include <QMovie>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class QLabel;
class VGifLabel;
class VImMsg;

// The shared-room card of a chat row: the share's picture and text from a
// "shareLive_kX" text or a "shareVoiceRoom_kX" description; a double click
// enters the room it names.
class vChatShareRoom : public QWidget
{
    Q_OBJECT

public:
    explicit vChatShareRoom(QWidget* parent = nullptr);

    void setData(QSharedPointer<VImMsg> msg);
    QString roomId() const { return m_roomId; }
    QString pictureUrl() const { return m_pictureUrl; }
    QString text() const;
    VGifLabel* imageLabel() const { return m_image; }
    QLabel* textLabel() const { return m_text; }
    QMovie& movie() { return m_movie; }

signals:
    void sigFinishImage(QString imagePath);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void sltFinishImage(QString imagePath);

private:
    VGifLabel* m_image = nullptr;
    QLabel* m_text = nullptr;
    QString m_roomId;
    QString m_pictureUrl;
    QMovie m_movie;
};
