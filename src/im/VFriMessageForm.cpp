#include "VFriMessageForm.h"

#include "concernWidget.h"
#include "IMFriendListWidget.h"
#include "QMyButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const char* const kFriMessageStyle = R"(
#VFriMessage, #page_fri, #page_concern, #page_msg { background-color: rgba(60, 66, 77, 0.6); }
#page_fri, #page_concern, #page_msg { border-bottom-left-radius: 4px; border-bottom-right-radius: 4px; }
#page_live, #page_unlive { background: transparent; }
#scrollArea_liveconcern, #scrollArea_unliveconcern, #scrollAreaWidget_liveconcern, #scrollAreaWidget_unliveconcern,
#widget_message { background: transparent; border: none; }
#widget_listButton { background-color: rgba(55,62,76,1); border-top-left-radius: 4px; border-top-right-radius: 4px; }
QLabel { font-size: 14px; font-family: 微软雅黑; }
#label_friPoint, #label_msgPoint, #label_friMsgIconPoint, #label_groupMsgIconPoint, #label_sysMsgIconPoint,
#label_nobleMsgIconPoint, #label_subscribeIconPoint, #label_unionMsgIconPoint, #label_brogroupMsgIconPoint,
#label_userSafeMsgIconPoint { background-color: rgba(255, 52, 52,0%); border-radius: 3px; }
#radioButton_fri, #radioButton_concern, #radioButton_msg { color: white; font-size: 14px; font-family: 微软雅黑; }
#radioButton_fri:checked, #radioButton_fri:hover, #radioButton_concern:checked, #radioButton_concern:hover,
#radioButton_msg:checked, #radioButton_msg:hover { color: rgba(14,242,209,1); }
#radioButton_fri::indicator, #radioButton_concern::indicator, #radioButton_msg::indicator { width: 18px; height: 18px; }
#radioButton_fri::indicator { image: url(:/icot1.png); }
#radioButton_fri::indicator:checked, #radioButton_fri::indicator:hover { image: url(:/icot2.png); }
#radioButton_msg::indicator { image: url(:/icott1.png); }
#radioButton_msg::indicator:checked, #radioButton_msg::indicator:hover { image: url(:/icott2.png); }
#radioButton_concern::indicator { image: url(:/Chat/concern/follow2.png); }
#radioButton_concern::indicator:checked, #radioButton_concern::indicator:hover { image: url(:/Chat/concern/follow.png); }
#widget_safeEducation:hover, #widget_healtyScore:hover, #widget_friMsg:hover, #widget_groupMsg:hover,
#widget_sysMsg:hover, #widget_nobleMsg:hover, #widget_subscribe:hover, #widget_unionMsg:hover,
#widget_brogroupMsg:hover, #widget_userSafeMsg:hover
{ background-color: #383E4D; border-radius: 8px; margin-top: 4px; margin-bottom: 4px; }
)";

const char* const kTopButtonStyle
    = "QRadioButton { font-size: 12px; font-family: 微软雅黑; border-radius: 12px; color: white; }"
      "QRadioButton::indicator { width: 0px; height: 0px; image: none; border: none; background: transparent; }"
      "QRadioButton:checked { color: rgba(46,53,67,1); background-color: rgba(14,242,209,1); }";

const char* const kAddFriStyle
    = "#radioButton_addFri { color: white; font-size: 14px; padding-left: 80px; background-color: #383F4F;"
      " border-radius: 4px; }"
      "#radioButton_addFri:hover { background-color: #4A5265; }"
      "#radioButton_addFri::indicator { width: 15px; height: 15px; image: url(:/ic_add.png); }";

const char* const kRefreshStyle
    = "#radioButton_refresh::indicator { width: 16px; height: 16px; image: url(:/Audience/Audience/refresh.png); }"
      "#radioButton_refresh::indicator:hover { image: url(:/Audience/Audience/refresh2.png); }"
      "#radioButton_refresh:hover { color: #0EF2D1; }";

template <typename W> W* named(QWidget* parent, const QString& name)
{
    auto* widget = new W(parent);
    widget->setObjectName(name);
    return widget;
}

QRadioButton* headerButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* button = named<QRadioButton>(parent, QLatin1String(name));
    button->setGeometry(geometry);
    button->setText(text);
    button->setToolTip(text);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* fixedLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = named<QLabel>(parent, QLatin1String(name));
    label->setGeometry(geometry);
    label->setFixedSize(geometry.size());
    return label;
}

// A row named widget_<key> with label_<key>Item, pushButton_<key>,
// label_<key>Icon and, unless fixed, label_<key>Content and label_<key>IconPoint.
VFriMessageRow messageRow(QWidget* page, const QString& key, const QString& title, const QString& icon, int titleWidth,
                          bool fixed)
{
    VFriMessageRow row;
    row.row = named<QWidget>(page, QStringLiteral("widget_") + key);
    row.row->setFixedSize(262, 56);
    row.row->setAttribute(Qt::WA_StyledBackground);
    row.item = named<QLabel>(row.row, QStringLiteral("label_%1Item").arg(key));
    row.item->setGeometry(fixed ? QRect(60, 11, 100, 32) : QRect(60, 11, titleWidth, 17));
    row.item->setText(title);
    row.item->setStyleSheet(QStringLiteral("font-size: 12px; font-family: 微软雅黑; color: white;"));
    row.button = named<QMyButton>(row.row, QStringLiteral("pushButton_") + key);
    row.button->setGeometry(0, 0, 262, 56);
    row.button->setStyleSheet(QStringLiteral("QPushButton, QPushButton:pressed, QPushButton:disabled"
                                             " { background: transparent; border: none; }"));
    row.button->setFocusPolicy(Qt::NoFocus);
    row.button->setCursor(Qt::PointingHandCursor);
    row.icon = named<QLabel>(row.row, QStringLiteral("label_%1Icon").arg(key));
    row.icon->setGeometry(14, 11, 32, 32);
    row.icon->setFixedSize(32, 32);
    row.icon->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(icon));
    row.icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (fixed)
        return row;
    row.content = named<QLabel>(row.row, QStringLiteral("label_%1Content").arg(key));
    const bool subscription = key == QLatin1String("subscribe");
    row.content->setGeometry(60, 31, subscription ? 200 : 201, 14);
    if (subscription)
        row.content->setFixedWidth(200);
    else
        row.content->setAttribute(Qt::WA_TransparentForMouseEvents);
    row.content->setTextFormat(subscription ? Qt::RichText : Qt::PlainText);
    row.content->setStyleSheet(
        QStringLiteral("font-size: 10px; font-family: 微软雅黑; color: rgba(255, 255, 255, 0.6);"));
    row.point = named<QLabel>(row.row, QStringLiteral("label_%1IconPoint").arg(key));
    row.point->setGeometry(38, 12, 6, 6);
    row.point->setFixedSize(6, 6);
    row.point->setAttribute(Qt::WA_TransparentForMouseEvents);
    return row;
}

QScrollArea* concernArea(QWidget* page, const char* layoutName, const char* areaName, const char* listName,
                         concernWidget** list)
{
    auto* grid = new QGridLayout(page);
    grid->setObjectName(QLatin1String(layoutName));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* area = named<QScrollArea>(page, QLatin1String(areaName));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    *list = named<concernWidget>(nullptr, QLatin1String(listName));
    area->setWidget(*list);
    grid->addWidget(area, 0, 0);
    return area;
}

QVBoxLayout* pageLayout(QWidget* page, const char* name)
{
    auto* layout = new QVBoxLayout(page);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}
} // namespace

void VFriMessageForm::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("VFriMessage"));
    form->setWindowTitle(QStringLiteral("Form"));
    form->resize(262, 645);
    form->setMinimumSize(262, 0);
    form->setMaximumSize(262, QWIDGETSIZE_MAX);
    form->setAttribute(Qt::WA_StyledBackground);
    form->setStyleSheet(QString::fromUtf8(kFriMessageStyle));
    auto* layout = pageLayout(form, "verticalLayout");

    widget_listButton = named<QWidget>(form, QStringLiteral("widget_listButton"));
    widget_listButton->setFixedSize(262, 40);
    widget_listButton->setAttribute(Qt::WA_StyledBackground);
    auto* header = new QHBoxLayout(widget_listButton);
    header->setObjectName(QStringLiteral("horizontalLayout"));
    header->setSpacing(0);
    header->setContentsMargins(0, 0, 0, 0);
    header->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    widget_center = named<QWidget>(widget_listButton, QStringLiteral("widget_center"));
    header->addWidget(widget_center);
    header->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    radioButton_fri = headerButton(widget_center, "radioButton_fri", QStringLiteral("联系人"), QRect(0, 10, 71, 18));
    radioButton_fri->setFixedHeight(18);
    radioButton_fri->setChecked(true);
    radioButton_concern
        = headerButton(widget_center, "radioButton_concern", QStringLiteral("关注"), QRect(100, 10, 61, 18));
    radioButton_msg = headerButton(widget_center, "radioButton_msg", QStringLiteral("消息"), QRect(184, 10, 55, 18));
    radioButton_msg->setFixedHeight(18);
    label_fri = fixedLabel(widget_center, "label_fri", QRect(20, 38, 10, 2));
    label_fri->setStyleSheet(QStringLiteral("background:rgba(14,242,209,1);"));
    label_concern = fixedLabel(widget_center, "label_concern", QRect(122, 38, 10, 2));
    label_concern->setStyleSheet(QStringLiteral("background:rgba(14,242,209,0);"));
    label_msg = fixedLabel(widget_center, "label_msg", QRect(208, 38, 10, 2));
    label_msg->setStyleSheet(QStringLiteral("background:rgba(14,242,209,0);"));
    label_friPoint = fixedLabel(widget_center, "label_friPoint", QRect(10, 10, 6, 6));
    label_msgPoint = fixedLabel(widget_center, "label_msgPoint", QRect(196, 10, 6, 6));
    layout->addWidget(widget_listButton);

    stackedWidget = named<QStackedWidget>(form, QStringLiteral("stackedWidget"));
    layout->addWidget(stackedWidget);

    page_fri = named<QWidget>(stackedWidget, QStringLiteral("page_fri"));
    page_fri->setAttribute(Qt::WA_StyledBackground);
    auto* friLayout = pageLayout(page_fri, "verticalLayout_2");
    widget_message = named<IMFriendListWidget>(page_fri, QStringLiteral("widget_message"));
    friLayout->addWidget(widget_message);
    widget_addFri = named<QWidget>(page_fri, QStringLiteral("widget_addFri"));
    widget_addFri->setFixedHeight(54);
    widget_addFri->setCursor(Qt::ArrowCursor);
    auto* addLayout = new QVBoxLayout(widget_addFri);
    addLayout->setObjectName(QStringLiteral("verticalLayout_5"));
    addLayout->setContentsMargins(14, 10, 0, 0);
    radioButton_addFri = named<QRadioButton>(widget_addFri, QStringLiteral("radioButton_addFri"));
    radioButton_addFri->setFixedSize(234, 34);
    radioButton_addFri->setText(QStringLiteral("加好友"));
    radioButton_addFri->setToolTip(QStringLiteral("加好友"));
    radioButton_addFri->setCursor(Qt::PointingHandCursor);
    radioButton_addFri->setAutoExclusive(false);
    radioButton_addFri->setStyleSheet(QString::fromUtf8(kAddFriStyle));
    addLayout->addWidget(radioButton_addFri);
    friLayout->addWidget(widget_addFri);
    stackedWidget->addWidget(page_fri);

    page_concern = named<QWidget>(stackedWidget, QStringLiteral("page_concern"));
    page_concern->setAttribute(Qt::WA_StyledBackground);
    auto* concernLayout = pageLayout(page_concern, "verticalLayout_3");
    widget_topButton = named<QWidget>(page_concern, QStringLiteral("widget_topButton"));
    widget_topButton->setFixedHeight(48);
    widget_topButton->setStyleSheet(QString::fromUtf8(kTopButtonStyle));
    radioButton_live
        = headerButton(widget_topButton, "radioButton_live", QStringLiteral("直播中"), QRect(10, 12, 60, 24));
    radioButton_live->setFixedSize(60, 24);
    radioButton_live->setChecked(true);
    radioButton_unlive
        = headerButton(widget_topButton, "radioButton_unlive", QStringLiteral("未开播"), QRect(80, 12, 60, 24));
    radioButton_unlive->setFixedSize(60, 24);
    radioButton_unlive->setStyleSheet(QStringLiteral("#radioButton_unlive:hover{color:#0EF2D1}"));
    radioButton_refresh
        = headerButton(widget_topButton, "radioButton_refresh", QStringLiteral("刷新"), QRect(196, 12, 60, 24));
    radioButton_refresh->setFixedSize(60, 24);
    radioButton_refresh->setStyleSheet(QString::fromUtf8(kRefreshStyle));
    concernLayout->addWidget(widget_topButton);
    stackedWidget_concern = named<QStackedWidget>(page_concern, QStringLiteral("stackedWidget_concern"));
    page_live = named<QWidget>(stackedWidget_concern, QStringLiteral("page_live"));
    scrollArea_liveconcern = concernArea(page_live, "gridLayout", "scrollArea_liveconcern",
                                         "scrollAreaWidget_liveconcern", &scrollAreaWidget_liveconcern);
    page_unlive = named<QWidget>(stackedWidget_concern, QStringLiteral("page_unlive"));
    scrollArea_unliveconcern = concernArea(page_unlive, "gridLayout_2", "scrollArea_unliveconcern",
                                           "scrollAreaWidget_unliveconcern", &scrollAreaWidget_unliveconcern);
    stackedWidget_concern->addWidget(page_live);
    stackedWidget_concern->addWidget(page_unlive);
    concernLayout->addWidget(stackedWidget_concern);
    stackedWidget->addWidget(page_concern);

    page_msg = named<QWidget>(stackedWidget, QStringLiteral("page_msg"));
    page_msg->setAttribute(Qt::WA_StyledBackground);
    auto* msgLayout = pageLayout(page_msg, "verticalLayout_4");
    safeEducation = messageRow(page_msg, QStringLiteral("safeEducation"), QStringLiteral("安全教育中心"),
                               QStringLiteral(":/messageIcon/safeEducation.png"), 100, true);
    healtyScore = messageRow(page_msg, QStringLiteral("healtyScore"), QStringLiteral("主播健康分"),
                             QStringLiteral(":/messageIcon/healtyScore.png"), 100, true);
    friMsg = messageRow(page_msg, QStringLiteral("friMsg"), QStringLiteral("好友验证"), QStringLiteral(":/friMsg.png"),
                        48, false);
    groupMsg = messageRow(page_msg, QStringLiteral("groupMsg"), QStringLiteral("群消息"),
                          QStringLiteral(":/messageIcon/ico_group_notice.png"), 48, false);
    sysMsg = messageRow(page_msg, QStringLiteral("sysMsg"), QStringLiteral("系统消息"),
                        QStringLiteral(":/messageIcon/ic_xtxx.png"), 48, false);
    nobleMsg = messageRow(page_msg, QStringLiteral("nobleMsg"), QStringLiteral("贵族特权"),
                          QStringLiteral(":/messageIcon/xxts_ic_gztq.png"), 48, false);
    subscribe = messageRow(page_msg, QStringLiteral("subscribe"), QStringLiteral("订阅消息"),
                           QStringLiteral(":/messageIcon/Subscribe.png"), 48, false);
    unionMsg = messageRow(page_msg, QStringLiteral("unionMsg"), QStringLiteral("公会消息"),
                          QStringLiteral(":/messageIcon/unionMsg.png"), 71, false);
    brogroupMsg = messageRow(page_msg, QStringLiteral("brogroupMsg"), QStringLiteral("兄弟团消息"),
                             QStringLiteral(":/messageIcon/brogroupMsg.png"), 81, false);
    userSafeMsg = messageRow(page_msg, QStringLiteral("userSafeMsg"), QStringLiteral("安全小助手"),
                             QStringLiteral(":/messageIcon/userSafeMsg.png"), 81, false);
    for (const VFriMessageRow* row : { &safeEducation, &healtyScore, &friMsg, &groupMsg, &sysMsg, &nobleMsg, &subscribe,
                                       &unionMsg, &brogroupMsg, &userSafeMsg })
        msgLayout->addWidget(row->row);
    msgLayout->addSpacerItem(new QSpacerItem(20, 487, QSizePolicy::Minimum, QSizePolicy::Expanding));
    stackedWidget->addWidget(page_msg);
    stackedWidget->setCurrentIndex(0);
    stackedWidget_concern->setCurrentIndex(0);
}
