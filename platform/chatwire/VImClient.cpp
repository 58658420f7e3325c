#include "VImClient.h"

#include "TIMConvType.h"
#include "VGlobalConfig.h"
#include "VImageItem.h"
#include "VImConnection.h"
#include "VImErrors.h"
#include "VImFileFetcher.h"
#include "VImMsg.h"
#include "VImMsgCodec.h"
#include "VImMsgModel.h"
#include "VImNumber.h"
#include "VSoundItem.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaType>
#include <QTimer>

namespace {
const QString kImClientTag = QStringLiteral("chatwire:");
const QString kVersion = QStringLiteral("1.0.0");
constexpr int kDefaultTimeoutMs = 10000;
// The last millisecond of the year 9999: a later server clock is refused, so
// that clock sums and local keys (ms * 1024) stay in range.
constexpr qint64 kMaxServerTimeMs = Q_INT64_C(253402300799999);

QString textOf(const QJsonObject& answer)
{
    return answer.value(QStringLiteral("text")).toString();
}

int codeOf(const QJsonObject& answer)
{
    return answer.value(QStringLiteral("code")).toInt(VImErrors::kBadRequest);
}

bool isConvType(int type)
{
    return type == TIMConvC2C || type == TIMConvGroup;
}
} // namespace

VImClient::VImClient(QObject* parent)
    : QObject(parent)
    , m_conn(new VImConnection(this))
    , m_fetcher(new VImFileFetcher(this))
{
    qRegisterMetaType<QSharedPointer<VImMsg>>("QSharedPointer<VImMsg>");
    connect(m_conn, &VImConnection::sigOpened, this, &VImClient::sltOpened);
    connect(m_conn, &VImConnection::sigOpenFailed, this, &VImClient::sltOpenFailed);
    connect(m_conn, &VImConnection::sigClosed, this, &VImClient::sltClosed);
    connect(m_conn, &VImConnection::sigPush, this, &VImClient::sltPush);
}

VImClient::~VImClient() = default;

// ---- session ---------------------------------------------------------------

bool VImClient::initIM(const QString& userId)
{
    if (userId.isEmpty()) {
        qWarning().noquote() << kImClientTag << "IM init without user id";
        return false;
    }
    const QUrl url = m_urlOverride.isValid()
        ? m_urlOverride
        : QUrl(VGlobalConfig::getInstance()->getConfig(QStringLiteral("IMServer")));
    if (!url.isValid() || (url.scheme() != QLatin1String("ws") && url.scheme() != QLatin1String("wss"))) {
        qWarning().noquote() << kImClientTag << "IM init failed: no valid \"IMServer\" address";
        return false;
    }
    if (m_inited && userId != m_userId && m_state != State::Idle)
        logoutIM(true);
    m_conn->setUrl(url);
    const int timeout = m_timeoutMs > 0
        ? m_timeoutMs
        : VGlobalConfig::getInstance()->getConfigInt(QStringLiteral("RequestTimeoutMs"), kDefaultTimeoutMs);
    m_conn->setTimeoutMs(timeout > 0 ? timeout : kDefaultTimeoutMs);
    m_userId = userId;
    m_inited = true;
    qInfo().noquote() << kImClientTag << "IM init for user" << userId;
    return true;
}

bool VImClient::loginIM(const QString& userId, const QString& imSign)
{
    if (!m_inited || userId.isEmpty() || imSign.isEmpty()) {
        qWarning().noquote() << kImClientTag << "IM login refused: not initialised or id/signature empty";
        return false;
    }
    if (userId != m_userId && !initIM(userId))
        return false;
    m_sign = imSign;
    switch (m_state) {
    case State::LoggedIn:
        QTimer::singleShot(0, this, [this] {
            if (m_state == State::LoggedIn)
                emit sigImLoginFinished(true, QString());
        });
        return true;
    case State::Connecting:
    case State::LoggingIn:
        return true; // the attempt under way answers
    case State::Idle:
        break;
    }
    qInfo().noquote() << kImClientTag << "IM login of user" << userId;
    m_state = State::Connecting;
    if (m_conn->isOpen())
        sendLogin();
    else
        m_conn->open();
    return true;
}

void VImClient::logoutIM(bool clearLocalData)
{
    qInfo().noquote() << kImClientTag << "IM logout" << (clearLocalData ? "(local data cleared)" : "");
    dropSession();
    if (clearLocalData && !m_models.isEmpty()) {
        m_models.clear();
        emit sigUpdateConvList();
    }
}

void VImClient::dropSession()
{
    m_state = State::Idle;
    ++m_loginSerial;
    m_roomGroups.clear();
    m_conn->close();
}

void VImClient::sltOpened()
{
    if (m_state == State::Connecting)
        sendLogin();
}

void VImClient::sltOpenFailed(const QString& reason)
{
    if (m_state != State::Connecting)
        return;
    qWarning().noquote() << kImClientTag << "IM connection failed:" << reason;
    finishLogin(false, reason);
}

void VImClient::sltClosed()
{
    if (m_state == State::Idle)
        return;
    qWarning().noquote() << kImClientTag << "IM connection dropped";
    m_roomGroups.clear();
    finishLogin(false, QStringLiteral("IM连接已断开"));
}

void VImClient::sendLogin()
{
    m_state = State::LoggingIn;
    const int serial = ++m_loginSerial;
    QJsonObject frame;
    frame.insert(QStringLiteral("op"), QStringLiteral("login"));
    frame.insert(QStringLiteral("userId"), m_userId);
    frame.insert(QStringLiteral("sign"), m_sign);
    m_conn->request(frame, this, [this, serial](const QJsonObject& answer) { onLoginAnswer(serial, answer); });
}

void VImClient::onLoginAnswer(int serial, const QJsonObject& answer)
{
    if (serial != m_loginSerial || m_state != State::LoggingIn)
        return;
    const int code = codeOf(answer);
    if (code != VImErrors::kOk) {
        qWarning().noquote() << kImClientTag << "IM login failed:" << code << textOf(answer);
        const QString text = textOf(answer);
        finishLogin(false, text.isEmpty() ? QStringLiteral("IM登录失败") : text);
        return;
    }
    qint64 serverMs = 0;
    if (!VImNumber::optionalInt64(answer.value(QStringLiteral("serverTimeMs")), serverMs)
        || serverMs > kMaxServerTimeMs) {
        qWarning().noquote() << kImClientTag << "IM login answer refused: \"serverTimeMs\" out of range";
        finishLogin(false, QStringLiteral("IM登录应答无效"));
        return;
    }
    if (serverMs > 0)
        m_clockOffsetMs = serverMs - QDateTime::currentMSecsSinceEpoch();
    qInfo().noquote() << kImClientTag << "IM login ok:" << m_userId;
    finishLogin(true, QString());
    requestConvList();
}

void VImClient::finishLogin(bool ok, const QString& text)
{
    m_state = ok ? State::LoggedIn : State::Idle;
    emit sigImLoginFinished(ok, text);
}

bool VImClient::isLoggedIn() const
{
    return m_state == State::LoggedIn;
}

QString VImClient::currentUserId() const
{
    return m_userId;
}

qint64 VImClient::serverTimeSecs() const
{
    return (QDateTime::currentMSecsSinceEpoch() + m_clockOffsetMs) / 1000;
}

QString VImClient::version()
{
    return kVersion;
}

void VImClient::setServerUrl(const QUrl& url)
{
    m_urlOverride = url;
}

void VImClient::setRequestTimeoutMs(int ms)
{
    m_timeoutMs = ms;
    if (ms > 0)
        m_conn->setTimeoutMs(ms);
}

void VImClient::setHistoryPageSize(int count)
{
    m_pageSize = qBound(1, count, 100);
}

void VImClient::setCacheFolder(const QString& folder)
{
    m_fetcher->setFolder(folder);
}

void VImClient::request(const QString& op, QJsonObject frame)
{
    frame.insert(QStringLiteral("op"), op);
    m_conn->request(frame, this, [op](const QJsonObject& answer) {
        const int code = codeOf(answer);
        if (code != VImErrors::kOk)
            qWarning().noquote() << kImClientTag << "IM" << op << "failed:" << code << textOf(answer);
    });
}

// ---- pushes ----------------------------------------------------------------

void VImClient::sltPush(const QJsonObject& frame)
{
    const QString op = frame.value(QStringLiteral("op")).toString();
    if (op == QLatin1String("msg")) {
        if (m_state == State::LoggedIn)
            onIncoming(frame.value(QStringLiteral("msg")).toObject());
    } else if (op == QLatin1String("offline")) {
        onForceOffline(frame.value(QStringLiteral("text")).toString());
    } else {
        qInfo().noquote() << kImClientTag << "ignored an IM push:" << op;
    }
}

void VImClient::onForceOffline(const QString& text)
{
    qWarning().noquote() << kImClientTag << "IM forced offline:" << text;
    dropSession();
    emit sigForceOffline(text);
}

void VImClient::onIncoming(const QJsonObject& wire)
{
    const QSharedPointer<VImMsg> msg = VImMsgCodec::fromWire(wire, m_userId);
    if (!msg) {
        qWarning().noquote() << kImClientTag << "dropped a received message that does not parse";
        return;
    }
    const QString convId = msg->getConvId();
    const bool room = VImMsgCodec::isRoomMessage(wire) || isRoomGroup(convId, msg->getConvType());
    bool created = false;
    if (!room) {
        const QSharedPointer<VImMsgModel> model = ensureModel(convId, msg->getConvType(), &created);
        if (!model || !model->insertMsg(msg->getUniqueId(), msg))
            return; // a message we hold already
        if (!msg->isOwn())
            model->addUnRead();
    }
    fetchFiles(msg);
    emit sigRecvNewMsg(msg);
    if (created)
        emit sigUpdateConvList();
    if (!room)
        emit sigNotifyConvEvent(convId);
}

// ---- conversations -----------------------------------------------------------

QSharedPointer<VImMsgModel> VImClient::ensureModel(const QString& convId, int convType, bool* created)
{
    if (created)
        *created = false;
    QSharedPointer<VImMsgModel> model = m_models.value(convId);
    if (model || convId.isEmpty() || !isConvType(convType))
        return model;
    model.reset(new VImMsgModel(convId, static_cast<TIMConvType>(convType)));
    m_models.insert(convId, model);
    if (created)
        *created = true;
    return model;
}

bool VImClient::isRoomGroup(const QString& convId, int convType) const
{
    return convType == TIMConvGroup && m_roomGroups.contains(convId);
}

void VImClient::requestConvList()
{
    QJsonObject frame;
    frame.insert(QStringLiteral("op"), QStringLiteral("convs"));
    const int serial = m_loginSerial;
    m_conn->request(frame, this, [this, serial](const QJsonObject& answer) {
        if (serial == m_loginSerial)
            onConvList(answer);
    });
}

void VImClient::onConvList(const QJsonObject& answer)
{
    if (codeOf(answer) != VImErrors::kOk) {
        qWarning().noquote() << kImClientTag << "IM conversation list failed:" << codeOf(answer) << textOf(answer);
        return;
    }
    const QJsonArray convs = answer.value(QStringLiteral("convs")).toArray();
    for (const QJsonValue& value : convs) {
        const QJsonObject conv = value.toObject();
        const QSharedPointer<VImMsgModel> model = ensureModel(conv.value(QStringLiteral("convId")).toString(),
                                                              conv.value(QStringLiteral("convType")).toInt(), nullptr);
        if (!model)
            continue;
        quint64 unread = 0;
        if (!VImMsgCodec::wireKey(conv, QStringLiteral("unread"), unread)) {
            qWarning().noquote() << kImClientTag << "IM conversation" << model->getConvId()
                                 << "skipped: \"unread\" out of range";
            continue;
        }
        model->setUnReadNum(unread);
        const QJsonObject last = conv.value(QStringLiteral("last")).toObject();
        if (const QSharedPointer<VImMsg> msg = VImMsgCodec::fromWire(last, m_userId)) {
            if (model->insertMsg(msg->getUniqueId(), msg))
                fetchFiles(msg);
        }
    }
    qInfo().noquote() << kImClientTag << "IM conversations:" << convs.size();
    emit sigUpdateConvList();
}

QSet<QString> VImClient::getConvIds(int convType) const
{
    QSet<QString> ids;
    for (auto it = m_models.cbegin(); it != m_models.cend(); ++it) {
        if (it.value()->getConvType() == convType)
            ids.insert(it.key());
    }
    return ids;
}

QSharedPointer<VImMsgModel> VImClient::getImMsgModelById(const QString& convId) const
{
    return m_models.value(convId);
}

void VImClient::removeConv(const QString& convId)
{
    if (convId.isEmpty())
        return;
    const QSharedPointer<VImMsgModel> model = m_models.take(convId);
    if (m_state == State::LoggedIn) {
        QJsonObject frame;
        frame.insert(QStringLiteral("convId"), convId);
        frame.insert(QStringLiteral("convType"), model ? static_cast<int>(model->getConvType()) : 0);
        request(QStringLiteral("remove"), frame);
    }
    qInfo().noquote() << kImClientTag << "IM conversation removed:" << convId;
    if (model)
        emit sigUpdateConvList();
    emit sigNotifyConvEvent(convId);
}

quint64 VImClient::resetConvUnRead(const QString& convId)
{
    const QSharedPointer<VImMsgModel> model = m_models.value(convId);
    if (m_state == State::LoggedIn && !convId.isEmpty()) {
        QJsonObject frame;
        frame.insert(QStringLiteral("convId"), convId);
        frame.insert(QStringLiteral("convType"), model ? static_cast<int>(model->getConvType()) : 0);
        request(QStringLiteral("read"), frame);
    }
    if (!model)
        return 0;
    const quint64 old = model->getUnReadNum();
    model->setUnReadNum(0);
    if (old != 0)
        emit sigNotifyConvEvent(convId);
    return old;
}

// ---- history -------------------------------------------------------------------

void VImClient::getConvHistoryMsg(const QString& convId, quint64 key)
{
    if (convId.isEmpty())
        return;
    if (m_state != State::LoggedIn) {
        qWarning().noquote() << kImClientTag << "IM history of" << convId << "asked while not logged in";
        QTimer::singleShot(0, this, [this, convId] { emit sigRecvHisttoryList(convId); });
        return;
    }
    const QSharedPointer<VImMsgModel> model = m_models.value(convId);
    QJsonObject frame;
    frame.insert(QStringLiteral("op"), QStringLiteral("history"));
    frame.insert(QStringLiteral("convId"), convId);
    frame.insert(QStringLiteral("convType"), model ? static_cast<int>(model->getConvType()) : 0);
    frame.insert(QStringLiteral("beforeKey"), QString::number(key));
    frame.insert(QStringLiteral("count"), m_pageSize);
    m_conn->request(frame, this, [this, convId](const QJsonObject& answer) {
        onHistory(convId, answer);
        emit sigRecvHisttoryList(convId);
    });
}

void VImClient::onHistory(const QString& convId, const QJsonObject& answer)
{
    if (codeOf(answer) != VImErrors::kOk) {
        qWarning().noquote() << kImClientTag << "IM history of" << convId << "failed:" << codeOf(answer)
                             << textOf(answer);
        return;
    }
    const QJsonArray msgs = answer.value(QStringLiteral("msgs")).toArray();
    const int convType = answer.value(QStringLiteral("convType")).toInt();
    bool created = false;
    QSharedPointer<VImMsgModel> model = m_models.value(convId);
    if (!model && !msgs.isEmpty())
        model = ensureModel(convId, convType, &created);
    if (!model)
        return;
    for (const QJsonValue& value : msgs) {
        const QSharedPointer<VImMsg> msg = VImMsgCodec::fromWire(value.toObject(), m_userId);
        if (msg && msg->getConvId() == convId && model->insertMsg(msg->getUniqueId(), msg))
            fetchFiles(msg);
    }
    model->setHistoryComplete(answer.value(QStringLiteral("complete")).toBool());
    if (created)
        emit sigUpdateConvList();
}

// ---- groups ------------------------------------------------------------------------

bool VImClient::joinGroup(const QString& groupId)
{
    if (groupId.isEmpty() || m_state != State::LoggedIn) {
        qWarning().noquote() << kImClientTag << "IM join of group" << groupId << "refused: not logged in or no id";
        return false;
    }
    QJsonObject frame;
    frame.insert(QStringLiteral("op"), QStringLiteral("join"));
    frame.insert(QStringLiteral("groupId"), groupId);
    m_conn->request(frame, this, [this, groupId](const QJsonObject& answer) {
        const int code = codeOf(answer);
        if (code == VImErrors::kOk && answer.value(QStringLiteral("room")).toBool())
            m_roomGroups.insert(groupId);
        qInfo().noquote() << kImClientTag << "IM join group" << groupId << "->" << code << textOf(answer);
        emit sigJoinGroup(code);
    });
    return true;
}

void VImClient::quitGroup(const QString& groupId)
{
    if (groupId.isEmpty())
        return;
    m_roomGroups.remove(groupId);
    if (m_state != State::LoggedIn)
        return;
    QJsonObject frame;
    frame.insert(QStringLiteral("groupId"), groupId);
    request(QStringLiteral("quit"), frame);
    qInfo().noquote() << kImClientTag << "IM quit group" << groupId;
}

// ---- sending ---------------------------------------------------------------------

void VImClient::prepareOwn(VImMsg& msg, int status) const
{
    msg.setOwn(true);
    if (msg.getSenderId().isEmpty())
        msg.setSenderId(m_userId);
    if (msg.getTime() == 0)
        msg.setTime(serverTimeSecs());
    msg.setStatus(status);
    msg.setError(VImErrors::kOk, QString());
}

quint64 VImClient::nextLocalKey(const VImMsgModel& model) const
{
    // Server keys are even; local ones odd, so the two never meet.
    const quint64 now = static_cast<quint64>(QDateTime::currentMSecsSinceEpoch() + m_clockOffsetMs) * 1024;
    quint64 key = qMax(now, model.newestKey() + 1) | 1;
    while (model.contains(key))
        key += 2;
    return key;
}

quint64 VImClient::storeLocal(const QSharedPointer<VImMsg>& msg)
{
    bool created = false;
    const QSharedPointer<VImMsgModel> model = ensureModel(msg->getConvId(), msg->getConvType(), &created);
    if (!model)
        return 0;
    const quint64 key = nextLocalKey(*model);
    model->insertMsg(key, msg);
    if (created)
        emit sigUpdateConvList();
    return key;
}

void VImClient::sendImMsg(QSharedPointer<VImMsg> msg)
{
    if (!msg) {
        qWarning().noquote() << kImClientTag << "IM send of a null message";
        return;
    }
    prepareOwn(*msg, VImMsg::StatusSending);
    const QString convId = msg->getConvId();
    if (convId.isEmpty() || !isConvType(msg->getConvType())) {
        finishSend(msg, VImErrors::kRefused, QStringLiteral("消息会话无效"));
        return;
    }
    const bool room = isRoomGroup(convId, msg->getConvType());
    const quint64 localKey = room ? 0 : storeLocal(msg);
    if (!room)
        emit sigNotifyConvEvent(convId);
    if (m_state != State::LoggedIn) {
        finishSend(msg, VImErrors::kRefused, QStringLiteral("IM未登录，消息未发送"));
        return;
    }
    VImMsgCodec::SendError error;
    const QJsonArray elems = VImMsgCodec::outgoingElems(*msg, kMaxImageBytes, error);
    if (error.code != VImErrors::kOk) {
        finishSend(msg, error.code, error.text);
        return;
    }
    QJsonObject frame;
    frame.insert(QStringLiteral("op"), QStringLiteral("send"));
    frame.insert(QStringLiteral("convType"), msg->getConvType());
    frame.insert(QStringLiteral("to"), convId);
    frame.insert(QStringLiteral("elems"), elems);
    m_conn->request(frame, this,
                    [this, msg, localKey](const QJsonObject& answer) { onSendAnswer(msg, localKey, answer); });
}

void VImClient::onSendAnswer(const QSharedPointer<VImMsg>& msg, quint64 localKey, const QJsonObject& answer)
{
    const int code = codeOf(answer);
    if (code != VImErrors::kOk) {
        finishSend(msg, code, textOf(answer));
        return;
    }
    quint64 key = 0;
    qint64 time = 0;
    if (!VImMsgCodec::wireKey(answer, QStringLiteral("key"), key)
        || !VImNumber::optionalInt64(answer.value(QStringLiteral("time")), time)) {
        finishSend(msg, VImErrors::kBadAnswer, QStringLiteral("IM发送应答无效"));
        return;
    }
    const QSharedPointer<VImMsgModel> model = m_models.value(msg->getConvId());
    if (model && localKey != 0)
        model->moveMsg(localKey, key);
    msg->setUniqueId(key);
    if (time > 0)
        msg->setTime(time);
    applyUploadedUrls(*msg, answer.value(QStringLiteral("elems")).toArray());
    finishSend(msg, VImErrors::kOk, QString());
}

void VImClient::finishSend(const QSharedPointer<VImMsg>& msg, int code, const QString& text)
{
    msg->setStatus(code == VImErrors::kOk ? VImMsg::StatusSent : VImMsg::StatusFailed);
    msg->setError(code, text);
    if (code != VImErrors::kOk)
        qWarning().noquote() << kImClientTag << "IM send to" << msg->getConvId() << "failed:" << code << text;
    emit sigRecvNewMsg(msg);
    if (!isRoomGroup(msg->getConvId(), msg->getConvType()) && m_models.contains(msg->getConvId()))
        emit sigNotifyConvEvent(msg->getConvId());
    emit sigSendMsgFinished(msg);
}

void VImClient::applyUploadedUrls(VImMsg& msg, const QJsonArray& elems) const
{
    const QVector<VMsgItem*> items = msg.getMsgList();
    for (int i = 0; i < items.size() && i < elems.size(); ++i) {
        auto* image = qobject_cast<VImageItem*>(items[i]);
        if (!image)
            continue;
        const QJsonObject o = elems[i].toObject();
        image->setPreview(image->getPreviewPath(), o.value(QStringLiteral("image_elem_preview_url")).toString());
        image->setFull(image->getFullPath(), o.value(QStringLiteral("image_elem_full_url")).toString());
    }
}

void VImClient::sendFakeMsg(QSharedPointer<VImMsg> msg)
{
    if (!msg || msg->getConvId().isEmpty()) {
        qWarning().noquote() << kImClientTag << "IM local message without conversation";
        return;
    }
    prepareOwn(*msg, VImMsg::StatusSent);
    const QString convId = msg->getConvId();
    const bool room = isRoomGroup(convId, msg->getConvType());
    if (!room)
        msg->setUniqueId(storeLocal(msg));
    emit sigRecvNewMsg(msg);
    if (!room && m_models.contains(convId))
        emit sigNotifyConvEvent(convId);
}

// ---- files -----------------------------------------------------------------------------

void VImClient::fetchFiles(const QSharedPointer<VImMsg>& msg)
{
    for (VMsgItem* item : msg->getMsgList())
        fetchItem(item, false);
}

void VImClient::retryFetch(VMsgItem* item)
{
    if (item)
        fetchItem(item, true);
}

QString VImClient::cacheFileFor(const QString& url) const
{
    return m_fetcher->localPathFor(url);
}

// again: also when the element names a path whose file is gone (a failed or
// removed download); the fetched file always lands in the cache folder.
void VImClient::fetchItem(VMsgItem* item, bool again)
{
    const auto wanted = [again](const QString& path) { return path.isEmpty() || (again && !QFileInfo(path).isFile()); };
    if (auto* image = qobject_cast<VImageItem*>(item)) {
        const QString url = image->getPreviewUrl().isEmpty() ? image->getFullUrl() : image->getPreviewUrl();
        if (url.isEmpty() || image->getState() == VMsgItem::FileDownloading)
            return;
        const QString fullUrl = image->getFullUrl();
        const bool separateFull = !fullUrl.isEmpty() && fullUrl != url;
        const bool previewWanted = wanted(image->getPreviewPath());
        if (!previewWanted && !(again && separateFull && wanted(image->getFullPath())))
            return;
        if (previewWanted) {
            image->setState(VMsgItem::FileDownloading);
            m_fetcher->fetch(url, image, [image, separateFull](const QString& path, bool ok) {
                image->setPreviewPath(path);
                if (!separateFull)
                    image->setFullPath(path);
                image->setState(ok ? VMsgItem::FileReady : VMsgItem::FileFailed);
                image->notifyUpdated();
            });
        }
        if (separateFull && wanted(image->getFullPath())) {
            m_fetcher->fetch(fullUrl, image, [image](const QString& path, bool) {
                image->setFullPath(path);
                image->notifyUpdated();
            });
        }
    } else if (auto* sound = qobject_cast<VSoundItem*>(item)) {
        if (sound->getFileUrl().isEmpty() || !wanted(sound->getSoundPath())
            || sound->getDownloadState() == VMsgItem::FileDownloading)
            return;
        sound->setDownloadState(VMsgItem::FileDownloading);
        m_fetcher->fetch(sound->getFileUrl(), sound, [sound](const QString& path, bool ok) {
            sound->setSoundPath(path);
            sound->setDownloadState(ok ? VMsgItem::FileReady : VMsgItem::FileFailed);
            sound->notifyUpdated();
        });
    }
}
