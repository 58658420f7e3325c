/*
 * Runs the grab popup of a room's red envelope from constant tables that describe its looks.
 * openRedPacketInfo fetches the envelope and shows it on the first page; the open button then
 * sends the grab, whose reply either marks the envelope as sold out in place or turns to the prize
 * page. Envelope and prize are kept as members because later clicks work from them: the grab needs
 * the envelope's id, the thanks line the prize's text. The form's children are found again by
 * object name, so the names in the item tables tie the tables to the code.
 */
#include "vBonusCheckWidget.h"

#include "GIFLabel.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "promiseErrorMessage.h"
#include "RedPacketCmd.h"
#include "vBonusImages.h"
#include "VBubbleConfigMgr.h"
#include "vCloakPopup.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VImageCarInfoListMgr.h"
#include "VImageFrameInfoListMgr.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "vUserInfoManager.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char kBonusCheckFont[] = "QWidget\n{\n\tfont-family:微软雅黑;\n}";
const char kBonusThanksStyle[]
    = "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FFFDF9, stop:1 #FFE6B8);\n"
      "border-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FFAD6E, stop:1 #FFF8E5);\n"
      "border-radius:16px;\nborder: 1px;\ncolor: #FF0000;\nfont-size: 14px;";
// Pixels left to the sender's name. The label of the first skin is 201 wide, so 81 remain for the
// fixed words after the name.
constexpr int kBonusCheckSenderWidth = 120;

// The grab's reply as a failure unless it succeeded.
void bonusCheckThrowUnlessSuccess(const KxServerResponse& reply)
{
    if (reply.code != KxResultCode::Success)
        throw KxPromiseError(promiseErrorMessage(reply), reply.code);
}

using Item = vBonusCheckPopup::Item;

// Rows are built from top to bottom, so a frame must stand before the rows that name it in
// `inFrame`, and a later sibling is painted over an earlier one: the background comes before the
// avatar. The names are lookup keys. Only "label_focus" and "frame_text" may be missing from a
// skin, as their lookups are checked for null; "label_logo" and "label_logo2" must be of kind 'g',
// since they are looked up as GIFLabel.
const Item kBonusCheckItems[] = {
    { "pushButton_close", 'b', 0, QRect(139, 361, 24, 24),
      "border-image: url(:/Activity/Activity/pk_box_close.png);\nbackground:rgba(0, 0, 0, 2%);", "", nullptr },
    { "label_bg", 'l', 0, QRect(0, 14, 302, 331), "", ":/Activity/Activity/bonus_bg.png", nullptr },
    { "label_logo", 'g', 0, QRect(116, 0, 70, 70), "", "", nullptr },
    { "pushButton_open", 'b', 0, QRect(112, 144, 78, 78), "border-image: url(:/Activity/Activity/bonus_button_2.png);",
      "", nullptr },
    { "label_anchor", 'l', 0, QRect(50, 82, 201, 37),
      "background-image: url(:/Activity/Activity/bonus_bubble.png);\npadding-top:4px;\nfont-size:12px;\ncolor:#FF0200;",
      "XX发出的红包", nullptr },
    { "frame_text", 'f', 0, QRect(0, 235, 302, 71), "", "v", nullptr },
    { "label_focus", 'l', 0, QRect(), "font-size: 10px;\nfont-family: 微软雅黑;\ncolor: #E7CC70;", "关注XXXX即可领取",
      "frame_text" },
    { "label_text", 'l', 0, QRect(), "font-size: 18px;\nfont-family: 微软雅黑;\ncolor: #FFFFFF;\nfont-weight: bold;",
      "一生一世我爱你", "frame_text" },
    { "frame", 'f', 1, QRect(28, 24, 246, 342), "", "", nullptr },
    { "label", 'l', 1, QRect(0, 0, 246, 342), "", ":/Activity/Activity/bonus_bg1.png", "frame" },
    { "label_2", 'l', 1, QRect(29, 77, 187, 16), "", ":/Activity/Activity/gxnhd.png", "frame" },
    { "pushButton_close2", 'b', 1, QRect(208, 17, 20, 20), "border-image: url(:/Activity/Activity/icon_gb2.png);", "",
      "frame" },
    { "label_logo2", 'g', 1, QRect(23, 21, 44, 44), "", "", "frame" },
    { "label_name2", 'l', 1, QRect(79, 28, 120, 20), "font-size: 12px;\ncolor: #232323;", "XXXXX", "frame" },
    { "label_4", 'l', 1, QRect(79, 46, 120, 12), "font-size: 12px;\ncolor: #232323;", "发出的红包", "frame" },
    { "label_image", 'l', 1, QRect(88, 132, 70, 70), "", "", "frame" },
    { "label_value", 'l', 1, QRect(0, 233, 246, 14), "font-size: 11px;\ncolor: #A14112;", "价值**钻石", "frame" },
    { "frame_2", 'f', 1, QRect(0, 208, 246, 20), "", "h", "frame" },
    { "label_gift", 'l', 1, QRect(),
      "background: #FFEAD9;\nborder-radius: 9px;\nfont-size: 11px;\ncolor: #A14112;\npadding:3 20 3 20;", "礼物",
      "frame_2" },
    { "pushButton_send", 'b', 1, QRect(66, 285, 114, 32), kBonusThanksStyle, "感谢老板", "frame" },
};

// The values follow the field order of Skin. The three styles belong to the open button: may open,
// must follow first, sold out. The popup keeps a reference to this object and not a copy, so it
// has to outlive the popup, as a constant at namespace scope does.
const vBonusCheckPopup::Skin kBonusCheckFirst {
    "vBonusCheckWidget",
    QSize(302, 390),
    kBonusCheckItems,
    int(sizeof(kBonusCheckItems) / sizeof(kBonusCheckItems[0])),
    "border-image: url(:/Activity/Activity/bonus_button_2.png);",
    "border-image: url(:/Activity/Activity/bonus_button_1.png);",
    "border-image: url(:/Activity/Activity/bonus_button_3.png);",
    70,
    2,
    44,
    120,
    false,
};

} // namespace

// A missing "canOpen" counts as true, so the popup then shows no follow hint and the grab follows
// nobody.
RedPacketDetail RedPacketDetail::read(const VProtoBufMessage& message)
{
    RedPacketDetail detail;
    detail.id = message.stringValue(QStringLiteral("id"));
    detail.sender = message.stringValue(QStringLiteral("sender"));
    detail.headUrl = message.stringValue(QStringLiteral("headUrl"));
    detail.anchorId = message.stringValue(QStringLiteral("anchorId"));
    detail.anchor = message.stringValue(QStringLiteral("anchor"));
    detail.anchorHeadUrl = message.stringValue(QStringLiteral("anchorHeadUrl"));
    detail.moral = message.stringValue(QStringLiteral("moral"));
    detail.canOpen = message.boolValue(QStringLiteral("canOpen"), true);
    return detail;
}

// A missing "succeed" counts as false, which applyOpenReply shows as a sold-out envelope. Without
// `withSenderId` the senderId stays empty.
RedPacketOpenResult RedPacketOpenResult::read(const VProtoBufMessage& message, bool withSenderId)
{
    RedPacketOpenResult result;
    result.succeed = message.boolValue(QStringLiteral("succeed"), false);
    result.sender = message.stringValue(QStringLiteral("sender"));
    result.headUrl = message.stringValue(QStringLiteral("headUrl"));
    result.giftName = message.stringValue(QStringLiteral("giftName"));
    result.giftId = message.stringValue(QStringLiteral("giftId"));
    result.giftType = int(message.intValue(QStringLiteral("giftType")));
    result.value = int(message.intValue(QStringLiteral("value")));
    result.text = message.stringValue(QStringLiteral("text"));
    result.awardUrl = message.stringValue(QStringLiteral("awardUrl"));
    if (withSenderId)
        result.senderId = message.stringValue(QStringLiteral("senderId"));
    return result;
}

vBonusCheckPopup::vBonusCheckPopup(const Skin& skin, QWidget* parent)
    : MoveWidget(parent)
    , m_skin(skin)
{
    // Must come first: it creates m_stack and the buttons that the lines below look up and
    // connect.
    buildForm();
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_stack->setCurrentIndex(0);
    connect(child<QPushButton>("pushButton_close"), &QPushButton::clicked, this, &QWidget::close);
    connect(child<QPushButton>("pushButton_close2"), &QPushButton::clicked, this, &QWidget::close);
    connect(child<QPushButton>("pushButton_open"), &QPushButton::clicked, this, &vBonusCheckPopup::openRedPacket);
    connect(child<QPushButton>("pushButton_send"), &QPushButton::clicked, this, &vBonusCheckPopup::thankSender);
    // The toast is a member and also a child of the popup. Members are destroyed before the
    // QWidget base deletes its children, so the toast has left the child list by then and isn't
    // deleted twice.
    m_toast.setParent(this);
    // Centres a 200 x 200 square: for the 302 x 390 skin the centre is (150, 194), which puts the
    // top left corner at (50, 94).
    m_toast.setGeometry(QRect(QPoint(0, 0), QSize(200, 200)).translated(rect().center() - QPoint(100, 100)));
    // Without an explicit hide, showing the popup would show this child as well.
    m_toast.hide();
}

vBonusCheckPopup::~vBonusCheckPopup() = default;

// Searches the whole tree below the popup and gives null when no child has both this name and this
// type.
template <typename T> T* vBonusCheckPopup::child(const char* name) const
{
    return findChild<T*>(QLatin1String(name));
}

void vBonusCheckPopup::buildForm()
{
    setObjectName(QLatin1String(m_skin.objectName));
    setWindowTitle(QStringLiteral("抢红包"));
    resize(m_skin.size);
    setStyleSheet(QString::fromUtf8(kBonusCheckFont));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setLineWidth(0);
    outer->addWidget(m_stack);
    // Item::page and the stack's index count from 0, while the object names count from 1: index 0
    // is "page1", the envelope.
    QWidget* pages[2] = { m_skin.second ? new WidgetFlash(m_stack) : new QWidget(m_stack), new QWidget(m_stack) };
    pages[0]->setObjectName(QStringLiteral("page1"));
    pages[1]->setObjectName(QStringLiteral("page2"));
    m_stack->addWidget(pages[0]);
    m_stack->addWidget(pages[1]);

    for (int i = 0; i < m_skin.itemCount; ++i) {
        const Item& item = m_skin.items[i];
        // The frame is found by name among the widgets made so far, which is why the order of the
        // table matters.
        QWidget* owner = item.inFrame ? child<QWidget>(item.inFrame) : pages[item.page];
        QWidget* widget = nullptr;
        const QString text = QString::fromUtf8(item.text);
        if (item.kind == 'b') {
            auto* button = new QPushButton(text, owner);
            button->setCursor(Qt::PointingHandCursor);
            widget = button;
        } else if (item.kind == 'f') {
            auto* frame = new QFrame(owner);
            frame->setLineWidth(0);
            // For a frame the text column isn't shown but picks the layout: "v" vertical with 8 px
            // between the children, "h" horizontal without a gap, anything else none.
            if (text == QLatin1String("v") || text == QLatin1String("h")) {
                QBoxLayout* box = text == QLatin1String("v") ? static_cast<QBoxLayout*>(new QVBoxLayout(frame))
                                                             : new QHBoxLayout(frame);
                box->setSpacing(text == QLatin1String("v") ? 8 : 0);
                box->setContentsMargins(0, 0, 0, 0);
            }
            widget = frame;
        } else {
            auto* label = item.kind == 'g' ? new GIFLabel(owner) : new QLabel(owner);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignCenter);
            // A label text that starts with ":/" is a resource path and becomes a picture
            // stretched to the label; other texts are shown as they are.
            if (text.startsWith(QLatin1String(":/"))) {
                label->setPixmap(QPixmap(text));
                label->setScaledContents(true);
            } else {
                label->setText(text);
            }
            widget = label;
        }
        widget->setObjectName(QLatin1String(item.name));
        widget->setStyleSheet(QString::fromUtf8(item.style));
        // An item's rectangle is ignored when its frame has a layout. In a frame without one, such
        // as "frame", it counts from the frame's corner and not from the page's.
        if (auto* box = qobject_cast<QBoxLayout*>(owner->layout()); box && item.inFrame) {
            box->addWidget(widget, 0, Qt::AlignHCenter);
        } else {
            widget->setGeometry(item.rect);
        }
    }
    // The stretch takes the spare height below the labels. A hidden "label_focus" takes no room in
    // the layout, so "label_text" moves up into its place.
    if (auto* box
        = qobject_cast<QVBoxLayout*>(child<QFrame>("frame_text") ? child<QFrame>("frame_text")->layout() : nullptr))
        box->addStretch();
    child<QLabel>("label_name2")->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    child<QLabel>("label_4")->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Award pictures come in their own sizes and are scaled to the label.
    child<QLabel>("label_image")->setScaledContents(true);
}

void vBonusCheckPopup::openRedPacketInfo(const QString& redPacketId)
{
    if (redPacketId.isEmpty())
        return;
    // The handler is bound to the session and can run after the popup is deleted; the guard is
    // null by then.
    QPointer<vBonusCheckPopup> guard(this);
    // Bound to the session: a refusal is told also when the popup is gone.
    RedPacketCmd_getRedPacketDetail(redPacketId)
        .then(VLiveSession::getInstance(),
              [guard](const KxServerResponse& reply) {
                  // The throw takes a refused reply to the fail step, so refusals and failed
                  // requests end in the same toast.
                  bonusCheckThrowUnlessSuccess(reply);
                  if (guard && reply.pbMsg)
                      guard->setRedPacketInfo(RedPacketDetail::read(*reply.pbMsg));
              })
        .fail(VLiveSession::getInstance(),
              [](const KxPromiseError& error) { emit VLiveSession::getInstance()->sigShowToast(error.message()); });
}

void vBonusCheckPopup::setRedPacketInfo(const RedPacketDetail& detail)
{
    // Kept for the open button: openRedPacket takes the id, the anchor to follow and canOpen from
    // here.
    m_detail = detail;
    vBonusLoadAvatar(child<GIFLabel>("label_logo"), detail.headUrl, m_skin.avatarRadius, m_skin.avatarFrame);
    auto* anchor = child<QLabel>("label_anchor");
    const QString sender
        = QFontMetrics(anchor->font()).elidedText(detail.sender, Qt::ElideRight, kBonusCheckSenderWidth);
    anchor->setText(QStringLiteral("%1发出的红包").arg(sender));
    auto* focus = child<QLabel>("label_focus");
    if (focus) {
        focus->setText(QStringLiteral("关注%1即可领取").arg(detail.anchor));
        // The follow hint and the button's follow style go together: both show exactly when the
        // envelope can't be opened yet.
        focus->setVisible(!detail.canOpen);
    }
    child<QPushButton>("pushButton_open")
        ->setStyleSheet(QString::fromUtf8(detail.canOpen ? m_skin.mayOpenStyle : m_skin.followStyle));
    child<QLabel>("label_text")->setText(detail.moral);
    raise();
    show();
    activateWindow();
}

// Asks about the cloak, follows the anchor if the envelope requires it, then sends the grab.
// Cancel in the question ends it before anything was changed or sent.
void vBonusCheckPopup::openRedPacket()
{
    if (vUserInfoManager::getInstance()->isMyWarriorCloak()) {
        vCloakPopup question(this);
        const int answer = question.showTip(
            QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，领取红包将自动关闭勇士斗篷，是否继续领取红包？"),
            QStringLiteral("领取红包"), QString());
        if (answer == QMessageBox::Cancel)
            return;
        vUserInfoManager::getInstance()->updateWarriorCloak(false);
    }
    // The follow goes out before the grab because canOpen was false for want of it; its result
    // isn't awaited here.
    if (!m_detail.canOpen)
        VLiveSession::im().addFollow(m_detail.anchorId, true);
    // The button stays usable while the grab is asked: each click asks again.
    qInfo() << "请求打开红包宝箱" << m_detail.id;
    // The reply comes later, and both handlers touch the popup, so each tests the guard first.
    QPointer<vBonusCheckPopup> guard(this);
    RedPacketCmd_openRedPacket(m_detail.id)
        .then(this,
              [guard](const KxServerResponse& reply) {
                  if (!guard)
                      return;
                  bonusCheckThrowUnlessSuccess(reply);
                  guard->applyOpenReply(reply.pbMsg);
              })
        .fail(this, [guard](const KxPromiseError& error) {
            if (!guard)
                return;
            guard->m_toast.showToast(error.message());
        });
}

// A reply with a success code can still say that nothing was won. In that case the first page
// stays, with the button disabled and the sold-out text, and m_result keeps its former value. A
// reply without a message changes nothing.
void vBonusCheckPopup::applyOpenReply(const VProtoMsgPtr& message)
{
    if (!message)
        return;
    const RedPacketOpenResult result = RedPacketOpenResult::read(*message, m_skin.second);
    if (!result.succeed) {
        if (auto* focus = child<QLabel>("label_focus"))
            focus->hide();
        auto* open = child<QPushButton>("pushButton_open");
        open->setEnabled(false);
        open->setStyleSheet(QString::fromUtf8(m_skin.soldOutStyle));
        child<QLabel>("label_text")->setText(QStringLiteral("很遗憾红包抢完了！"));
        return;
    }
    setOpenResult(result);
    m_stack->setCurrentIndex(1);
}

void vBonusCheckPopup::setOpenResult(const RedPacketOpenResult& result)
{
    // Must be stored before loadAwardImage, which takes the gift and the address from the member.
    m_result = result;
    vBonusLoadAvatar(child<GIFLabel>("label_logo2"), result.headUrl, m_skin.prizeAvatarRadius);
    const QFontMetrics metrics(child<QLabel>("label_anchor")->font());
    // The limit is the width of "label_name2" in each skin, 120 and 131, so a long name ends in an
    // ellipsis instead of being cut off.
    child<QLabel>("label_name2")->setText(metrics.elidedText(result.sender, Qt::ElideRight, m_skin.prizeNameWidth));
    loadAwardImage();
    child<QLabel>("label_gift")->setText(result.giftName);
    child<QLabel>("label_value")->setText(QStringLiteral("价值%1钻石").arg(result.value));
    if (m_skin.second) {
        // thankSender makes the same comparison: the button reads as a plain confirmation just
        // when no chat line will be sent.
        const bool own = result.senderId == VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
        child<QPushButton>("pushButton_send")->setText(own ? QStringLiteral("确定") : QStringLiteral("感谢老板"));
    }
}

// An address in the reply wins over the gift type. Otherwise the type picks the manager that knows
// the picture for the gift id; an unlisted type leaves the label as it is.
void vBonusCheckPopup::loadAwardImage()
{
    auto* image = child<QLabel>("label_image");
    const QString giftId = m_result.giftId;
    if (!m_result.awardUrl.isEmpty()) {
        vBonusShowPixmapOf(image, QString(), vBonusImageUrl(m_result.awardUrl), true);
        return;
    }
    switch (m_result.giftType) {
    case 1:
        vBonusShowPixmapOf(image, QString(), VImageCarInfoListMgr::getInstance()->getCarUrlById(giftId), true);
        break;
    case 4: {
        // Types 4 and 9 pass a local path along with the address and request a lasting picture;
        // types 1 and 8 have only an address and use a temporary one.
        VGiftListMgr* gifts = VGiftListMgr::getInstance();
        vBonusShowPixmapOf(image, gifts->getGiftImagePathById(giftId), gifts->getGiftImageUrlById(giftId), false);
        break;
    }
    case 5:
        // This picture is set through the style sheet and not as a pixmap: a path "x/7" gives the
        // image "x/7_thumb_enable".
        image->setStyleSheet(QStringLiteral("QLabel { image:url(%1_thumb_enable); }")
                                 .arg(VBubbleConfigMgr::getInstance().getImagePathById(giftId)));
        break;
    case 8:
        // The address is built from the gift id: "12" gives "medal_12_big.png" on the configured
        // server.
        vBonusShowPixmapOf(image, QString(),
                           VGlobalConfig::getInstance()->getConfig(QStringLiteral("KxResServer"))
                               + QStringLiteral("app/images/activity/tags/medal_%1_big.png").arg(giftId),
                           true);
        break;
    case 9: {
        VImageFrameInfoListMgr* frames = VImageFrameInfoListMgr::getInstance();
        // The frame lookups take a number; an id that isn't numeric becomes 0.
        const int frameId = giftId.toInt();
        vBonusShowPixmapOf(image, frames->getFramePathById(frameId), frames->getFrameUrlById(frameId), false);
        break;
    }
    default:
        break;
    }
}

// The first skin sends the reply's text as it is. The second puts the mention in front, so sender
// "Ann" and text "thanks" give "@Ann thanks", and sends nothing when the envelope was the user's
// own. The popup closes in each case.
void vBonusCheckPopup::thankSender()
{
    if (!m_skin.second) {
        VLiveSession::im().sendRoomChatText(m_result.text, {}, {});
    } else if (m_result.senderId != VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"))) {
        VLiveSession::im().sendRoomChatText(QStringLiteral("@%1 ").arg(m_result.sender) + m_result.text,
                                            { m_result.senderId }, { m_result.sender });
    }
    close();
}

vBonusCheckWidget::vBonusCheckWidget(QWidget* parent)
    : vBonusCheckPopup(kBonusCheckFirst, parent)
{
}

vBonusCheckWidget::~vBonusCheckWidget() = default;
