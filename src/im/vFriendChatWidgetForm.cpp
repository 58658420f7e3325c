#include "vFriendChatWidgetForm.h"

#include "FriendMatchItem.h"
#include "VAsynLabel.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "vQuickInputMessageWidget.h"
#include "WidgetFlash.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
template <typename T> T* formChild(QWidget* parent, const char* name)
{
    auto* child = new T(parent);
    child->setObjectName(QLatin1String(name));
    return child;
}

QPushButton* menuButton(QWidget* parent, const char* name, int x, const char* picture, const char* hover)
{
    auto* button = formChild<QPushButton>(parent, name);
    button->setGeometry(x, 10, 24, 24);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:4px;image:url(%1);}"
                                         "QPushButton:hover{background:%2;}")
                              .arg(QLatin1String(picture), QLatin1String(hover)));
    return button;
}

QPushButton* functionButton(QWidget* parent, const char* name, const char* picture)
{
    auto* button = formChild<QPushButton>(parent, name);
    button->setFixedSize(20, 20);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;border-image:url(%1);}").arg(QLatin1String(picture)));
    return button;
}

// The header page's one child, which holds its labels at fixed places.
QWidget* headerInfo(QWidget* page, const char* name)
{
    auto* info = formChild<QWidget>(page, name);
    info->setMinimumWidth(200);
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(info);
    return info;
}

void buildPrivateHeader(vFriendChatWidgetForm& ui)
{
    ui.widgetInfo = headerInfo(ui.page_c2c, "widgetInfo");

    ui.labelLogo = formChild<QLabel>(ui.widgetInfo, "labelLogo");
    ui.labelLogo->setGeometry(16, 8, 80, 80);
    ui.labelLogo->setScaledContents(true);
    ui.labelLogo->setCursor(Qt::PointingHandCursor);
    ui.labelName = formChild<QLabel>(ui.widgetInfo, "labelName");
    ui.labelName->setGeometry(112, 14, 311, 16);
    ui.labelName->setStyleSheet(QStringLiteral("color:white;font-size:14px;"));
    ui.layoutWidget = formChild<QWidget>(ui.widgetInfo, "layoutWidget");
    ui.layoutWidget->setGeometry(110, 31, 311, 22);
    auto* idLayout = new QHBoxLayout(ui.layoutWidget);
    idLayout->setContentsMargins(2, 0, 0, 0);
    idLayout->setSpacing(4);
    ui.labelCuteIco = formChild<QLabel>(ui.layoutWidget, "labelCuteIco");
    ui.labelCuteIco->setFixedSize(14, 14);
    ui.labelCuteIco->setScaledContents(true);
    ui.labelCuteIco->setPixmap(QPixmap(QStringLiteral(":/Audience/Audience/liang.png")));
    ui.labelID = formChild<QLabel>(ui.layoutWidget, "labelID");
    ui.labelID->setStyleSheet(QStringLiteral("color:white;font-size:14px;"));
    idLayout->addWidget(ui.labelCuteIco);
    idLayout->addWidget(ui.labelID);
    idLayout->addStretch();
    ui.layoutWidget_medal = formChild<QWidget>(ui.widgetInfo, "layoutWidget_medal");
    ui.layoutWidget_medal->setGeometry(112, 56, 621, 40);
    ui.horizontalLayout_medal = new QHBoxLayout(ui.layoutWidget_medal);
    ui.horizontalLayout_medal->setObjectName(QStringLiteral("horizontalLayout_medal"));
    ui.horizontalLayout_medal->setContentsMargins(0, 0, 0, 0);
    ui.widgetMedals = VLiveSession::pages().makeMedalList(ui.layoutWidget_medal);
    ui.widgetMedals->setObjectName(QStringLiteral("widgetMedals"));
    ui.horizontalLayout_medal->addWidget(ui.widgetMedals);
    ui.labelFrame = formChild<VAsynLabel>(ui.widgetInfo, "labelFrame");
    ui.labelFrame->setGeometry(5, 0, 100, 100);
    ui.labelFrame->setScaledContents(true);
    ui.widgetFlash = formChild<WidgetFlash>(ui.widgetInfo, "widgetFlash");
    ui.widgetFlash->setGeometry(0, 0, 110, 100);
}

void buildGroupHeader(vFriendChatWidgetForm& ui)
{
    ui.widgetInfo_2 = headerInfo(ui.page_union, "widgetInfo_2");

    ui.labelUnionLogo = formChild<QLabel>(ui.widgetInfo_2, "labelUnionLogo");
    ui.labelUnionLogo->setGeometry(16, 8, 80, 80);
    ui.labelUnionLogo->setScaledContents(true);
    ui.labelUnionFrame = formChild<VAsynLabel>(ui.widgetInfo_2, "labelUnionFrame");
    ui.labelUnionFrame->setGeometry(5, 0, 100, 100);
    ui.widgetFlashUnion = formChild<WidgetFlash>(ui.widgetInfo_2, "widgetFlashUnion");
    ui.widgetFlashUnion->setGeometry(0, 0, 110, 100);
    ui.labelUnionName = formChild<QLabel>(ui.widgetInfo_2, "labelUnionName");
    ui.labelUnionName->setGeometry(112, 15, 431, 31);
    ui.labelUnionName->setStyleSheet(QStringLiteral("color:white;font-size:14px;"));
    ui.labelUnionOnlines = formChild<QLabel>(ui.widgetInfo_2, "labelUnionOnlines");
    ui.labelUnionOnlines->setGeometry(111, 50, 431, 20);
    ui.labelUnionOnlines->setStyleSheet(QStringLiteral("color:#01EEC3;font-size:12px;"));
}

void buildMenu(vFriendChatWidgetForm& ui)
{
    ui.widgetMenu = formChild<QWidget>(ui.widgetTop, "widgetMenu");
    ui.widgetMenu->setFixedWidth(200);
    ui.pushButtonMin
        = menuButton(ui.widgetMenu, "pushButtonMin", 111, ":/Chat/FriendChat/ico_min.png", "rgb(85, 162, 228)");
    ui.pushButtonMax
        = menuButton(ui.widgetMenu, "pushButtonMax", 141, ":/Chat/FriendChat/ico_max.png", "rgb(85, 162, 228)");
    ui.pushButtonExit
        = menuButton(ui.widgetMenu, "pushButtonExit", 170, ":/Chat/FriendChat/ico_close.png", "rgb(255, 84, 57)");
    ui.pushButtonAddFriend = formChild<QPushButton>(ui.widgetMenu, "pushButtonAddFriend");
    ui.pushButtonAddFriend->setGeometry(110, 48, 80, 32);
    ui.pushButtonAddFriend->setCursor(Qt::PointingHandCursor);
    ui.pushButtonAddFriend->setIcon(QIcon(QStringLiteral(":/Chat/FriendChat/jhy_ic.png")));
    ui.pushButtonAddFriend->setStyleSheet(
        QStringLiteral("QPushButton{background:rgba(22,214,186,1);border-radius:16px;color:white;font-size:14px;}"));
    ui.frame_3 = formChild<QFrame>(ui.widgetMenu, "frame_3");
    ui.frame_3->setGeometry(0, 10, 90, 28);
    auto* biuLayout = new QHBoxLayout(ui.frame_3);
    biuLayout->setContentsMargins(0, 0, 0, 0);
    ui.frame_biu = formChild<QFrame>(ui.frame_3, "frame_biu");
    biuLayout->addWidget(ui.frame_biu);
    auto* countLayout = new QHBoxLayout(ui.frame_biu);
    countLayout->setContentsMargins(4, 0, 4, 0);
    countLayout->setSpacing(2);
    ui.label_2 = formChild<QLabel>(ui.frame_biu, "label_2");
    ui.label_2->setFixedSize(19, 19);
    ui.label_2->setScaledContents(true);
    ui.label_2->setPixmap(QPixmap(QStringLiteral(":/Chat/FriendChat/ic_biu.png")));
    ui.label = formChild<QLabel>(ui.frame_biu, "label");
    ui.label_biu = formChild<QLabel>(ui.frame_biu, "label_biu");
    for (QLabel* text : { ui.label, ui.label_biu })
        text->setStyleSheet(QStringLiteral("color:white;font-size:12px;"));
    countLayout->addWidget(ui.label_2);
    countLayout->addWidget(ui.label);
    countLayout->addWidget(ui.label_biu);
    countLayout->addStretch();
}

void buildTop(vFriendChatWidgetForm& ui)
{
    ui.widgetTop = formChild<QWidget>(ui.frame, "widgetTop");
    ui.widgetTop->setFixedHeight(96);
    ui.widgetTop->setStyleSheet(
        QStringLiteral("#widgetTop{background:transparent;border-top-left-radius:8px;border-top-right-radius:8px;}"));
    auto* topLayout = new QHBoxLayout(ui.widgetTop);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    ui.stackedWidget = formChild<QStackedWidget>(ui.widgetTop, "stackedWidget");
    ui.page_c2c = formChild<QWidget>(ui.stackedWidget, "page_c2c");
    ui.page_union = formChild<QWidget>(ui.stackedWidget, "page_union");
    ui.stackedWidget->addWidget(ui.page_c2c);
    ui.stackedWidget->addWidget(ui.page_union);
    ui.stackedWidget->setCurrentIndex(0);
    buildPrivateHeader(ui);
    buildGroupHeader(ui);
    buildMenu(ui);
    topLayout->addWidget(ui.stackedWidget, 1);
    topLayout->addWidget(ui.widgetMenu);
}

void buildBrowser(vFriendChatWidgetForm& ui)
{
    ui.widgetBrowser = formChild<QWidget>(ui.frame, "widgetBrowser");
    ui.widgetBrowser->setStyleSheet(QStringLiteral("#widgetBrowser{background:transparent;border:none;}"));
    auto* browserLayout = new QVBoxLayout(ui.widgetBrowser);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    browserLayout->setSpacing(0);
    ui.labelStranger = formChild<QLabel>(ui.widgetBrowser, "labelStranger");
    ui.labelStranger->setAlignment(Qt::AlignCenter);
    ui.labelStranger->setStyleSheet(QStringLiteral("font-size:12px;color:rgba(142,142,142,1);"));
    ui.scrollArea = formChild<QScrollArea>(ui.widgetBrowser, "scrollArea");
    ui.scrollArea->setFocusPolicy(Qt::ClickFocus);
    ui.scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui.scrollArea->setWidgetResizable(true);
    ui.scrollArea->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    ui.scrollArea->setFrameShape(QFrame::NoFrame);
    ui.scrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea{background:transparent;border:none;}#scrollAreaWidgetContents{background:transparent;}"));
    ui.scrollAreaWidgetContents = formChild<QWidget>(nullptr, "scrollAreaWidgetContents");
    ui.verticalLayout_4 = new QVBoxLayout(ui.scrollAreaWidgetContents);
    ui.verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    ui.verticalLayout_4->setContentsMargins(24, 0, 24, 0);
    ui.verticalLayout_4->setAlignment(Qt::AlignTop);
    ui.scrollArea->setWidget(ui.scrollAreaWidgetContents);
    browserLayout->addWidget(ui.labelStranger);
    browserLayout->addWidget(ui.scrollArea, 1);
}

void buildFunctionRow(vFriendChatWidgetForm& ui)
{
    ui.widgetFunction = formChild<QWidget>(ui.frame, "widgetFunction");
    ui.widgetFunction->setFixedHeight(35);
    ui.widgetFunction->setAttribute(Qt::WA_StyledBackground);
    ui.widgetFunction->setStyleSheet(QStringLiteral("#widgetFunction{background:rgba(234, 234, 234, 0.15);}"));
    auto* row = new QHBoxLayout(ui.widgetFunction);
    row->setContentsMargins(13, 0, 24, 0);
    row->setSpacing(16);
    ui.pushButtonEmoji = functionButton(ui.widgetFunction, "pushButtonEmoji", ":/Chat/FriendChat/ic_emoji.png");
    ui.pushButtonEmoji->setCheckable(true);
    ui.pushButton_photo = functionButton(ui.widgetFunction, "pushButton_photo", ":/Chat/FriendChat/ic_photo.png");
    ui.pushButton_hi = functionButton(ui.widgetFunction, "pushButton_hi", ":/Chat/FriendChat/ic_hi.png");
    ui.pushButton_recreation
        = functionButton(ui.widgetFunction, "pushButton_recreation", ":/Chat/FriendChat/ic_recreation.png");
    ui.pushButton_broRedEnvelope
        = functionButton(ui.widgetFunction, "pushButton_broRedEnvelope", ":/Chat/FriendChat/ic_redenvelope.png");
    ui.pushButton_gift = functionButton(ui.widgetFunction, "pushButton_gift", ":/Chat/FriendChat/ic_gift.png");
    for (QPushButton* button : { ui.pushButtonEmoji, ui.pushButton_photo, ui.pushButton_hi, ui.pushButton_recreation,
                                 ui.pushButton_broRedEnvelope, ui.pushButton_gift })
        row->addWidget(button);
    row->addStretch();
    ui.pushButton_biu = formChild<QPushButton>(ui.widgetFunction, "pushButton_biu");
    ui.pushButton_biu->setFixedSize(26, 26);
    ui.pushButton_biu->setCursor(Qt::PointingHandCursor);
    ui.pushButton_biu->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-image:url(:/Chat/FriendChat/ic_biu.png);}"));
    row->addWidget(ui.pushButton_biu);
}

void buildBottom(vFriendChatWidgetForm& ui)
{
    ui.textEditSend = formChild<QTextEdit>(ui.frame, "textEditSend");
    ui.textEditSend->setFixedHeight(78);
    ui.textEditSend->setFrameShape(QFrame::NoFrame);
    ui.textEditSend->setStyleSheet(QStringLiteral("QTextEdit{background:transparent;border:none;font-size:14px;color:"
                                                  "rgba(255, 255, 255, 50%);padding:4px 12px;}"));
    ui.widgetBottom = formChild<QWidget>(ui.frame, "widgetBottom");
    ui.widgetBottom->setMinimumSize(260, 44);
    ui.widgetBottom->setStyleSheet(
        QStringLiteral("#widgetBottom{border-bottom-left-radius:8px;border-bottom-right-radius:8px;}"));
    auto* bar = new QHBoxLayout(ui.widgetBottom);
    bar->setContentsMargins(0, 3, 16, 0);
    bar->setSpacing(0);
    ui.pushButtonClose = formChild<QPushButton>(ui.widgetBottom, "pushButtonClose");
    ui.pushButtonClose->setFixedSize(80, 28);
    ui.pushButtonClose->setCursor(Qt::PointingHandCursor);
    ui.pushButtonClose->setStyleSheet(QStringLiteral(
        "QPushButton{border:1px solid rgba(255,255,255,0.3);border-radius:14px;color:white;font-size:12px;}"));
    ui.pushButtonSend = formChild<QPushButton>(ui.widgetBottom, "pushButtonSend");
    ui.pushButtonSend->setFixedSize(50, 28);
    ui.pushButtonSend->setCursor(Qt::PointingHandCursor);
    ui.pushButtonSend->setStyleSheet(
        QStringLiteral("QPushButton{background:rgba(22,214,186,1);color:white;font-size:12px;border:none;"
                       "border-top-left-radius:14px;border-bottom-left-radius:14px;}"
                       "QPushButton:hover{background:#00BDA2;}QPushButton:disabled{background:rgba(22,214,186,0.5);}"));
    ui.pushButtonKey = formChild<QPushButton>(ui.widgetBottom, "pushButtonKey");
    ui.pushButtonKey->setFixedSize(32, 28);
    ui.pushButtonKey->setCursor(Qt::PointingHandCursor);
    ui.pushButtonKey->setIcon(QIcon(QStringLiteral(":/Chat/FriendChat/lt_ic_dk.png")));
    ui.pushButtonKey->setIconSize(QSize(12, 12));
    ui.pushButtonKey->setStyleSheet(QStringLiteral(
        "QPushButton{background:rgba(22,214,186,1);border:none;border-left:1px solid rgba(255,255,255,0.3);"
        "border-top-right-radius:14px;border-bottom-right-radius:14px;}"
        "QPushButton:hover{background:#00BDA2;}"));
    bar->addStretch();
    bar->addWidget(ui.pushButtonClose);
    bar->addSpacing(12);
    bar->addWidget(ui.pushButtonSend);
    bar->addWidget(ui.pushButtonKey);
}
} // namespace

void vFriendChatWidgetForm::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("vFriendChatWidget"));
    page->resize(932, 680);
    page->setMinimumSize(445, 680);
    page->setStyleSheet(QStringLiteral("QWidget{font-family: 微软雅黑;}"));
    verticalLayout_3 = new QVBoxLayout(page);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    frame = formChild<QFrame>(page, "frame");
    frame->setFrameShape(QFrame::NoFrame);
    verticalLayout_3->addWidget(frame);
    verticalLayout = new QVBoxLayout(frame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);

    buildTop(*this);
    widget_match = formChild<FriendMatchItem>(frame, "widget_match");
    buildBrowser(*this);
    widget_quickInput = formChild<vQuickInputMessageWidget>(frame, "widget_quickInput");
    widget_quickInput->setFixedHeight(40);
    buildFunctionRow(*this);
    buildBottom(*this);
    for (QWidget* row :
         { widgetTop, static_cast<QWidget*>(widget_match), widgetBrowser, static_cast<QWidget*>(widget_quickInput),
           widgetFunction, static_cast<QWidget*>(textEditSend), widgetBottom })
        verticalLayout->addWidget(row, row == widgetBrowser ? 1 : 0);
    retranslateUi(page);
}

void vFriendChatWidgetForm::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QStringLiteral("聊天"));
    labelName->setText(QStringLiteral("昵称"));
    labelID->setText(QStringLiteral("ID:66666"));
    labelUnionOnlines->setText(QStringLiteral("111在线"));
    labelUnionName->setText(QStringLiteral("群号"));
    pushButtonMin->setToolTip(QStringLiteral("最小化"));
    pushButtonMax->setToolTip(QStringLiteral("最大化"));
    pushButtonExit->setToolTip(QStringLiteral("关闭"));
    pushButtonAddFriend->setText(QStringLiteral("好友"));
    label->setText(QStringLiteral("x"));
    labelStranger->setText(QStringLiteral("对方还不是你的好友，快成为好友畅所欲言吧"));
    pushButtonEmoji->setToolTip(QStringLiteral("表情"));
    pushButton_photo->setToolTip(QStringLiteral("图片"));
    pushButton_hi->setToolTip(QStringLiteral("打招呼"));
    pushButton_recreation->setToolTip(QStringLiteral("猜拳"));
    pushButton_broRedEnvelope->setToolTip(QStringLiteral("红包"));
    pushButton_gift->setToolTip(QStringLiteral("送礼"));
    pushButtonClose->setText(QStringLiteral("关闭"));
    pushButtonSend->setText(QStringLiteral(" 发送"));
}
