/*
 * Shows one group position either as a member card or as a vacancy with an invite button; an empty
 * userId makes the difference. setMemberData chooses between the two views. From a vacancy,
 * askFriend emits sigBroGroupAskFriend with the group id held in VLiveSession, the member type and
 * the row's index. When sigBroGroupYaoqing comes back later, it reaches every existing row, and
 * markInvited changes the button only where the row has asked and carries that index.
 */
#include "vBrothersNumWidget.h"

#include "vBroGroupForms.h"
#include "vBroGroupPictures.h"
#include "VLiveSession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The viewer's memberType for which a vacancy shows no invite button.
constexpr int kOrdinaryMember = 8;
// Names of up to 9 characters are shown whole, longer ones as their first 7 plus three dots. A
// name of 9 stays 9 long and one of 10 or 30 becomes 7 + 3 = 10, so label_name never gets more
// than 10.
constexpr int kNameLimit = 9;
constexpr int kNameShown = 7;

// Gives the text only. Any value but 1 and 2 reads as an invitation offer; whether the button can
// be clicked is decided in setMemberData.
QString memberStatusText(int status)
{
    switch (status) {
    case 1:
        return QStringLiteral("已存在");
    case 2:
        return QStringLiteral("已发出邀请函");
    default:
        return QStringLiteral("邀请好友");
    }
}

} // namespace

vBrothersNumWidget::vBrothersNumWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vBrothersNumWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(462, 109);
    setMinimumSize(462, 109);
    setMaximumHeight(109);
    // Comes first so that the widgets created after it are stacked above it. The row itself has a
    // translucent background, so this label supplies the dark one.
    vBroGroupForms::label(this, "label", QRect(0, 0, 462, 109),
                          QStringLiteral("background-color: rgba(27, 25, 22, 1);"));

    auto* layoutWidget = new QWidget(this);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(100, 20, 266, 64);
    layoutWidget->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* verticalLayout = new QVBoxLayout(layoutWidget);
    verticalLayout->setSpacing(10);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setSpacing(8);
    label_icon = vBroGroupForms::label(layoutWidget, "label_icon", QRect(), QStringLiteral("background: transparent;"));
    label_icon->setFixedHeight(30);
    label_icon->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label_icon->setPixmap(QPixmap(QStringLiteral(":/Brothers/Activity/brothers/brothers_tuan2.png")));
    label_name = vBroGroupForms::label(layoutWidget, "label_name", QRect(),
                                       QStringLiteral("background: transparent; font-size: 16px; color: #FFFFFF;"),
                                       QStringLiteral("团长名称字符数量..."));
    label_name->setFixedHeight(30);
    // A nickname is another user's text; markup in it has to appear as typed and not be rendered.
    label_name->setTextFormat(Qt::PlainText);
    horizontalLayout_2->addWidget(label_icon);
    horizontalLayout_2->addWidget(label_name);
    horizontalLayout_2->addItem(new QSpacerItem(200, 30, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout_2);
    label_weiVal = vBroGroupForms::label(layoutWidget, "label_weiVal", QRect(),
                                         QStringLiteral("background: transparent; font-size: 14px; "
                                                        "color: rgba(153, 153, 153, 1);"),
                                         QStringLiteral("威望贡献值：20,000"));
    label_weiVal->setEnabled(false);
    label_weiVal->setFixedHeight(20);
    verticalLayout->addWidget(label_weiVal);

    label_right = vBroGroupForms::label(this, "label_right", QRect(362, 13, 81, 81),
                                        QStringLiteral("background: transparent;"));
    label_right->setScaledContents(true);
    // The background picture is what a new row keeps showing for a position without headUrl, since
    // setMemberData then loads no avatar. The radius 37 is half of 74.
    label_img = vBroGroupForms::label(
        this, "label_img", QRect(11, 18, 74, 74),
        QStringLiteral(
            "background: transparent; background-image: url(:/Brothers/Activity/brothers/brothers_none.png); "
            "border: 2px solid rgba(212, 182, 125, 1); border-radius: 37px;"));
    label_onlive = vBroGroupForms::label(
        this, "label_onlive", QRect(70, 70, 20, 20),
        QStringLiteral(
            "background: transparent; border-image: url(:/Brothers/Activity/brothers/brothers_onLive.png);"));
    pushButton = new QPushButton(QStringLiteral("邀请好友"), this);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setGeometry(330, 38, 113, 32);
    pushButton->setCursor(Qt::PointingHandCursor);
    pushButton->setStyleSheet(QStringLiteral(
        "border-image: url(:/Brothers/Activity/brothers/brothers_buttonBG.png); background: transparent; "
        "font-size: 13px; color: rgba(255, 251, 232, 1);"));

    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(pushButton, &QPushButton::released, this, &vBrothersNumWidget::askFriend);
    // Rows are rebuilt with each loaded list; with the row as receiver, Qt drops this connection
    // when the row is destroyed.
    connect(VLiveSession::getInstance(), &VLiveSession::sigBroGroupYaoqing, this, &vBrothersNumWidget::markInvited);
}

void vBrothersNumWidget::setMemberData(const BroMemberInfo& member, const BroMemberInfo& self, int index)
{
    // Kept beyond this call: askFriend sends the member type and index with a later click, and
    // markInvited compares the index.
    m_index = index;
    m_self = self;
    m_member = member;
    if (!member.headUrl.isEmpty())
        vBroGroupPictures::showCircle(label_img, vBroGroupPictures::headUrl(member.headUrl), QSize(255, 255),
                                      QSize(70, 70), 35);
    label_onlive->setVisible(!member.roomId.isEmpty());
    // The role number picks the picture: memberType 2 loads brothers_tuan2.png, the one the
    // constructor starts with.
    label_icon->setPixmap(
        QPixmap(QStringLiteral(":/Brothers/Activity/brothers/brothers_tuan%1.png").arg(member.memberType)));
    if (!member.userId.isEmpty()) {
        const QString name = member.nickName.size() > kNameLimit
            ? member.nickName.left(kNameShown) + QStringLiteral("...")
            : member.nickName;
        label_name->setText(name);
        label_weiVal->setText(QStringLiteral("威望贡献值：%1").arg(member.exp));
        label_weiVal->show();
        pushButton->hide();
        vBroGroupPictures::showNobleIcon(label_right, member.nobleId, 3);
        return;
    }
    label_name->setText(QStringLiteral("空缺"));
    label_weiVal->hide();
    label_right->hide();
    pushButton->setText(memberStatusText(member.memberStatus));
    // Status 0 alone can be clicked. Status 2, for example, shows the sent text on a disabled
    // button.
    pushButton->setEnabled(member.memberStatus == 0);
    // An ordinary member does not invite; the server judges every other viewer.
    pushButton->setVisible(self.memberType != kOrdinaryMember);
}

void vBrothersNumWidget::askFriend()
{
    VLiveSession* session = VLiveSession::getInstance();
    // The group id is read from the session at the click, where
    // vBrothersPrinciPalWidget::applyGroupReply stored it; the row keeps no copy.
    emit session->sigBroGroupAskFriend(session->curBroGroupId, QString(), m_member.memberType, m_index);
    m_inviting = true;
}

void vBrothersNumWidget::markInvited(int index)
{
    // If the signal brings 3, row 3 reacts provided its own button was clicked before, and the
    // other rows return here. The button alone changes; m_member.memberStatus keeps the value of
    // the last load.
    if (!m_inviting || index != m_index)
        return;
    pushButton->setText(QStringLiteral("已发出邀请函"));
    pushButton->setEnabled(false);
}
