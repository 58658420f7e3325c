#pragma once

#include "MoveWidget.h"

#include <QSharedPointer>

class QLabel;
class QPushButton;
class VCheckIdWidget;
class VCheckMsgWidget;
class VCheckOrderWidget;
class VInstanceOwner;
class VToast;

// The chooser of the chat safe mode: shown whenever a reply says the
// account's chats are restricted, it leads to the three unlock pages (made
// once, kept until exit) or to the customer-service chat.
class VSafeChatModeWidget : public MoveWidget
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static VSafeChatModeWidget* getInstance();

    // The pages made so far (null before their first click).
    VCheckMsgWidget* msgPage() const { return checkMsgPage.data(); }
    VCheckIdWidget* idPage() const { return checkIdPage.data(); }
    VCheckOrderWidget* orderPage() const { return checkOrderPage.data(); }

signals:
    void sigServiceChat(bool isNeedSource = false);

private:
    explicit VSafeChatModeWidget(QWidget* parent = nullptr);
    ~VSafeChatModeWidget() override;

    void setupForm();
    void showChooser();
    void openMsgPage();
    void openOrderPage();
    void openIdPage();
    void onCertificationStatus(int status);

    QWidget* widget_bg = nullptr;
    QLabel* label_msg = nullptr;
    QLabel* label_txt = nullptr;
    QLabel* label_order = nullptr;
    QPushButton* pushButton_close = nullptr;
    QLabel* label_id = nullptr;
    QLabel* label_title = nullptr;
    QPushButton* pushButton_checkOrder = nullptr;
    QPushButton* pushButton_checkMsg = nullptr;
    QPushButton* pushButton_checkId = nullptr;
    QSharedPointer<VCheckMsgWidget> checkMsgPage;
    QSharedPointer<VCheckIdWidget> checkIdPage;
    QSharedPointer<VCheckOrderWidget> checkOrderPage;
    VToast* toast = nullptr;
};
