/*
 * Lays out one notice row of fixed size, fills it from a MessageInfo and sends the user's answer
 * to a request. setMessageInfo keeps a copy of the notice, and the slots compare its sender id
 * with the id a signal carries, because the signals reach every row. Name and avatar arrive late:
 * the user lookup ends in sltRequestUserInfoFinsh, which starts the image download that ends in
 * sltToSetUserLogo. A click goes through answer, and once the call succeeds showResult replaces
 * the buttons with a result text.
 */
#include "VMessageWarnItem.h"

#include "kxUtility.h"
#include "PixmapUtils.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VNoticeText.h"
#include "vSignalsMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>

namespace {
// These five ids are the request kinds. requestText gives each a text, and having a text is what
// makes a notice answerable.
const QString kFriendRequest = QStringLiteral("1001");
const QString kBroGroupApply = QStringLiteral("12017");
const QString kBroGroupApplyAgreeOnly = QStringLiteral("12024");
const QString kUnionApply = QStringLiteral("1004");
const QString kGroupApply = QStringLiteral("1007");
// Limit passed to the cut in formatNoticeText.
const int kCutAt = 50;

// The selectors are the object names set in buildForm and answerButton. Renaming an object there
// without changing it here silently drops its style. The font names are not ASCII, so the text
// must be read as UTF-8.
const char kWarnItemStyle[]
    = "#frame\n{\n\tbackground:rgba(75,81,94,0.8);\n\tborder-radius:4px;\n}\n\n#label_logo\n{\n\tpadding-left:0px;\n}"
      "\n\n"
      "#label_userName\n{\n\tfont-size:14px;\n\tfont-family:微软雅黑;\n\tcolor:rgba(255,255,255,1);\n\tpadding-left:"
      "0px;\n}"
      "\n\n\n#label_result\n{\n\tfont-size:12px;\n\tfont-family:微软雅黑;\n\tcolor:rgba(255,255,255,1);\n\tpadding-"
      "left:"
      "0px;\n}\n\n#pushButton_refuse\n{\n\tbackground:rgba(89,96,112,1);\n\tborder-radius:4px;\n\tfont-size:12px;\n\t"
      "font-family:微软雅黑;\n\tcolor:rgba(255,255,255,1);\n}\n\n#pushButton_agree\n{\n\tbackground:rgba(14,242,209,1);"
      "\n\t"
      "border-radius:4px;\n\tfont-size:12px;\n\tfont-family:微软雅黑;\n\tcolor:rgba(34,35,36,1);\n}\n\n"
      "#pushButton_refuse:hover\n{\n\tbackground-color:#727B8E;\n}\n\n#pushButton_agree:hover\n{\n\tbackground-color:"
      "#4AFFD8;\n}\n\n#textBrowser\n{\n\tbackground: transparent;\n\tborder: none;\n\tfont-size:12px;\n\tfont-family:"
      "微软雅黑;\n\tcolor:rgba(255,255,255,0.5);\n\tpadding-left:0px;\n}";

// Shown only until setMessageInfo puts the real notice text in its place.
const char kWarnItemPlaceholder[]
    = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
      "<html><head><meta name=\"qrichtext\" content=\"1\" /></head>"
      "<body style=\" font-family:'SimSun'; font-size:9pt; font-weight:400; font-style:normal;\">\n"
      "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; "
      "text-indent:0px;\">想加你为好友</p></body></html>";

// The name has to match a selector in kWarnItemStyle, which gives each of the two buttons its
// colours and hover state.
QPushButton* answerButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(56, 28);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// An empty result means the id is no request, and isRequestKind relies on that. Adding an id here
// therefore also gives its notices an agree button while their status is 0.
QString requestText(const QString& msgId)
{
    if (msgId == kBroGroupApply || msgId == kBroGroupApplyAgreeOnly)
        return QStringLiteral("申请加入兄弟团");
    if (msgId == kUnionApply)
        return QStringLiteral("申请加入公会");
    if (msgId == kGroupApply)
        return QStringLiteral("申请加入群");
    if (msgId == kFriendRequest)
        return QStringLiteral("想加你为好友");
    return QString();
}
} // namespace

// buildForm has to run first, since the connections below use the buttons it creates.
VMessageWarnItem::VMessageWarnItem(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    setAttribute(Qt::WA_TranslucentBackground);
    connect(pushButton_agree, &QPushButton::clicked, this, &VMessageWarnItem::sltAgreeMessage);
    connect(pushButton_refuse, &QPushButton::clicked, this, &VMessageWarnItem::sltRefustMessage);
    // The three signals below are broadcasts from shared managers, so each slot must drop ids that
    // are not this row's sender.
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigFirToChangeWidget, this,
            &VMessageWarnItem::sltFirToChangeWidget);
    connect(vUserImageInfoManager::getInstance(), &vUserImageInfoManager::sigDownLoadImageFinsh, this,
            &VMessageWarnItem::sltToSetUserLogo);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestUserInfoFinsh, this,
            &VMessageWarnItem::sltRequestUserInfoFinsh);
}

// Builds the fixed geometry: the row is 444 wide, and the side margins of 10 each leave the 424
// given to the frame. All widgets that setMessageInfo later shows or hides are created here.
void VMessageWarnItem::buildForm()
{
    setObjectName(QStringLiteral("VMessageItem"));
    setWindowTitle(QStringLiteral("Form"));
    resize(444, 92);
    setMinimumHeight(92);
    setMaximumHeight(92);
    setStyleSheet(QString::fromUtf8(kWarnItemStyle));

    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(10, 0, 10, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(424, 92);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    gridLayout->addWidget(frame, 0, 0);

    auto* horizontalLayout = new QHBoxLayout(frame);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(4);
    horizontalLayout->setContentsMargins(16, 0, 16, 0);
    label_logo = new QLabel(frame);
    label_logo->setObjectName(QStringLiteral("label_logo"));
    label_logo->setFixedSize(52, 52);
    // Scales whatever pixmap is set to the 52 by 52 label, so the pictures need not have that
    // size.
    label_logo->setScaledContents(true);
    horizontalLayout->addWidget(label_logo);

    auto* widget = new QWidget(frame);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedSize(350, 92);
    label_userName = new QLabel(widget);
    label_userName->setObjectName(QStringLiteral("label_userName"));
    label_userName->setGeometry(10, 21, 181, 21);
    // Nicknames are shown literally, so markup typed into one is not interpreted.
    label_userName->setTextFormat(Qt::PlainText);
    textBrowser = new QTextBrowser(widget);
    textBrowser->setObjectName(QStringLiteral("textBrowser"));
    textBrowser->setGeometry(10, 41, 321, 51);
    textBrowser->setHtml(QString::fromUtf8(kWarnItemPlaceholder));
    horizontalLayout->addWidget(widget);
    horizontalLayout->addSpacerItem(new QSpacerItem(13, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    label_result = new QLabel(QStringLiteral("已同意"), frame);
    label_result->setObjectName(QStringLiteral("label_result"));
    label_result->setFixedSize(40, 20);
    horizontalLayout->addWidget(label_result);
    pushButton_refuse = answerButton(frame, "pushButton_refuse", QStringLiteral("拒绝"));
    horizontalLayout->addWidget(pushButton_refuse);
    pushButton_agree = answerButton(frame, "pushButton_agree", QStringLiteral("同意"));
    horizontalLayout->addWidget(pushButton_agree);
}

// These two ids get a fixed name and picture. The user info and avatar slots ask here too, so that
// a late reply for the same sender id does not overwrite them.
bool VMessageWarnItem::isSafetyNotice() const
{
    return m_info.msgId == QLatin1String("12028") || m_info.msgId == QLatin1String("12029");
}

bool VMessageWarnItem::isRequestKind(const QString& msgId)
{
    return !requestText(msgId).isEmpty();
}

// The fixed request text is used only if the flag is set and the id is a request kind, and params
// are then ignored. In all other cases the template of the id is filled with params.
QString VMessageWarnItem::formatNoticeText(const QString& msgId, QStringList params, const bool& useRequestText)
{
    VNoticeText::Filled text = useRequestText && isRequestKind(msgId)
        ? VNoticeText::Filled::templateText(requestText(msgId))
        : VNoticeText::filled(msgId, params);
    // Cut by the characters shown; only the parameters' own are escaped.
    text.cut(kCutAt);
    // Markup is produced after the cut, so the cut cannot fall inside an escaped character or
    // count it as several.
    return text.markup();
}

// Chooses the look from message id, tab and status. The copy is stored first because the checks
// below and the later signal slots all read m_info.
void VMessageWarnItem::setMessageInfo(const MessageInfo& info)
{
    m_info = info;
    if (isSafetyNotice()) {
        label_userName->setText(QStringLiteral("安全小助手"));
        textBrowser->setHtml(formatNoticeText(m_info.msgId, m_info.msgParams, !m_info.msgParams.isEmpty()));
        pushButton_agree->hide();
        pushButton_refuse->hide();
        label_result->hide();
        label_logo->setPixmap(QPixmap(QStringLiteral(":/messageIcon/userSafeMsg.png")));
        // Leaves before the user lookup, as this row needs neither nickname nor avatar.
        return;
    }
    const QString senderId = m_info.senderId;
    // The signal hub is the context and the id is captured by value, so the result is still
    // announced if this row is deleted meanwhile, and other rows of the same sender can use it. On
    // failure nothing is emitted and the row keeps its present name and picture.
    vUserInfoManager::getInstance()
        ->requestUserInfo(senderId, true, false, true)
        .then(vSignalsMgr::getInstance(),
              [senderId] { emit vSignalsMgr::getInstance()->sigRequestUserInfoFinsh(senderId); })
        .fail([] {});
    // A notice that asks nothing has no answer controls. Tabs 5 and 20 also get a fixed heading
    // and picture at once.
    if (!isRequestKind(m_info.msgId)) {
        label_result->hide();
        pushButton_agree->hide();
        pushButton_refuse->hide();
        const auto fixedLook = [this](const char* picture, const QString& name) {
            label_logo->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(QLatin1String(picture)));
            label_userName->setText(name);
        };
        if (m_info.tabType == 5)
            fixedLook(":/mainpanel/mainpanel/unionMsg.png", QStringLiteral("公会消息"));
        else if (m_info.tabType == 20)
            fixedLook(":/mainpanel/mainpanel/brogroupMsg.png", QStringLiteral("兄弟团消息"));
    } else if (m_info.status == 0) {
        pushButton_agree->show();
        // Refuse is offered for 12017 and 1001 only. An open request with id 12024, 1004 or 1007
        // shows agree alone.
        pushButton_refuse->setVisible(m_info.msgId == kBroGroupApply || m_info.msgId == kFriendRequest);
        label_result->hide();
    } else if (m_info.status == 1 || m_info.status == 3) {
        // Status 1 and status 3 both read as agreed, 2 as refused and 4 as expired.
        showResult(QStringLiteral("已同意"));
    } else if (m_info.status == 2) {
        showResult(QStringLiteral("已拒绝"));
    } else if (m_info.status == 4) {
        showResult(QStringLiteral("已过期"));
    }
    // With the flag true, a request kind shows its short fixed text and any other id its filled
    // template.
    textBrowser->setHtml(formatNoticeText(m_info.msgId, m_info.msgParams, true));
}

void VMessageWarnItem::sltAgreeMessage()
{
    answer(true);
}

void VMessageWarnItem::sltRefustMessage()
{
    answer(false);
}

// The buttons stay as they are while an answer runs; every click sends one.
// A failed answer leaves the item unchanged (the live manager tells the user).
void VMessageWarnItem::answer(bool agree)
{
    VImPort& live = VLiveSession::im();
    // Friend requests are announced through the hub, while the other tabs update only this row.
    if (m_info.tabType == 2) {
        const QString senderId = m_info.senderId;
        // The sender's other items change too, also when this one is gone by then.
        live.confirmAddFriend(senderId, agree)
            .then(vSignalsMgr::getInstance(),
                  [senderId, agree] {
                      qInfo().noquote() << (agree ? QStringLiteral("同意好友申请：") : QStringLiteral("拒绝好友申请："))
                                        << senderId;
                      // This row has no direct update here: it changes through its own
                      // sltFirToChangeWidget, like the sender's other rows.
                      emit vSignalsMgr::getInstance()->sigFirToChangeWidget(senderId, agree);
                      if (agree)
                          VLiveSession::im().sendFriText(senderId);
                  })
            .fail([] {});
        return;
    }
    // Only tabs 2, 5, 6 and 20 send an answer. In any other tab a click ends here.
    if (m_info.tabType != 5 && m_info.tabType != 6 && m_info.tabType != 20)
        return;
    // The answer is coded 1 for agree and 2 for refuse, the same numbers setMessageInfo reads as
    // status. The last argument of the tab 20 call is 1 for id 12017 and 2 for any other id:
    // refusing a 12017 notice ends in 2, 1 and agreeing to a 12024 notice in 1, 2.
    const QtPromise::QPromise<void> request = m_info.tabType == 20
        ? live.auditJoinBroGroup(m_info.thirdpartyId, m_info.senderId, agree ? 1 : 2,
                                 m_info.msgId == kBroGroupApply ? 1 : 2)
        : live.opMsg(m_info.id, m_info.msgId, m_info.receiveId, m_info.senderId, m_info.thirdpartyId, agree ? 1 : 2);
    // With this row as context, the handler is skipped if the row is destroyed before the reply.
    request.then(this, [this, agree] { showResult(agree ? QStringLiteral("已同意") : QStringLiteral("已拒绝")); })
        .fail([] {});
}

void VMessageWarnItem::showResult(const QString& text)
{
    label_result->setText(text);
    label_result->show();
    pushButton_agree->hide();
    pushButton_refuse->hide();
}

// Matches by sender id alone, so one answer settles all rows of that sender.
void VMessageWarnItem::sltFirToChangeWidget(QString userId, bool status)
{
    if (userId != m_info.senderId)
        return;
    showResult(status ? QStringLiteral("已同意") : QStringLiteral("已拒绝"));
}

void VMessageWarnItem::sltRequestUserInfoFinsh(QString userid)
{
    // The assistant keeps its own name and picture.
    if (userid != m_info.senderId || isSafetyNotice())
        return;
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userid);
    // Without a stored user the row keeps its name, and no avatar is requested.
    if (!user)
        return;
    label_userName->setText(user->getNickName());
    // The picture comes back through sigDownLoadImageFinsh, which sltToSetUserLogo receives.
    vUserImageInfoManager::getInstance()->downLoadImageBySignals(userid, E_LoadImage_Avatar, true);
}

// Accepts only avatar images of this row's sender. Another image type, or a path that
// checkImageSize rejects for 256 by 256, leaves the current logo in place.
void VMessageWarnItem::sltToSetUserLogo(QString userId, QString imagePath, E_LoadImageType pType)
{
    if (userId != m_info.senderId || isSafetyNotice() || pType != E_LoadImage_Avatar
        || !kxUtility::checkImageSize(imagePath, QSize(256, 256)))
        return;
    // Falls back to the built-in picture if there is no file at the path.
    const QString picture = QFile::exists(imagePath) ? imagePath : QStringLiteral(":/default.jpg");
    // Removes the border image that setMessageInfo may have set for tabs 5 and 20, which would
    // otherwise stay behind the pixmap.
    label_logo->setStyleSheet(QString());
    // The size of 52 equals the fixed size of label_logo.
    label_logo->setPixmap(generatePixmap(QPixmap(picture), QRect(0, 0, 52, 52), 52, false, 0, Qt::white));
}
