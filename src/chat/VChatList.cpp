/*
 * Builds the room's chat panel: a header with two tabs over a stack of public, private and friend
 * pages. The pages hold only disabled placeholder edit boxes; one shared editor, m_sendTextEdit,
 * floats above them and is moved onto the box of the current page. m_curTab ties this together, as
 * it indexes the stack, the splitters and the placeholder boxes alike. The tab slots change it,
 * carry or drop the draft and repaint the underlines, while two timers keep the editor in place
 * and blink the unread dots. Construction order matters, because later steps find earlier widgets
 * by object name.
 */
#include "VChatList.h"

#include "VAtChatList.h"
#include "vChatWebContextMenu.h"
#include "VComboBox.h"
#include "VKitStyleFile.h"
#include "VListView.h"
#include "VLiveMgr.h"
#include "vQuickInputMessageWidget.h"
#include "vRoomInfoManager.h"
#include "vUserListModel.h"
#include "vWebLobby.h"
#include "VWidgetListView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

#include <utility>

namespace {
constexpr int kTimerMs = 500;
// On and off differ only in alpha, so the underline label keeps its place in the layout and the
// tab text does not shift.
const char kUnderlineOn[] = "QLabel { background-color: rgba(14, 242, 209, 100%); }";
const char kUnderlineOff[] = "QLabel { background-color: rgba(14, 242, 209, 0%); }";
const char kDotOn[] = "QLabel { background-color: #00E6C5; }";
const char kDotOff[] = "QLabel { background-color: rgba(255, 255, 255, 0%); }";
const char kEditStyle[] = "QTextEdit { border-color: transparent; }";
// Width, height, background, arrow image and list border of a talk-to combo.
const char kComboLook[]
    = "QComboBox { font-family: \"微软雅黑\"; font-size: 12px; color: #222324; min-width: %1px; max-width: %1px;"
      " min-height: %2px; max-height: %2px; border: none; border-radius: 10px; background: %3; }"
      "QComboBox::drop-down { border: none; }"
      "QComboBox::down-arrow { width: 8px; height: 8px; image: url(%4); }"
      "QComboBox QAbstractItemView { border: %5; border-radius: 14px; background: white; }";

// Only the form's look gives the list a border.
QString comboLook(int width, int height, bool open, bool listBorder = false)
{
    // The two numbers fill %1 and %2 first, then one call fills %3 to %5 together. comboLook(138,
    // 24, false) gives a 138 by 24 px box with a #4B515E background, the closed arrow and no list
    // border.
    return QString::fromUtf8(kComboLook)
        .arg(width)
        .arg(height)
        .arg(open ? QStringLiteral("#FFFFFF") : QStringLiteral("#4B515E"),
             open ? QStringLiteral(":/pc_icon_xiala_dianji.png") : QStringLiteral(":/pc_icon_xiala.png"),
             listBorder ? QStringLiteral("1px solid rgba(0,0,0,10%)") : QStringLiteral("none"));
}
// The # selectors match object names set in the build methods below. Renaming a widget there
// without changing this sheet makes it lose its look with no error.
const char kPanelStyle[]
    = "QRadioButton::indicator { width: 0px; height: 0px; }"
      "QRadioButton { color: rgba(255, 255, 255, 50%); font: bold 14px \"微软雅黑\"; }"
      "QRadioButton:checked, QRadioButton:hover { color: #0EF2D1; }"
      "#widget_chatListHead { background: rgba(75, 81, 94, 35%); border-top-left-radius: 4px;"
      " border-top-right-radius: 4px; }"
      "QListView { border: none; font: bold 12px; background: transparent; }"
      "QListView::item { color: rgba(255, 255, 255, 60%); height: 30px; }"
      "#SendTextEdit, #textEdit_editMsg_public, #textEdit_editMsg_private, #textEdit_editMsg_friend {"
      " color: white; font: 16px \"Microsoft YaHei\"; padding-left: 10px; background: rgba(55,62,76,1); border: none; }"
      "#widget_talkto_public, #widget_talkto_private, #widget_talkto_friend { background: rgba(55,62,76,1);"
      " border-bottom: 2px solid rgba(46,53,67,1); }"
      "#widget_sendMsg_public, #widget_sendMsg_private, #widget_sendMsg_friend { background: rgba(55,62,76,1);"
      " border-bottom-left-radius: 4px; border-bottom-right-radius: 4px; }"
      "#pushButton_sendMsg_public, #pushButton_sendMsg_private, #pushButton_sendMsg_friend { color: black;"
      " background: rgba(14,242,209,1); border-radius: 4px; }"
      "#pushButton_sendMsg_public:hover, #pushButton_sendMsg_private:hover, #pushButton_sendMsg_friend:hover {"
      " background: rgb(28, 196, 252); }"
      "#pushButton_sendMsg_public:disabled, #pushButton_sendMsg_private:disabled, #pushButton_sendMsg_friend:disabled {"
      " background: rgba(14,242,209,0.3); }"
      "#label_reddot_public, #label_reddot_private { background: transparent; border-radius: 4px; }";

QWidget* chatWidget(QWidget* parent, const char* name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QVBoxLayout* chatColumn(QWidget* w)
{
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QPushButton* chatIconButton(QWidget* parent, const char* name, const QRect& geometry, const char* icon)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    // A null icon leaves a transparent click area, as used for pushButton_toFans.
    if (icon) {
        button->setIcon(QIcon(QLatin1String(icon)));
        button->setIconSize(geometry.size());
    }
    return button;
}

QLabel* chatLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    return l;
}

QSplitter* chatSplitter(QWidget* parent, const char* name)
{
    auto* s = new QSplitter(Qt::Vertical, parent);
    s->setObjectName(QLatin1String(name));
    s->setHandleWidth(2);
    s->setChildrenCollapsible(false);
    s->setStyleSheet(QStringLiteral("QSplitter::handle { background: transparent; }"));
    return s;
}

// The disabled edit box that only reserves the overlay editor's place, and its send bar.
QWidget* chatInputArea(QWidget* parent, const char* area, const char* editBox, const char* edit, const char* sendBar,
                       const char* send, QTextEdit** editOut, QPushButton** sendOut)
{
    QWidget* w = chatWidget(parent, area);
    QVBoxLayout* layout = chatColumn(w);
    QWidget* box = chatWidget(w, editBox);
    QVBoxLayout* boxLayout = chatColumn(box);
    auto* textEdit = new QTextEdit(box);
    textEdit->setObjectName(QLatin1String(edit));
    // Disabled so that it cannot take focus or typing; the real text lives in m_sendTextEdit,
    // which copies this box's size and position.
    textEdit->setEnabled(false);
    textEdit->setFixedHeight(128);
    textEdit->setStyleSheet(QLatin1String(kEditStyle));
    boxLayout->addWidget(textEdit);
    QWidget* bar = chatWidget(w, sendBar);
    bar->setFixedHeight(45);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 10, 0);
    barLayout->addStretch();
    auto* button = new QPushButton(QStringLiteral("发送"), bar);
    button->setObjectName(QLatin1String(send));
    button->setFixedSize(56, 28);
    // The button starts disabled, and click() on a disabled button does nothing, so
    // clickSendButton is held back in the same way as the mouse.
    button->setEnabled(false);
    barLayout->addWidget(button);
    layout->addWidget(box);
    layout->addWidget(bar);
    *editOut = textEdit;
    *sendOut = button;
    return w;
}

vWebLobby* chatWebView(QWidget* parent, const char* name)
{
    auto* web = new vWebLobby(parent);
    web->setObjectName(QLatin1String(name));
    web->setMinimumSize(260, 275);
    // Other users' lines, kept while the window is hidden.
    web->setKeepsLinesWhileHidden(true);
    web->setUrl(QUrl(QStringLiteral("about:blank")));
    return web;
}
} // namespace

VChatList::VChatList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VChatList"));
    resize(260, 643);
    setStyleSheet(QLatin1String(kPanelStyle));
    // The timers are value members that also have a parent. Members are destroyed before the
    // QWidget base deletes its children, and each one leaves the parent's child list as it goes,
    // so nothing is deleted twice. The same holds for m_sendTextEdit and m_emotionWindow.
    m_moveTimer.setParent(this);
    m_moveTimer.setObjectName(QStringLiteral("moveTimer"));
    m_redDotTimer.setParent(this);
    m_redDotTimer.setObjectName(QStringLiteral("redDotTimer"));
    buildHeader();
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget_chatListArea"));
    // The order of these three calls fixes the page indexes 0 public, 1 private and 2 friend.
    // m_curTab, m_splitters, m_editBoxes and the list in clickSendButton use the same numbers, so
    // a new or moved page has to change all of them.
    m_stack->addWidget(buildPublicPage());
    m_stack->addWidget(buildPrivatePage());
    m_stack->addWidget(buildFriendPage());
    m_stack->setCurrentIndex(0);
    QVBoxLayout* layout = chatColumn(this);
    layout->setObjectName(QStringLiteral("verticalLayout_19"));
    // buildHeader keeps no pointer to its head widget, so it is fetched by name; it must have run
    // before this line.
    layout->addWidget(findChild<QWidget*>(QStringLiteral("widget_chatListHead")));
    layout->addWidget(m_stack);
    for (QSplitter* s : m_splitters) {
        s->setStretchFactor(0, 2);
        s->setStretchFactor(1, 1);
    }

    // Given its parent after the stack was built, the editor lies above the pages. It is left out
    // of the layout on purpose of being moved freely by placeSendTextEdit.
    m_sendTextEdit.setParent(this);
    m_sendTextEdit.setAutoFillBackground(true);
    m_sendTextEdit.setObjectName(QStringLiteral("SendTextEdit"));
    m_sendTextEdit.setPlaceholderText(QStringLiteral("说点什么…"));
    // defaultTextOption() returns a copy, so the changed option has to be set back on the document
    // to take effect.
    QTextOption option = m_sendTextEdit.document()->defaultTextOption();
    option.setAlignment(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    m_sendTextEdit.document()->setDefaultTextOption(option);
    m_sendTextEdit.setStyleSheet(QLatin1String(kEditStyle));

    m_popupArrow = new QLabel(this);
    m_popupArrow->setObjectName(QStringLiteral("popupArrow"));
    m_popupArrow->setFixedSize(15, 6);
    m_popupArrow->setPixmap(QPixmap(QStringLiteral(":/bg_sanjiao.png")));
    m_popupArrow->hide();
    // Passing the window's own flags keeps it a separate window; setParent with the parent alone
    // would clear the window type and embed it in the panel.
    m_emotionWindow.setParent(this, m_emotionWindow.windowFlags());
    m_emotionWindow.hide();
    // The public tab was checked in buildHeader before its signal was connected, so no slot has
    // painted the underlines yet.
    styleUnderlines();

    const auto deleter = [](VAtChatList* list) { delete list; };
    // Both popups have this widget as parent and a shared pointer as owner. When the panel goes,
    // the pointers are released first and the deleted list leaves the parent's children. A copy of
    // the pointer must therefore not outlive the panel, or the parent would delete the list under
    // it.
    m_atChatList = QSharedPointer<VAtChatList>(new VAtChatList(this, false), deleter);
    m_atChatListAlt = QSharedPointer<VAtChatList>(new VAtChatList(this, true), deleter);
    for (VAtChatList* list : { m_atChatList.data(), m_atChatListAlt.data() }) {
        list->setTextEdit(&m_sendTextEdit);
        list->hide();
    }
    setUpCombo(m_talkToPrivate, findChild<QWidget*>(QStringLiteral("widget_private")), 138);
    setUpCombo(m_talkToFriend, findChild<QWidget*>(QStringLiteral("widget_friend")), 144);

    m_sendTextEdit.verticalScrollBar()->setStyleSheet(VKitStyleFile::read(QStringLiteral("whiteScrollbar.qss")));
    m_sendTextEdit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_redDotTimer.setInterval(kTimerMs);
    setUpPasteMenu();
    connectParts();
    // Started last, when the page boxes and the editor that each tick works on exist.
    m_moveTimer.start(kTimerMs);
    sltInitBottomIcon();
}

VChatList::~VChatList() = default;

void VChatList::buildHeader()
{
    QWidget* head = chatWidget(this, "widget_chatListHead");
    head->setFixedHeight(40);
    auto* row = new QHBoxLayout(head);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const auto tab = [head](const char* button, const char* underline, QLabel** line) {
        auto* box = new QVBoxLayout;
        box->setContentsMargins(0, 0, 0, 0);
        // Both radio buttons share the parent head, which makes them exclusive: checking one
        // unchecks the other. With separate parents both tabs could be checked at once.
        auto* radio = new QRadioButton(head);
        radio->setObjectName(QLatin1String(button));
        radio->setCursor(Qt::PointingHandCursor);
        *line = new QLabel(head);
        (*line)->setObjectName(QLatin1String(underline));
        (*line)->setFixedSize(10, 2);
        box->addWidget(radio);
        box->addWidget(*line, 0, Qt::AlignHCenter);
        // The box layout has no owner yet; row takes it over in addLayout below.
        return std::make_pair(box, radio);
    };
    const auto dot = [head](const char* holder, const char* name, QLabel** out) {
        // The holder keeps its 8 px in the row whether the dot shows or not. The dot is 8 by 8
        // with a 4 px corner radius from the panel sheet, which makes it round.
        QWidget* w = chatWidget(head, holder);
        w->setFixedWidth(8);
        *out = chatLabel(w, name, QRect(0, 10, 8, 8));
        return w;
    };
    auto pub = tab("radioButton_public", "label_public", &m_underlinePublic);
    auto pri = tab("radioButton_private", "label_private", &m_underlinePrivate);
    m_tabPublic = pub.second;
    m_tabPrivate = pri.second;
    for (auto [radio, text] : { std::make_pair(m_tabPublic, "公聊"), std::make_pair(m_tabPrivate, "私聊") }) {
        radio->setText(QString::fromUtf8(text));
        radio->setToolTip(QString::fromUtf8(text));
    }
    // This emits toggled while nothing is connected, so sltToggledPublic does not run before the
    // stack and the editor are set up.
    m_tabPublic->setChecked(true);
    row->addSpacing(27);
    row->addLayout(pub.first);
    row->addWidget(dot("widget_reddot_public", "label_reddot_public", &m_dotPublic));
    row->addStretch();
    row->addLayout(pri.first);
    row->addWidget(dot("widget_reddot_private", "label_reddot_private", &m_dotPrivate));
    row->addSpacing(27);
}

QWidget* VChatList::buildPublicPage()
{
    QWidget* page = chatWidget(m_stack, "page_public");
    QVBoxLayout* layout = chatColumn(page);
    m_splitters[0] = chatSplitter(page, "splitter");
    // 255 is the sum of the fixed parts below: quick input 40, talk bar 42, edit box 128 and send
    // bar 45. Changing one of these heights means changing this limit and the one on the input
    // area too.
    m_splitters[0]->setMaximumHeight(255);
    m_publicChatWeb = chatWebView(page, "chat_web_public");
    QWidget* input = chatWidget(m_splitters[0], "widget_public");
    input->setMinimumWidth(260);
    input->setMaximumHeight(255);
    QVBoxLayout* inputLayout = chatColumn(input);
    m_quickInputPublic = new vQuickInputMessageWidget(input);
    m_quickInputPublic->setObjectName(QStringLiteral("widget_quickInput"));
    m_quickInputPublic->setFixedHeight(40);
    QWidget* bar = chatWidget(input, "widget_talkto_public");
    bar->setFixedHeight(42);
    buildPublicTalkBar(bar);
    m_inputAreas[0] = input;
    inputLayout->addWidget(m_quickInputPublic);
    inputLayout->addWidget(bar);
    QWidget* publicArea
        = chatInputArea(input, "widget_1", "widget_editMsg_public", "textEdit_editMsg_public", "widget_sendMsg_public",
                        "pushButton_sendMsg_public", &m_editBoxes[0], &m_sendPublic);
    QWidget* publicBox = publicArea->findChild<QWidget*>(QStringLiteral("widget_editMsg_public"));
    publicBox->setMinimumHeight(128);
    publicBox->setMaximumHeight(289);
    inputLayout->addWidget(publicArea);
    m_splitters[0]->addWidget(input);
    layout->addWidget(m_publicChatWeb);
    layout->addWidget(m_splitters[0]);
    return page;
}

void VChatList::buildPublicTalkBar(QWidget* bar)
{
    // The bar has no layout, so the children sit at fixed coordinates inside its 42 px height and
    // overlap on purpose of showing one badge. Later siblings are drawn over earlier ones, which
    // makes the creation order part of the look: the fans button lies over the anchor, level and
    // icon labels.
    m_labelAnchor = chatLabel(bar, "label_anchor", QRect(84, 13, 49, 18), QStringLiteral("粉丝团"));
    m_atPublic = chatIconButton(bar, "pushButton_at_public", QRect(10, 8, 26, 26), ":/lt_ic_at.png");
    m_bubble = chatIconButton(bar, "pushButtonBubble", QRect(44, 8, 26, 26), ":/Noble/noble/ico.png");
    m_labelLev = chatLabel(bar, "label_lev", QRect(79, 13, 25, 18), QStringLiteral("30"));
    m_labelFansIcon = chatLabel(bar, "label_fansIcon", QRect(80, 7, 33, 26));
    m_toFans = chatIconButton(bar, "pushButton_toFans", QRect(80, 10, 44, 24), nullptr);
    m_labelShi = chatLabel(bar, "label_shi", QRect(93, 24, 5, 7));
    m_labelGe = chatLabel(bar, "label_ge", QRect(97, 24, 5, 7));
    m_labelAnchor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labelAnchor->setStyleSheet(QStringLiteral(
        "background-image: url(:/fans/fans/ic_fsxz4.png); color: #FFFFFF; font-size: 10px; padding-right: 3px;"));
    m_labelLev->setAlignment(Qt::AlignCenter);
    m_labelLev->setStyleSheet(
        QStringLiteral("background-image: url(:/fans/fans/ic_x4.png); color: #FFFFFF; font-size: 9px;"));
    m_labelFansIcon->setStyleSheet(QStringLiteral("border-image: url(:/fans/fans/icon_wpd.png);"));
    for (QLabel* digit : { m_labelShi, m_labelGe })
        digit->setStyleSheet(QStringLiteral("border-image: url(:/fans/fans/sz_6.png);"));
}

QWidget* VChatList::buildPrivatePage()
{
    QWidget* page = chatWidget(m_stack, "page_private");
    QVBoxLayout* layout = chatColumn(page);
    m_splitters[1] = chatSplitter(page, "splitter_2");
    m_splitters[1]->setMaximumHeight(255);
    m_privateChatWeb = chatWebView(page, "chat_web_private");
    QWidget* input = chatWidget(m_splitters[1], "widget_private");
    input->setMaximumHeight(255);
    QVBoxLayout* inputLayout = chatColumn(input);
    m_quickInputPrivate = new vQuickInputMessageWidget(input);
    m_quickInputPrivate->setObjectName(QStringLiteral("widget_quickInput_private"));
    m_quickInputPrivate->setFixedHeight(40);
    QWidget* bar = chatWidget(input, "widget_talkto_private");
    bar->setFixedHeight(42);
    // No member holds this button; connectParts looks it up by this name, as it does for the emoji
    // button of the friend page.
    chatIconButton(bar, "pushButton_emoji_private", QRect(10, 8, 26, 26), ":/Chat/FriendChat/ic_emoji.png");
    chatLabel(bar, "line", QRect(42, 12, 1, 16))
        ->setStyleSheet(QStringLiteral("background: rgba(211, 226, 255, 15%);"));
    QLabel* lock = chatLabel(bar, "label_5", QRect(48, 12, 16, 16));
    lock->setPixmap(QPixmap(QStringLiteral(":/mi.png")));
    lock->setScaledContents(true);
    chatLabel(bar, "label_3", QRect(66, 12, 28, 16), QStringLiteral("你对"));
    m_talkToPrivate = new VComboBox(bar);
    m_talkToPrivate->setObjectName(QStringLiteral("comboBox_talkto_private"));
    m_talkToPrivate->setGeometry(94, 8, 138, 24);
    chatLabel(bar, "label_4", QRect(236, 12, 16, 16), QStringLiteral("说:"));
    m_inputAreas[1] = input;
    inputLayout->addWidget(m_quickInputPrivate);
    inputLayout->addWidget(bar);
    inputLayout->addWidget(chatInputArea(input, "widget_2", "widget_editMsg_private", "textEdit_editMsg_private",
                                         "widget_sendMsg_private", "pushButton_sendMsg_private", &m_editBoxes[1],
                                         &m_sendPrivate));
    // These limits replace the fixed height of 128 that chatInputArea gave the box.
    m_editBoxes[1]->setMinimumHeight(128);
    m_editBoxes[1]->setMaximumHeight(138);
    m_splitters[1]->addWidget(input);
    layout->addWidget(m_privateChatWeb);
    layout->addWidget(m_splitters[1]);
    return page;
}

QWidget* VChatList::buildFriendPage()
{
    QWidget* page = chatWidget(m_stack, "page_friend");
    QVBoxLayout* layout = chatColumn(page);
    m_splitters[2] = chatSplitter(page, "splitter_3");
    auto* list = new VWidgetListView(m_splitters[2]);
    list->setObjectName(QStringLiteral("listView_friend"));
    // With the 2 px splitter handle and the 215 px input area the page needs 385 + 2 + 215 = 602
    // px, and the 40 px header brings that to 642 of the default 643.
    list->setMinimumSize(260, 385);
    QWidget* input = chatWidget(m_splitters[2], "widget_friend");
    // There is no quick input row on this page, so the parts add up to 42 + 128 + 45 = 215.
    input->setFixedHeight(215);
    QVBoxLayout* inputLayout = chatColumn(input);
    QWidget* bar = chatWidget(input, "widget_talkto_friend");
    bar->setFixedHeight(42);
    chatIconButton(bar, "pushButton_emoji_friend", QRect(10, 8, 26, 26), ":/ic_emoji.png");
    chatLabel(bar, "line_2", QRect(42, 12, 1, 16))
        ->setStyleSheet(QStringLiteral("background: rgba(211, 226, 255, 15%);"));
    chatLabel(bar, "label", QRect(54, 12, 28, 16), QStringLiteral("你对"));
    m_talkToFriend = new VComboBox(bar);
    m_talkToFriend->setObjectName(QStringLiteral("comboBox_talkto_friend"));
    m_talkToFriend->setGeometry(84, 8, 144, 24);
    chatLabel(bar, "label_2", QRect(236, 13, 16, 16), QStringLiteral("说:"));
    m_inputAreas[2] = input;
    inputLayout->addWidget(bar);
    inputLayout->addWidget(chatInputArea(input, "widget_3", "widget_editMsg_friend", "textEdit_editMsg_friend",
                                         "widget_sendMsg_friend", "pushButton_sendMsg_friend", &m_editBoxes[2],
                                         &m_sendFriend));
    // The order sets the splitter indexes: the list is 0 with stretch factor 2, the input area is
    // 1 with stretch factor 1.
    m_splitters[2]->addWidget(list);
    m_splitters[2]->addWidget(input);
    layout->addWidget(m_splitters[2]);
    return page;
}

// The closed look, and on opening with a user chosen the open look and the
// pointer under the list.
void VChatList::setUpCombo(VComboBox* combo, QWidget* area, int width)
{
    auto* view = new VListView(combo);
    combo->setView(view);
    // Only after setView does window() return the combo's popup container. Called earlier it would
    // return the window the combo itself sits in, and the popup flags would land on that.
    QWidget* popup = view->window();
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    // The form's look until the list first opens; then open and closed at the open size.
    const QString closed = comboLook(width, 24, false);
    // Both looks are built once and copied into the lambdas, which run long after these locals are
    // gone.
    const QString open = comboLook(width, 24, true);
    combo->setStyleSheet(comboLook(137, 20, false, true));
    connect(combo, &VComboBox::sigShowPopup, this, [this, combo, area, open] {
        if (combo->currentText().isEmpty())
            return;
        combo->setStyleSheet(open);
        m_popupArrow->move(area->x() + area->width() / 2 + 18, area->y() + 33);
        m_popupArrow->show();
        m_popupArrow->raise();
    });
    connect(view, &VListView::sigHidePopup, this, [this, combo, closed] {
        combo->resetPopupShown();
        combo->setStyleSheet(closed);
        m_popupArrow->hide();
    });
}

void VChatList::setUpPasteMenu()
{
    m_pasteMenu.setWindowFlags(m_pasteMenu.windowFlags() | Qt::Popup | Qt::FramelessWindowHint);
    m_pasteMenu.setAttribute(Qt::WA_TranslucentBackground);
    m_pasteMenu.setCursor(Qt::PointingHandCursor);
    m_pasteMenu.setStyleSheet(QStringLiteral(
        "QMenu { background: white; border-radius: 4px; padding-top: 7px; padding-bottom: 7px; }"
        "QMenu::item { width: 55px; font: 12px \"PingFangSC-Regular\"; color: #222324; padding-left: 14px;"
        " padding-top: 3px; padding-bottom: 3px; }"
        "QMenu::item:selected { background: rgb(241, 241, 241); color: rgb(34, 35, 36); }"
        "QMenu::item:disabled { color: rgba(34, 35, 36, 0.5); }"));
    m_pasteMenu.addAction(QStringLiteral("粘贴"));
    connect(&m_pasteMenu, &QMenu::triggered, this, &VChatList::sltMenuTriggered);
    // This policy turns off the editor's built-in menu and sends the request to the lambda, which
    // offers paste alone and opens nothing when the clipboard has no content the editor can take.
    m_sendTextEdit.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_sendTextEdit, &QTextEdit::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!m_sendTextEdit.canPaste())
            return;
        m_pasteMenu.move(m_sendTextEdit.mapToGlobal(QPoint(0, 0)) + at);
        m_pasteMenu.show();
    });
}

// Called after all widgets exist, because it reads member pointers and finds the emoji buttons by
// name. The combos are already set up at this point, so that work cannot trigger the talk-to
// slots.
void VChatList::connectParts()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    connect(&m_emotionWindow, &EmotionWindow::sigEmotionIndex, this, &VChatList::sltAddEmotion);
    connect(m_tabPublic, &QRadioButton::toggled, this, &VChatList::sltToggledPublic);
    connect(m_tabPrivate, &QRadioButton::toggled, this, &VChatList::sltToggledPrivate);
    connect(live, &VLiveMgr::sigBeginPrivateChat, this, &VChatList::sltBeginPrivateChat);
    connect(m_talkToPrivate, qOverload<int>(&QComboBox::currentIndexChanged), this, &VChatList::sltChangeTalktoPrivate);
    connect(m_talkToFriend, qOverload<int>(&QComboBox::currentIndexChanged), this, &VChatList::sltChangeTalktoFriend);
    connect(live, &VLiveMgr::sigShowPrivateChatTab, this, &VChatList::sltShowPrivateChatTab);
    connect(m_atPublic, &QPushButton::clicked, this, &VChatList::sltPushButtonAtPublic);
    connect(m_bubble, &QPushButton::clicked, this, &VChatList::sigOpenBubble);
    connect(vRoomInfoManager::getInstance()->getOtherOnlineModel(), &vUserListModel::sigUserListChanged, this,
            &VChatList::sizeMentionList);
    // Queued, so the slot runs from the event loop after the splitter has finished the move, not
    // in the middle of it.
    for (QSplitter* s : m_splitters)
        connect(s, &QSplitter::splitterMoved, this, &VChatList::sltSplitterMoved, Qt::QueuedConnection);
    // The panel sends this signal to itself through the event loop, so emitting it puts off
    // sltSplitterLater until the current call has returned.
    connect(this, &VChatList::sigSplitterLater, this, &VChatList::sltSplitterLater, Qt::QueuedConnection);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_emoji_private")), &QPushButton::clicked, this,
            &VChatList::on_pushButton_emoji_private_clicked);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_emoji_friend")), &QPushButton::clicked, this,
            &VChatList::on_pushButton_emoji_friend_clicked);
    connect(&m_sendTextEdit, &QTextEdit::textChanged, this, &VChatList::sltTextChanged);
    // The timer needs the overload without arguments; the one with a flag is for direct calls.
    connect(&m_redDotTimer, &QTimer::timeout, this, qOverload<>(&VChatList::sltTimeoutReddot));
    for (vWebLobby* web : { m_publicChatWeb, m_privateChatWeb })
        connect(web, &vWebLobby::sigReceiveFromWebPage, vChatWebContextMenu::getInstance(),
                &vChatWebContextMenu::onPageMessage);
    connect(live, &VLiveMgr::sigUpdateFansIcon, this, &VChatList::sltInitBottomIcon, Qt::UniqueConnection);
    connect(&m_moveTimer, &QTimer::timeout, this, &VChatList::sltTimeoutMove);
}

QWidget* VChatList::chatStack() const
{
    return m_stack;
}

void VChatList::styleUnderlines()
{
    // On the friend page m_curTab is 2, so neither underline is lit.
    m_underlinePublic->setStyleSheet(QLatin1String(m_curTab == 0 ? kUnderlineOn : kUnderlineOff));
    m_underlinePrivate->setStyleSheet(QLatin1String(m_curTab == 1 ? kUnderlineOn : kUnderlineOff));
}

void VChatList::showOverlay()
{
    // An editor that is already shown is left alone, so switching tabs does not pull focus and
    // window activation to it again.
    if (!m_sendTextEdit.isHidden())
        return;
    m_sendTextEdit.activateWindow();
    m_sendTextEdit.setFocus();
    m_sendTextEdit.raise();
    m_sendTextEdit.show();
}

void VChatList::sltToggledPublic(bool checked)
{
    // Coming from another page, the draft is kept as plain text without U+FFFC, the character that
    // stands for an embedded image. "hi", an image and "you" become "hiyou". When the public tab
    // is being left, m_curTab is still 0 and the draft stays untouched.
    if (m_curTab != 0) {
        QString text = m_sendTextEdit.toPlainText();
        m_sendTextEdit.clear();
        m_sendTextEdit.document()->clear();
        text.remove(QChar(0xFFFC));
        m_sendTextEdit.setPlainText(text);
    }
    if (checked) {
        m_curTab = 0;
        m_stack->setCurrentIndex(0);
        styleUnderlines();
        showOverlay();
    }
    // Runs on checking and unchecking alike. The flag has to be cleared before the call, since the
    // repaint with true is what turns the dot off.
    m_publicRedDot = false;
    sltTimeoutReddot(true);
    emit sigRaiseHornChat();
}

void VChatList::sltToggledPrivate(bool checked)
{
    if (checked) {
        m_curTab = 1;
        m_stack->setCurrentIndex(1);
        styleUnderlines();
        showOverlay();
    }
    // One switch between the tabs toggles both buttons, so both slots run and both unread flags
    // end up cleared.
    m_privateRedDot = false;
    sltTimeoutReddot(true);
    emit sigRaiseHornChat();
}

void VChatList::sltToggledFriend(bool checked)
{
    // Unlike the public tab, entering from another page drops the whole draft.
    if (m_curTab != 2)
        m_sendTextEdit.clear();
    if (checked) {
        m_curTab = 2;
        m_stack->setCurrentIndex(2);
        styleUnderlines();
        showOverlay();
    }
    emit sigRaiseHornChat();
}

void VChatList::sltShowPrivateChatTab(bool flag)
{
    if (flag) {
        m_tabPrivate->setEnabled(true);
        m_tabPrivate->setStyleSheet(QStringLiteral("QRadioButton { color: rgba(255, 255, 255, 50%); }"));
        return;
    }
    // Leave the private page before its tab is disabled. Checking the public tab runs
    // sltToggledPublic, which changes page, underline and m_curTab; without it the private page
    // would stay open behind an unusable tab.
    if (m_tabPrivate->isChecked())
        m_tabPublic->setChecked(true);
    m_tabPrivate->setEnabled(false);
    // Zero alpha hides the text while the button keeps its space, so the header does not move.
    m_tabPrivate->setStyleSheet(QStringLiteral("QRadioButton { color: rgba(255, 255, 255, 0%); }"));
}

void VChatList::placeSendTextEdit()
{
    if (m_curTab < 0 || m_curTab > 2)
        return;
    // The box is nested several widgets deep, so its position goes through global coordinates.
    // With the box at (500, 700) on screen and the panel at (480, 100), the editor moves to (20,
    // 600).
    QTextEdit* target = m_editBoxes[m_curTab];
    m_sendTextEdit.setFixedSize(target->size());
    m_sendTextEdit.move(mapFromGlobal(target->mapToGlobal(QPoint(0, 0))));
}

void VChatList::sltTimeoutMove()
{
    // Polled every 500 ms because the box can move inside the splitters and layouts without the
    // panel getting a resize event.
    placeSendTextEdit();
}

void VChatList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeSendTextEdit();
}

void VChatList::paintEvent(QPaintEvent* event)
{
    // A QWidget subclass does not draw its style sheet background by itself; PE_Widget has to be
    // painted here for that.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void VChatList::clickSendButton()
{
    // Same order as the page indexes. Going through click() runs whatever is connected to the
    // page's button, and the range check ignores an m_curTab outside 0 to 2.
    QPushButton* const buttons[] = { m_sendPublic, m_sendPrivate, m_sendFriend };
    if (m_curTab >= 0 && m_curTab < 3)
        buttons[m_curTab]->click();
}

void VChatList::sltSplitterMoved(int, int)
{
    // sender() is null when the slot is called directly; then only the editor is moved.
    auto* from = qobject_cast<QSplitter*>(sender());
    if (from) {
        const QList<int> sizes = from->sizes();
        for (QSplitter* s : m_splitters) {
            // setSizes does not emit splitterMoved, so copying the sizes to the other splitters
            // cannot call this slot again.
            if (s != from)
                s->setSizes(sizes);
        }
    }
    placeSendTextEdit();
}

void VChatList::sltSplitterLater()
{
    // qBound keeps the index within 0 to 2. A first size of 0 means the splitter gives that pane
    // no room yet, and copying it would collapse the others as well.
    const QList<int> sizes = m_splitters[qBound(0, m_curTab, 2)]->sizes();
    if (!sizes.isEmpty() && sizes.first() > 0) {
        for (QSplitter* s : m_splitters)
            s->setSizes(sizes);
    }
    placeSendTextEdit();
}

void VChatList::sltHasPublicChat()
{
    // A message on the open tab counts as read, so no dot is set. Otherwise the flag is only
    // recorded here and the dot changes on the next timer tick.
    if (m_tabPublic->isChecked())
        return;
    m_publicRedDot = true;
    m_redDotTimer.start();
}

void VChatList::sltHasPrivateChat()
{
    if (m_tabPrivate->isChecked())
        return;
    m_privateRedDot = true;
    m_redDotTimer.start();
}

void VChatList::sltHasFriendChat()
{
}

void VChatList::sltRemoveRedPoint()
{
    // The flags go first: the final call paints from them, and with both false it turns both dots
    // off. Stopping the timer alone would leave a dot in its last colour.
    m_publicRedDot = false;
    m_privateRedDot = false;
    m_redDotTimer.stop();
    sltTimeoutReddot(true);
}

void VChatList::sltTimeoutReddot()
{
    sltTimeoutReddot(false);
}

// Each unread dot blinks: on and off every 500 ms while its flag is set.
void VChatList::sltTimeoutReddot(bool bRealShow)
{
    // wasOn holds the phase before the flip. From m_blinkOn true, the first tick paints a flagged
    // dot off and leaves false, and the second paints it on and leaves true.
    const bool wasOn = m_blinkOn;
    m_blinkOn = !m_blinkOn;
    const std::pair<QLabel*, bool> dots[] = { { m_dotPublic, m_publicRedDot }, { m_dotPrivate, m_privateRedDot } };
    // The direct path paints both dots by their flags and sets the phase to on, so the next tick
    // starts with off whatever came before.
    if (bRealShow) {
        m_blinkOn = true;
        for (const auto& dot : dots)
            dot.first->setStyleSheet(QLatin1String(dot.second ? kDotOn : kDotOff));
        return;
    }
    // A tick skips dots without a flag, so it never clears one. When both flags are down but the
    // timer still runs, a tick only flips m_blinkOn.
    for (const auto& dot : dots) {
        if (dot.second)
            dot.first->setStyleSheet(QLatin1String(wasOn ? kDotOff : kDotOn));
    }
}
