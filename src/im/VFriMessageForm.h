#pragma once

#include <QString>

class QLabel;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QWidget;
class QMyButton;
class IMFriendListWidget;
class concernWidget;

// One row of the messages page: title, full-row button, icon, preview and
// unread point (the two fixed rows have no preview and no point).
struct VFriMessageRow
{
    QWidget* row = nullptr;
    QLabel* item = nullptr;
    QMyButton* button = nullptr;
    QLabel* icon = nullptr;
    QLabel* content = nullptr;
    QLabel* point = nullptr;
};

// The form "VFriMessage" of the friends and messages panel.
struct VFriMessageForm
{
    void setupUi(QWidget* form);

    QWidget* widget_listButton = nullptr;
    QWidget* widget_center = nullptr;
    QRadioButton* radioButton_fri = nullptr;
    QRadioButton* radioButton_concern = nullptr;
    QRadioButton* radioButton_msg = nullptr;
    QLabel* label_fri = nullptr;
    QLabel* label_concern = nullptr;
    QLabel* label_msg = nullptr;
    QLabel* label_friPoint = nullptr;
    QLabel* label_msgPoint = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* page_fri = nullptr;
    IMFriendListWidget* widget_message = nullptr;
    QWidget* widget_addFri = nullptr;
    QRadioButton* radioButton_addFri = nullptr;
    QWidget* page_concern = nullptr;
    QWidget* widget_topButton = nullptr;
    QRadioButton* radioButton_live = nullptr;
    QRadioButton* radioButton_unlive = nullptr;
    QRadioButton* radioButton_refresh = nullptr;
    QStackedWidget* stackedWidget_concern = nullptr;
    QWidget* page_live = nullptr;
    QWidget* page_unlive = nullptr;
    QScrollArea* scrollArea_liveconcern = nullptr;
    QScrollArea* scrollArea_unliveconcern = nullptr;
    concernWidget* scrollAreaWidget_liveconcern = nullptr;
    concernWidget* scrollAreaWidget_unliveconcern = nullptr;
    QWidget* page_msg = nullptr;
    // Rows in page order.
    VFriMessageRow safeEducation, healtyScore, friMsg, groupMsg, sysMsg, nobleMsg, subscribe, unionMsg, brogroupMsg,
        userSafeMsg;
};
