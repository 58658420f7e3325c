#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>

class QFrame;
class QLabel;
class VInstanceOwner;
class WidgetFlash;

// The recreation card of a chat page (custom type 20): a magic emoji that
// plays its animation once, stopping on the result frame, and shows that
// frame as a still picture on every later showing of the message.
class vChatRecreationItem : public QWidget
{
    Q_OBJECT
public:
    explicit vChatRecreationItem(quint64 msgId, QWidget* parent = nullptr);

    void setData(QString json);

    quint64 msgId() const { return m_msgId; }
    QString recreationId() const { return m_recreationId; }
    int result() const { return m_result; }
    QLabel* imageLabel() const { return m_image; }
    WidgetFlash* flashView() const { return m_flash; }

private:
    // The played message's still frame, else its animation.
    void showMessage();
    void playAnimation();
    void showResult();
    // Loads the animation; false (logged) without an id or when it fails.
    bool loadAnimation();
    // The result frame; -1 when the play type names no base frame.
    bool resultFrame(int* frame) const;

    quint64 m_msgId = 0;
    QString m_recreationId;
    int m_result = -1;
    QFrame* m_frame = nullptr;
    QLabel* m_image = nullptr;
    WidgetFlash* m_flash = nullptr;
};

// Which recreation messages the current user has seen played: pending ones
// in memory, saved into "recreation.ini" a second after the last start.
class vChatRecreationData : public QObject
{
    Q_OBJECT
public:
    static vChatRecreationData* getInstance();

    bool isPlayed(quint64 msgId) const;
    void markPlayed(quint64 msgId);
    void savePlayed();

    static constexpr int kSaveDelayMs = 1000;
    QTimer& saveTimer() { return m_timer; }
    QSet<quint64> pending() const { return m_pending; }

private:
    friend class VInstanceOwner;
    vChatRecreationData();

    QSet<quint64> m_pending;
    QTimer m_timer;
};
