#pragma once

#include "MoveWidget.h"
#include "vToastWidget.h"

#include <QRect>
#include <QSharedPointer>
#include <QString>

class GIFLabel;
class QLabel;
class QPushButton;
class QStackedWidget;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The envelope as "RedPacketCmd.getRedPacketDetail" tells it.
struct RedPacketDetail
{
    QString id;
    QString sender;
    QString headUrl;
    QString anchorId;
    QString anchor;
    QString anchorHeadUrl;
    QString moral;
    bool canOpen = true;

    static RedPacketDetail read(const VProtoBufMessage& message);
};

// What a successful "RedPacketCmd.openRedPacket" gave.
struct RedPacketOpenResult
{
    bool succeed = false;
    QString sender;
    QString headUrl;
    QString giftName;
    QString giftId;
    int giftType = 0;
    int value = 0;
    QString text;
    QString awardUrl;
    QString senderId;

    static RedPacketOpenResult read(const VProtoBufMessage& message, bool withSenderId);
};

// The grab popup of a room red envelope: page 1 the envelope, page 2 the
// prize. The skins share the flow and differ in looks and in the thanks line.
// Names and greetings show as plain text.
class vBonusCheckPopup : public MoveWidget
{
    Q_OBJECT
public:
    // One child of the form, placed by geometry on its page, or by the
    // layout of its frame when `inFrame` names one.
    struct Item
    {
        const char* name;
        char kind; // 'l' label, 'g' avatar label, 'b' button, 'f' frame
        int page;
        QRect rect;
        const char* style;
        const char* text;
        const char* inFrame;
    };
    struct Skin
    {
        const char* objectName;
        QSize size;
        const Item* items;
        int itemCount;
        const char* mayOpenStyle;
        const char* followStyle;
        const char* soldOutStyle;
        int avatarRadius;
        int avatarFrame;
        int prizeAvatarRadius;
        int prizeNameWidth;
        bool second; // reads "senderId" and mentions the sender in the thanks
    };

    ~vBonusCheckPopup() override;

    // Asks for the envelope and shows the popup with it; nothing for an empty id.
    void openRedPacketInfo(const QString& redPacketId);

    const RedPacketDetail& detail() const { return m_detail; }
    const RedPacketOpenResult& openResult() const { return m_result; }
    const vToastWidget& toast() const { return m_toast; }

protected:
    vBonusCheckPopup(const Skin& skin, QWidget* parent);

private:
    void buildForm();
    void openRedPacket();
    void applyOpenReply(const VProtoMsgPtr& message);
    void thankSender();
    void setRedPacketInfo(const RedPacketDetail& detail);
    void setOpenResult(const RedPacketOpenResult& result);
    void loadAwardImage();
    template <typename T> T* child(const char* name) const;

    const Skin& m_skin;
    vToastWidget m_toast;
    RedPacketDetail m_detail;
    RedPacketOpenResult m_result;
    QStackedWidget* m_stack = nullptr;
};

// Grab popup, first skin.
class vBonusCheckWidget : public vBonusCheckPopup
{
    Q_OBJECT
public:
    explicit vBonusCheckWidget(QWidget* parent = nullptr);
    ~vBonusCheckWidget() override;
};
