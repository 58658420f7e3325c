// The messages page of the friends and messages panel: the category rows,
// their previews and unread points, the notice windows they open, the two
// fixed entries and the subscription link.
#include "VFriendMessageWidget.h"

#include "ActivityCmd.h"
#include "KxServerResponse.h"
#include "promiseErrorMessage.h"
#include "QMyButton.h"
#include "stEnterRoom.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VMessageMgr.h"
#include "VMessageModel.h"
#include "VNoticeText.h"
#include "VPagePort.h"
#include "VRoomPort.h"
#include "vSecurityCenter.h"
#include "vSignalsMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>

namespace {
const char* const kPointOn = "QLabel{ background-color: rgba(255, 52, 52,100%);}";
const char* const kPointOff = "QLabel{ background-color: rgba(255, 52, 52,0%);}";
const int kPreviewWidth = 190;
const int kShowConfigPageDefine = 41;

// Origin of "MessageCmd.getLastNewMsg" and "getMsgList" by category.
int originOf(int category)
{
    return category == VFriendMessageWidget::Friend ? 1 : 0;
}

// The rows whose point setter shows them.
bool pointShowsRow(int category)
{
    return category == VFriendMessageWidget::Union || category == VFriendMessageWidget::Brogroup
        || category == VFriendMessageWidget::UserSafe || category == VFriendMessageWidget::Group;
}

QString elidedText(const QLabel* label, const QString& text, int width)
{
    return label->fontMetrics().elidedText(text, Qt::ElideRight, width, Qt::TextShowMnemonic);
}
} // namespace

int VFriendMessageWidget::categoryOfTab(int tabType)
{
    const int tabs[CategoryCount] = { 2, 5, 20, 21, 6, 16, 17, 18 };
    for (int i = 0; i < CategoryCount; ++i) {
        if (tabs[i] == tabType)
            return i;
    }
    return -1;
}

VFriMessageRow& VFriendMessageWidget::rowOf(Category category)
{
    VFriMessageRow* rows[CategoryCount] = { &ui.friMsg,   &ui.unionMsg, &ui.brogroupMsg, &ui.userSafeMsg,
                                            &ui.groupMsg, &ui.sysMsg,   &ui.nobleMsg,    &ui.subscribe };
    return *rows[category];
}

QString VFriendMessageWidget::plainPreview(const QString& msgId, const QStringList& params) const
{
    ui.friMsg.content->ensurePolished();
    return elidedText(ui.friMsg.content, VNoticeText::text(msgId, params), kPreviewWidth);
}

QString VFriendMessageWidget::subscriptionPreview(const QString& msgId, const QStringList& params) const
{
    QLabel* label = ui.subscribe.content;
    label->ensurePolished();
    const QString text = VNoticeText::text(msgId, params);
    const QString link = VMessageMgr::getInstance()->getMessageInfoById(msgId).linkText;
    // The head is measured on the plain text; the label gets it escaped, as
    // the label shows rich text (parameters are outside text).
    QString head = text;
    QString escapedHead = VNoticeText::text(msgId, params, VNoticeText::Params::Escaped);
    if (!link.isEmpty()) {
        head = text.split(link).first();
        escapedHead = escapedHead.split(link).first();
    }
    const int room = label->width() - label->fontMetrics().horizontalAdvance(head);
    if (room <= 0)
        return elidedText(label, text, kPreviewWidth).toHtmlEscaped();
    return QStringLiteral("%1<style>a{text-decoration:none}</style><a href = %2>%3</a>")
        .arg(escapedHead, link, elidedText(label, link, room));
}

void VFriendMessageWidget::initFriMsg()
{
    initCategory(Friend);
}

void VFriendMessageWidget::initUnionMsg()
{
    initCategory(Union);
}

void VFriendMessageWidget::initBrogroupMsg()
{
    initCategory(Brogroup);
}

void VFriendMessageWidget::initUserSafeMsg()
{
    initCategory(UserSafe);
}

void VFriendMessageWidget::initGroupMsg()
{
    initCategory(Group);
}

void VFriendMessageWidget::initSysMsg()
{
    initCategory(System);
}

void VFriendMessageWidget::initNobleMsg()
{
    initCategory(Noble);
}

void VFriendMessageWidget::initSubscribe()
{
    initCategory(Subscribe);
}

void VFriendMessageWidget::initCategory(Category category)
{
    VFriMessageRow& row = rowOf(category);
    connect(row.button, &QMyButton::doubleClicked, this, [this, category] { openCategory(category); });
    using Slot = void (VFriendMessageWidget::*)();
    using Signal = void (VFriendMessageWidget::*)();
    const Signal showSignals[CategoryCount] = {
        &VFriendMessageWidget::sigToShowMessageWarnWidget,      &VFriendMessageWidget::sigToShowUnionMessagesWidget,
        &VFriendMessageWidget::sigToShowBrogroupMessagesWidget, &VFriendMessageWidget::sigToShowUserSafeMessagesWidget,
        &VFriendMessageWidget::sigToShowGroupMessagesWidget,    &VFriendMessageWidget::sigToShowSystemMessagesWidget,
        &VFriendMessageWidget::sigToShowNobleMessagesWidget,    &VFriendMessageWidget::sigToShowSubscribeMessagesWidget
    };
    const Slot showSlots[CategoryCount] = {
        &VFriendMessageWidget::sltToShowMessageWarnWidget,      &VFriendMessageWidget::sltToShowUnionMessagesWidget,
        &VFriendMessageWidget::sltToShowBrogroupMessagesWidget, &VFriendMessageWidget::sltToShowUserSafeMessagesWidget,
        &VFriendMessageWidget::sltToShowGroupMessagesWidget,    &VFriendMessageWidget::sltToShowSystemMessagesWidget,
        &VFriendMessageWidget::sltToShowNobleMessagesWidget,    &VFriendMessageWidget::sltToShowSubscribeMessagesWidget
    };
    connect(this, showSignals[category], this, showSlots[category]);
    if (pointShowsRow(category))
        row.row->hide();

    VLiveSession* session = VLiveSession::getInstance();
    if (category == Friend) {
        connect(session, &VLiveSession::sigToChangeFriMessagePonit, this,
                [this](const QString& nick) { takeFriendRequestPush(nick); });
        connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestLastNewUserInfoFinsh, this,
                &VFriendMessageWidget::sltRequestLastNewUserInfoFinsh);
    } else if (category == Noble) {
        connect(session, &VLiveSession::sigSysMessageRedPoint, this,
                [this](const QString& msgId, const QStringList& params) { takeNoticePush(msgId, params); });
    } else if (category == Subscribe) {
        connect(row.content, &QLabel::linkActivated, this, &VFriendMessageWidget::sltOpenWeb);
    }

    QPointer<VFriendMessageWidget> self(this);
    VLiveSession::im()
        .getLastNewMsg(m_tabTypes[category].toVector(), originOf(category))
        .then([self, category](const MessageInfo& info) {
            if (self)
                self->takeLastNotice(category, info);
        })
        .fail([] {});
}

void VFriendMessageWidget::takeLastNotice(Category category, const MessageInfo& info)
{
    VFriMessageRow& row = rowOf(category);
    const bool unread = info.newNum > 0;
    switch (category) {
    case Friend:
        row.row->setVisible(!info.senderId.isEmpty());
        if (!info.senderId.isEmpty()) {
            const QString senderId = info.senderId;
            const int newNum = info.newNum;
            vUserInfoManager::getInstance()
                ->requestUserInfo(senderId, true, false, true)
                .then([senderId, newNum] {
                    emit vSignalsMgr::getInstance()->sigRequestLastNewUserInfoFinsh(senderId, newNum);
                })
                .fail([] {});
        }
        return;
    case Union:
    case Brogroup:
    case Group:
    case UserSafe:
        if (info.msgParams.isEmpty() && category != UserSafe)
            return;
        row.content->setText(plainPreview(info.msgId, info.msgParams));
        if (unread)
            m_unread[category] = true;
        setCategoryPoint(category, unread);
        return;
    case System:
        if (info.msgParams.isEmpty())
            return;
        row.content->setText(plainPreview(info.msgId, info.msgParams));
        if (unread) {
            m_unread[category] = true;
            setSysMsgPoint(true);
        }
        return;
    case Noble:
    case Subscribe:
        if (category == Subscribe)
            m_showId = info.thirdpartyId;
        if (info.msgParams.isEmpty()) {
            row.row->hide();
            return;
        }
        row.content->setText(category == Subscribe ? subscriptionPreview(info.msgId, info.msgParams)
                                                   : plainPreview(info.msgId, info.msgParams));
        if (unread) {
            m_unread[category] = true;
            setCategoryPoint(category, true);
        }
        row.row->show();
        return;
    default:
        return;
    }
}

void VFriendMessageWidget::sltRequestLastNewUserInfoFinsh(QString userId, int newNum)
{
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user)
        return;
    ui.friMsg.content->setText(QStringLiteral("%1加你为好友").arg(user->getNickName()));
    if (newNum > 0) {
        m_unread[Friend] = true;
        setFriMsgPoint(true);
    }
}

void VFriendMessageWidget::takeNoticePush(const QString& msgId, const QStringList& params)
{
    const int category = categoryOfTab(VMessageMgr::getInstance()->getMessageTabType(msgId));
    if (category < 0 || category == Friend)
        return;
    VFriMessageRow& row = rowOf(Category(category));
    m_unread[category] = true;
    setCategoryPoint(Category(category), true);
    row.content->setText(category == Subscribe ? subscriptionPreview(msgId, params) : plainPreview(msgId, params));
    row.row->show();
    if (category == Noble) {
        const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
        vUserInfoManager* users = vUserInfoManager::getInstance();
        users->requestUserInfo(userId, true, false, true).fail([] {});
        users->requestNobleInfo(userId).fail([] {});
        users->requestMyBubbleInfo();
    }
}

void VFriendMessageWidget::takeFriendRequestPush(const QString& nickName)
{
    ui.friMsg.content->setText(QStringLiteral("%1加你为好友").arg(nickName));
    m_unread[Friend] = true;
    setFriMsgPoint(true);
    ui.friMsg.row->show();
}

void VFriendMessageWidget::setCategoryPoint(Category category, bool on)
{
    VFriMessageRow& row = rowOf(category);
    if (pointShowsRow(category) && !row.row->isVisible())
        row.row->show();
    if (on) {
        row.point->setStyleSheet(QLatin1String(kPointOn));
        ui.label_msgPoint->setStyleSheet(QLatin1String(kPointOn));
        return;
    }
    row.point->setStyleSheet(QLatin1String(kPointOff));
    for (int i = 0; i < CategoryCount; ++i) {
        if (i != category && m_unread[i])
            return;
    }
    ui.label_msgPoint->setStyleSheet(QLatin1String(kPointOff));
}

void VFriendMessageWidget::setFriMsgPoint(bool on)
{
    setCategoryPoint(Friend, on);
}

void VFriendMessageWidget::setUnionMsgPoint(bool on)
{
    setCategoryPoint(Union, on);
}

void VFriendMessageWidget::setBrogroupMsgPoint(bool on)
{
    setCategoryPoint(Brogroup, on);
}

void VFriendMessageWidget::setUserSafeMsgPoint(bool on)
{
    setCategoryPoint(UserSafe, on);
}

void VFriendMessageWidget::setGroupMsgPoint(bool on)
{
    setCategoryPoint(Group, on);
}

void VFriendMessageWidget::setSysMsgPoint(bool on)
{
    setCategoryPoint(System, on);
}

void VFriendMessageWidget::setNobleMsgPoint(bool on)
{
    setCategoryPoint(Noble, on);
}

void VFriendMessageWidget::setSubscribePoint(bool on)
{
    setCategoryPoint(Subscribe, on);
}

void VFriendMessageWidget::openCategory(Category category)
{
    QMyButton* button = rowOf(category).button;
    button->setEnabled(false);
    const int tabType = m_tabTypes[category].first();
    VImPort& live = VLiveSession::im();
    if (VMessageModel* model = live.messageModel(tabType))
        model->clear();
    QPointer<VFriendMessageWidget> self(this);
    live.getMsgList(QString(), 10, tabType, originOf(category))
        .then([self, category] {
            if (!self)
                return;
            self->m_unread[category] = false;
            self->emitShowSignal(category);
            self->setCategoryPoint(category, false);
        })
        .finally([self, category] {
            if (!self)
                return;
            // Disabled, the button missed the release of the double click.
            QMyButton* row = self->rowOf(category).button;
            row->setDown(false);
            row->setEnabled(true);
        })
        .fail([] {});
}

void VFriendMessageWidget::emitShowSignal(Category category)
{
    switch (category) {
    case Friend:
        emit sigToShowMessageWarnWidget();
        break;
    case Union:
        emit sigToShowUnionMessagesWidget();
        break;
    case Brogroup:
        emit sigToShowBrogroupMessagesWidget();
        break;
    case UserSafe:
        emit sigToShowUserSafeMessagesWidget();
        break;
    case Group:
        emit sigToShowGroupMessagesWidget();
        break;
    case System:
        emit sigToShowSystemMessagesWidget();
        break;
    case Noble:
        emit sigToShowNobleMessagesWidget();
        break;
    case Subscribe:
        emit sigToShowSubscribeMessagesWidget();
        break;
    default:
        break;
    }
}

void VFriendMessageWidget::showNoticeWindow(Category category)
{
    VMessageWarnWidget* window = m_windows[category];
    window->setTabType(m_tabTypes[category].first());
    const PCInfo& hall = VGlobalConfig::getInstance()->getPCInfo_Hall();
    const QRect lobby(hall.x, hall.y, hall.width, hall.height);
    window->move(lobby.center() - window->rect().center());
    window->show();
    window->activateWindow();
}

void VFriendMessageWidget::sltToShowMessageWarnWidget()
{
    showNoticeWindow(Friend);
}

void VFriendMessageWidget::sltToShowUnionMessagesWidget()
{
    showNoticeWindow(Union);
}

void VFriendMessageWidget::sltToShowBrogroupMessagesWidget()
{
    showNoticeWindow(Brogroup);
}

void VFriendMessageWidget::sltToShowUserSafeMessagesWidget()
{
    showNoticeWindow(UserSafe);
}

void VFriendMessageWidget::sltToShowGroupMessagesWidget()
{
    showNoticeWindow(Group);
}

void VFriendMessageWidget::sltToShowSystemMessagesWidget()
{
    showNoticeWindow(System);
}

void VFriendMessageWidget::sltToShowNobleMessagesWidget()
{
    showNoticeWindow(Noble);
}

void VFriendMessageWidget::sltToShowSubscribeMessagesWidget()
{
    showNoticeWindow(Subscribe);
}

void VFriendMessageWidget::initSafeEducation()
{
    m_securityCenter.reset(new vSecurityCenter(nullptr));
    connect(ui.safeEducation.button, &QMyButton::clicked, this, [this] { m_securityCenter->show(); });
    connect(ui.healtyScore.button, &QMyButton::clicked, this, [] {
        const QString url = VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"))
            + QStringLiteral("/h5/anchorHealth/index.html");
        VLiveSession::pages().openAnchorHealthPage(url);
    });
    if (!vUserInfoManager::getInstance()->getLoginFlag())
        ui.healtyScore.row->hide();
}

void VFriendMessageWidget::sltOpenWeb(QString)
{
    if (m_showId.isEmpty())
        return;
    const int configId = m_showId.toInt();
    QPointer<VFriendMessageWidget> self(this);
    ActivityCmd_getShowConfigOpenLiveRoomId(configId)
        .then([self, configId](const KxServerResponse& reply) {
            if (!self)
                return;
            if (reply.code == 1) {
                if (!reply.pbMsg || !reply.pbMsg->hasField(QStringLiteral("data")))
                    return;
                stEnterRoom entry;
                reply.pbMsg->getString(QStringLiteral("data"), &entry.roomId);
                entry.bConfirmLeave = false;
                entry.bCheckSelfLive = true;
                VLiveSession::room().enterRoomByPanel(entry);
                return;
            }
            const QString text = promiseErrorMessage(reply);
            if (reply.code == 4176) {
                VLiveSession::pages().setPendingActivityMessage(text);
                VLiveSession::pages().openBrowser(vH5WebConfigMgr::getInstance()->getURLByDefine(kShowConfigPageDefine),
                                                  true, false);
            } else if (reply.code == 4177) {
                emit vSignalsMgr::getInstance()->sigAudiencePanelShowToast(text);
            } else {
                qInfo().noquote() << QStringLiteral("根据节目演出id获取开播房间id===>%1 %2 %3")
                                         .arg(configId)
                                         .arg(reply.code)
                                         .arg(text);
            }
        })
        .fail([configId] {
            qInfo().noquote() << QStringLiteral("根据节目演出id获取开播房间id===>%1 unknown error").arg(configId);
        });
}
