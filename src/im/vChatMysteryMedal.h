#pragma once

#include <QSharedPointer>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class VImMsg;

struct vChatMysteryMedalForm
{
    void setupUi(QWidget* card);

    QFrame* frame = nullptr;
    QLabel* label_image = nullptr;
    QLabel* label = nullptr;
    QLabel* label_name = nullptr;
    QPushButton* pushButton_get = nullptr;
    QPushButton* pushButton_read = nullptr;
};

// The card of a divination medal: "点击查收" collects it while the server
// says it is open, "去查看 >" once it is collected.
class vChatMysteryMedal : public QWidget
{
    Q_OBJECT

public:
    explicit vChatMysteryMedal(QSharedPointer<VImMsg> msg, QWidget* parent = nullptr);

    void setData(QString json);
    const vChatMysteryMedalForm& form() const { return ui; }
    bool isReceived() const { return received; }

private:
    bool readData(const QString& json);
    void updateView();
    void requestStatus();
    void requestReward();
    void onReadClicked();
    void showReceived();

    vChatMysteryMedalForm ui;
    QString senderId;
    qint32 msgType = 0;
    QString name;
    QString icon;
    qint32 rewardType = 0;
    QString uuId;
    bool received = false;
};
