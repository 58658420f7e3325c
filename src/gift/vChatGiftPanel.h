#pragma once

#include "VDialogDrag.h"

#include <QButtonGroup>
#include <QObjectCleanupHandler>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;

namespace Ui {
class vChatGiftPanel;
}

// The gift window of the friend chat: chat gifts, one receiver (the partner
// of a private chat or a member of a brothers group) and the diamond balance.
class vChatGiftPanel : public QWidget
{
    Q_OBJECT
public:
    explicit vChatGiftPanel(QWidget* parent = nullptr);
    ~vChatGiftPanel() override;

    // chatType 1 private chat (conversationId the partner), 2 group chat (the group id).
    void showForReceiver(const QString& conversationId, const int& chatType);

public slots:
    void sltSend();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void addGift(const QString& giftId, int sendType, int giftType);
    void clearGifts();
    void setReceiver(const QString& userId, const QString& name);
    void fillGroupMembers(const QString& groupId);
    void refreshDiamondCount();
    void setupReceiverCombo();
    void receiverIndexChanged(int index);

    std::unique_ptr<Ui::vChatGiftPanel> ui;
    VDialogDrag m_drag { VDialogDrag::Hold::LeftAmongOthers };
    QObjectCleanupHandler m_giftCells;
    int m_cellCount = 0;
    QButtonGroup m_cellGroup;
    QString m_conversationId;
    int m_chatType = 0;
    QLabel* m_avatar = nullptr;
    QLabel* m_name = nullptr;
    QString m_currentReceiver;
};
