/*
 * Declares the column widget together with the windows, boxes, timers and flags it owns. Category
 * is the common key: it indexes the notice windows, the tab types and the unread flags, so these
 * arrays share one order. Notice windows and contact boxes are held by value, with pointer arrays
 * beside them so that code can loop over them or pick one by number. The accessors hand out
 * references to the live members, not copies.
 */
#pragma once

#include "E_ChatGroupType.h"
#include "IMToolBox.h"
#include "MessageInfo.h"
#include "vAddFri.h"
#include "VFriMessageForm.h"
#include "VMessageWarnWidget.h"

#include <QList>
#include <QSharedPointer>
#include <QTimer>
#include <QWidget>

// A forward declaration is enough, since QSharedPointer stores its deleter when the pointer is
// made and doesn't need the full type here.
class vSecurityCenter;

// The friends and messages column of the lobby: contacts, followed anchors
// and the notice categories with their unread points.
class VFriendMessageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VFriendMessageWidget(QWidget* parent = nullptr);
    ~VFriendMessageWidget() override;

    // Categories in member order: friend requests, union, brothers group,
    // user safety, group, system, noble, subscription.
    enum Category
    {
        // Starts at 0 and runs without gaps, which makes each value an array index and
        // CategoryCount, 8, the size of the arrays. A new category goes before CategoryCount and
        // needs its window, its tab type and its place in m_windows.
        Friend,
        Union,
        Brogroup,
        UserSafe,
        Group,
        System,
        Noble,
        Subscribe,
        CategoryCount
    };

    const VFriMessageForm& form() const { return ui; }
    // Indexed without a range check: pass a real category, never CategoryCount or the -1 that
    // categoryOfTab returns for none.
    VMessageWarnWidget& noticeWindow(Category category) { return *m_windows[category]; }
    // Takes an array index from 0 to 3, one less than the box's type, and doesn't check it.
    IMToolBox& contactBox(int index) { return *m_boxes[index]; }
    vAddFri& addFriDialog() { return m_addFri; }
    // Null as long as no security center has been set. The caller gets a plain pointer and doesn't
    // share ownership.
    vSecurityCenter* securityCenter() const { return m_securityCenter.data(); }
    bool isUnread(Category category) const { return m_unread[category]; }
    QString subscriptionShowId() const { return m_showId; }
    // The running timer itself, so a caller that stops it or changes its interval affects the
    // widget.
    QTimer& followRefreshTimer() { return m_followRefreshTimer; }
    int refreshTicks() const { return m_refreshTicks; }
    bool isFollowLoading() const { return m_followLoading; }

    // The category of a tab type, -1 for none.
    static int categoryOfTab(int tabType);
    // The one-line preview: the notice text elided to 190 pixels.
    QString plainPreview(const QString& msgId, const QStringList& params) const;
    // The subscription row's preview with its link, as set into its label.
    QString subscriptionPreview(const QString& msgId, const QStringList& params) const;

    void setFriMsgPoint(bool on);
    void setUnionMsgPoint(bool on);
    void setBrogroupMsgPoint(bool on);
    void setUserSafeMsgPoint(bool on);
    void setGroupMsgPoint(bool on);
    void setSysMsgPoint(bool on);
    void setNobleMsgPoint(bool on);
    void setSubscribePoint(bool on);

signals:
    void sigToShowMessageWarnWidget();
    void sigToShowUnionMessagesWidget();
    void sigToShowBrogroupMessagesWidget();
    void sigToShowUserSafeMessagesWidget();
    void sigToShowGroupMessagesWidget();
    void sigToShowSystemMessagesWidget();
    void sigToShowNobleMessagesWidget();
    void sigToShowSubscribeMessagesWidget();

protected slots:
    void sltToggledFri(bool checked);
    void sltToggledMsg(bool checked);
    void sltToggledConcern(bool checked);
    void sltToggleLive(bool checked);
    void sltToggleUnlive(bool checked);
    void sltToShowMessageWarnWidget();
    void sltToShowUnionMessagesWidget();
    void sltToShowBrogroupMessagesWidget();
    void sltToShowUserSafeMessagesWidget();
    void sltToShowGroupMessagesWidget();
    void sltToShowSystemMessagesWidget();
    void sltToShowNobleMessagesWidget();
    void sltToShowSubscribeMessagesWidget();
    void sltOpenWeb(QString link);
    void sltToShowAddFriWidget();
    void sltGetLiveFollowAnchorInfo(int value);
    void sltGetUnLiveFollowAnchorInfo(int value);
    void sltUpdateFollowAnchorListData();
    void sltUpdateFollowAnchorList();
    void sltRequestLastNewUserInfoFinsh(QString userId, int newNum);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initWidget();
    void initFriMsg();
    void initUnionMsg();
    void initBrogroupMsg();
    void initUserSafeMsg();
    void initGroupMsg();
    void initSysMsg();
    void initNobleMsg();
    void initSubscribe();
    void initSafeEducation();

    void initCategory(Category category);
    void takeLastNotice(Category category, const MessageInfo& info);
    void takeNoticePush(const QString& msgId, const QStringList& params);
    void takeFriendRequestPush(const QString& nickName);
    void openCategory(Category category);
    void showNoticeWindow(Category category);
    void setCategoryPoint(Category category, bool on);
    VFriMessageRow& rowOf(Category category);
    void emitShowSignal(Category category);
    void requestNextFollowPage(int listType);
    void livePageFinished(int index);
    void clearOtherSelections(E_ChatGroupType type);
    void toggleBox(E_ChatGroupType type);
    void refreshUnreadPoints();

    VFriMessageForm ui;
    // A list for each category, so that several tab types can lead to one category. The
    // constructor puts one number into each.
    QList<int> m_tabTypes[CategoryCount];
    // The number is the window's tab type and has to agree with the table in the constructor.
    VMessageWarnWidget m_friWindow { 2 };
    VMessageWarnWidget m_unionWindow { 5 };
    VMessageWarnWidget m_brogroupWindow { 20 };
    VMessageWarnWidget m_userSafeWindow { 21 };
    VMessageWarnWidget m_groupWindow { 6 };
    VMessageWarnWidget m_sysWindow { 16 };
    VMessageWarnWidget m_nobleWindow { 17 };
    VMessageWarnWidget m_subscribeWindow { 18 };
    // Points into the members above, in Category order, and owns nothing.
    VMessageWarnWidget* m_windows[CategoryCount];
    vAddFri m_addFri;
    // Value-initialised, so no category counts as unread at the start.
    bool m_unread[CategoryCount] = {};
    // The boxes are members and therefore destroyed before the QWidget base deletes its children.
    // A box re-parented by a layout leaves its parent at that moment and isn't deleted a second
    // time.
    IMToolBox m_strangerBox;
    IMToolBox m_friendBox;
    IMToolBox m_closeFriendBox;
    IMToolBox m_groupBox;
    // Holds the box of type n at index n - 1.
    IMToolBox* m_boxes[4];
    // Delays refreshUnreadPoints so that quick successive chat updates share one redraw.
    QTimer m_unreadTimer;
    bool m_followLoading = false;
    bool m_followsShown = false;
    // Started at the end of the constructor with a one second interval; its timeout calls
    // sltUpdateFollowAnchorListData.
    QTimer m_followRefreshTimer;
    int m_refreshTicks = 0;
    QString m_showId;
    // Reset first thing in the destructor, before the other members and the child widgets go. The
    // object lives on if someone else still shares it.
    QSharedPointer<vSecurityCenter> m_securityCenter;
};
