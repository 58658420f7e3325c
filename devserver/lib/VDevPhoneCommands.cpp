#include "VDevPhoneCommands.h"

#include "VDevAccounts.h"
#include "VDevDataTables.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {
const char* const kPhoneTag = "devserver phone:";

struct IssuedCode
{
    QString code;
    QString userId; // the account that asked for it
    qint64 sentAt = 0;
    int wrong = 0;
};

class PhoneState : public QObject
{
public:
    using QObject::QObject;

    QHash<QString, IssuedCode> codes; // by "<type>/<phone>"
    QHash<QString, qint64> lastSend; // by phone
    QHash<QString, QList<qint64>> sessionSends; // by session, oldest first
    std::function<qint64()> clock;

    qint64 now() const { return clock ? clock() : QDateTime::currentMSecsSinceEpoch(); }
};

PhoneState& phoneStateOf(VDevServer& server)
{
    return serverState<PhoneState>(server, QStringLiteral("VDevPhoneState"));
}

QString codeKey(int type, const QString& phone)
{
    return QString::number(type) + QLatin1Char('/') + phone;
}

// A number as the dialogs show it: the first three digits, "****", the last four.
QString masked(const QString& phone)
{
    if (phone.size() < 11)
        return QStringLiteral("<%1 digits>").arg(phone.size());
    return phone.left(3) + QStringLiteral("****") + phone.right(4);
}

bool isPhoneNumber(const QString& text)
{
    static const QRegularExpression mobile(QStringLiteral("^1[0-9]{10}$"));
    return mobile.match(text).hasMatch();
}

VDevReply noSession()
{
    return refusalOf(VDevPhoneCommands::kNoSession, QStringLiteral("请先登录"));
}

VDevReply wrongCode()
{
    return refusalOf(VDevPhoneCommands::kWrongCode, QStringLiteral("验证码错误或已失效"));
}

VDevReply notBound()
{
    return refusalOf(VDevPhoneCommands::kNotBound, QStringLiteral("账号未绑定手机号"));
}

bool boundElsewhere(VDevServer& server, const QString& phone, const QString& userId)
{
    const VDevAccounts::User* owner = server.accounts().findAccount(phone);
    return owner && owner->phoneNumber == phone && owner->userId != userId;
}

// Once a minute per number, and kSessionSends per session in the window.
bool sendAllowed(PhoneState& state, const QString& session, const QString& phone)
{
    const qint64 now = state.now();
    const auto last = state.lastSend.constFind(phone);
    if (last != state.lastSend.constEnd() && now - *last < VDevPhoneCommands::kSendGapMs)
        return false;
    QList<qint64>& sends = state.sessionSends[session];
    while (!sends.isEmpty() && now - sends.first() >= VDevPhoneCommands::kSessionWindowMs)
        sends.removeFirst();
    return sends.size() < VDevPhoneCommands::kSessionSends;
}

VDevReply sendCode(VDevServer& server, const VDevRequest& request)
{
    if (request.userId.isEmpty())
        return noSession();
    const int type = requestInt(request, "msgType");
    QString phone;
    if (type == VDevPhoneCommands::kPasswordType) {
        // Only ever to the account's own number, whatever the request names.
        phone = VDevPhoneCommands::mobileOf(server, request.userId);
        if (phone.isEmpty())
            return notBound();
    } else if (type == VDevPhoneCommands::kBindType) {
        phone = requestText(request, "phoneNumber");
        if (!isPhoneNumber(phone))
            return refusalOf(VDevPhoneCommands::kBadPhone, QStringLiteral("手机号格式错误"));
        if (boundElsewhere(server, phone, request.userId))
            return refusalOf(VDevPhoneCommands::kBoundElsewhere, QStringLiteral("该手机号已绑定其他账号"));
    } else {
        return refusalOf(VDevPhoneCommands::kBadType, QStringLiteral("验证码类型错误"));
    }
    PhoneState& state = phoneStateOf(server);
    if (!sendAllowed(state, request.session, phone))
        return refusalOf(VDevPhoneCommands::kTooSoon, QStringLiteral("验证码发送过于频繁，请稍后再试"));
    const qint64 now = state.now();
    state.lastSend.insert(phone, now);
    state.sessionSends[request.session].append(now);
    state.codes.insert(codeKey(type, phone),
                       { QString::number(QRandomGenerator::global()->bounded(1000, 10000)), request.userId, now, 0 });
    qInfo().noquote() << kPhoneTag << "a code of type" << type << "went to" << masked(phone) << "for" << request.userId;
    return replyOf(request, {});
}

// The code of this account, type and number; a wrong one counts, and the
// last allowed wrong answer voids it. consume uses a right one up.
VDevReply checkCode(VDevServer& server, const VDevRequest& request, int type, const QString& phone,
                    const QString& given, bool consume)
{
    PhoneState& state = phoneStateOf(server);
    const QString key = codeKey(type, phone);
    const auto found = state.codes.find(key);
    if (found == state.codes.end() || found->userId != request.userId)
        return wrongCode();
    if (state.now() - found->sentAt > VDevPhoneCommands::kCodeValidMs) {
        state.codes.erase(found);
        return wrongCode();
    }
    if (given != found->code) {
        if (++found->wrong >= VDevPhoneCommands::kMaxTries) {
            state.codes.erase(found);
            qInfo().noquote() << kPhoneTag << "a code of" << masked(phone) << "voided after"
                              << VDevPhoneCommands::kMaxTries << "wrong answers";
        }
        return wrongCode();
    }
    if (consume)
        state.codes.erase(found);
    return replyOf(request, {});
}

VDevReply bindPhone(VDevServer& server, const VDevRequest& request)
{
    if (request.userId.isEmpty())
        return noSession();
    const QString phone = requestText(request, "mobile");
    if (!isPhoneNumber(phone))
        return refusalOf(VDevPhoneCommands::kBadPhone, QStringLiteral("手机号格式错误"));
    if (boundElsewhere(server, phone, request.userId))
        return refusalOf(VDevPhoneCommands::kBoundElsewhere, QStringLiteral("该手机号已绑定其他账号"));
    const VDevReply checked
        = checkCode(server, request, VDevPhoneCommands::kBindType, phone, requestText(request, "msgCode"), true);
    if (checked.code != 1)
        return checked;
    VDevPhoneCommands::setMobile(server, request.userId, phone);
    qInfo().noquote() << kPhoneTag << request.userId << "bound" << masked(phone);
    return checked;
}

// The session account's bound number, which the request must name; "" (with
// the refusal) when there is no session, no number or the request names another.
QString ownNumber(VDevServer& server, const VDevRequest& request, VDevReply& refusal)
{
    const QString bound = request.userId.isEmpty() ? QString() : VDevPhoneCommands::mobileOf(server, request.userId);
    if (request.userId.isEmpty())
        refusal = noSession();
    else if (bound.isEmpty())
        refusal = notBound();
    else if (requestText(request, "phoneNumber") != bound)
        refusal = refusalOf(VDevPhoneCommands::kBadPhone, QStringLiteral("请使用账号绑定的手机号"));
    else
        return bound;
    return QString();
}

VDevReply checkMatch(VDevServer& server, const VDevRequest& request)
{
    VDevReply refusal;
    const QString bound = ownNumber(server, request, refusal);
    if (bound.isEmpty())
        return refusal;
    return checkCode(server, request, VDevPhoneCommands::kPasswordType, bound, requestText(request, "code"), false);
}

VDevReply changePassword(VDevServer& server, const VDevRequest& request)
{
    VDevReply refusal;
    const QString bound = ownNumber(server, request, refusal);
    if (bound.isEmpty())
        return refusal;
    static const QRegularExpression digest(QStringLiteral("^[0-9A-F]{32}$"));
    const QString password = requestText(request, "password");
    if (!digest.match(password).hasMatch())
        return refusalOf(VDevPhoneCommands::kBadPassword, QStringLiteral("密码格式错误"));
    const VDevReply checked
        = checkCode(server, request, VDevPhoneCommands::kPasswordType, bound, requestText(request, "msgCode"), true);
    if (checked.code != 1)
        return checked;
    server.accounts().setPasswordMd5(request.userId, password);
    qInfo().noquote() << kPhoneTag << "the password of" << request.userId << "changed";
    return checked;
}
} // namespace

QString VDevPhoneCommands::mobileOf(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return mobileOf(server, userId); });
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user && user->userId == userId ? user->phoneNumber : QString();
}

void VDevPhoneCommands::setMobile(VDevServer& server, const QString& userId, const QString& phone)
{
    server.accounts().setPhoneNumber(userId, phone);
}

QString VDevPhoneCommands::sentCode(VDevServer& server, const QString& phone, int type)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return sentCode(server, phone, type); });
    return phoneStateOf(server).codes.value(codeKey(type, phone)).code;
}

QString VDevPhoneCommands::latestCode(VDevServer& server, const QString& phone, int* type)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return latestCode(server, phone, type); });
    const PhoneState& state = phoneStateOf(server);
    const IssuedCode bind = state.codes.value(codeKey(kBindType, phone));
    const IssuedCode password = state.codes.value(codeKey(kPasswordType, phone));
    const bool passwordLatest = !password.code.isEmpty() && (bind.code.isEmpty() || password.sentAt >= bind.sentAt);
    if (type)
        *type = passwordLatest ? kPasswordType : (bind.code.isEmpty() ? 0 : kBindType);
    return passwordLatest ? password.code : bind.code;
}

bool VDevPhoneCommands::needsPhone(VDevServer& server, const QString& userId, int define)
{
    const QString gate = server.dataTables()
                             .row(QStringLiteral("SystemConfig.json"), QString::number(define))
                             .value(QStringLiteral("value"))
                             .toString();
    return gate == QLatin1String("0") && mobileOf(server, userId).isEmpty();
}

void VDevPhoneCommands::setPhoneGates(VDevServer& server, const QString& value)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setPhoneGates(server, value); });
    const QString fileName = QStringLiteral("SystemConfig.json");
    VDevDataTables& tables = server.dataTables();
    QJsonObject table = QJsonDocument::fromJson(tables.body(fileName)).object();
    QJsonArray rows = table.value(QStringLiteral("rows")).toArray();
    const QStringList gates { QString::number(kPrivateChatDefine), QString::number(kPublicChatDefine),
                              QString::number(kPrankDefine), QString::number(kMicDefine) };
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (gates.contains(row.value(QStringLiteral("id")).toString())) {
            row.insert(QStringLiteral("value"), value);
            rows[i] = row;
        }
    }
    table.insert(QStringLiteral("rows"), rows);
    // A newer version, so that a client holding the shipped table fetches this one.
    table.insert(QStringLiteral("version"), table.value(QStringLiteral("version")).toInt() + 1);
    tables.setBody(fileName, QJsonDocument(table).toJson(QJsonDocument::Compact));
    qInfo().noquote() << kPhoneTag << "phone gates 36, 83, 84, 87 served as" << value;
}

void VDevPhoneCommands::setClock(VDevServer& server, std::function<qint64()> nowMs)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setClock(server, std::move(nowMs)); });
    phoneStateOf(server).clock = std::move(nowMs);
}

VDevModuleRows VDevPhoneCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* s = &server;
    rows.command(QStringLiteral("ServiceCmd.sendGetMsgCode"), [s](const VDevRequest& r) { return sendCode(*s, r); });
    rows.command(QStringLiteral("MyCmd.bindMobile"), [s](const VDevRequest& r) { return bindPhone(*s, r); });
    rows.command(QStringLiteral("ServiceCmd.checkMatchSms"), [s](const VDevRequest& r) { return checkMatch(*s, r); });
    rows.command(QStringLiteral("MyCmd.changePwd"), [s](const VDevRequest& r) { return changePassword(*s, r); });
    return rows;
}
