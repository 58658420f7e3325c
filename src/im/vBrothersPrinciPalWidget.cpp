/*
 * Loads one brothers group from the server and turns the reply into header texts and a list of
 * member rows. initDate sends the request; applyGroupReply parses the message, stores the group id
 * in VLiveSession::curBroGroupId and picks out the viewer's own entry; showGroupDetail then fills
 * the labels and rebuilds the rows. The vacant rows, the level page and the chat button read that
 * session id later. Leaving goes by signals: sigCloseParent after a load without a result,
 * sigBroGroupClose when a web page or the group chat takes over.
 */
#include "vBrothersPrinciPalWidget.h"

#include "BroGroupCmd.h"
#include "MyMessageBox.h"
#include "vBroGroupForms.h"
#include "vBroGroupPages.h"
#include "vBroGroupPictures.h"
#include "vBrothersNumWidget.h"
#include "VGlobalConfig.h"
#include "VImPort.h"
#include "VKitStyleFile.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"

#include <QDateTime>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Height counted for each member in the list's minimum height, 8 pixels more than the 109 to which
// a vBrothersNumWidget limits itself.
constexpr int kRowHeight = 117;
// Five rows' worth: 5 * 117 = 585.
constexpr int kFullListHeight = 585;
constexpr int kFullListRows = 6;
// A group conversation of the friend chat window.
constexpr int kGroupConversation = 2;

// An empty geometry, as for pushButton_join, suits a button whose place is decided by a layout.
// The name becomes the object name and has to be Latin-1.
QPushButton* panelButton(QWidget* parent, const char* name, const QRect& geometry, const QString& style, bool flat)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setStyleSheet(style);
    button->setFlat(flat);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Copies the fields by name into a plain struct, so the rest of the panel doesn't depend on the
// message. Levels, counts and ranks are cast to int, while totalExp, upgradeExp and createTime are
// assigned without a cast: a present-day createTime in milliseconds is above 1.6 * 10^12, far over
// the 2.1 * 10^9 that a 32-bit int holds.
BroGroupDetail groupDetailOf(const VProtoBufMessage& block)
{
    BroGroupDetail group;
    group.broGroupId = block.stringValue(QStringLiteral("broGroupId"));
    group.userId = block.stringValue(QStringLiteral("userId"));
    group.broGroupName = block.stringValue(QStringLiteral("broGroupName"));
    group.headUrl = block.stringValue(QStringLiteral("headUrl"));
    group.level = int(block.intValue(QStringLiteral("level")));
    group.flagIcon = block.stringValue(QStringLiteral("flagIcon"));
    group.signature = block.stringValue(QStringLiteral("signature"));
    group.nameplate = block.stringValue(QStringLiteral("nameplate"));
    group.memberLimit = int(block.intValue(QStringLiteral("memberLimit")));
    group.memberCount = int(block.intValue(QStringLiteral("memberCount")));
    group.totalExp = block.intValue(QStringLiteral("totalExp"));
    group.upgradeExp = block.intValue(QStringLiteral("upgradeExp"));
    group.upgradeMemberCount = int(block.intValue(QStringLiteral("upgradeMemberCount")));
    group.rankingOfWeek = int(block.intValue(QStringLiteral("rankingOfWeek")));
    group.rankingOfLastWeek = int(block.intValue(QStringLiteral("rankingOfLastWeek")));
    group.createTime = block.intValue(QStringLiteral("createTime"));
    group.position = block.stringValue(QStringLiteral("position"));
    group.funLevelLimit = int(block.intValue(QStringLiteral("funLevelLimit")));
    group.type = int(block.intValue(QStringLiteral("type")));
    group.memberType = int(block.intValue(QStringLiteral("memberType")));
    return group;
}

// Reads one position of the list, filled or vacant. An empty userId is kept as it is, since
// vBrothersNumWidget tells a vacancy by it.
BroMemberInfo memberOf(const VProtoBufMessage& entry)
{
    BroMemberInfo member;
    member.userId = entry.stringValue(QStringLiteral("userId"));
    member.nickName = entry.stringValue(QStringLiteral("nickName"));
    member.headUrl = entry.stringValue(QStringLiteral("headUrl"));
    member.title = entry.stringValue(QStringLiteral("title"));
    member.memberType = int(entry.intValue(QStringLiteral("memberType")));
    member.exp = entry.intValue(QStringLiteral("exp"));
    member.nobleId = int(entry.intValue(QStringLiteral("nobleId")));
    member.roomId = entry.stringValue(QStringLiteral("roomId"));
    member.memberStatus = int(entry.intValue(QStringLiteral("memberStatus")));
    member.headFrameId = entry.stringValue(QStringLiteral("headFrameId"));
    return member;
}

} // namespace

vBrothersPrinciPalWidget::vBrothersPrinciPalWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vBrothersPrinciPalWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(505, 1273);
    setStyleSheet(QStringLiteral("background-color: none;"));

    // Container for the part below y = 520, the member list, the hints and the chat button, which
    // a layout arranges. The header above it is placed by fixed coordinates directly on the panel.
    auto* widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 520, 508, 751);
    vBroGroupForms::label(this, "label_bg", QRect(0, -48, 505, 417),
                          QStringLiteral("border-image: url(:/Brothers/Activity/brothers/brothers_topBg.png);"));
    label_img
        = vBroGroupForms::label(this, "label_img", QRect(185, 81, 128, 128),
                                QStringLiteral("background-color: none; border: 2px solid rgba(212, 182, 125, 1); "
                                               "border-radius: 64px;"));
    label_icon
        = vBroGroupForms::label(this, "label_icon", QRect(360, 77, 140, 140),
                                QStringLiteral("background-color: none; "
                                               "border-image: url(:/Brothers/Activity/brothers/brothers_icon.png);"));
    vBroGroupForms::label(this, "label_mingpaiBg", QRect(195, 191, 109, 30),
                          QStringLiteral("border-image: url(:/Brothers/Activity/brothers/brothers_mingpaiBg.png); "
                                         "background: none;"));
    label_mingpai
        = vBroGroupForms::label(this, "label_mingpai", QRect(224, 199, 64, 16),
                                QStringLiteral("color: rgba(255, 224, 131, 1); font-size: 13px; background: none;"),
                                QStringLiteral("神A8888"), Qt::AlignCenter);
    const QString nameStyle = QStringLiteral("background-color: none; font-size: 22px; color: rgb(255, 255, 255);");
    label_name = vBroGroupForms::label(this, "label_name", QRect(175, 230, 148, 24), nameStyle,
                                       QStringLiteral("兄弟团01"), Qt::AlignCenter);
    label_say = vBroGroupForms::label(
        this, "label_say", QRect(0, 263, 505, 38),
        QStringLiteral("font-size: 16px; color: rgba(204, 204, 204, 1); background-color: none;"),
        QStringLiteral("塑料姐妹花，就像塑料一样假但又坚固"), Qt::AlignCenter);
    label_say->setWordWrap(true);
    label_time = vBroGroupForms::label(
        this, "label_time", QRect(0, 305, 505, 18),
        QStringLiteral("font-size: 16px; color: rgba(153, 153, 153, 1); background-color: none;"),
        QStringLiteral("成立时间：2022年5月20日"), Qt::AlignCenter);
    vBroGroupForms::label(this, "label", QRect(22, 340, 462, 59),
                          QStringLiteral("border-image: url(:/Brothers/Activity/brothers/brothers_paiBg.png);"));
    vBroGroupForms::label(this, "label_name_2", QRect(22, 480, 94, 24), nameStyle, QStringLiteral("将团成员"),
                          Qt::AlignLeft | Qt::AlignVCenter);
    const QString rankStyle = QStringLiteral("color: rgb(255, 255, 255); font-size: 15px; background-color: none;");
    label_curr
        = vBroGroupForms::label(this, "label_curr", QRect(41, 360, 137, 18), rankStyle, QStringLiteral("当前全服：24"));
    label_lastWeek = vBroGroupForms::label(this, "label_lastWeek", QRect(203, 360, 129, 18), rankStyle,
                                           QStringLiteral("上周排名：32"));
    QLabel* ranking = vBroGroupForms::label(this, "label_5", QRect(376, 361, 75, 15),
                                            QStringLiteral("color: rgba(240, 228, 160, 1); font-size: 15px;"),
                                            QStringLiteral("兄弟团榜单"));
    ranking->setMaximumSize(79, 15);
    vBroGroupForms::label(this, "label_name_8", QRect(22, 430, 108, 24),
                          QStringLiteral("\nfont-size: 19px;\ncolor: rgb(255, 255, 255);"),
                          QStringLiteral("将团威望值："), Qt::AlignLeft | Qt::AlignVCenter);
    label_jiangVal
        = vBroGroupForms::label(this, "label_jiangVal", QRect(330, 430, 148, 24),
                                QStringLiteral("background-color: none; font-size: 19px; color: rgb(255, 255, 255);"),
                                QStringLiteral("2,000,000"), Qt::AlignRight | Qt::AlignVCenter);
    label_chengyuanNum = vBroGroupForms::label(
        this, "label_chengyuanNum", QRect(119, 487, 45, 15),
        QStringLiteral("background-color: none; font-size: 16px; color: rgba(153, 153, 153, 1);"),
        QStringLiteral("(5/5)"), Qt::AlignLeft | Qt::AlignVCenter);
    QPushButton* arrow
        = panelButton(this, "pushButton_sanjiao", QRect(453, 361, 13, 13),
                      QStringLiteral("border-image: url(:/Brothers/Activity/brothers/arror-1.png);"), false);
    arrow->setFixedSize(13, 13);
    label_qiName
        = vBroGroupForms::label(this, "label_qiName", QRect(400, 157, 60, 15),
                                QStringLiteral("font-size: 10px; font-weight: 600; color: #FFF9BA; background: none;"),
                                QStringLiteral("TextLabel"), Qt::AlignCenter);
    // Covers the ranking title and nearly all of the arrow. It is created after both and so
    // stacked above them, which lets it take the clicks made on either.
    pushButton_bangdan = panelButton(this, "pushButton_bangdan", QRect(377, 356, 86, 23),
                                     QStringLiteral("background: rgba(255, 255, 255, 0.1);"), true);
    // Has the same rectangle as label_icon and no style of its own, so the whole level badge, with
    // the label_qiName text on it, works as one button.
    pushButton_shengji = panelButton(this, "pushButton_shengji", QRect(360, 77, 140, 140), QString(), true);
    // The group's texts are the server's, the members' as well.
    for (QLabel* outside : { label_mingpai, label_name, label_say })
        outside->setTextFormat(Qt::PlainText);

    auto* verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setSpacing(8);
    verticalLayout->setContentsMargins(22, 0, 22, 0);
    scrollArea = new QScrollArea(widget);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setMinimumWidth(464);
    scrollArea->setMaximumSize(464, 550);
    scrollArea->setStyleSheet(QStringLiteral("background-color: rgba(16, 15, 13, 1);"));
    scrollArea->setLineWidth(1);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Starts without a layout. showGroupDetail installs one for each list, and clearMemberRows
    // takes a missing layout as a sign that there is nothing to remove.
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(0, 0, 462, 69);
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);
    verticalLayout->addItem(new QSpacerItem(20, 15, QSizePolicy::Minimum, QSizePolicy::Fixed));
    const QString bottomStyle
        = QStringLiteral("background-color: none; font-size: 15px; color: rgba(153, 153, 153, 1);");
    label_bottonText = vBroGroupForms::label(widget, "label_bottonText", QRect(), bottomStyle,
                                             QStringLiteral("距离下个等级还差1000威望贡献值"), Qt::AlignCenter);
    label_bottonText->setWordWrap(true);
    verticalLayout->addWidget(label_bottonText);
    verticalLayout->addItem(new QSpacerItem(20, 2, QSizePolicy::Minimum, QSizePolicy::Fixed));
    label_bottonText_2 = vBroGroupForms::label(widget, "label_bottonText_2", QRect(), bottomStyle,
                                               QStringLiteral("（兄弟团升级为LV4可解锁新增3个成员）"), Qt::AlignCenter);
    label_bottonText_2->setWordWrap(true);
    verticalLayout->addWidget(label_bottonText_2);
    verticalLayout->addItem(new QSpacerItem(20, 15, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto* horizontalLayout = new QHBoxLayout;
    // This spacer and its twin behind the button expand equally and keep the button centred.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_join = panelButton(widget, "pushButton_join", QRect(), QString(), false);
    pushButton_join->setFixedSize(226, 59);
    pushButton_join->setStyleSheet(
        QStringLiteral("\nborder-image: url(:/Brothers/Activity/brothers/brothers_butBotton.png);\nfont-size: 22px;"));
    pushButton_join->setText(QStringLiteral("进入我的兄弟群"));
    horizontalLayout->addWidget(pushButton_join);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);
    // Takes up the spare height at the bottom, so that hints and button stay close under a short
    // list instead of spreading over the container.
    verticalLayout->addItem(new QSpacerItem(20, 500, QSizePolicy::Minimum, QSizePolicy::Expanding));

    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->verticalScrollBar()->setStyleSheet(VKitStyleFile::read(QStringLiteral("whiteScrollbar.qss")));
    connect(pushButton_bangdan, &QPushButton::released, this, &vBrothersPrinciPalWidget::openRankingPage);
    connect(pushButton_shengji, &QPushButton::released, this, &vBrothersPrinciPalWidget::openLevelPage);
    connect(pushButton_join, &QPushButton::released, this, &vBrothersPrinciPalWidget::sltJointo);
    m_addFriend.hide();
}

vBrothersPrinciPalWidget::~vBrothersPrinciPalWidget() = default;

// Loads may overlap: each reply, or failure, is applied as it arrives.
void vBrothersPrinciPalWidget::initDate(QString broGroupId, QString userId)
{
    // The group id alone selects the data; a caller may pass any userId, the empty one included,
    // without effect on the result.
    Q_UNUSED(userId)
    BroGroupCmd_getMyBroGroupInfo(broGroupId)
        .then(this,
              [this](const KxServerResponse& reply) {
                  // The reply's code is checked before anything on the panel or in the session
                  // changes.
                  vCheckCode(reply);
                  applyGroupReply(reply);
              })
        .fail(this, [this] {
            const KxPromiseError error = vCurrentFailure();
            // The user is told before the window goes away: vBrothersPrinciPal::initDate has shown
            // it without waiting for the load, so it is normally open by now and has to be closed
            // again.
            MyMessageBox::information(this, QStringLiteral("提示"), error.message(), false, QString());
            qInfo().noquote() << QStringLiteral("BroGroupCmd_getBroGroupInfo 失败: ") + error.message();
            emit sigCloseParent();
        });
}

void vBrothersPrinciPalWidget::applyGroupReply(const KxServerResponse& reply)
{
    // A reply without a message has no group to show. The home window closes, and labels, rows and
    // curBroGroupId stay as they were.
    if (!reply.pbMsg) {
        emit sigCloseParent();
        return;
    }
    const BroGroupDetail group = groupDetailOf(*reply.pbMsg->getMutableMessage(QStringLiteral("broGroupData")));
    // Stored before the rows are built, because askFriend, openLevelPage and sltJointo take the
    // group from here. It is the id found in the reply and not the one asked for, so it belongs to
    // the data on display.
    VLiveSession::getInstance()->curBroGroupId = group.broGroupId;
    const QString own = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    // The viewer's entry of this group only: no earlier group's role carries over.
    m_selfMember = BroMemberInfo();
    QVector<BroMemberInfo> members;
    for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("broMemberList"))) {
        // A null entry is skipped and uses up no index: if the second of four is null, the
        // remaining three become rows 0, 1 and 2.
        if (!entry)
            continue;
        const BroMemberInfo member = memberOf(*entry);
        // The test for an empty id matters because vacant positions have no userId. Without it, an
        // empty id in the configuration would match a vacancy and give the viewer that position's
        // role.
        if (!member.userId.isEmpty() && member.userId == own)
            m_selfMember = member;
        members.append(member);
    }
    // Runs only after the whole list has been read. The viewer's entry may stand last, and even
    // the first row needs its memberType to decide whether a vacancy shows the invite button.
    showGroupDetail(group, members);
}

void vBrothersPrinciPalWidget::showGroupDetail(const BroGroupDetail& group, const QVector<BroMemberInfo>& members)
{
    label_mingpai->setText(group.nameplate);
    // 124 is the label's side of 128 less its 2 pixel border on both sides, and 62 is half of
    // that.
    vBroGroupPictures::showCircle(label_img, vBroGroupPictures::headUrl(group.headUrl), QSize(255, 255),
                                  QSize(124, 124), 62);
    // The level is part of the file name: level 3 loads brothers_icon_3.png. The sheet replaces
    // the constructor's, so the background rule has to be repeated.
    label_icon->setStyleSheet(
        QStringLiteral("background-color: none; border-image: url(:/Brothers/Activity/brothers/brothers_icon_%1.png); ")
            .arg(group.level));
    label_name->setText(group.broGroupName);
    label_qiName->setText(QStringLiteral("兄弟团LV%1").arg(group.level));
    label_say->setText(group.signature);
    // createTime counts milliseconds since 1970 in UTC and is shown as a local date, so a group
    // founded near midnight may show a different day in another time zone.
    label_time->setText(
        QStringLiteral("成立时间：%1")
            .arg(
                QDateTime::fromMSecsSinceEpoch(group.createTime).toLocalTime().toString(QStringLiteral("yyyy-MM-dd"))));
    label_curr->setText(QStringLiteral("当前全服：%1").arg(group.rankingOfWeek));
    label_lastWeek->setText(QStringLiteral("上周排名：%1").arg(group.rankingOfLastWeek));
    label_jiangVal->setText(QString::number(group.totalExp));
    label_chengyuanNum->setText(QStringLiteral("(%1/%2)").arg(group.memberCount).arg(group.memberLimit));
    label_bottonText->setText(QStringLiteral("距离下个等级还差%1威望贡献值").arg(group.upgradeExp));
    label_bottonText_2->hide();

    // The old layout has to be gone before the next line. A widget holds one layout at a time; Qt
    // refuses to install a second, and the new rows would then not be arranged in the list.
    clearMemberRows();
    auto* rows = new QVBoxLayout(scrollAreaWidgetContents);
    // Keeps a short list together at the top instead of spreading the rows over the height.
    rows->setAlignment(Qt::AlignTop);
    rows->setContentsMargins(0, 4, 0, 4);
    const int count = members.size();
    // The minimum grows with the list up to five rows and then stops: 3 members ask for 3 * 117 =
    // 351, 5 for 585, and 6 or 20 for 585 as well, the rest being reached by scrolling. An empty
    // list gives 0.
    scrollArea->setMinimumHeight(count >= kFullListRows ? kFullListHeight : kRowHeight * count);
    for (int n = 0; n < count; ++n) {
        // Created without a parent; addWidget below hands it to scrollAreaWidgetContents, which
        // owns it from then on. m_memberRows only refers to it, for the next clearing.
        auto* row = new vBrothersNumWidget;
        row->setMemberData(members.at(n), m_selfMember, n);
        m_memberRows.append(row);
        rows->addWidget(row);
    }
    show();
}

void vBrothersPrinciPalWidget::clearMemberRows()
{
    QLayout* rows = scrollAreaWidgetContents->layout();
    // True before the first list has been built; there are no rows then either.
    if (!rows)
        return;
    for (QWidget* row : qAsConst(m_memberRows)) {
        // The row leaves the layout at once but is destroyed only when control returns to the
        // event loop. A row whose own button signal is still being handled is thus not deleted
        // under that call.
        rows->removeWidget(row);
        row->deleteLater();
    }
    m_memberRows.clear();
    // Deleted at once, unlike the rows, because showGroupDetail installs the next layout in the
    // same call. The rows are children of the contents widget, not of the layout, so this doesn't
    // delete them a second time.
    delete rows;
}

void vBrothersPrinciPalWidget::openRankingPage()
{
    openPage(vBroGroupPages::rankingPage());
}

void vBrothersPrinciPalWidget::openLevelPage()
{
    // The group on display, which need not be the viewer's own.
    openPage(vBroGroupPages::levelPage(VLiveSession::getInstance()->curBroGroupId));
}

// Opening a page ends the home window.
void vBrothersPrinciPalWidget::openPage(const QUrl& page)
{
    // The page is opened first. The signal then goes through the session, where vBrothersPrinciPal
    // has bound it to close, so this panel needs no pointer to its window.
    vBroGroupPages::openPage(page);
    emit VLiveSession::getInstance()->sigBroGroupClose();
}

void vBrothersPrinciPalWidget::sltJointo()
{
    // Asks for the viewer's group afresh, since the panel may be showing another one. There are
    // three outcomes: no group leads to a notice and the ranking page, a different group is loaded
    // into this panel, and the displayed group's chat is opened.
    BroGroupCmd_getBroGroupBaseData()
        .then(this,
              [this](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  if (!reply.pbMsg) {
                      MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("还没有加入兄弟团！"),
                                                false, QString());
                      // Goes through openPage and therefore closes the home window too.
                      openRankingPage();
                      return;
                  }
                  const QString own = reply.pbMsg->stringValue(QStringLiteral("broGroupId"));
                  VLiveSession* session = VLiveSession::getInstance();
                  // If the panel shows group A and the viewer belongs to B, the first click loads
                  // B here. Once that reply has set curBroGroupId to B, the next click passes this
                  // test and opens B's chat.
                  if (own != session->curBroGroupId) {
                      initDate(own, QString());
                      return;
                  }
                  // Reached only when the displayed group is the viewer's own, so the session's id
                  // and the one just received are the same. The home window closes once the chat
                  // has been asked for.
                  VLiveSession::im().openChat(session->curBroGroupId, kGroupConversation);
                  emit session->sigBroGroupClose();
              })
        .fail([] {});
}
