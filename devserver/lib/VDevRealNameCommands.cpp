/*
 * Plays the server's side of real-name certification: reward queries, the submission of a form,
 * its approval and the pushes around them. A valid submission puts the user under review, and
 * approve, reached directly or through the HTTP route, makes the user certified and sends a push.
 * Statuses set this way lie over the ones in the user records, which stay unchanged. A hook on
 * room entry sends a flagged user one check push per session. All of it shares one RealNameState
 * per server, used on the server thread; public methods called elsewhere switch to that thread
 * themselves.
 */
#include "VDevRealNameCommands.h"

#include "VDevAccounts.h"
#include "VDevAdminPush.h"
#include "VDevHttpRequest.h"
#include "VDevPictures.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUploadRoutes.h"
#include "VDevUserDataCommands.h"

#include <QDebug>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace {
const char* const kRealNameTag = "devserver real name:";
const QString kConsumeTips = QStringLiteral("BroadcastResult.consumeTipsBroadCast");

// What submissions, approvals and the setters change while the server runs. The defaults make the
// replies follow the user records until a setter says otherwise.
class RealNameState : public QObject
{
public:
    using QObject::QObject;

    QHash<QString, int> status; // set by submissions and approvals
    QSet<QString> toldSessions; // sessions that got the entry push
    VDevRealNameCommands::ExistMode existMode = VDevRealNameCommands::ExistMode::FromData;
    // Below 0 the rewards come from the user's record; 0 or more asks for that many generated
    // ones.
    int rewardCount = -1;
    // 0 means no refusal; another value refuses every reward request with this code and the text
    // below.
    int rewardRefusalCode = 0;
    QString rewardRefusalText;
    int entryType = 2;
    // A QVariant, so that the push can also carry a status that is not a bool.
    QVariant entryStatus = true;
};

RealNameState& realNameStateOf(VDevServer& server)
{
    return serverState<RealNameState>(server, QStringLiteral("VDevRealNameState"));
}

// A user without a record or without "rewardSettings" gets an empty array, which the callers take
// as having no rewards.
QJsonArray realNameRewardsOf(VDevServer& server, const QString& userId)
{
    return VDevUserDataCommands::userRecord(server, userId).value(QStringLiteral("rewardSettings")).toArray();
}

// "@" in front of an icon stands for the server's own address.
QVariantMap realNameRewardEntry(VDevServer& server, const QJsonObject& reward)
{
    QVariantMap entry = reward.toVariantMap();
    const QString icon = entry.value(QStringLiteral("icon")).toString();
    // Only the "@" is cut off, so "@/res/a.png" becomes the base address followed by "/res/a.png".
    // Other icons are passed on as they stand.
    if (icon.startsWith(QLatin1Char('@')))
        entry.insert(QStringLiteral("icon"), server.httpBase() + icon.mid(1));
    return entry;
}

// Varied rewards made by index: the first has gift1.png, num 1 and 7 days, the second gift2.png,
// num 0 and 14 days. Every second one has num 0, and the icons repeat after five, so the sixth
// shows gift1.png again.
QVariantList realNameGeneratedRewards(int count)
{
    QVariantList rewards;
    for (int i = 0; i < count; ++i) {
        rewards << QVariantMap { { QStringLiteral("icon"), QStringLiteral("reward/gift%1.png").arg(i % 5 + 1) },
                                 { QStringLiteral("name"), QStringLiteral("奖励%1").arg(i + 1) },
                                 { QStringLiteral("num"), i % 2 ? 0 : i + 1 },
                                 { QStringLiteral("effectiveDays"), 7 * (i + 1) } };
    }
    return rewards;
}

VDevReply realNameExists(VDevServer& server, const VDevRequest& request)
{
    // A submitted certification is under review: no second form.
    if (VDevRealNameCommands::certificationStatus(server, request.userId) == 0)
        return refusalOf(VDevRealNameCommands::kUnderReview, QStringLiteral("实名认证审核中，请耐心等待"));
    // The mode counts only from here on; a user under review has been refused already, whatever
    // the mode.
    const RealNameState& state = realNameStateOf(server);
    switch (state.existMode) {
    case VDevRealNameCommands::ExistMode::Refused:
        return refusalOf(VDevRealNameCommands::kNoRewards, QStringLiteral("奖励查询失败"));
    case VDevRealNameCommands::ExistMode::WithoutMessage: {
        VDevReply none;
        none.withoutMessage = true;
        return none;
    }
    case VDevRealNameCommands::ExistMode::No:
        return replyOf(request, { { QStringLiteral("isExist"), false } });
    case VDevRealNameCommands::ExistMode::FromData:
        break;
    }
    return replyOf(request, { { QStringLiteral("isExist"), !realNameRewardsOf(server, request.userId).isEmpty() } });
}

// Three sources in falling priority: a set refusal, a set count, then the user's record.
VDevReply realNameRewards(VDevServer& server, const VDevRequest& request)
{
    const RealNameState& state = realNameStateOf(server);
    if (state.rewardRefusalCode != 0)
        return refusalOf(state.rewardRefusalCode, state.rewardRefusalText);
    // A count of 0 answers successfully with an empty list, whereas a record without rewards is
    // refused below.
    if (state.rewardCount >= 0)
        return replyOf(request, { { QStringLiteral("reward"), realNameGeneratedRewards(state.rewardCount) } });
    const QJsonArray rewards = realNameRewardsOf(server, request.userId);
    if (rewards.isEmpty())
        return refusalOf(VDevRealNameCommands::kNoRewards, QStringLiteral("暂无实名认证奖励"));
    QVariantList entries;
    for (const QJsonValue& reward : rewards)
        entries << realNameRewardEntry(server, reward.toObject());
    return replyOf(request, { { QStringLiteral("reward"), entries } });
}

// A photo: a type-4 path issued to this session that received its bytes.
bool realNameOwnPhoto(VDevServer& server, const VDevRequest& request, const QString& path)
{
    // The path is looked up under the asking session, so one issued to another session does not
    // count as its photo.
    return VDevUploadRoutes::issuedType(server, request.session, path) == 4
        && !VDevUploadRoutes::uploadedBytes(server, path).isEmpty();
}

// The checks run from the user's status to the form's fields, and the first that fails decides the
// refusal. Nothing is stored before all have passed, so a refused form can be sent again.
VDevReply realNameSubmit(VDevServer& server, const VDevRequest& request)
{
    // 2 is certified and 0 under review; the default 1 lets the user submit.
    const int status = VDevRealNameCommands::certificationStatus(server, request.userId);
    if (status == 2)
        return refusalOf(VDevRealNameCommands::kCertified, QStringLiteral("您已完成实名认证"));
    if (status == 0)
        return refusalOf(VDevRealNameCommands::kUnderReview, QStringLiteral("实名认证审核中，请勿重复提交"));
    if (!VDevRealNameCommands::isValidIdNumber(requestText(request, "idCard")))
        return refusalOf(VDevRealNameCommands::kBadIdCard, QStringLiteral("身份证号码有误"));
    if (requestText(request, "realName").trimmed().isEmpty())
        return refusalOf(VDevRealNameCommands::kNoName, QStringLiteral("姓名不能为空"));
    const QString front = requestText(request, "imageUrl1");
    const QString back = requestText(request, "imageUrl2");
    // Equal paths are refused first, so one upload cannot serve as both sides, and two missing
    // paths end here as well.
    if (front == back || !realNameOwnPhoto(server, request, front) || !realNameOwnPhoto(server, request, back))
        return refusalOf(VDevRealNameCommands::kBadPictures, QStringLiteral("身份证照片无效，请重新上传"));
    // From now on a second submission and the query for existing rewards are both refused as under
    // review, until approve sets 2.
    VDevRealNameCommands::setCertificationStatus(server, request.userId, 0);
    qInfo().noquote() << kRealNameTag << "under review:" << request.userId;
    return replyOf(request, {});
}

// The first entry of each session of a flagged user carries the check push.
void realNameFollowEntry(VDevServer* s, const VDevRequest& request)
{
    RealNameState& state = realNameStateOf(*s);
    const bool flagged
        = VDevUserDataCommands::userRecord(*s, request.userId).value(QStringLiteral("realNameCheck")).toBool();
    if (flagged && !state.toldSessions.contains(request.session)) {
        // Marked before the push is sent, so another entry of the same session in the meantime
        // does not queue a second one.
        state.toldSessions.insert(request.session);
        // The timer runs after this call has returned, when the request may be gone; the lambda
        // therefore holds its own copy of the session.
        const QString session = request.session;
        // The zero timer puts the push off to a later turn of the server thread's event loop. The
        // state is read again there, so the type and status are those set at the time of sending.
        QTimer::singleShot(0, s->serverThread().context(), [s, session] {
            const RealNameState& now = realNameStateOf(*s);
            s->sendConsumeTips(session, now.entryType, now.entryStatus);
        });
    }
}

VDevHttpReply realNameCertifyRoute(VDevServer& server, const VDevHttpRequest& request)
{
    // The token is checked before the user is looked up, so a caller without it gets 403 whether
    // or not the user exists.
    if (!VDevAdminPush::sameToken(request.header(VDevAdminPush::kTokenHeader), server.adminToken().toUtf8()))
        return plainHttpReply(403, QByteArrayLiteral("refused"));
    const QString userId = request.query.queryItemValue(QStringLiteral("userId"), QUrl::FullyDecoded);
    // Without this check approve would store a status for an id that has no user record.
    if (VDevUserDataCommands::userRecord(server, userId).isEmpty())
        return plainHttpReply(404, QByteArrayLiteral("unknown user"));
    VDevRealNameCommands::approve(server, userId);
    return plainHttpReply(200, QByteArrayLiteral("certified"));
}

// kind must not be negative, as its remainder by 5 indexes the colours. The remainder picks the
// shape too: 0 is the medal, 1 the gift box, and 2 to 4 are stars in three different colours.
void realNameDrawIcon(QPainter& painter, int kind)
{
    const QColor colours[] = { QColor(0xFF, 0x9C, 0x00), QColor(0xFF, 0x4F, 0x8B), QColor(0x48, 0x6D, 0xFF),
                               QColor(0x01, 0xC8, 0xA3), QColor(0xA0, 0x5C, 0xFF) };
    const QColor colour = colours[kind % 5];
    painter.setPen(Qt::NoPen);
    // A pale disc of the same colour lies behind each shape.
    painter.setBrush(colour.lighter(170));
    painter.drawEllipse(QRectF(4, 4, 112, 112));
    painter.setBrush(colour);
    if (kind % 5 == 0) { // medal: ribbon and disc
        painter.drawPolygon(QPolygonF({ QPointF(42, 14), QPointF(60, 50), QPointF(78, 14) }));
        painter.drawEllipse(QRectF(30, 44, 60, 60));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(46, 60, 28, 28));
    } else if (kind % 5 == 1) { // gift box with a bow
        painter.drawRect(QRectF(26, 52, 68, 50));
        painter.drawRect(QRectF(20, 40, 80, 16));
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(56, 40, 8, 62));
        painter.setBrush(colour.darker(130));
        painter.drawEllipse(QRectF(40, 24, 20, 18));
        painter.drawEllipse(QRectF(60, 24, 20, 18));
    } else { // star
        QPainterPath star;
        // Ten corners, 36 degrees apart, alternate between radius 46 for the tips and 20 for the
        // notches. The angle starts at -90 degrees, which points up because y grows downwards: the
        // first tip is at (60, 16).
        for (int i = 0; i < 10; ++i) {
            const double radius = i % 2 ? 20 : 46;
            const double angle = -M_PI / 2 + i * M_PI / 5;
            const QPointF point(60 + radius * std::cos(angle), 62 + radius * std::sin(angle));
            // The first corner must be a move; a line would start from the path's origin at (0,
            // 0).
            i ? star.lineTo(point) : star.moveTo(point);
        }
        star.closeSubpath();
        painter.drawPath(star);
    }
}
} // namespace

// Judges the length, the first 17 digits and the check character alone; the meaning of the digits
// is not looked at.
bool VDevRealNameCommands::isValidIdNumber(const QString& number)
{
    static const int weights[] = { 7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2 };
    // Indexed by the weighted sum's remainder by 11, which is why it has eleven characters;
    // remainder 2 stands for X.
    static const char checks[] = "10X98765432";
    if (number.size() != 18)
        return false;
    int sum = 0;
    for (int i = 0; i < 17; ++i) {
        if (!number.at(i).isDigit() || number.at(i).digitValue() < 0)
            return false;
        // Seventeen ones would add up to 100, the sum of the weights; 100 % 11 is 1, so the last
        // character would have to be 0.
        sum += number.at(i).digitValue() * weights[i];
    }
    // A small x is accepted as well as a capital one.
    return number.at(17).toUpper() == QLatin1Char(checks[sum % 11]);
}

int VDevRealNameCommands::certificationStatus(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return certificationStatus(server, userId); });
    const RealNameState& state = realNameStateOf(server);
    // contains is needed because 0 is a real status: value alone would report a user without an
    // entry as under review.
    if (state.status.contains(userId))
        return state.status.value(userId);
    // A record without the field counts as 1, not certified and not under review.
    return VDevUserDataCommands::userRecord(server, userId).value(QStringLiteral("certificationStatus")).toInt(1);
}

void VDevRealNameCommands::setCertificationStatus(VDevServer& server, const QString& userId, int status)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setCertificationStatus(server, userId, status); });
    realNameStateOf(server).status.insert(userId, status);
}

void VDevRealNameCommands::approve(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { approve(server, userId); });
    // The status is stored before the push goes out, so a client that asks again on receiving it
    // already finds 2.
    setCertificationStatus(server, userId, 2);
    // The values are fixed here and do not follow setEntryTips. The push's result is not used, so
    // the approval stands even when nobody received it.
    server.sendUserPush(userId, kConsumeTips, { { QStringLiteral("type"), 2 }, { QStringLiteral("status"), false } });
    qInfo().noquote() << kRealNameTag << "certified:" << userId;
}

void VDevRealNameCommands::setExistMode(VDevServer& server, ExistMode mode)
{
    server.serverThread().run([&] { realNameStateOf(server).existMode = mode; });
}

// A negative count goes back to the rewards of the user records.
void VDevRealNameCommands::setRewardCount(VDevServer& server, int count)
{
    server.serverThread().run([&] { realNameStateOf(server).rewardCount = count; });
}

// Code 0 lifts the refusal. Code and text change in one step, so a reply does not pair a new code
// with an old text.
void VDevRealNameCommands::setRewardRefusal(VDevServer& server, int code, const QString& text)
{
    server.serverThread().run([&] {
        realNameStateOf(server).rewardRefusalCode = code;
        realNameStateOf(server).rewardRefusalText = text;
    });
}

// Affects check pushes sent from now on, including one that is already queued; sessions that were
// told before are not told again.
void VDevRealNameCommands::setEntryTips(VDevServer& server, int type, const QVariant& status)
{
    server.serverThread().run([&] {
        realNameStateOf(server).entryType = type;
        realNameStateOf(server).entryStatus = status;
    });
}

// Returns false without sending when the user is in no room, otherwise the result of the push.
bool VDevRealNameCommands::sendRealNameTip(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return sendRealNameTip(server, userId); });
    if (server.accounts().roomOfUser(userId).isEmpty())
        return false;
    return server.sendUserPush(userId, QStringLiteral("UserResult.RealNameTipBroadcast"), {});
}

QByteArray VDevRealNameCommands::rewardIconPng(const QString& path)
{
    // Only the last part of the path counts, so digits in folder names do not change the icon.
    const QString name = path.section(QLatin1Char('/'), -1);
    int kind = 0;
    // The digits are added up: gift3.png gives 3 and a star, and gift12.png gives 1 + 2 = 3 and
    // the same star. A name without digits gives 0, the medal, as does any name containing
    // "medal".
    for (const QChar c : name)
        kind += c.isDigit() ? c.digitValue() : 0;
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    realNameDrawIcon(painter, name.contains(QLatin1String("medal")) ? 0 : kind);
    // The painter must let go of the image before it is encoded.
    painter.end();
    return VDevPictures::pngBytes(image);
}

VDevModuleRows VDevRealNameCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The handlers copy this bare pointer, so the server must outlive the rows.
    VDevServer* s = &server;
    rows.command(QStringLiteral("UserItemsCmd.getIsExistRewardSettings"),
                 [s](const VDevRequest& r) { return realNameExists(*s, r); });
    rows.command(QStringLiteral("UserItemsCmd.getRewardSettings"),
                 [s](const VDevRequest& r) { return realNameRewards(*s, r); });
    rows.command(QStringLiteral("UserCertificationCmd.postUserCertification"),
                 [s](const VDevRequest& r) { return realNameSubmit(*s, r); });
    rows.http(QStringLiteral("POST"), QLatin1String(kCertifyPath),
              [s](const VDevHttpRequest& request) { return realNameCertifyRoute(*s, request); });
    return rows;
}

VDevHook VDevRealNameCommands::entryHook(VDevServer& server)
{
    // Held by the hook in the same way as in rows: the pointer is copied and the server is not
    // owned.
    VDevServer* s = &server;
    return { QStringLiteral("real name entry"),
             { QStringLiteral("RoomCmd.enter") },
             nullptr,
             [s](const VDevRequest& request, const VDevReply&, const QVariant&) { realNameFollowEntry(s, request); } };
}
