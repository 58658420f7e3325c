#pragma once

#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class VImMsg;
class VInstanceOwner;

// One gift card of a conversation.
struct stChatGiftInfo
{
    QString msgId;
    QString senderId;
    QString orderId;
    QString receiveId;
    QString receiveNickName;
    QString giftId;
    QString giftName;
    qint32 giftNum = 0;
    QString roomId; // the brothers group the gift was given in
    qint64 msgTime = 0;
};
Q_DECLARE_METATYPE(stChatGiftInfo)

// Which gift messages are accepted: the ids of "ChatGift.ini" and the
// server's answers, asked in one batch a while after the last card asked.
class vChatGiftData : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static constexpr int kQueryDelayMs = 1000;
    static vChatGiftData* getInstance();

    void checkGiftStatus(stChatGiftInfo info);
    // Accepts the gift; the id counts as accepted once the server agreed.
    void confirmGift(stChatGiftInfo info);
    bool isConfirmed(const QString& msgId) const { return m_confirmed.contains(msgId); }
    QTimer& queryTimer() { return m_timer; }

signals:
    void sigChatGiftStatus(QString msgId, bool status);
    // The server refused or lost an acceptance: the card offers it again.
    void sigConfirmFailed(QString msgId);

private:
    vChatGiftData();
    void loadConfirmed();
    void queryGiftStatus();
    void markConfirmed(const QString& msgId);

    QSet<QString> m_confirmed;
    QMap<QString, qint64> m_pending;
    QTimer m_timer;
};

struct vChatGiftItemForm
{
    void setupUi(QWidget* card);

    QFrame* frame = nullptr;
    QLabel* label_image = nullptr;
    QLabel* label_name = nullptr;
    QLabel* label_num = nullptr;
    QPushButton* pushButton_play = nullptr;
};

// The card of a gift given in a conversation: who gave what to whom, and
// the receiver's "点击查收" until the gift is accepted.
class vChatGiftItem : public QWidget
{
    Q_OBJECT

public:
    explicit vChatGiftItem(QSharedPointer<VImMsg> msg, QWidget* parent = nullptr);

    void setData(QString json);
    const stChatGiftInfo& info() const { return m_info; }
    const vChatGiftItemForm& form() const { return ui; }

private slots:
    void sltGiftStatus(QString msgId, bool status);

private:
    bool readData(const QString& json);
    void updateView();
    void showGiftPicture();
    void onAcceptClicked();
    bool isReceiver() const;

    vChatGiftItemForm ui;
    stChatGiftInfo m_info;
    bool m_own = true;
};
