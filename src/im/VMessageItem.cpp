/*
 * Shows one notice as a row with logo, title, time and text, and carries out the jump attached to
 * it. setMessageInfo looks up the notice's template, keeps its link text and jump type, and lets
 * displayText turn the text into HTML. A click on the link, or a press on the row when there is no
 * link text, ends in sltOpenURL, which chooses the action by jump type. The stored link text must
 * equal the link's address, because sltOpenURL compares the two. The row sets its own height from
 * the laid out text.
 */
#include "VMessageItem.h"

#include "ActivityCmd.h"
#include "KxPromiseError.h"
#include "promiseErrorMessage.h"
#include "stEnterRoom.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "vH5WebConfigMgr.h"
#include "VLiveSession.h"
#include "VMessageMgr.h"
#include "VMoneyPort.h"
#include "VNoticeText.h"
#include "VPagePort.h"
#include "VRoomPort.h"
#include "vSignalsMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
const QString kServiceLink = QStringLiteral("联系客服");
// Reply codes that requestShowConfigRoom treats apart from the rest: this one opens a page, the
// next shows a toast.
const int kShowConfigNoRoom = 4176;
const int kShowConfigToast = 4177;
const int kProgramPreviewDefine = 41;

// The selectors in these sheets are object names. They take effect only as long as buildForm gives
// the widgets the same names.
const char kItemTitleStyle[]
    = "#label_text\n{\n\tfont-size:14px;\n\tfont-family:微软雅黑;\n\tcolor:rgba(255,255,255,1);\n}";
const char kItemTimeStyle[]
    = "#label_time\n{\n\tfont-size:12px;\n\tfont-family:微软雅黑;\n\tcolor:rgba(255,255,255,1);\n}";
const char kItemTextStyle[]
    = "#textBrowser\n{\n    font-size:12px;\n\tfont-family:微软雅黑;\n\tcolor:rgba(255,255,255,0.6);"
      "\n\tbackground-color: rgba(255, 255, 255, 0);\n\tborder:none;\n}";
const char kItemFrameStyle[] = "#frame:hover\n{\n\tbackground:rgba(75,81,94,0.8);\n\tborder-radius:8px;\n}\n";

QVBoxLayout* itemColumn(QWidget* owner, const char* name, int left, int top, int right, int bottom)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->setContentsMargins(left, top, right, bottom);
    return layout;
}

QHBoxLayout* itemRow(QWidget* owner, const char* name, int left, int top, int right, int bottom)
{
    auto* layout = new QHBoxLayout(owner);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->setContentsMargins(left, top, right, bottom);
    return layout;
}

// Calls the chat widget by method name, so it needs an invokable openServiceChat with one bool. A
// wrong name or argument compiles and fails only at run time, with a warning. Without a chat
// widget nothing happens.
void openServiceChat(bool withSource)
{
    QWidget* chat = vGlobalWidgetManager::getInstance()->getServiceChatWidget();
    if (chat)
        QMetaObject::invokeMethod(chat, "openServiceChat", Q_ARG(bool, withSource));
}
} // namespace

// The form comes first, since the connections below need textBrowser.
VMessageItem::VMessageItem(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    setAttribute(Qt::WA_TranslucentBackground);
    m_linkText.clear();
    m_jumpParam.clear();
    installEventFilter(this);
    connect(textBrowser, &QTextBrowser::anchorClicked, this, &VMessageItem::sltOpenURL);
    // The row grows to fit its text, so the browser has no need to scroll.
    textBrowser->verticalScrollBar()->setEnabled(false);
    textBrowser->setFocusPolicy(Qt::NoFocus);
    // The text can never stay selected.
    connect(textBrowser, &QTextBrowser::copyAvailable, this, [this](bool available) {
        if (!available)
            return;
        // Clearing the selection emits copyAvailable again, now with false, and the check above
        // ends the chain there.
        QTextCursor cursor = textBrowser->textCursor();
        cursor.clearSelection();
        textBrowser->setTextCursor(cursor);
    });
}

VMessageItem::~VMessageItem()
{
    // Override cursors form a stack for the whole application. A row destroyed under the mouse may
    // get no Leave event, so it takes its own entry off here; otherwise the hand would remain
    // everywhere.
    if (m_overrideCursor)
        QApplication::restoreOverrideCursor();
}

void VMessageItem::buildForm()
{
    setObjectName(QStringLiteral("messageItem"));
    setWindowTitle(QStringLiteral("Form"));
    resize(431, 133);
    QVBoxLayout* verticalLayout = itemColumn(this, "verticalLayout", 4, 2, 4, 2);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setCursor(Qt::ArrowCursor);
    frame->setStyleSheet(QString::fromUtf8(kItemFrameStyle));
    verticalLayout->addWidget(frame);

    QHBoxLayout* horizontalLayout = itemRow(frame, "horizontalLayout", 8, 6, 8, 6);
    auto* widget_logo = new QWidget(frame);
    widget_logo->setObjectName(QStringLiteral("widget_logo"));
    widget_logo->setFixedSize(60, 60);
    QVBoxLayout* verticalLayout_2 = itemColumn(widget_logo, "verticalLayout_2", 4, 4, 4, 4);
    label_logo = new QLabel(widget_logo);
    label_logo->setObjectName(QStringLiteral("label_logo"));
    label_logo->setFixedSize(52, 52);
    verticalLayout_2->addWidget(label_logo);
    horizontalLayout->addWidget(widget_logo, 0, Qt::AlignTop);

    auto* widget_main = new QWidget(frame);
    widget_main->setObjectName(QStringLiteral("widget_main"));
    QVBoxLayout* verticalLayout_3 = itemColumn(widget_main, "verticalLayout_3", 0, 6, 0, 0);
    widget_top = new QWidget(widget_main);
    widget_top->setObjectName(QStringLiteral("widget_top"));
    widget_top->setFixedHeight(20);
    QHBoxLayout* horizontalLayout_2 = itemRow(widget_top, "horizontalLayout_2", 0, 0, 0, 0);
    label_text = new QLabel(QStringLiteral("舒服舒服"), widget_top);
    label_text->setObjectName(QStringLiteral("label_text"));
    label_text->setStyleSheet(QString::fromUtf8(kItemTitleStyle));
    horizontalLayout_2->addWidget(label_text);
    // Takes the free width between title and time, which pushes the time to the right edge.
    horizontalLayout_2->addSpacerItem(new QSpacerItem(339, 17, QSizePolicy::Expanding, QSizePolicy::Minimum));
    label_time = new QLabel(widget_top);
    label_time->setObjectName(QStringLiteral("label_time"));
    label_time->setStyleSheet(QString::fromUtf8(kItemTimeStyle));
    horizontalLayout_2->addWidget(label_time);
    verticalLayout_3->addWidget(widget_top);

    auto* widget_text = new QWidget(widget_main);
    widget_text->setObjectName(QStringLiteral("widget_text"));
    QHBoxLayout* horizontalLayout_3 = itemRow(widget_text, "horizontalLayout_3", 0, 0, 0, 0);
    horizontalLayout_3->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    textBrowser = new QTextBrowser(widget_text);
    textBrowser->setObjectName(QStringLiteral("textBrowser"));
    textBrowser->setStyleSheet(QString::fromUtf8(kItemTextStyle));
    textBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBrowser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBrowser->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The browser still emits anchorClicked but doesn't follow the link itself. Otherwise it would
    // try to load the link text as a document and replace the notice.
    textBrowser->setOpenLinks(false);
    textBrowser->setOpenExternalLinks(false);
    horizontalLayout_3->addWidget(textBrowser);
    verticalLayout_3->addWidget(widget_text);
    horizontalLayout->addWidget(widget_main);
}

// Cuts the text at the link text and puts it together again with a real link in between. With jump
// type 1, the text "Starts now, go there please" and the link text "go there", the pieces are
// "Starts now, " and " please"; the first is trimmed, then come the link and " please". A link
// text that isn't found in the text is appended at its end.
QString VMessageItem::displayText(QString text, QString linkText, int jumpType, bool personalDataLink)
{
    QStringList rest;
    if (!linkText.isEmpty() && text.contains(linkText)) {
        rest = text.split(linkText, Qt::KeepEmptyParts);
        text = rest.takeFirst();
    }
    text.replace(QStringLiteral("[联系客服]"), QStringLiteral("<a href=\"联系客服\">联系客服</a>"));
    // The profile link replaces the template's own link text and follows a comma. setMessageInfo
    // has to store the same wording.
    if (personalDataLink) {
        text += QStringLiteral("，");
        linkText = QStringLiteral("点击查看个人资料");
    }
    text = text.trimmed();
    // Nothing is lost by returning early: rest is filled only if there was a link text.
    if (linkText.isEmpty())
        return text;
    // The arg call with two strings replaces both markers in one pass, so a percent sign with a
    // digit inside the notice isn't taken for a marker. The link text serves as address and as
    // visible wording.
    if (jumpType != 0)
        text = QStringLiteral("%1<a style='color:#5998FF;text-decoration:none;'href=\"%2\">%2</a>").arg(text, linkText);
    return text + rest.join(QString());
}

// Stores what a later click needs, then fills the labels and the browser. The jump parameter comes
// from the notice itself, while link text and jump type come from its template.
void VMessageItem::setMessageInfo(const MessageInfo& info, int tabType)
{
    m_tabType = tabType;
    m_templateId = info.msgId;
    m_jumpParam = info.thirdpartyId;
    static const struct
    {
        int tab;
        const char* logo;
        const char* title;
    } kLooks[] = { { 16, ":/messageIcon/ic_xtxx.png", "系统消息" },
                   { 17, ":/messageIcon/gz_ic_gzgj.png", "贵族管家" },
                   { 18, ":/messageIcon/Subscribe.png", "订阅提示" } };
    // A tab type that isn't in the table leaves logo and title as they were.
    for (const auto& look : kLooks) {
        if (look.tab == tabType) {
            label_logo->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(QLatin1String(look.logo)));
            label_text->setText(QString::fromUtf8(look.title));
        }
    }
    label_time->setText(VNoticeText::relativeTime(info.createTime));
    const VMessageInfo templ = VMessageMgr::getInstance()->getMessageInfoById(m_templateId);
    m_linkText = templ.linkText;
    m_jumpType = templ.jumpType;
    const bool personalDataLink = tabType == 16 && m_jumpType == 2;
    // The result goes to setHtml, which reads markup, so the parameters are requested in their
    // Escaped form.
    const QString text = VNoticeText::text(m_templateId, info.msgParams, VNoticeText::Params::Escaped);
    const QString shown = displayText(text, m_linkText, m_jumpType, personalDataLink);
    // displayText has put this wording into the link as its address; without the same value here,
    // sltOpenURL would turn the click away.
    if (personalDataLink)
        m_linkText = QStringLiteral("点击查看个人资料");
    textBrowser->setHtml(shown);
}

// Decides whether the hand cursor appears over the whole row. With a link text, the link is the
// target and the row keeps its normal cursor.
bool VMessageItem::jumpsOnRow() const
{
    return m_linkText.isEmpty() && m_jumpType != 0 && m_tabType != 16;
}

bool VMessageItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // An empty link text gives an empty URL, which passes the comparison in sltOpenURL, so the
        // jump type alone decides what the press does.
        if (m_linkText.isEmpty()) {
            sltOpenURL(QUrl(m_linkText));
            return true;
        }
        break;
    case QEvent::Enter:
        // The flag records that this row has put a cursor on the stack, so that a repeated Enter
        // can't add a second one and each entry is removed once.
        if (jumpsOnRow() && !m_overrideCursor) {
            QApplication::setOverrideCursor(Qt::PointingHandCursor);
            m_overrideCursor = true;
        }
        break;
    case QEvent::Leave:
        if (jumpsOnRow() && m_overrideCursor) {
            QApplication::restoreOverrideCursor();
            m_overrideCursor = false;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void VMessageItem::sltOpenURL(QUrl url)
{
    // Turns away addresses other than the stored link text, and notices whose jump type is 0.
    if (url.toString() != m_linkText || m_jumpType == 0)
        return;
    switch (m_jumpType) {
    case 1:
        // For this type the jump parameter is the room to enter; an empty one does nothing.
        if (!m_jumpParam.isEmpty()) {
            VLiveSession::room().enterRoomByPanelExt(m_jumpParam, false, 0);
        }
        break;
    case 2:
        qInfo().noquote() << "查看资料" << m_jumpParam;
        VLiveSession::pages().showUserInfoPanel(m_jumpParam, false);
        break;
    case 3:
        VLiveSession::pages().openNobleIntroduce(0, false);
        break;
    case 4: {
        // Looks up the signed-in user by the configured id to pass on that user's noble level.
        // Without user data the method ends here.
        const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
        const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
        if (!user)
            return;
        VLiveSession::pages().openNobleIntroduce(user->getNobleId(), true);
        break;
    }
    case 5:
        VLiveSession::money().showLargeRecharge();
        break;
    case 6:
        if (!m_jumpParam.isEmpty())
            requestShowConfigRoom();
        return;
    case 7: {
        // The path is read from the template again, since setMessageInfo keeps only link text and
        // jump type. It is appended to the configured server address; an empty path opens nothing.
        const QString path = VMessageMgr::getInstance()->getMessageInfoById(m_templateId).jumpPath;
        if (!path.isEmpty())
            VLiveSession::pages().openBrowser(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"))
                                              + path);
        return;
    }
    case 8:
        openServiceChat(true);
        return;
    default:
        break;
    }
    // Reached by the cases that break and by jump types not listed; the cases that return never
    // get here.
    if (url == QUrl(kServiceLink))
        openServiceChat(false);
}

// Asks the server for the room that belongs to the show config id in the jump parameter. Both
// handlers capture only the number, by value, and use no member of the row. A parameter that isn't
// a number is sent as 0.
void VMessageItem::requestShowConfigRoom()
{
    const int configId = m_jumpParam.toInt();
    ActivityCmd_getShowConfigOpenLiveRoomId(configId).then(
        this,
        [configId](const KxServerResponse& reply) {
            // Code 1 is success. A reply without a message or without the data field ends quietly,
            // with no room entered and nothing logged.
            if (reply.code == 1) {
                if (!reply.pbMsg || !reply.pbMsg->hasField(QStringLiteral("data")))
                    return;
                stEnterRoom entry;
                reply.pbMsg->getString(QStringLiteral("data"), entry.roomId, QString());
                entry.bCheckSelfLive = true;
                VLiveSession::room().enterRoomByPanel(entry);
                return;
            }
            const KxPromiseError error(promiseErrorMessage(reply), reply.code);
            if (reply.code == kShowConfigNoRoom) {
                // The message is handed over before the page is opened, so it is already there
                // when the page comes up.
                VLiveSession::pages().setPendingActivityMessage(error.message());
                VLiveSession::pages().openBrowser(vH5WebConfigMgr::getInstance()->getURLByDefine(kProgramPreviewDefine),
                                                  true, true);
            } else if (reply.code == kShowConfigToast) {
                emit vSignalsMgr::getInstance()->sigMessageShowToast(error.message());
            } else {
                // Other codes are only logged; the user sees nothing.
                qInfo().noquote() << QStringLiteral("根据节目演出id获取开播房间id===>%1 %2 %3")
                                         .arg(configId)
                                         .arg(reply.code)
                                         .arg(error.message());
            }
        },
        [configId] {
            qInfo().noquote() << QStringLiteral("根据节目演出id获取开播房间id===>%1 unknown error").arg(configId);
        });
}

// Adds the title line, the text and a fixed 30 pixels, of which the layouts' vertical margins take
// 22: 2 and 2 outside, 6 and 6 in the frame, 6 above the title. A document 40.6 high counts as 40
// and gives 20 + 40 + 30 = 90.
void VMessageItem::fitHeight()
{
    setFixedHeight(widget_top->height() + int(textBrowser->document()->size().height()) + 30);
}

// A new width wraps the text anew and changes its height. Setting the height brings a second
// resize event, but with the width unchanged it arrives at the same value and the chain stops.
void VMessageItem::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitHeight();
}

// setMessageInfo doesn't adjust the height, so a row filled while hidden gets its proper height
// here.
void VMessageItem::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitHeight();
}
