/*
 * Builds the two-tab panel in code and runs the anchor search behind its second tab. The
 * constructor creates the widgets first and connects the slots last; from then on the radio
 * buttons drive the page, the underlines and the floating search edit. A search goes from the edit
 * through the room port to result rows, which m_resultRows records so that the next search or a
 * clear signal can remove them. The live session's signals come back into the panel to switch
 * tabs, clear the search or open the switch-room dialog.
 */
#include "VUserMicListWidget.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MyMessageBox.h"
#include "VAnchorMicListItem.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "VRoomPort.h"

#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Both styles use one colour and differ only in alpha, so an unselected tab keeps its underline
// label in the layout and nothing shifts on a switch.
const QString kUnderlineOff = QStringLiteral("QLabel { background-color: rgba(14, 242, 209, 0%); }");
const QString kUnderlineOn = QStringLiteral("QLabel { background-color: rgba(14, 242, 209, 100%); }");

// The # selectors match object names, so each name set in the build functions below has to stay
// equal to the one written here.
const QString kMicListFormStyle = QStringLiteral(
    "#widget_listButton { background-color: rgba(55,62,76,1); border-top-left-radius: 4px;"
    " border-top-right-radius: 4px; }"
    "#page_mic, #page_anchorMic, #scrollAreaWidgetContents_anchorMic { background-color: rgb(46, 54, 68);"
    " border-bottom-left-radius: 4px; border-bottom-right-radius: 4px; }"
    "QRadioButton { color: white; font: 14px \"微软雅黑\"; }"
    "QRadioButton:checked, QRadioButton:hover { color: rgba(14,242,209,1); }"
    "QRadioButton::indicator { width: 18px; height: 18px; }"
    "#radioButton_mic::indicator:unchecked { image: url(:/micList.png); }"
    "#radioButton_mic::indicator:checked { image: url(:/micList2.png); }"
    "#radioButton_anchorMic::indicator:unchecked { image: url(:/anchormic1.png); }"
    "#radioButton_anchorMic::indicator:checked { image: url(:/anchorMic2.png); }"
    "QLineEdit { font-size: 11px; color: white; background-color: rgba(55,62,76,1); border: none;"
    " border-radius: 12px; padding-left: 10px; }"
    "#pushButton_find { font-size: 10px; color: white; background-color: rgba(55,62,76,1); border: none;"
    " border-radius: 13px; }"
    "#label_noFindContent { font-size: 10px; color: white; }");

// The contents widget follows the viewport's width, which is why no horizontal bar is needed.
// setWidget also makes the area the owner of the contents, so callers create them without a
// parent.
QScrollArea* micScrollArea(QWidget* parent, const char* name, QWidget* contents)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(QString::fromLatin1(name));
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    area->setWidget(contents);
    return area;
}

// Radio buttons exclude each other only among siblings, so both tabs have to be given the same
// parent.
QRadioButton* micTabButton(QWidget* parent, const char* name, const QString& text, const QString& tip)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setFixedHeight(18);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* micUnderline(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(10, 2);
    return label;
}

// Anchor page and confirmations: only while the user does not host.
bool micNotHosting()
{
    // Refuses only when roomState is not 0 and inRoom is false. With roomState 2, for example, the
    // result is true if inRoom is set and false otherwise.
    const VLiveSession* session = VLiveSession::getInstance();
    return session->roomState == 0 || session->inRoom;
}
} // namespace

VUserMicListWidget::VUserMicListWidget(QWidget* parent)
    : QWidget(parent)
{
    // Comes first because everything below uses the widgets it creates.
    buildForm();
    // A child hidden explicitly stays hidden when its parent is shown, so the strip starts with
    // the mic tab alone.
    label_anchorMic->hide();
    radioButton_anchorMic->hide();
    // A widget's own style sheet wins over its parent's, so the checked mic button is white with
    // the plain icon here instead of the form's highlight colour and micList2.png.
    radioButton_mic->setStyleSheet(QStringLiteral("QRadioButton:checked { color: rgba(255,255,255,1); } "
                                                  "#radioButton_mic::indicator:checked { image:url(:/micList.png); }"));
    label_mic->setStyleSheet(kUnderlineOff);
    label_anchorMic->setStyleSheet(kUnderlineOff);
    widget_noFind->hide();
    // Checked before the toggled signals are connected, so sltToggledMic does not run for it: the
    // underlines stay clear, and the mic page is already current from buildForm.
    radioButton_mic->setChecked(true);
    buildFindUserEdit();

    // The path is relative to the working directory. If the file can't be opened, both vertical
    // bars simply keep the look they have.
    QFile style(QStringLiteral("ui/") + QStringLiteral("/qss/") + QStringLiteral("whiteScrollbar.qss"));
    if (style.open(QIODevice::ReadOnly)) {
        const QString sheet = QString::fromUtf8(style.readAll());
        scrollArea_micCon->verticalScrollBar()->setStyleSheet(sheet);
        scrollArea_anchorMicCon->verticalScrollBar()->setStyleSheet(sheet);
    }

    connect(radioButton_mic, &QRadioButton::toggled, this, &VUserMicListWidget::sltToggledMic);
    connect(radioButton_anchorMic, &QRadioButton::toggled, this, &VUserMicListWidget::sltToggledAnchorMic);
    connect(pushButton_find, &QPushButton::clicked, this, &VUserMicListWidget::sltFindAnchor);
    // Return in the edit and the find button share one slot, which has to guard against a second
    // start itself because Return still arrives while the button is disabled.
    connect(m_findUserEdit, &QLineEdit::returnPressed, this, &VUserMicListWidget::sltFindAnchor);
    connectLiveSignals();
}

// The switch-room dialog is a plain member and is destroyed with the panel; the form's widgets are
// left to Qt's parent ownership.
VUserMicListWidget::~VUserMicListWidget() = default;

// The strip keeps its own height and the stack, with stretch 1, takes the rest. The mic page is
// added first and so has index 0, the page shown at the start.
void VUserMicListWidget::buildForm()
{
    setObjectName(QStringLiteral("VUserMicList"));
    resize(260, 161);
    setMinimumSize(260, 150);
    setStyleSheet(kMicListFormStyle);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildTabStrip());
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->addWidget(buildMicPage());
    stackedWidget->addWidget(buildAnchorPage());
    stackedWidget->setCurrentIndex(0);
    layout->addWidget(stackedWidget, 1);
}

QWidget* VUserMicListWidget::buildTabStrip()
{
    widget_listButton = new QWidget(this);
    widget_listButton->setObjectName(QStringLiteral("widget_listButton"));
    widget_listButton->setAttribute(Qt::WA_StyledBackground);
    widget_listButton->setMinimumSize(260, 36);
    radioButton_mic
        = micTabButton(widget_listButton, "radioButton_mic", QStringLiteral("连麦申请(0)"), QStringLiteral("连麦申请"));
    label_mic = micUnderline(widget_listButton, "label_mic");
    radioButton_anchorMic = micTabButton(widget_listButton, "radioButton_anchorMic", QStringLiteral("主播连麦"),
                                         QStringLiteral("主播连麦"));
    label_anchorMic = micUnderline(widget_listButton, "label_anchorMic");
    auto* strip = new QHBoxLayout(widget_listButton);
    // A column needs 6 + 18 + 2 + 2 + 2 = 30 pixels with the margins, which fits into the strip's
    // minimum height of 36.
    strip->setContentsMargins(12, 6, 12, 2);
    // Each button gets its underline centred below it in a column of its own; the stretch after
    // the loop keeps the columns at the left.
    for (auto pair : { std::make_pair<QWidget*, QWidget*>(radioButton_mic, label_mic),
                       std::make_pair<QWidget*, QWidget*>(radioButton_anchorMic, label_anchorMic) }) {
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(pair.first);
        column->addWidget(pair.second, 0, Qt::AlignHCenter);
        strip->addLayout(column);
    }
    strip->addStretch(1);
    return widget_listButton;
}

QWidget* VUserMicListWidget::buildMicPage()
{
    // Created without a parent: adding the page to the stack in buildForm hands over its
    // ownership.
    page_mic = new QWidget;
    page_mic->setObjectName(QStringLiteral("page_mic"));
    page_mic->setAttribute(Qt::WA_StyledBackground);
    scrollAreaWidgetContents_mic = new QWidget;
    scrollAreaWidgetContents_mic->setObjectName(QStringLiteral("scrollAreaWidgetContents_mic"));
    // A sheet without a selector also applies to the widgets inside, so rows placed here inherit
    // this background unless they set their own.
    scrollAreaWidgetContents_mic->setStyleSheet(QStringLiteral("background-color: rgb(46, 54, 68);"));
    scrollArea_micCon = micScrollArea(page_mic, "scrollArea_micCon", scrollAreaWidgetContents_mic);
    auto* layout = new QVBoxLayout(page_mic);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_micCon);
    return page_mic;
}

QWidget* VUserMicListWidget::buildAnchorPage()
{
    page_anchorMic = new QWidget;
    page_anchorMic->setObjectName(QStringLiteral("page_anchorMic"));
    page_anchorMic->setAttribute(Qt::WA_StyledBackground);
    widget_find = new QWidget(page_anchorMic);
    widget_find->setObjectName(QStringLiteral("widget_find"));
    widget_find->setFixedSize(260, 40);
    lineEdit_finduser = new QLineEdit(widget_find);
    lineEdit_finduser->setObjectName(QStringLiteral("lineEdit_finduser"));
    lineEdit_finduser->setFixedSize(177, 26);
    lineEdit_finduser->setPlaceholderText(QStringLiteral("请输入主播ID或昵称"));
    pushButton_find = new QPushButton(QStringLiteral("查找"), widget_find);
    pushButton_find->setObjectName(QStringLiteral("pushButton_find"));
    pushButton_find->setFixedSize(56, 26);
    pushButton_find->setIcon(QIcon(QStringLiteral(":/findbutton.png")));
    pushButton_find->setIconSize(QSize(16, 16));
    pushButton_find->setCursor(Qt::PointingHandCursor);
    auto* findRow = new QHBoxLayout(widget_find);
    // The fixed sizes add up: 7 + 26 + 7 is the height of 40, and 10 + 177 + 56 + 10 = 253 leaves
    // 7 of the 260 pixels between edit and button.
    findRow->setContentsMargins(10, 7, 10, 7);
    findRow->addWidget(lineEdit_finduser);
    findRow->addStretch(1);
    findRow->addWidget(pushButton_find);

    scrollAreaWidgetContents_anchorMic = new QWidget;
    scrollAreaWidgetContents_anchorMic->setObjectName(QStringLiteral("scrollAreaWidgetContents_anchorMic"));
    scrollAreaWidgetContents_anchorMic->setAttribute(Qt::WA_StyledBackground);
    // The notice shares one layout with the result rows and is never counted among them, so it has
    // to be shown and hidden separately.
    widget_noFind = new QWidget(scrollAreaWidgetContents_anchorMic);
    widget_noFind->setObjectName(QStringLiteral("widget_noFind"));
    widget_noFind->setFixedSize(260, 85);
    auto* box = new QWidget(widget_noFind);
    // 30 + 200 + 30 makes 260, so the box sits in the middle of the notice.
    box->setGeometry(30, 0, 200, 85);
    auto* icon = new QLabel(box);
    icon->setObjectName(QStringLiteral("label_noFindIcon"));
    icon->setGeometry(60, 0, 81, 60);
    icon->setStyleSheet(QStringLiteral("border-image: url(:/ic_bg_qsy.png);"));
    auto* content = new QLabel(QStringLiteral("没有搜索到有关的内容哦，请确认下输入信息"), box);
    content->setObjectName(QStringLiteral("label_noFindContent"));
    content->setGeometry(0, 64, 200, 14);
    // sltFindAnchor and sltClearSearchAnchorList find this layout again through the contents
    // widget's layout().
    auto* results = new QVBoxLayout(scrollAreaWidgetContents_anchorMic);
    results->setSpacing(0);
    results->setContentsMargins(0, 0, 0, 0);
    results->addWidget(widget_noFind);
    scrollArea_anchorMicCon
        = micScrollArea(page_anchorMic, "scrollArea_anchorMicCon", scrollAreaWidgetContents_anchorMic);

    auto* layout = new QVBoxLayout(page_anchorMic);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget_find);
    layout->addWidget(scrollArea_anchorMicCon, 1);
    return page_anchorMic;
}

// The edit floats over lineEdit_finduser as a window of its own, so that it
// takes the keyboard over the room window's video.
void VUserMicListWidget::buildFindUserEdit()
{
    m_findUserEdit = new QLineEdit;
    // The window flags make the edit a top-level window although widget_find stays its parent and
    // owner. It therefore needs screen coordinates and has to be shown and hidden by hand.
    m_findUserEdit->setParent(widget_find, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    m_findUserEdit->setAutoFillBackground(true);
    m_findUserEdit->setObjectName(QStringLiteral("lineEdit_finduser_ext"));
    m_findUserEdit->setStyleSheet(QStringLiteral("#lineEdit_finduser_ext { padding-left: 0; }"));
    // The hint has to be copied before the next line clears it. The edit below is left as an
    // empty, read-only frame, so no text shows through or gets typed behind the floating one.
    m_findUserEdit->setPlaceholderText(lineEdit_finduser->placeholderText());
    lineEdit_finduser->setPlaceholderText(QString());
    lineEdit_finduser->setReadOnly(true);
    m_findUserEdit->hide();
}

// The session is shared and reached through getInstance; with this panel as the receiver, Qt drops
// the connections when the panel is destroyed.
void VUserMicListWidget::connectLiveSignals()
{
    VLiveSession* session = VLiveSession::getInstance();
    connect(session, &VLiveSession::sigConfirmEnterRoom, this, &VUserMicListWidget::sltEnterRoomButton);
    connect(session, &VLiveSession::sigGotoMicListTab, this, &VUserMicListWidget::sltGotoMicListTab);
    connect(session, &VLiveSession::sigClearSearchAnchorList, this, &VUserMicListWidget::sltClearSearchAnchorList);
}

bool VUserMicListWidget::isAnchorTabChecked() const
{
    return radioButton_anchorMic->isChecked();
}

void VUserMicListWidget::placeFindUserEdit()
{
    // Inset by 10 pixels on both sides so that the frame's rounded ends stay visible: a frame 177
    // wide gives an edit 157 wide, starting 10 to the right. A top-level window does not move with
    // its parent's layout, so this must run again whenever the panel has moved.
    m_findUserEdit->resize(lineEdit_finduser->width() - 20, lineEdit_finduser->height());
    m_findUserEdit->move(lineEdit_finduser->mapToGlobal(QPoint(10, 0)));
}

void VUserMicListWidget::sltToggledMic(bool checked)
{
    // toggled also fires for the button that loses the check; the slot of the button that gains it
    // does the switching.
    if (!checked)
        return;
    stackedWidget->setCurrentWidget(page_mic);
    label_mic->setStyleSheet(kUnderlineOn);
    label_anchorMic->setStyleSheet(kUnderlineOff);
}

void VUserMicListWidget::sltToggledAnchorMic(bool checked)
{
    // Changing the page can't cover a separate window, so leaving the tab has to hide the edit
    // explicitly.
    if (!checked) {
        m_findUserEdit->hide();
        return;
    }
    if (!micNotHosting()) {
        // Checking the mic button unchecks this one, which runs this slot again with false and
        // sltToggledMic with true. The panel is thus back on the mic page before the message
        // appears.
        radioButton_mic->setChecked(true);
        MyMessageBox::information(nullptr, QStringLiteral("提示"),
                                  QStringLiteral("开播中不能连麦哦，若想连麦\r\n请下播后再试"), false, QString());
        return;
    }
    stackedWidget->setCurrentWidget(page_anchorMic);
    label_mic->setStyleSheet(kUnderlineOff);
    label_anchorMic->setStyleSheet(kUnderlineOn);
    // Placed before it is shown, because the panel may have moved since the edit was last visible.
    placeFindUserEdit();
    m_findUserEdit->activateWindow();
    m_findUserEdit->setFocus(Qt::OtherFocusReason);
    m_findUserEdit->raise();
    m_findUserEdit->show();
}

// Removes the rows of the last search together with the notice, which leaves the page empty for
// either new rows or a new notice.
void VUserMicListWidget::clearResultRows(QVBoxLayout* layout)
{
    widget_noFind->hide();
    // The rows are hidden at once but deleted later from the event loop, so a row whose own signal
    // led here is not destroyed while its handler still runs.
    for (QWidget* row : qAsConst(m_resultRows)) {
        layout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_resultRows.clear();
}

void VUserMicListWidget::sltFindAnchor()
{
    // The disabled button doubles as the mark of a running search, so every way out below has to
    // enable it again.
    if (!pushButton_find->isEnabled())
        return;
    pushButton_find->setEnabled(false);
    auto* layout = qobject_cast<QVBoxLayout*>(scrollAreaWidgetContents_anchorMic->layout());
    if (!layout)
        layout = new QVBoxLayout(scrollAreaWidgetContents_anchorMic);
    // Keeps a few rows together at the top instead of spreading them over the height of the page.
    layout->setAlignment(Qt::AlignTop);
    clearResultRows(layout);
    const QString text = m_findUserEdit->text();
    // Without text no request is sent and the notice appears at once. Blanks count as text, since
    // nothing is trimmed.
    if (text.isEmpty()) {
        widget_noFind->show();
        pushButton_find->setEnabled(true);
        return;
    }
    // The reply arrives later, when the panel or the layout may be gone, so the callbacks test
    // these pointers before use.
    const QPointer<VUserMicListWidget> self(this);
    const QPointer<QVBoxLayout> results(layout);
    VLiveSession::room()
        .getAnchorMicSearch(text)
        .then([](const KxServerResponse& reply) {
            // Only code 1 with a message goes on to showSearchReply, which relies on that and
            // reads pbMsg unchecked. Another code throws a KxPromiseError, and code 1 without a
            // message throws a QString, for which there is a separate fail handler.
            if (reply.code == 1 && reply.pbMsg)
                return reply;
            if (reply.code != 1) {
                qInfo() << "getAnchorMicSearch fail1 error" << reply.text;
                throw KxPromiseError(reply.text, reply.code);
            }
            qInfo() << "getAnchorMicSearch fail2 null" << reply.code;
            throw QStringLiteral("ProtoMessage is null, state = %1").arg(reply.code);
        })
        .then(this,
              [this, results](const KxServerResponse& reply) {
                  if (results)
                      showSearchReply(reply, results);
              })
        .fail(this,
              [this](const KxPromiseError& e) {
                  qInfo() << "getAnchorMicSearch fail1" << e.message() << e.code();
                  widget_noFind->show();
              })
        .fail(this,
              [this](const QString& e) {
                  qInfo() << "getAnchorMicSearch fail2" << e;
                  widget_noFind->show();
              })
        .finally([self] {
            if (self)
                self->pushButton_find->setEnabled(true);
        });
}

// Turns the valid entries of dataList into rows in message order. Of three entries, one null and
// one without a roomId, a single row remains and the notice stays hidden.
void VUserMicListWidget::showSearchReply(const KxServerResponse& reply, QVBoxLayout* layout)
{
    const QList<VProtoMsgPtr> entries = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("dataList"));
    qInfo() << "getAnchorMicSearch succeed size:" << entries.size();
    for (const VProtoMsgPtr& entry : entries) {
        if (!entry)
            continue;
        const auto field = [&entry](const char* name) { return entry->stringValue(QString::fromLatin1(name)); };
        const QString anchorId = field("anchorId");
        const QString roomId = field("roomId");
        // Both ids are required for a row; an entry lacking either is logged and skipped, while
        // missing names or pictures do not matter.
        if (anchorId.isEmpty() || roomId.isEmpty()) {
            qInfo() << "getAnchorMicSearch item invalid" << anchorId << roomId << field("nickName") << field("headUrl")
                    << field("headFramId") << field("unionId");
            continue;
        }
        auto* row = new VAnchorMicListItem(nullptr, false);
        row->setAnchor(anchorId, roomId, field("nickName"), field("headUrl"), field("headFramId"), field("unionId"), -1,
                       false);
        // The layout gives the parentless row to the contents widget; the list only remembers it
        // for clearResultRows.
        layout->addWidget(row);
        m_resultRows.append(row);
    }
    // Tests the rows and not the entries, so a reply holding only unusable entries also shows the
    // notice.
    if (m_resultRows.isEmpty())
        widget_noFind->show();
}

void VUserMicListWidget::sltEnterRoomButton(const QString& anchorId, const QString& roomId, const QString& unionId,
                                            const QString& nickName)
{
    // A confirmation counts only while search results are listed, and hosting is tested again
    // because it may have begun since the tab was opened.
    if (m_resultRows.isEmpty() || !micNotHosting())
        return;
    // Set before the dialog is measured, so the centring uses the size it has in this mode.
    m_disconnectMic.setMode(2, anchorId, roomId, unionId, nickName);
    const PCInfo& pc = VGlobalConfig::getInstance()->getPCInfo();
    // Centres the dialog on the rectangle from the global config: with x 100, width 1000 and a
    // dialog 300 wide, it lands at 100 + 350 = 450.
    m_disconnectMic.move(pc.x + (pc.width - m_disconnectMic.width()) / 2,
                         pc.y + (pc.height - m_disconnectMic.height()) / 2);
    m_disconnectMic.show();
    m_disconnectMic.activateWindow();
}

void VUserMicListWidget::sltGotoMicListTab()
{
    // The toggled slots do the rest, including hiding the search edit; if the tab is already
    // checked, nothing fires.
    radioButton_mic->setChecked(true);
}

// Returns the anchor page to its state before a search: no rows, no notice and an empty edit.
void VUserMicListWidget::sltClearSearchAnchorList()
{
    auto* layout = qobject_cast<QVBoxLayout*>(scrollAreaWidgetContents_anchorMic->layout());
    if (!layout)
        return;
    clearResultRows(layout);
    m_findUserEdit->clear();
}
