/*
 * Offers the friends who can be invited to a group, one row each. A session signal calls initDate,
 * which places the dialog and requests the list; showFriends turns the reply into rows or an empty
 * page and only then shows the window. The rows live in a layout on the scroll area's content
 * widget, which clearFriendRows takes down before each rebuild. Another session signal closes the
 * dialog.
 */
#include "vBrothersAddFriend.h"

#include "BroFriendInfo.h"
#include "BroGroupCmd.h"
#include "vBroGroupForms.h"
#include "vBrothersFriendNum.h"
#include "VKitStyleFile.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Right of the home window, which sits at the room window's (384, 71) and is 505 wide.
const QPoint kAddFriendOffset(894, 436);

// Group id and member type are not read from the entry: they come from the request, and each row
// gets a copy along with its friend's data.
BroFriendInfo friendOf(const VProtoBufMessage& entry, const QString& broGroupId, int memberType)
{
    BroFriendInfo info;
    info.broGroupId = broGroupId;
    info.nickName = entry.stringValue(QStringLiteral("nickName"));
    info.headUrl = entry.stringValue(QStringLiteral("headUrl"));
    info.userId = entry.stringValue(QStringLiteral("userId"));
    info.nobleId = int(entry.intValue(QStringLiteral("nobleId")));
    info.inviteStatus = int(entry.intValue(QStringLiteral("inviteStatus")));
    info.memberType = memberType;
    return info;
}

} // namespace

vBrothersAddFriend::vBrothersAddFriend(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vBrothersAddFriend"));
    setWindowTitle(QStringLiteral("邀请好友"));
    resize(464, 493);
    setStyleSheet(QStringLiteral("#vBrothersAddFriend { background-color: rgba(59, 66, 79, 1); }"));
    // Created first and so stacked below its later siblings, this label is the backdrop for the
    // whole 464 x 493 window.
    vBroGroupForms::label(this, "label_3", QRect(0, 0, 464, 493),
                          QStringLiteral("background-color: rgba(59, 66, 79, 1);"));
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setGeometry(20, 88, 424, 394);
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(0, 0, 422, 392);
    // The scroll area takes ownership of the content widget, which was created without a parent.
    scrollArea->setWidget(scrollAreaWidgetContents);
    vBroGroupForms::label(this, "label", QRect(0, 0, 464, 52),
                          QStringLiteral("font-size: 16px; color: #FFFFFF; background-color: rgba(75, 81, 94, 1); "
                                         "padding-left: 20px;"),
                          QStringLiteral("邀请好友"));
    pushButton = new QPushButton(this);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setGeometry(424, 16, 24, 24);
    pushButton->setCursor(Qt::PointingHandCursor);
    pushButton->setStyleSheet(QStringLiteral(
        "border-image: url(:/Brothers/Activity/brothers/brothers_friClose.png); background: transparent;"));
    label_2
        = vBroGroupForms::label(this, "label_2", QRect(0, 63, 464, 12),
                                QStringLiteral("font-size: 12px; color: rgba(255, 255, 255, 0.7); background: none; "
                                               "padding-left: 20px;"),
                                QStringLiteral("已为您筛选符合条件的好友"));
    // The empty page lies over the scroll area, one pixel inside its edges, and above it because
    // it was created later. It has to be hidden for the rows to be seen.
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(21, 89, 422, 392);
    vBroGroupForms::label(widget, "label_5", QRect(97, 110, 216, 158),
                          QStringLiteral("border-image: url(:/Brothers/Activity/brothers/bro_noneBody.png);"));
    vBroGroupForms::label(widget, "label_6", QRect(10, 294, 400, 25),
                          QStringLiteral("font-size: 14px; color: rgba(255, 255, 255, 0.25);"),
                          QStringLiteral("暂无好友符合邀请条件哦～"), Qt::AlignCenter);

    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    scrollArea->verticalScrollBar()->setStyleSheet(VKitStyleFile::read(QStringLiteral("whiteScrollbar.qss")));
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setFrameShape(QFrame::NoFrame);

    connect(pushButton, &QPushButton::released, this, &QWidget::close);
    VLiveSession* session = VLiveSession::getInstance();
    connect(session, &VLiveSession::sigBroGroupAskFriend, this, &vBrothersAddFriend::initDate);
    connect(session, &VLiveSession::sigBroGroupYaoqing, this, &QWidget::close);
}

void vBrothersAddFriend::initDate(QString broGroupId, QString userId, int memberType, int index)
{
    // Moves at once, though the dialog may still be hidden until the reply. With the room window
    // at (100, 50) it goes to (994, 486). The home window ends at 384 + 505 = 889, which leaves a
    // gap of 5. Without a room window the position stays.
    if (QWidget* room = VLiveSession::pages().roomWindow())
        move(room->pos() + kAddFriendOffset);
    // Group, member type and index travel in the lambda, so each reply is shown with the values of
    // its own request. A failure is only logged, and the dialog stays as it was.
    BroGroupCmd_getFriendList(broGroupId, userId)
        .then(this,
              [this, broGroupId, memberType, index](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  showFriends(reply, broGroupId, memberType, index);
              })
        .fail(this, [] {
            qInfo().noquote() << QStringLiteral("BroGroupCmd_getFriendList 失败: ") + vCurrentFailure().message();
        });
}

void vBrothersAddFriend::showFriends(const KxServerResponse& reply, const QString& broGroupId, int memberType,
                                     int index)
{
    // Without a message the existing rows are left in place and the empty page covers them.
    if (!reply.pbMsg) {
        widget->show();
        show();
        return;
    }
    QList<BroFriendInfo> friends;
    for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("friendList"))) {
        if (entry)
            friends.append(friendOf(*entry, broGroupId, memberType));
    }
    // Has to come before the new layout: Qt refuses a second layout on a widget that still has
    // one. It also hides the empty page if there were rows, so the empty case shows it again
    // afterwards.
    clearFriendRows();
    if (friends.isEmpty()) {
        widget->show();
        label_2->hide();
        show();
        return;
    }
    label_2->show();
    widget->hide();
    auto* rows = new QVBoxLayout(scrollAreaWidgetContents);
    // Keeps a few rows together at the top instead of spreading them over the height.
    rows->setAlignment(Qt::AlignTop);
    rows->setContentsMargins(0, 3, 0, 3);
    for (const BroFriendInfo& info : qAsConst(friends)) {
        auto* row = new vBrothersFriendNum(this);
        row->setFriendData(info, index);
        m_rows.append(row);
        // Also makes the content widget the row's parent in place of the dialog, so the row
        // scrolls with it.
        rows->addWidget(row);
    }
    show();
}

void vBrothersAddFriend::clearFriendRows()
{
    QLayout* rows = scrollAreaWidgetContents->layout();
    // No layout means no rows have been built yet, as on the first reply.
    if (!rows)
        return;
    widget->hide();
    for (vBrothersFriendNum* row : qAsConst(m_rows)) {
        rows->removeWidget(row);
        // The row is deleted once control is back in the event loop, so code of the row that is
        // still running can finish. The pointers leave m_rows right away.
        row->deleteLater();
    }
    m_rows.clear();
    // Deleting a layout does not delete the widgets it arranged, which is why the rows are handled
    // one by one above.
    delete rows;
}

void vBrothersAddFriend::mousePressEvent(QMouseEvent* event)
{
    // The drag can start anywhere the children let the press through, not only on the title.
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_pressPos = event->globalPos();
        m_pressTopLeft = frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void vBrothersAddFriend::mouseMoveEvent(QMouseEvent* event)
{
    // Measured from the press, so rounding does not add up: window at (200, 100), press at (250,
    // 130) and pointer at (300, 150) give (250, 120).
    if (m_dragging)
        move(m_pressTopLeft + (event->globalPos() - m_pressPos));
    QWidget::mouseMoveEvent(event);
}

void vBrothersAddFriend::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button leaves a running drag alone.
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
