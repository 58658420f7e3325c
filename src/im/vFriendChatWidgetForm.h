/*
 * Gathers raw pointers to the widgets and layouts of one chat page, which the page's methods reach
 * through their ui member. Each pointer starts as null, and the struct declares no destructor, so
 * dropping it deletes no widget. Only pointers are held, so forward declarations are enough here;
 * a source file that calls into one of these widgets has to include that widget's own header.
 */
#pragma once

class CustomEmotionWindow;
class FriendMatchItem;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTextEdit;
class QVBoxLayout;
class QWidget;
class VAsynLabel;
class WidgetFlash;
class vQuickInputMessageWidget;

// The widget tree of a chat page, built in code with the form's object names.
struct vFriendChatWidgetForm
{
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);

    QVBoxLayout* verticalLayout_3 = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* widgetTop = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* page_c2c = nullptr;
    QWidget* widgetInfo = nullptr;
    QLabel* labelLogo = nullptr;
    QWidget* layoutWidget = nullptr;
    // Its text format changes with the user: rich for a VIP or a service account, plain otherwise.
    // Set the format together with the text.
    QLabel* labelName = nullptr;
    QLabel* labelCuteIco = nullptr;
    QLabel* labelID = nullptr;
    QWidget* layoutWidget_medal = nullptr;
    QHBoxLayout* horizontalLayout_medal = nullptr;
    QWidget* widgetMedals = nullptr; // the medal row the live manager makes
    // showHeadFrame clears this label and stops widgetFlash first, then uses at most one of the
    // two for the head frame.
    VAsynLabel* labelFrame = nullptr;
    WidgetFlash* widgetFlash = nullptr;
    QWidget* page_union = nullptr;
    QWidget* widgetInfo_2 = nullptr;
    QLabel* labelUnionLogo = nullptr;
    VAsynLabel* labelUnionFrame = nullptr;
    WidgetFlash* widgetFlashUnion = nullptr;
    QLabel* labelUnionName = nullptr;
    QLabel* labelUnionOnlines = nullptr;
    QWidget* widgetMenu = nullptr;
    QPushButton* pushButtonMin = nullptr;
    QPushButton* pushButtonMax = nullptr;
    QPushButton* pushButtonExit = nullptr;
    QPushButton* pushButtonAddFriend = nullptr;
    QFrame* frame_3 = nullptr;
    QFrame* frame_biu = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label = nullptr;
    QLabel* label_biu = nullptr;
    FriendMatchItem* widget_match = nullptr;
    // Its width, less 200 pixels, caps the width of the text bubbles.
    QWidget* widgetBrowser = nullptr;
    QLabel* labelStranger = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    // The message list. addCustomNotice compares its item count before and after to learn whether
    // a notice produced a row.
    QVBoxLayout* verticalLayout_4 = nullptr;
    vQuickInputMessageWidget* widget_quickInput = nullptr;
    QWidget* widgetFunction = nullptr;
    QPushButton* pushButtonEmoji = nullptr;
    QPushButton* pushButton_photo = nullptr;
    QPushButton* pushButton_hi = nullptr;
    QPushButton* pushButton_recreation = nullptr;
    QPushButton* pushButton_broRedEnvelope = nullptr;
    QPushButton* pushButton_gift = nullptr;
    QPushButton* pushButton_biu = nullptr;
    QTextEdit* textEditSend = nullptr;
    QWidget* widgetBottom = nullptr;
    QPushButton* pushButtonClose = nullptr;
    QPushButton* pushButtonSend = nullptr;
    QPushButton* pushButtonKey = nullptr;
};
