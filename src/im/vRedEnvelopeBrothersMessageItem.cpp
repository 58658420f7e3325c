/*
 * Draws one envelope as a card and drives it through a chain of asynchronous server requests.
 * setMessage parses the content into m_info, draws the card, then sends the status and detail
 * requests without waiting for either; their replies fill m_info or m_opened and redraw. A press
 * fetches the envelope's current info, and from that readInfo either opens a result window or
 * sends the open request, whose reply leads to a window as well. Each request is keyed by
 * m_info.redEnvelopeId, so readContent has to succeed first. Reply handlers act on code 1 and
 * treat other codes as failure.
 */
#include "vRedEnvelopeBrothersMessageItem.h"

#include "BroGroupCmd.h"
#include "KxServerResponse.h"
#include "MyMessageBox.h"
#include "vBroGroupForms.h"
#include "VGlobalConfig.h"
#include "VImageLabel.h"
#include "VProtoBufMessage.h"
#include "vRedEnvelopeLabels.h"
#include "vRedEnvelopeOpenResultDialogs.h"
#include "vRedEnvelopeReplies.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>

#include <cmath>

namespace {

// A reply without a message has every field absent: each reads its default
// from an empty message of the command's reply type.
VProtoMsgPtr envelopeReplyFields(const KxServerResponse& reply, const char* command)
{
    // For the command "getRedEnvelopeInfo" the type name becomes
    // BroGroupCmd.getRedEnvelopeInfoReply.
    return reply.pbMsg
        ? reply.pbMsg
        : VProtoBufMessage::createByTypeName(QStringLiteral("BroGroupCmd.%1Reply").arg(QLatin1String(command)));
}

// The background follows the dynamic property RedEnvelopeCategory that updateView sets as text.
// Values other than "1", "2" and "3", such as the 0 of a content without a type, match no picture
// rule and leave the frame transparent.
const char kCardStyle[]
    = "QFrame#frame{background: transparent;}"
      "QFrame#frame[RedEnvelopeCategory=\"1\"]{border-image: "
      "url(:/BroGroup/BroGroup/redEnvelope/msg/bg_hb_slt_cy.png);}"
      "QFrame#frame[RedEnvelopeCategory=\"2\"]{border-image: "
      "url(:/BroGroup/BroGroup/redEnvelope/msg/bg_hb_slt_xy.png);}"
      "QFrame#frame[RedEnvelopeCategory=\"3\"]{border-image: "
      "url(:/BroGroup/BroGroup/redEnvelope/msg/bg_hb_slt_qsj.png);}"
      "QLabel{font-family: \"微软雅黑\";}"
      "QLabel#label_type{font-size: 8px; font-weight: 600; color: #FFC77C;"
      " border-image: url(:/BroGroup/BroGroup/redEnvelope/msg/bq_hb.png);}"
      "QLabel#label_portraitBorder{background: transparent; border: 2px solid #FFCE8B; border-radius: 25px;}"
      "QLabel#label_alreadyOpen{font-size: 12px; color: #DFBA92; background: rgba(22, 8, 6, 0.5);"
      " border-radius: 12px; border: 1px solid #B48F7E;}"
      "QLabel#label_open{font-size: 12px; font-weight: 600; color: #593314;"
      " border-image: url(:/BroGroup/BroGroup/redEnvelope/msg/bq_djqk.png);}"
      "QFrame#frame_mask{background: rgba(0, 0, 0, 127);}";

// A kind as an int: a number cut to its whole part, inside the int range.
bool integralValue(const QJsonValue& value, int* out)
{
    // A number written as a string, such as "3", is refused here, while textValue accepts both
    // forms.
    if (!value.isDouble())
        return false;
    // Cutting comes before the range check, and the check before the cast, because converting an
    // out-of-range double to int is undefined in C++. So 2.9 gives 2, -0.5 gives 0 and 3e9 is
    // refused.
    const double number = std::trunc(value.toDouble());
    if (number < INT_MIN || number > INT_MAX)
        return false;
    *out = int(number);
    return true;
}

// An id as text: strings as they are, numbers and flags written out, null
// empty; an array or object is no id.
bool textValue(const QJsonValue& value, QString* out)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        out->clear();
        return true;
    case QJsonValue::String:
        *out = value.toString();
        return true;
    case QJsonValue::Bool:
        *out = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        return true;
    // JSON numbers arrive as doubles, which hold whole numbers exactly below 2^53. Such ids are
    // written as plain digits, so 12345 gives "12345". The rest get 17 significant digits, enough
    // to tell any two doubles apart: 0.1 becomes "0.10000000000000001".
    case QJsonValue::Double: {
        const double number = value.toDouble();
        *out = std::trunc(number) == number && std::fabs(number) < 9007199254740992.0
            ? QString::number(qint64(number))
            : QString::number(number, 'g', 17);
        return true;
    }
    // Only arrays and objects end here, and out keeps its former value.
    default:
        return false;
    }
}

QString currentUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

} // namespace

vRedEnvelopeBrothersMessageItem::vRedEnvelopeBrothersMessageItem(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
}

// Places the parts by fixed coordinates inside the 115 by 178 card. label_open and
// label_alreadyOpen share one rectangle, so updateView has to show exactly one of them.
void vRedEnvelopeBrothersMessageItem::buildForm()
{
    using vBroGroupForms::label;
    setObjectName(QStringLiteral("vRedEnvelopeBrothersMessageItem"));
    setFixedSize(115, 178);
    setStyleSheet(QLatin1String(kCardStyle));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    layout->addWidget(frame);
    label_alreadyOpen = label(frame, "label_alreadyOpen", QRect(18, 138, 80, 24), QString(), QStringLiteral("已拆开"),
                              Qt::AlignCenter);
    label_type = label(frame, "label_type", QRect(71, 0, 44, 16), QString(), vRedEnvelopeLabels::editionName(1),
                       Qt::AlignCenter);
    // The border box is 2 pixels larger than the 46-pixel portrait on each side, which is the
    // width of the border in kCardStyle.
    label_portraitBorder = label(frame, "label_portraitBorder", QRect(32, 13, 50, 50), QString());
    label_portrait = new VImageLabel(frame);
    label_portrait->setObjectName(QStringLiteral("label_portrait"));
    label_portrait->setGeometry(34, 15, 46, 46);
    label_open
        = label(frame, "label_open", QRect(18, 138, 80, 24), QString(), QStringLiteral("点击拆开"), Qt::AlignCenter);
    // Qt stacks siblings in the order of creation, so the mask is made last to lie above the other
    // parts.
    frame_mask = new QFrame(frame);
    frame_mask->setObjectName(QStringLiteral("frame_mask"));
    frame_mask->setGeometry(0, 0, 115, 178);
    // The veil must not take the presses meant for the card.
    frame_mask->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Parses into locals and writes m_info only after each check has passed, so a false result leaves
// m_info as it was. Absent ids are accepted and become empty texts; an absent type gives category
// 0.
bool vRedEnvelopeBrothersMessageItem::readContent(const QString& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    // An empty fault means no error so far, and the first fault found is the one logged. Reading
    // on after a parse error does no harm, since the document then yields an empty object.
    QString fault = error.error != QJsonParseError::NoError ? error.errorString() : QString();
    const QJsonObject content = document.object();
    if (fault.isEmpty() && !document.isObject())
        fault = QStringLiteral("not an object");
    // Other users write the content: an id that is an array or object, or a
    // kind that is no number or out of range, counts as a fault.
    const QJsonValue type = content.value(QStringLiteral("type"));
    QString orderId;
    QString userId;
    int category = 0;
    // Null is treated differently by field: a null orderId passes as empty text, but a null type
    // is not undefined, so it reaches integralValue and counts as a fault.
    if (fault.isEmpty()
        && (!textValue(content.value(QStringLiteral("orderId")), &orderId)
            || !textValue(content.value(QStringLiteral("userId")), &userId)
            || (!type.isUndefined() && !integralValue(type, &category))))
        fault = QStringLiteral("unexpected value types");
    if (!fault.isEmpty()) {
        qInfo().noquote() << "红包消息解析失败" << fault;
        return false;
    }
    m_info.redEnvelopeId = orderId;
    m_info.userId = userId;
    m_info.category = category;
    return true;
}

// With unreadable content no request is sent and the card stays as buildForm made it. Otherwise
// the first updateView shows the kind at once, before the server has answered.
void vRedEnvelopeBrothersMessageItem::setMessage(const QString& json)
{
    if (!readContent(json))
        return;
    updateView();
    requestStatus();
    BroGroupCmd_getRedEnvelopeDetail(m_info.redEnvelopeId)
        .then(this, [this](const KxServerResponse& reply) { readDetails(reply); })
        .fail([] {});
}

// Completes m_info with what the content lacks. canOpen reads as true when the reply omits it,
// whereas m_canOpen starts as false; until a good reply arrives, readInfo therefore treats a
// category 2 envelope as locked.
void vRedEnvelopeBrothersMessageItem::readDetails(const KxServerResponse& reply)
{
    if (reply.code != 1) {
        qInfo().noquote() << "获取待打开的红包信息失败" << reply.code << reply.text;
        return;
    }
    const VProtoMsgPtr fields = envelopeReplyFields(reply, "getRedEnvelopeDetail");
    fields->getString(QStringLiteral("sender"), m_info.nickName, QString());
    fields->getString(QStringLiteral("headUrl"), m_info.headUrl, QString());
    fields->getString(QStringLiteral("moral"), m_info.moral, QString());
    fields->getBool(QStringLiteral("canOpen"), m_canOpen, true);
    fields->getInt32(QStringLiteral("state"), m_info.state, 0);
    updateView();
}

// The reply lists envelope ids, and finding this card's id among them marks it opened. m_opened is
// never set back to false, so a later reply without the id does not reopen the card. Runs once
// from setMessage and again after a successful open.
void vRedEnvelopeBrothersMessageItem::requestStatus()
{
    BroGroupCmd_getRedEnvelopeStatus(m_info.redEnvelopeId)
        .then(this,
              [this](const KxServerResponse& reply) {
                  if (reply.code != 1)
                      return;
                  const VProtoMsgPtr fields = envelopeReplyFields(reply, "getRedEnvelopeStatus");
                  if (fields->getRepeatedString(QStringLiteral("datas")).contains(m_info.redEnvelopeId))
                      m_opened = true;
                  updateView();
              })
        .fail([] {});
}

// Redraws from m_info and m_opened alone and changes neither, so the reply handlers may call it
// repeatedly and in whichever order they finish.
void vRedEnvelopeBrothersMessageItem::updateView()
{
    label_open->setVisible(!m_opened);
    frame_mask->setVisible(m_opened);
    label_alreadyOpen->setVisible(m_opened);
    label_type->setText(vRedEnvelopeLabels::editionName(m_info.category));
    // Qt evaluates property selectors when it polishes a widget, so a category set before the card
    // is first shown is picked up without a repolish.
    frame->setProperty("RedEnvelopeCategory", QString::number(m_info.category));
    label_portrait->setImageUrl(m_info.headUrl, m_info.userId);
}

void vRedEnvelopeBrothersMessageItem::mousePressEvent(QMouseEvent* event)
{
    // The zero timer runs sltClicked from the event loop, after this press has been handled. With
    // this as its context, the call is dropped if the card is destroyed first.
    QTimer::singleShot(0, this, &vRedEnvelopeBrothersMessageItem::sltClicked);
    QWidget::mousePressEvent(event);
}

// Asks the server on each press, so the choice in readInfo rests on the envelope's present state
// and not on the one readDetails stored.
void vRedEnvelopeBrothersMessageItem::sltClicked()
{
    BroGroupCmd_getRedEnvelopeInfo(m_info.redEnvelopeId)
        .then(this, [this](const KxServerResponse& reply) { readInfo(reply); })
        .fail([] {});
}

void vRedEnvelopeBrothersMessageItem::readInfo(const KxServerResponse& reply)
{
    if (reply.code != 1) {
        qInfo().noquote() << "获取红包详情信息失败" << reply.code << reply.text;
        return;
    }
    const VProtoMsgPtr fields = envelopeReplyFields(reply, "getRedEnvelopeInfo");
    // A missing state reads as 0, which leads to requestOpen below.
    fields->getInt32(QStringLiteral("state"), m_info.state, 0);
    const QString self = currentUserId();
    // Looks for the current user's own entry and applies the first match to m_info before a window
    // reads it. Without a match only the state has changed.
    for (const VProtoMsgPtr& entry : fields->getMutableRepeatedPtrField(QStringLiteral("detail"))) {
        if (entry->stringValue(QStringLiteral("userId")) == self) {
            vRedEnvelopeReplies::applyGrab(m_info, vRedEnvelopeReplies::readGrab(entry));
            break;
        }
    }
    // The lock test comes first and wins over the state: category 2 with m_canOpen false shows the
    // lock window even at state 3. Category 1 at state 3 shows the open result, and at state 0 it
    // asks to open.
    if (!m_canOpen && m_info.category == 2)
        showLockResult();
    else if (m_info.state == 2 || m_info.state == 4)
        showTextResult();
    else if (m_info.state == 3)
        showOpenResult();
    else
        requestOpen();
}

void vRedEnvelopeBrothersMessageItem::requestOpen()
{
    BroGroupCmd_openRedEnvelope(m_info.redEnvelopeId)
        .then(this, [this](const KxServerResponse& reply) { readOpen(reply); })
        .fail([] {});
}

// Handles the answer to the open request. This is the one reply whose error code the user sees in
// a message box, while the others are logged or ignored.
void vRedEnvelopeBrothersMessageItem::readOpen(const KxServerResponse& reply)
{
    if (reply.code != 1) {
        qInfo().noquote() << "打开兄弟团红包失败" << reply.code << reply.text;
        MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("打开兄弟团红包失败"), false,
                                  QString());
        return;
    }
    const VProtoMsgPtr fields = envelopeReplyFields(reply, "openRedEnvelope");
    // The reply is gathered in a copy and stored in one assignment. A moral missing from the reply
    // becomes empty and replaces the earlier one.
    stBroRedEnvelopeInfo info = m_info;
    fields->getInt32(QStringLiteral("state"), info.state, 0);
    fields->getString(QStringLiteral("moral"), info.moral, QString());
    vRedEnvelopeReplies::applyGrab(info,
                                   vRedEnvelopeReplies::readGrab(fields->getMutableMessage(QStringLiteral("detail"))));
    m_info = info;
    // m_opened is not set here: the card turns to its opened look when the status reply confirms
    // it, which may be after the result window has appeared.
    requestStatus();
    // Unlike readInfo, no state leads back to requestOpen, so an open attempt cannot repeat
    // itself; even state 0 ends in the open result.
    if (m_info.state == 2 || m_info.state == 4)
        showTextResult();
    else
        showOpenResult();
}

// The choice depends on m_info.type, which is not the "type" key of the content: readContent
// stores that one in category.
void vRedEnvelopeBrothersMessageItem::showOpenResult()
{
    // The cast gives both branches one pointer type, which the conditional operator needs, since
    // the two dialog classes do not convert to each other.
    vRedEnvelopeOpenResultWidget* dialog = m_info.type == 2
        ? static_cast<vRedEnvelopeOpenResultWidget*>(new vRedEnvelopeOpenResultGift)
        : new vRedEnvelopeOpenResultDiamond;
    // The data goes in before the window is shown. The window has no parent and the card keeps no
    // pointer to it, so it does not vanish with the card.
    dialog->setData(m_info);
    dialog->show();
}

void vRedEnvelopeBrothersMessageItem::showTextResult()
{
    auto* dialog = new vRedEnvelopeOpenResultText;
    dialog->setData(m_info);
    dialog->show();
}

void vRedEnvelopeBrothersMessageItem::showLockResult()
{
    auto* dialog = new vRedEnvelopeOpenResultLock;
    dialog->setData(m_info);
    dialog->show();
}
