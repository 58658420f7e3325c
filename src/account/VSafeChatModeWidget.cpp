/*
 * Builds the chooser window and turns its clicks into one of three unlock pages or a
 * customer-service request. The message and order pages open at once, while the identity button
 * first asks the server for the certification status, which decides between a toast, the page and
 * another window. The chooser closes before a page opens, and the page's sigBack brings it back
 * through showChooser, the same slot that sigSafeChatMode triggers. Pages are made at their first
 * click and then reused.
 */
#include "VSafeChatModeWidget.h"

#include "KxPromiseError.h"
#include "UserCertificationCmd.h"
#include "VCheckIdWidget.h"
#include "vCheckingPayGoing.h"
#include "VCheckMsgWidget.h"
#include "VCheckOrderWidget.h"
#include "vGlobalWidgetManager.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VProtoBufMessage.h"
#include "vSignalsMgr.h"
#include "VToast.h"
#include "VUnlockPageParts.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
// The context is written out because these helpers stand outside the class and have no tr() of
// their own; it must stay equal to the class name for the translations to be found.
QString chooserText(const char* text)
{
    return QCoreApplication::translate("VSafeChatModeWidget", text);
}

// A status the reply did not carry.
constexpr int kNoStatus = -99;

// The selectors find the widgets by object name, so a name changed in setupForm must change here
// too.
const char* const kChooserSheet
    = "QWidget#widget_bg{background:#FFFFFF;border-radius:16px;}"
      "QLabel#label_title{font-size:18px;font-weight:500;color:#333333;}"
      "QLabel#label_msg,QLabel#label_id,QLabel#label_order{font-size:12px;font-weight:500;color:#333333;}"
      "QPushButton{border:none;}"
      "QPushButton#pushButton_close{border-image:url(:/Chat/chat/ico_safeChatModeClose.png);}"
      "QPushButton#pushButton_checkMsg{border-image:url(:/Chat/chat/ico_msg.png);}"
      "QPushButton#pushButton_checkId{border-image:url(:/Chat/chat/ico_id.png);}"
      "QPushButton#pushButton_checkOrder{border-image:url(:/Chat/chat/ico_order.png);}";

QString chooserParagraph()
{
    // The label shows rich text, so the three texts are escaped before they go into the markup.
    // The href value is never read: the constructor connects linkActivated to a lambda that
    // ignores it.
    return QStringLiteral("<p style=\"color:#666666;font-size:13px;line-height:24px;\">%1<br/>%2"
                          "<a href=\"kefu\" style=\"color:#4c58ff;text-decoration:none;\">%3</a></p>")
        .arg(chooserText("识别到你的账号存在风险，现已限制聊天功能，请点击以下任意方式进行解锁").toHtmlEscaped(),
             chooserText("若无法完成认证解锁，请").toHtmlEscaped(), chooserText("联系客服").toHtmlEscaped());
}

} // namespace

VSafeChatModeWidget* VSafeChatModeWidget::getInstance()
{
    return VInstanceOwner::instance<VSafeChatModeWidget>();
}

VSafeChatModeWidget::VSafeChatModeWidget(QWidget* parent)
    : MoveWidget(parent)
{
    // Must come first, since the connections below use the label and buttons it creates. The toast
    // is made last and so stacks above the form.
    setupForm();
    // The customer-service window is made here if it does not exist yet.
    if (QWidget* chat = vGlobalWidgetManager::getInstance()->getServiceChatWidget())
        connect(this, &VSafeChatModeWidget::sigServiceChat, chat, [chat](bool isNeedSource) {
            // Called by name, so openServiceChat must be a slot or invokable method taking one
            // bool; a mismatch shows up at run time, not when building. With chat as the context,
            // the connection ends when that window is destroyed.
            QMetaObject::invokeMethod(chat, "openServiceChat", Q_ARG(bool, isNeedSource));
        });
    connect(label_txt, &QLabel::linkActivated, this, [this] { emit sigServiceChat(false); });
    connect(pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButton_checkMsg, &QPushButton::clicked, this, &VSafeChatModeWidget::openMsgPage);
    connect(pushButton_checkId, &QPushButton::clicked, this, &VSafeChatModeWidget::openIdPage);
    connect(pushButton_checkOrder, &QPushButton::clicked, this, &VSafeChatModeWidget::openOrderPage);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigSafeChatMode, this, &VSafeChatModeWidget::showChooser);
    toast = new VToast(this);
    toast->setTextStyleSheet(VUnlockPage::toastLabelSheet());
}

VSafeChatModeWidget::~VSafeChatModeWidget() = default;

void VSafeChatModeWidget::setupForm()
{
    widget_bg = VUnlockPage::buildFrame(this, QStringLiteral("VSafeChatModeWidget"), QSize(286, 284),
                                        QStringLiteral("VSafeChatModeWidget"));
    const Qt::Alignment caption = Qt::AlignHCenter | Qt::AlignTop;
    // Captions are centred under their 60 px buttons: the order button spans x 197 to 257 and its
    // 80 px caption 187 to 267, both centred on 227. Move a button and its caption together.
    label_msg = VUnlockPage::addLabel(widget_bg, QStringLiteral("label_msg"), QRect(29, 248, 60, 12),
                                      chooserText("短信验证"), caption);
    label_txt = VUnlockPage::addLabel(widget_bg, QStringLiteral("label_txt"), QRect(18, 56, 251, 100),
                                      chooserParagraph(), Qt::AlignLeft | Qt::AlignTop, Qt::RichText, true);
    label_order = VUnlockPage::addLabel(widget_bg, QStringLiteral("label_order"), QRect(187, 248, 80, 12),
                                        chooserText("历史订单认证"), caption);
    pushButton_close = VUnlockPage::addButton(widget_bg, QStringLiteral("pushButton_close"), QRect(253, 12, 20, 20));
    label_id = VUnlockPage::addLabel(widget_bg, QStringLiteral("label_id"), QRect(113, 248, 60, 12),
                                     chooserText("身份认证"), caption);
    label_title = VUnlockPage::addLabel(widget_bg, QStringLiteral("label_title"), QRect(115, 14, 54, 28),
                                        chooserText("请注意"), Qt::AlignLeft | Qt::AlignVCenter);
    pushButton_checkOrder
        = VUnlockPage::addButton(widget_bg, QStringLiteral("pushButton_checkOrder"), QRect(197, 174, 60, 60));
    pushButton_checkMsg
        = VUnlockPage::addButton(widget_bg, QStringLiteral("pushButton_checkMsg"), QRect(29, 174, 60, 60));
    pushButton_checkId
        = VUnlockPage::addButton(widget_bg, QStringLiteral("pushButton_checkId"), QRect(113, 174, 60, 60));
    setStyleSheet(QLatin1String(kChooserSheet));
}

void VSafeChatModeWidget::showChooser()
{
    // Over the room window while it shows; elsewhere where it was.
    VLiveSession::pages().centerOnLivePanel(this, 0);
    raise();
    show();
}

void VSafeChatModeWidget::openMsgPage()
{
    if (!checkMsgPage) {
        // Connecting inside this branch keeps a reused page from being connected twice, which
        // would run showChooser twice for one sigBack.
        checkMsgPage.reset(new VCheckMsgWidget);
        connect(checkMsgPage.data(), &VCheckMsgWidget::sigBack, this, &VSafeChatModeWidget::showChooser);
    }
    close();
    checkMsgPage->showPage();
}

void VSafeChatModeWidget::openOrderPage()
{
    if (!checkOrderPage) {
        // Created without a parent, so the page is a window of its own that stays visible when the
        // chooser closes; the shared pointer owns it.
        checkOrderPage.reset(new VCheckOrderWidget);
        connect(checkOrderPage.data(), &VCheckOrderWidget::sigBack, this, &VSafeChatModeWidget::showChooser);
    }
    close();
    checkOrderPage->showPage();
}

void VSafeChatModeWidget::openIdPage()
{
    // The page is made before the status is known, because onCertificationStatus uses checkIdPage
    // without testing it.
    if (!checkIdPage) {
        checkIdPage.reset(new VCheckIdWidget);
        connect(checkIdPage.data(), &VCheckIdWidget::sigBack, this, &VSafeChatModeWidget::showChooser);
    }
    // While the request runs, further clicks emit nothing and so start no second request, yet the
    // button keeps its normal look. Each way out of the chain below must call unblock, or the
    // button stays dead.
    pushButton_checkId->blockSignals(true);
    const QPointer<QPushButton> button(pushButton_checkId);
    const auto unblock = [button] {
        if (button)
            button->blockSignals(false);
    };
    // With this as context, the handlers run only while the chooser exists. The first fail takes
    // KxPromiseError and shows its message; the second takes whatever else went wrong.
    UserCertificationCmd_getUserCertification()
        .then(this,
              [this, unblock](const KxServerResponse& reply) {
                  // Throws for a refused reply, which skips the rest of this handler and lands in
                  // the first fail below.
                  VUnlockPage::requireSuccess(reply);
                  int status = kNoStatus;
                  // Without a message the status stays at -99, which matches no case in
                  // onCertificationStatus and ends in its error toast.
                  if (reply.pbMsg)
                      reply.pbMsg->getInt32(QStringLiteral("status"), status, kNoStatus);
                  onCertificationStatus(status);
                  unblock();
              })
        .fail(this,
              [this, unblock](const KxPromiseError& error) {
                  toast->showToast(error.message(), VUnlockPage::kToastMsec);
                  unblock();
              })
        .fail(this, [this, unblock] {
            toast->showToast(chooserText("未知错误"), VUnlockPage::kToastMsec);
            unblock();
        });
}

// Status 0 and unknown values keep the chooser open, so another way can be picked at once. Status
// 1, -1 and 2 close it first: 2 leads to the identity page, the other two to the vCheckingPayGoing
// window.
void VSafeChatModeWidget::onCertificationStatus(int status)
{
    switch (status) {
    case 0:
        toast->showToast(chooserText("实名认证审核中，请选择其他方式解锁"), VUnlockPage::kToastMsec);
        break;
    case 1:
    case -1:
        close();
        vCheckingPayGoing::open();
        break;
    case 2:
        close();
        checkIdPage->showPage();
        break;
    default:
        toast->showToast(chooserText("未知错误"), VUnlockPage::kToastMsec);
        break;
    }
}
