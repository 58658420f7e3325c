/*
 * Shows a group invitation as a card and turns a press on it into a signal or a toast. cardJson
 * first stamps the sender's id and the own flag into the received text; the constructor parses
 * such JSON into m_info, which supplies the group name, the own check and the signal's content.
 */
#include "vBroInviteMessage.h"

#include "vBroGroupForms.h"
#include "VToast.h"

#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

namespace {
const char kCardFont[] = "font-family: \"微软雅黑\";";
} // namespace

vBroInviteMessage::vBroInviteMessage(const QString& jsonText, QWidget* parent)
    : QWidget(parent)
{
    // Has to precede the setText below, which needs label_brogroup.
    buildForm();
    const QJsonObject json = QJsonDocument::fromJson(jsonText.toUtf8()).object();
    // A missing key or a value that is not a string gives an empty string, and text that is not a
    // JSON object gives only empty ones; the card still appears.
    const auto text = [&json](const char* key) { return json.value(QLatin1String(key)).toString(); };
    // The map's keys differ from the JSON's: "uuId" becomes "uuid" and "groupId" becomes
    // "broGroupId". Receivers of sigInviteDlg have to use the map's spelling.
    m_info.insert(QStringLiteral("uuid"), text("uuId"));
    m_info.insert(QStringLiteral("broGroupId"), text("groupId"));
    m_info.insert(QStringLiteral("groupName"), text("groupName"));
    m_info.insert(QStringLiteral("inviterUserId"), text("inviterUserId"));
    m_info.insert(QStringLiteral("self"), text("self"));
    label_brogroup->setText(m_info.value(QStringLiteral("groupName")));
    installEventFilter(this);
}

QString vBroInviteMessage::cardJson(const QString& jsonText, const QString& senderId, bool own)
{
    QJsonObject json = QJsonDocument::fromJson(jsonText.toUtf8()).object();
    // insert replaces an existing value. With sender "12" and own false,
    // {"groupId":"7","self":"true"} becomes {"groupId":"7","inviterUserId":"12","self":"false"}.
    // The flag is a string because the constructor reads strings only.
    json.insert(QStringLiteral("inviterUserId"), senderId);
    json.insert(QStringLiteral("self"), own ? QStringLiteral("true") : QStringLiteral("false"));
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

void vBroInviteMessage::buildForm()
{
    setObjectName(QStringLiteral("vBroInviteMessage"));
    setWindowTitle(QStringLiteral("vBroInviteMessage"));
    resize(144, 225);
    setMinimumSize(144, 225);
    setMaximumSize(1440, 2250);
    widget_invite = new QWidget(this);
    widget_invite->setObjectName(QStringLiteral("widget_invite"));
    widget_invite->setGeometry(0, 0, 144, 225);
    widget_invite->setFixedSize(144, 225);
    const Qt::Alignment top = Qt::AlignHCenter | Qt::AlignTop;
    label_text = vBroGroupForms::label(widget_invite, "label_text", QRect(0, 116, 144, 21), QString(),
                                       QStringLiteral("我邀请你加入TA的兄弟团"), top);
    label_brogroup
        = vBroGroupForms::label(widget_invite, "label_brogroup", QRect(0, 134, 144, 21), QString(), QString(), top);
    label_brogroup->setWordWrap(true);
    // The name comes from the message, so markup in it is shown as typed and not rendered.
    label_brogroup->setTextFormat(Qt::PlainText);
    label_time = vBroGroupForms::label(widget_invite, "label_time", QRect(0, 174, 144, 31), QString(),
                                       QStringLiteral("24小时内有效"), top);
    setStyleSheet(QStringLiteral("QWidget#widget_invite{border-image: url(:/BroGroup/BroGroup/brogroup_invite.png);}"
                                 "QLabel{%1 background: transparent;}"
                                 "QLabel#label_text{font-size: 10px; color: #F3D289;}"
                                 "QLabel#label_brogroup{font-size: 11px; color: #F3E4B7;}"
                                 "QLabel#label_time{font-size: 10px; color: #FFD9A3; text-decoration: underline;}")
                      .arg(QString::fromUtf8(kCardFont)));
}

bool vBroInviteMessage::eventFilter(QObject* watched, QEvent* event)
{
    // The card filters its own events; presses on the labels reach it because QLabel ignores them.
    // Any mouse button counts, and returning true ends the press here.
    if (watched == this && event->type() == QEvent::MouseButtonPress) {
        if (m_info.value(QStringLiteral("self")) == QLatin1String("true"))
            VToast::getInstance()->showToast(QStringLiteral("无法查看自己发出的邀请哦"), 2000);
        else
            emit sigInviteDlg(QVariant::fromValue(m_info));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
