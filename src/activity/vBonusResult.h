#pragma once

#include "MoveWidget.h"

#include <QRect>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QVector>

class GIFLabel;
class QLabel;
class QVBoxLayout;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// One winner of a red envelope.
struct stBonusResultUser
{
    QString userId;
    QString name;
    QString headUrl;
    int value = 0;
    QString createTime;
};

// What a "RedPacketResult.RedPacketNotice" tells; absent fields read as 0 or "".
struct stBonusResultNotice
{
    int type = 0;
    int totalNum = 0;
    int totalValue = 0;
    int num = 0;
    int value = 0;
    int time = 0;
    int userNum = 0;
    QString sender;
    QString headUrl;
    QString moral;
    QVector<stBonusResultUser> users;

    static stBonusResultNotice read(VProtoBufMessage& message);
    // "10个红包共价值500钻石," and, by type, how fast or how much was grabbed.
    QString summary() const;
};

// The red-envelope result popup; the skins differ only in their looks.
// Every text of the notice is shown as plain text. Dragged with the left button.
class vBonusResultPopup : public MoveWidget
{
    Q_OBJECT
public:
    // The looks of one skin.
    struct Skin
    {
        const char* objectName;
        const char* title;
        QSize size;
        const char* background; // picture of `label`
        QRect backgroundRect;
        const char* lower; // picture of `label_2`, over the list's foot
        QRect lowerRect;
        QRect avatarRect;
        int avatarRadius;
        QRect ringRect; // empty: no ring behind the avatar
        bool separator; // `label_3` under the header
        QRect nameRect;
        const char* nameStyle;
        QRect moralRect;
        const char* moralStyle;
        QRect tipsRect;
        const char* tipsStyle;
        QRect listRect;
        const char* footerStyle;
        QRect closeRect;
        const char* closeStyle;
    };

    ~vBonusResultPopup() override;

    // Fills the popup from the notice and shows it; nothing without a message.
    void setResult(VProtoMsgPtr pbMsg);
    const stBonusResultNotice& notice() const { return m_notice; }

protected:
    vBonusResultPopup(const Skin& skin, QWidget* parent);

private:
    void updateView();
    void addUserRows();

    const Skin& m_skin;
    stBonusResultNotice m_notice;
    GIFLabel* m_logo = nullptr;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelText = nullptr;
    QLabel* m_labelTips = nullptr;
    QLabel* m_labelNum = nullptr;
    QLabel* m_labelSpace = nullptr;
    QVBoxLayout* m_userLayout = nullptr;
    QVector<QWidget*> m_rows;
};

// Skin 1 of the red-envelope result.
class vBonusResult : public vBonusResultPopup
{
    Q_OBJECT
public:
    explicit vBonusResult(QWidget* parent = nullptr);
    ~vBonusResult() override;
};
