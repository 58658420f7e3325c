/*
 * Shows the announcement of a new group member with a button that sends a greeting to the same
 * conversation. The constructor builds the form, then reads either the JSON text or the system
 * notice in the message; both paths set the rich text, size the row to it and prepare the
 * greeting. A click sends that greeting and, once the send succeeds, records it in a settings file
 * under the user and the message id, so a later click shows just a toast.
 */
#include "VWelcomeWidget.h"

#include "IniSettings.h"
#include "KxPromiseError.h"
#include "VCustomItem.h"
#include "VGlobalConfig.h"
#include "VGroupMgr.h"
#include "VImMsg.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VToast.h"

#include <QDebug>
#include <QFontMetrics>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVariant>

namespace {

const char kWelcomeFirst[] = "<font style = 'color:#FF0200 ; font-size:12px; font-weight:bold'>%1 </font>";
const char kWelcomeSecond[] = "<font style = 'color:#FF0200; font-size:12px; font-weight:bold'>%1</font>";
const char kWelcomeWords[] = "<font style = 'color: white;font-size:12px; font-weight:bold'>%1</font>";
const char kWelcomeNotice[] = "<font style = 'color: rgb(174,174,174);font-size:12px; font-weight:bold'>%1</font>";
const char kWelcomeIni[] = "CvsettingTemp.ini";
constexpr int kWelcomeWidth = 276;

QString welcomeGroup()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")) + QStringLiteral("VEZ");
}

QString welcomeOf(const QString& name)
{
    // The two-argument arg() fills both places at once, so a "%2" inside a name stays plain text.
    // The phrase is picked while the notice is read, so repeated clicks send the same one.
    return QStringLiteral("@%1 %2").arg(name, VGroupMgr::getRandomWelcome());
}

// The conversation id decides the route: ids that isGroupId accepts go out as union group
// messages, others as brothers-group messages.
QtPromise::QPromise<void> sendWelcome(const QSharedPointer<VImMsg>& msg)
{
    if (VGroupMgr::isGroupId(msg->getConvId()))
        return VLiveSession::im().sendUnionGroupImMsg(msg);
    return VLiveSession::im().sendBroGroupImMsg(msg);
}

} // namespace

VWelcomeWidget::VWelcomeWidget(QSharedPointer<VImMsg> msg, const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_msg(std::move(msg))
{
    buildForm();
    initData(text);
}

VWelcomeWidget::~VWelcomeWidget() = default;

void VWelcomeWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("VWelcomeWidget"));
    resize(kWelcomeWidth, 154);
    setMinimumSize(kWelcomeWidth, 0);
    setMaximumSize(kWelcomeWidth, QWIDGETSIZE_MAX);
    label_welcome = vBroGroupForms::label(this, "label_welcome", QRect(0, 0, 281, 121), QString(), QString(),
                                          Qt::AlignLeft | Qt::AlignTop);
    label_welcome->setWordWrap(true);
    label_welcome->setTextFormat(Qt::RichText);
    pushButton = new QPushButton(QStringLiteral("欢迎TA"), this);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setGeometry(210, 90, 53, 18);
    setStyleSheet(QStringLiteral(
        "QLabel#label_welcome{background-color: rgb(51,51,52); border-radius: 12px; border-top-left-radius: 0px;"
        "padding-top: 8px; padding-bottom: 8px; padding-left: 12px; padding-right: 12px;}"
        "QPushButton#pushButton{background-color: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #00F88F,"
        " stop:1 #01E9D9); font-size: 11px; border-radius: 9px; border: none;}"));
}

void VWelcomeWidget::initData(const QString& text)
{
    setWindowFlags(Qt::FramelessWindowHint);
    const QPointer<VWelcomeWidget> guard(this);
    connect(
        pushButton, &QPushButton::clicked, pushButton,
        [guard] {
            if (guard)
                guard->sendTextMessage();
        },
        Qt::DirectConnection);
    if (!text.isEmpty())
        readJoinNotice(text);
    else
        readSystemNotice();
}

void VWelcomeWidget::readJoinNotice(const QString& text)
{
    const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString nickName = json.value(QStringLiteral("nickName")).toString();
    const QString inviteNickName = json.value(QStringLiteral("inviteNickName")).toString();
    // When inviteNickName is present it names the new member, and nickName is the inviter: with
    // "A" and "B" the row says that A joined through B's invitation, and the greeting addresses A.
    // Without it, nickName is the member who joined.
    if (!inviteNickName.isEmpty()) {
        m_welcomeText = welcomeOf(inviteNickName);
        setContent({ { inviteNickName, QString::fromLatin1(kWelcomeFirst) },
                     { QStringLiteral(" 通过 "), QString::fromLatin1(kWelcomeWords) },
                     { nickName, QString::fromLatin1(kWelcomeSecond) },
                     { QStringLiteral("邀请加入了兄弟团"), QString::fromLatin1(kWelcomeWords) } });
    } else {
        m_welcomeText = welcomeOf(nickName);
        setContent({ { nickName, QString::fromLatin1(kWelcomeFirst) },
                     { QStringLiteral("加入了兄弟团"), QString::fromLatin1(kWelcomeWords) } });
    }
}

void VWelcomeWidget::readSystemNotice()
{
    if (!m_msg)
        return;
    // Splitting at either sign turns "6#x|a,b,c,d,e,f" into "6", "x" and "a,b,c,d,e,f"; the row
    // then shows b, and the greeting names d.
    static const QRegularExpression separators(QStringLiteral("[#|]"));
    for (VMsgItem* item : m_msg->getMsgList()) {
        auto* custom = qobject_cast<VCustomItem*>(item);
        if (!custom || item->getType() != VMsgItem::ElemCustom)
            continue;
        const QStringList fields = custom->getData().split(separators);
        if (fields.size() < 3)
            return;
        // A field that isn't a number reads as 0 and is skipped too. The loop doesn't stop at a
        // match, so a later matching item replaces the earlier content.
        if (fields.at(0).toInt() != 6)
            continue;
        const QStringList parts = fields.at(2).split(QLatin1Char(','));
        if (parts.size() < 6)
            continue;
        setContent({ { parts.at(1), QString::fromLatin1(kWelcomeNotice) } });
        m_welcomeText = welcomeOf(parts.at(3));
    }
}

void VWelcomeWidget::setContent(QVector<vBroGroupForms::LinePiece> segments)
{
    QString plain;
    const QString rich = vBroGroupForms::richLine(segments, &plain);
    const QFontMetrics metrics(label_welcome->font());
    // Adds one pixel per character to the measured text, then the button and 12 more. The 24 below
    // equals the label's left and right padding. At a row width of 276, available is 252: needed
    // 195 gives a label of 219 by 44, while needed 520 gives 520 / 252 = 2 in integer division, so
    // a height of 84.
    const int needed = plain.size() + metrics.boundingRect(plain).width() + pushButton->width() + 12;
    const int available = width() - 24;
    if (needed > available)
        label_welcome->setFixedSize(width(), needed / available * 20 + 44);
    else
        label_welcome->setFixedSize(needed + 24, 44);
    // Puts the button in the label's lower right corner, at x 154 and y 16 for a label of 219 by
    // 44. It is a sibling created after the label, so it is drawn on top.
    pushButton->move(label_welcome->width() - 12 - pushButton->width(),
                     label_welcome->height() - 10 - pushButton->height());
    label_welcome->setText(rich);
    setFixedSize(label_welcome->size());
}

void VWelcomeWidget::sendTextMessage()
{
    if (!m_msg)
        return;
    const QString group = welcomeGroup();
    const QString key = QString::number(m_msg->getUniqueId());
    if (QVariant(IniSettings(QLatin1String(kWelcomeIni)).getText(group, key)).toBool()) {
        VToast::getInstance()->showToast(QStringLiteral("已经欢迎过了哦"), 2000);
        return;
    }
    // Blocks a second click while the send is under way and no record exists yet.
    pushButton->setEnabled(false);
    auto welcome = QSharedPointer<VImMsg>::create();
    welcome->setConvId(m_msg->getConvId());
    welcome->setConvType(m_msg->getConvType());
    welcome->setSenderId(VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")));
    const QString sender = VLiveSession::im().buildSenderJson(false);
    welcome->addCustomItem(sender, m_welcomeText, QStringLiteral("type:text"));
    // The callbacks may run after the row is deleted, hence the guarded pointer. tapFail and
    // finally pass a failure on, and the closing fail absorbs it.
    const QPointer<VWelcomeWidget> guard(this);
    // The record is written also when the row has gone meanwhile.
    sendWelcome(welcome)
        .tap([group, key] {
            qInfo() << "发送消息成功";
            IniSettings(QLatin1String(kWelcomeIni)).setValue(group, key, QStringLiteral("true"));
        })
        .tapFail([](const KxPromiseError&) { qInfo() << "发送消息失败"; })
        .finally([guard] {
            if (guard)
                guard->pushButton->setEnabled(true);
        })
        .fail([] {});
}
