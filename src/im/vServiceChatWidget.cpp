/*
 * Shows the customer-service desk's web page in a window that stays on top. openServiceChat is the
 * entry: it has serviceChatUrl compose the address, loads it and brings the window forward. The
 * address carries the current user's data, with the VIP flag choosing the desk and serviceFacts
 * supplying a JSON list of details. Until the first call the view holds a blank page.
 */
#include "vServiceChatWidget.h"

#include "VFunLevelMgr.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VWebProfile.h"

#include <QDebug>
#include <QFrame>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QShortcut>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// The configuration key of the desk's address (scheme and host).
const char kServiceDeskKey[] = "serviceDeskServer";

// Desk id and desk name by the customer-service VIP flag.
const QHash<int, int>& serviceDeskIds()
{
    // Keys are the 0 or 1 that serviceChatUrl derives from the VIP flag. The name table below
    // needs the same keys, since one flag selects from both; an unknown key would give 0 here and
    // an empty name there.
    static const QHash<int, int> ids { { 0, 1041062 }, { 1, 1041061 } };
    return ids;
}

const QHash<int, QString>& serviceDeskNames()
{
    static const QHash<int, QString> names { { 0, QStringLiteral("24小时在线客服") },
                                             { 1, QStringLiteral("专属客服") } };
    return names;
}

QJsonObject serviceFact(const QString& name, const QString& value)
{
    return QJsonObject { { QStringLiteral("name"), name }, { QStringLiteral("value"), value } };
}

// The facts for the "metadata" query item, in the order listed. Without a user object the two
// levels are looked up or sent as -1, and the sex falls to the second label, as it does for any
// value other than 1.
QJsonArray serviceFacts(const QSharedPointer<vUserInfo>& user, const QString& userId, bool isNeedSource)
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    const int funLevel = user ? user->getFunLevel() : -1;
    QJsonArray facts {
        serviceFact(QStringLiteral("财富等级"), VFunLevelMgr::getInstance()->getFunLevelNameById(funLevel)),
        serviceFact(QStringLiteral("应用版本"), config->getConfig(QStringLiteral("appVersion"))),
        serviceFact(QStringLiteral("系统"), QStringLiteral("windows")),
        serviceFact(QStringLiteral("贵族等级"), QString::number(user ? user->getNobleId() : -1)),
        serviceFact(QStringLiteral("性别"), user && user->getSex() == 1 ? QStringLiteral("男") : QStringLiteral("女")),
        serviceFact(QStringLiteral("所属应用"), QStringLiteral("Corvane秀")),
        serviceFact(QStringLiteral("用户ID"), userId),
    };
    // Added on request only; the feedback button of the security centre asks for the chat without
    // it.
    if (isNeedSource)
        facts.append(serviceFact(QStringLiteral("举报来源"), QStringLiteral("视频用户端")));
    return facts;
}

} // namespace

vServiceChatWidget::vServiceChatWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vServiceChatWidget"));
    resize(487, 623);
    setWindowTitle(QStringLiteral("客服聊天"));
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(0);
    outer->addWidget(frame);
    auto* inner = new QVBoxLayout(frame);
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    // An outside page: a plain view without the page bridge.
    webEngineView = new QWebEngineView(frame);
    webEngineView->setObjectName(QStringLiteral("webEngineView"));
    // The view is the page's parent and deletes it. The profile comes from outside and must
    // outlive the page, as Qt WebEngine requires.
    webEngineView->setPage(new QWebEnginePage(VWebProfile::profile(), webEngineView));
    webEngineView->setUrl(QUrl(QStringLiteral("about:blank")));
    inner->addWidget(webEngineView);

    // setWindowFlags replaces the whole set, so the present flags are joined in to keep the
    // window's type and frame hints.
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The window has no close control of its own (a window manager's frame
    // gives one): Escape closes it, also while the page has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

vServiceChatWidget::~vServiceChatWidget() = default;

// Composes the address afresh from the configuration and the current user. A missing user object
// leaves the name empty but still gives an address.
QUrl vServiceChatWidget::serviceChatUrl(bool isNeedSource)
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    const int vip = users->isVipService() ? 1 : 0;
    const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    const QSharedPointer<vUserInfo> user = users->getMyUserInfo();
    const QString name = user ? user->getNickName() : QString();

    QUrl address(VGlobalConfig::getInstance()->getConfig(QLatin1String(kServiceDeskKey)));
    // Replaces any path in the configured address: a VIP user gets "/kchat/1041061", others
    // "/kchat/1041062".
    address.setPath(QStringLiteral("/kchat/%1").arg(serviceDeskIds().value(vip)));
    QUrlQuery query;
    const auto add = [&query](const QString& key, const QString& value) {
        // Encoded by hand because addQueryItem takes a percent sign as the start of an encoded
        // character and leaves a plus as it is. A nickname "a+b" goes out as "a%2Bb", so a server
        // can't read the plus as a space.
        query.addQueryItem(key, QString::fromUtf8(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("from"), serviceDeskNames().value(vip));
    add(QStringLiteral("name"), name);
    add(QStringLiteral("phone"), users->getMobile());
    add(QStringLiteral("identity"), userId);
    add(QStringLiteral("metadata"),
        QString::fromUtf8(QJsonDocument(serviceFacts(user, userId, isNeedSource)).toJson(QJsonDocument::Compact)));
    address.setQuery(query);
    return address;
}

// Also called by name from the security centre, so its name and bool parameter are part of a
// contract the compiler doesn't check.
void vServiceChatWidget::openServiceChat(bool isNeedSource)
{
    const QUrl address = serviceChatUrl(isNeedSource);
    // The query carries the bound mobile number: the log gets the page only.
    qInfo().noquote() << "service chat url" << address.toString(QUrl::RemoveQuery);
    // Loads on every call, even when the window is already open, so the page starts again with the
    // user's present data.
    webEngineView->load(address);
    // show brings back a closed window; raise and activateWindow are for one that is open but
    // covered or without the focus.
    show();
    raise();
    activateWindow();
}

// A maximized window starts no drag, so it can't be pulled out of its place.
void vServiceChatWidget::mousePressEvent(QMouseEvent* event)
{
    if (!isMaximized())
        drag.press(this, event);
}

void vServiceChatWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Compares the whole button set: with left and right held together the window doesn't move.
    if (event->buttons() == Qt::LeftButton)
        drag.move(this, event);
}

// Ends the drag whichever button was let go.
void vServiceChatWidget::mouseReleaseEvent(QMouseEvent*)
{
    drag.release();
}
