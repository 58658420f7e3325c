// Every push the live manager handles, sent by the in-process server with its
// fields, reaching its body. One case file per push name in pushcases/,
// "<name>.json": {"name": …, "cases": [{"case": title, "state": {live
// manager members, see applyState}, "fields": {push fields}, "on": emitter
// (see emitterOf, default "live"), "emits": signal name, "args": [leading
// arguments as JSON], "log": text the handling writes, "silent": true when
// the signal must not come, "asks": commands the handling sends, "asksNot":
// commands it must not send, "after": {state read back, see stateAfter}}]}.
// A case names a signal, a log text, a command it sends or a state after; a
// "silent" case without signal only shows that the push was handled.
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "vContactManager.h"
#include "VDevRequest.h"
#include "VDevServer.h"
#include "vGiftManager.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"
#include "vSafeModePopup.h"
#include "vSignalsMgr.h"
#include "vUserInfoManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {
// Upper bound in milliseconds for a single wait, not for a whole case. The waits end as soon as
// their condition holds, so the full 10 seconds pass only when something fails to come.
constexpr int kPushWaitMs = 10000;

// With CV_SOURCE_DIR unset the path would begin at the file system root. initTestCase normally
// stops the run before that matters, because sentinelName reads its key file below the same
// folder.
QString caseFolder()
{
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/tests/live/pushcases");
}

// The objects a case may name in "on".
QObject* emitterOf(const QString& name)
{
    // The table holds functions instead of pointers, so an instance is fetched when a case asks
    // for it and not when the static table is built.
    static const QHash<QString, std::function<QObject*()>> emitters = {
        { QStringLiteral("live"), [] { return static_cast<QObject*>(VLiveMgr::getInstance()); } },
        { QStringLiteral("signals"), [] { return static_cast<QObject*>(vSignalsMgr::getInstance()); } },
        { QStringLiteral("userinfo"), [] { return static_cast<QObject*>(vUserInfoManager::getInstance()); } },
        { QStringLiteral("gift"), [] { return static_cast<QObject*>(vGiftManager::getInstance()); } },
        { QStringLiteral("contacts"), [] { return static_cast<QObject*>(vContactManager::getInstance()); } },
    };
    // A case without "on" arrives here as an empty string and gets the live manager. An unknown
    // name gives nullptr, which pushReachesItsBody reports as a failure.
    const auto found = emitters.constFind(name.isEmpty() ? QStringLiteral("live") : name);
    return found == emitters.constEnd() ? nullptr : found.value()();
}

// The live manager's state a case may set before its push.
bool applyState(VLiveMgr* live, const QString& key, const QJsonValue& value)
{
    // A new state key needs an entry here. No setter reads what another one sets, so the order in
    // which a case's keys are applied does not matter.
    static const QHash<QString, std::function<void(VLiveMgr*, const QJsonValue&)>> setters = {
        { QStringLiteral("roomId"),
          [](VLiveMgr* m, const QJsonValue& v) {
              // The three room members move together: "LP10002" makes inRoom and roomEntered true,
              // and an empty text makes both false.
              m->currentRoomId = v.toString();
              m->inRoom = !m->currentRoomId.isEmpty();
              m->roomEntered = m->inRoom;
          } },
        { QStringLiteral("liveUserId"), [](VLiveMgr* m, const QJsonValue& v) { m->liveUserId = v.toString(); } },
        { QStringLiteral("liveRoomId"), [](VLiveMgr* m, const QJsonValue& v) { m->liveRoomId = v.toString(); } },
        { QStringLiteral("roomState"), [](VLiveMgr* m, const QJsonValue& v) { m->roomState = v.toInt(); } },
        { QStringLiteral("roomType"), [](VLiveMgr* m, const QJsonValue& v) { m->roomType = v.toInt(); } },
        { QStringLiteral("playback"), [](VLiveMgr* m, const QJsonValue& v) { m->playback = v.toBool(); } },
        { QStringLiteral("roomMode"), [](VLiveMgr* m, const QJsonValue& v) { m->roomMode = v.toInt(); } },
        { QStringLiteral("activityPagesLogged"),
          [](VLiveMgr* m, const QJsonValue&) {
              // The page address goes to the log, where the case's "log" text can find it. QDebug
              // puts a QString in quotes, so the line reads: activity page "address". The value
              // given for this key is ignored; naming it installs the hook.
              m->setActivityPageHook([](const QString& url, bool) { qInfo() << "activity page" << url; });
          } },
    };
    const auto found = setters.constFind(key);
    if (found == setters.constEnd())
        return false;
    found.value()(live, value);
    return true;
}

// Whether a window of the class is shown.
bool windowShown(const char* className)
{
    // The class is matched by its meta-object name, so its header is not needed here, and derived
    // classes match too. A window that exists but is hidden does not count.
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits(className) && widget->isVisible())
            return true;
    }
    return false;
}

// What a case may read back after its push.
QJsonValue stateAfter(VLiveMgr* live, const QString& key)
{
    // The getters read the current value at each call, which lets the polling comparison in
    // pushReachesItsBody see a change that arrives late.
    static const QHash<QString, std::function<QJsonValue(VLiveMgr*)>> getters = {
        { QStringLiteral("checkSimplePwd"),
          [](VLiveMgr*) { return QJsonValue(vUserInfoManager::getInstance()->isCheckSimplePwd()); } },
        { QStringLiteral("realNameCheckRequired"),
          [](VLiveMgr* m) { return QJsonValue(m->isRealNameCheckRequired()); } },
        { QStringLiteral("levelMedalLevel"),
          [](VLiveMgr*) { return QJsonValue(vUserInfoManager::getInstance()->getLevelMedal().level); } },
        { QStringLiteral("levelMedalSize"),
          [](VLiveMgr*) { return QJsonValue(vUserInfoManager::getInstance()->getLevelMedal().size); } },
        { QStringLiteral("safeModeShown"),
          [](VLiveMgr* m) { return QJsonValue(m->getSafeModePopup() && m->getSafeModePopup()->isVisible()); } },
        { QStringLiteral("summonNoticeShown"),
          [](VLiveMgr*) { return QJsonValue(windowShown("vBroRoomSummonWidget")); } },
        { QStringLiteral("confirmWindowShown"), [](VLiveMgr*) { return QJsonValue(windowShown("vPassWordToast")); } },
    };
    const auto found = getters.constFind(key);
    // Undefined marks an unknown key and stays distinct from real results such as false or 0; the
    // caller tests for it before comparing.
    return found == getters.constEnd() ? QJsonValue(QJsonValue::Undefined) : found.value()(live);
}

// Called from init, which Qt Test runs before each data row, so state set by one case does not
// reach the next. A member that applyState newly assigns belongs here too. roomMode goes to -1, so
// a case that needs mode 0 has to say so.
void resetState(VLiveMgr* live)
{
    live->currentRoomId.clear();
    live->inRoom = false;
    live->roomEntered = false;
    live->liveUserId.clear();
    live->liveRoomId.clear();
    live->roomState = 0;
    live->roomType = 0;
    live->playback = false;
    live->roomMode = -1;
}

// Looks a signal up by its bare name, inherited ones included, so case files need no signature.
// The first match wins; for a signal with default arguments that is the entry with the full
// argument list, since moc lists the shortened forms after it. No match gives an invalid
// QMetaMethod.
QMetaMethod signalNamed(const QObject* object, const QString& name)
{
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && QString::fromLatin1(method.name()) == name)
            return method;
    }
    return QMetaMethod();
}

// Numbers compare by value whatever their width; the rest as JSON.
bool sameArgument(const QJsonValue& expected, const QVariant& actual)
{
    const QJsonValue got = QJsonValue::fromVariant(actual);
    // qFuzzyCompare is relative and fails when one side is exactly 0, hence the 1 added to both: 0
    // against 1e-13 passes here but would not without the shift.
    if (expected.isDouble() && got.isDouble())
        return qFuzzyCompare(expected.toDouble() + 1, got.toDouble() + 1);
    // A case may write a number as text: "12" matches the integer 12. This compares a 64-bit value
    // digit by digit, beyond what a double can hold exactly.
    if (expected.isString() && !got.isString())
        return expected.toString() == actual.toString();
    return expected == got;
}

// A name the key file knows, with its schema, that the live manager does not
// handle: its "no handler" line marks that every push before it was handled.
QString sentinelName(VLiveMgr* live)
{
    QFile file(qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/ProtoKey.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QJsonObject keys = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
        // Going through QVariant accepts a key written as a number or as numeric text. Anything
        // else becomes 0, which the next check skips.
        const int key = it.value().toVariant().toInt();
        if (key == 0 || live->hasPushHandler(key))
            continue;
        const VProtoMsgPtr message = VProtoBufMessage::createByTypeName(it.key());
        if (message && message->isValid())
            return it.key();
    }
    return QString();
}
} // namespace

class TestPushBodies : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void everyNameHasACase();
    void pushReachesItsBody_data();
    void pushReachesItsBody();
    void micListAskedBeforeTheRoomHears_data();
    void micListAskedBeforeTheRoomHears();

private:
    VDevServer& server() { return m_fixture->server(); }
    bool waitForSentinel(CvLogCapture& log);
    static int livePushKeyOf(const QString& name);
    void checkCommands(const QJsonObject& pushCase);

    // A pointer, so that initTestCase can build the fixture after VLiveMgr::install and
    // cleanupTestCase can destroy it after the instances are reset.
    std::unique_ptr<LoginChainFixture> m_fixture;
    QString m_sentinel;
};

void TestPushBodies::initTestCase()
{
    VLiveMgr::install();
    // One login for the whole table; each case starts from the reset state.
    m_fixture = std::make_unique<LoginChainFixture>();
    // The fixture is created before the first check because cleanupTestCase runs, and uses it,
    // even when a check here fails.
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    QVERIFY(m_fixture->waitPushBound());
    m_sentinel = sentinelName(VLiveMgr::getInstance());
    // Without a sentinel no silent case could be decided, so the run stops here; Qt Test skips the
    // test functions when initTestCase fails.
    QVERIFY(!m_sentinel.isEmpty());
}

void TestPushBodies::cleanupTestCase()
{
    // The server stops first and the fixture goes last, so it still exists while the instances are
    // being reset.
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TestPushBodies::init()
{
    resetState(VLiveMgr::getInstance());
}

// The handled names and the case files are the same set.
void TestPushBodies::everyNameHasACase()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QFile file(qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/ProtoKey.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject keys = QJsonDocument::fromJson(file.readAll()).object();
    QStringList handled;
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
        if (live->hasPushHandler(it.value().toVariant().toInt()))
            handled << it.key();
    }
    QStringList cased;
    // Removes the five characters of ".json". Push names contain dots themselves:
    // "RoomResult.RoomActionBroadcast.json" has to give "RoomResult.RoomActionBroadcast", not the
    // part before the first dot.
    for (const QString& entry : QDir(caseFolder()).entryList({ QStringLiteral("*.json") }, QDir::Files))
        cased << entry.chopped(5);
    // Both lists are sorted the same way, since a directory listing and JSON keys may order upper
    // and lower case differently.
    handled.sort();
    cased.sort();
    QCOMPARE(cased, handled);
}

void TestPushBodies::pushReachesItsBody_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QJsonObject>("pushCase");
    const QDir folder(caseFolder());
    for (const QString& entry : folder.entryList({ QStringLiteral("*.json") }, QDir::Files)) {
        QFile file(folder.filePath(entry));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonObject cases = QJsonDocument::fromJson(file.readAll(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(entry + QLatin1Char(' ') + error.errorString()));
        const QString name = cases.value(QStringLiteral("name")).toString();
        // The inner name is the one that gets pushed, while everyNameHasACase looks at file names
        // alone. This check ties the two together.
        QCOMPARE(name + QStringLiteral(".json"), entry);
        for (const QJsonValue& value : cases.value(QStringLiteral("cases")).toArray()) {
            const QJsonObject pushCase = value.toObject();
            const QString title = name + QStringLiteral(": ") + pushCase.value(QStringLiteral("case")).toString();
            QTest::newRow(qPrintable(title)) << name << pushCase;
        }
    }
}

void TestPushBodies::pushReachesItsBody()
{
    QFETCH(QString, name);
    QFETCH(QJsonObject, pushCase);
    VLiveMgr* live = VLiveMgr::getInstance();
    const QJsonObject state = pushCase.value(QStringLiteral("state")).toObject();
    for (auto it = state.constBegin(); it != state.constEnd(); ++it)
        QVERIFY2(applyState(live, it.key(), it.value()), qPrintable(QStringLiteral("unknown state ") + it.key()));

    // Capture and spy must both exist before the push is sent, as a spy records only emissions
    // that follow its construction.
    CvLogCapture log;
    const QString signal = pushCase.value(QStringLiteral("emits")).toString();
    std::unique_ptr<QSignalSpy> spy;
    if (!signal.isEmpty()) {
        QObject* emitter = emitterOf(pushCase.value(QStringLiteral("on")).toString());
        QVERIFY2(emitter, "unknown emitter");
        const QMetaMethod method = signalNamed(emitter, signal);
        QVERIFY2(method.isValid(), qPrintable(QStringLiteral("no signal ") + signal));
        spy = std::make_unique<QSignalSpy>(emitter, method);
        QVERIFY(spy->isValid());
    }

    // Drops the commands of the login and of earlier rows, which could otherwise satisfy "asks" or
    // break "asksNot".
    server().clearRequests();
    const QVariantMap fields = pushCase.value(QStringLiteral("fields")).toObject().toVariantMap();
    QVERIFY(server().sendPush(m_fixture->sessionId(), name, fields));
    // The absence of a signal cannot be waited for. The sentinel sent after the push shows that
    // its turn has passed, and only then does a count of 0 mean something.
    if (pushCase.value(QStringLiteral("silent")).toBool()) {
        QVERIFY(waitForSentinel(log));
        const QString unhandled = QStringLiteral("全局广播为空 ProtoID: %1").arg(livePushKeyOf(name));
        QVERIFY2(!log.joined().contains(unhandled), qPrintable(log.joined()));
        if (spy)
            QCOMPARE(spy->count(), 0);
    } else if (spy) {
        // The count is tested first because the signal may already have come; wait() returns only
        // on a further emission and would time out.
        QVERIFY2(spy->count() > 0 || spy->wait(kPushWaitMs), qPrintable(log.joined()));
        const QJsonArray args = pushCase.value(QStringLiteral("args")).toArray();
        const QList<QVariant> first = spy->first();
        // A case may list fewer arguments than the signal has, but not more. Only the first
        // emission is compared.
        QVERIFY(args.size() <= first.size());
        for (int i = 0; i < args.size(); ++i) {
            QVERIFY2(sameArgument(args.at(i), first.at(i)),
                     qPrintable(QStringLiteral("argument %1: %2").arg(i).arg(first.at(i).toString())));
        }
    }
    const QString text = pushCase.value(QStringLiteral("log")).toString();
    const QJsonObject after = pushCase.value(QStringLiteral("after")).toObject();
    // Rejects a row that would pass without proving anything. "asksNot" alone is not enough, since
    // it does not show that the push was handled.
    QVERIFY2(spy || !text.isEmpty() || !pushCase.value(QStringLiteral("asks")).toArray().isEmpty() || !after.isEmpty()
                 || pushCase.value(QStringLiteral("silent")).toBool(),
             "a case names a signal, a log line, a command or a state");
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        // A misspelt key fails at once with its name instead of running into the timeout below.
        QVERIFY2(!stateAfter(live, it.key()).isUndefined(), qPrintable(QStringLiteral("unknown state ") + it.key()));
        QTRY_COMPARE_WITH_TIMEOUT(stateAfter(live, it.key()), it.value(), kPushWaitMs);
    }
    if (!text.isEmpty())
        QTRY_VERIFY2_WITH_TIMEOUT(log.joined().contains(text), qPrintable(log.joined()), kPushWaitMs);
    // Stays last: a failed check inside checkCommands returns from that method only, and the code
    // here would carry on.
    checkCommands(pushCase);
}

// Commands go out in order on the one command channel: once a command sent
// after the handling has arrived, every command of the handling has too.
void TestPushBodies::checkCommands(const QJsonObject& pushCase)
{
    const QJsonArray asks = pushCase.value(QStringLiteral("asks")).toArray();
    const QJsonArray asksNot = pushCase.value(QStringLiteral("asksNot")).toArray();
    for (const QJsonValue& command : asks)
        QTRY_VERIFY_WITH_TIMEOUT(!server().requests(command.toString()).isEmpty(), kPushWaitMs);
    if (asksNot.isEmpty())
        return;
    // The marker is itself a recorded command, so a case cannot list RoomCmd.getRoomBase under
    // "asksNot". The caller has already waited for the signal, log or state it names, so the
    // marker follows the handling.
    const QString marker = QStringLiteral("RoomCmd.getRoomBase");
    VLiveMgr::getInstance()->getRoomBase(QStringLiteral("marker"));
    QTRY_VERIFY_WITH_TIMEOUT(!server().requests(marker).isEmpty(), kPushWaitMs);
    for (const QJsonValue& command : asksNot)
        QVERIFY2(server().requests(command.toString()).isEmpty(), qPrintable(command.toString()));
}

void TestPushBodies::micListAskedBeforeTheRoomHears_data()
{
    QTest::addColumn<int>("actType");
    QTest::addColumn<QString>("userId");
    QTest::newRow("own application") << 3 << QStringLiteral("10001");
    QTest::newRow("confirmation refused") << 5 << QStringLiteral("20001");
    QTest::newRow("queue refused") << 6 << QStringLiteral("20001");
}

// The microphone list is asked for before the room hears of the action: a
// request the room sends on the signal reaches the server after it.
void TestPushBodies::micListAskedBeforeTheRoomHears()
{
    QFETCH(int, actType);
    QFETCH(QString, userId);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->currentRoomId = QStringLiteral("LP10002");
    live->roomType = 1;
    live->roomState = 1;
    const QString marker = QStringLiteral("RoomCmd.getRoomBase");
    bool marked = false;
    // Sends the marker at the first of the two signals and ignores later ones, because a second
    // marker would spoil the comparison of the order below.
    const auto mark = [&marked, live] {
        if (!marked)
            live->getRoomBase(QStringLiteral("marker"));
        marked = true;
    };
    const QMetaObject::Connection button = connect(live, &VLiveMgr::sigConnectMicButton, this, mark);
    const QMetaObject::Connection ask = connect(live, &VLiveMgr::sigAskMsgToConnetMic, this, mark);
    // The slots hold a reference to the local variable marked, and a failing check returns early.
    // The guard disconnects on every way out, so no later emission can write to a variable that is
    // gone.
    const auto unhook = qScopeGuard([&] {
        disconnect(button);
        disconnect(ask);
    });
    server().clearRequests();
    const QVariantMap fields { { QStringLiteral("roomId"), live->currentRoomId },
                               { QStringLiteral("actType"), actType },
                               { QStringLiteral("userId"), userId },
                               { QStringLiteral("targetId"), QStringLiteral("10002") },
                               { QStringLiteral("position"), 1 } };
    QVERIFY(server().sendPush(m_fixture->sessionId(), QStringLiteral("RoomResult.RoomActionBroadcast"), fields));
    QTRY_VERIFY_WITH_TIMEOUT(!server().requests(marker).isEmpty(), kPushWaitMs);
    const QString micList = QStringLiteral("LiveRoomCmd.getLiveRoomMicList");
    // Both commands must have arrived before the order is read; the marker's arrival alone does
    // not prove that the list request was sent.
    QTRY_VERIFY_WITH_TIMEOUT(!server().requests(micList).isEmpty(), kPushWaitMs);
    QStringList order;
    for (const VDevRequest& request : server().requests()) {
        if (request.command == marker || request.command == micList)
            order << request.command;
    }
    // Comparing the whole list rejects the reversed order and also a repeated request, such as the
    // microphone list asked for twice.
    QCOMPARE(order, (QStringList { micList, marker }));
}

int TestPushBodies::livePushKeyOf(const QString& name)
{
    return VProtoKeyMgr::getInstance()->value(name).toInt();
}

// Sends the sentinel with no fields and waits for the log line that names its key. The log must be
// capturing before the call. Returns false when sending fails or the time runs out; qWaitFor keeps
// events running meanwhile.
bool TestPushBodies::waitForSentinel(CvLogCapture& log)
{
    const int key = VProtoKeyMgr::getInstance()->value(m_sentinel).toInt();
    if (!server().sendPush(m_fixture->sessionId(), m_sentinel, QVariantMap()))
        return false;
    // The same wording is used in pushReachesItsBody for the push under test; both must follow the
    // live manager's log text if it changes.
    const QString line = QStringLiteral("全局广播为空 ProtoID: %1").arg(key);
    return QTest::qWaitFor([&log, &line] { return log.joined().contains(line); }, kPushWaitMs);
}

CV_TEST_MAIN(TestPushBodies)
#include "tst_pushbodies.moc"
