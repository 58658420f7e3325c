// The cvdevserver program on a state file, killed with SIGKILL and started
// again on it: what users changed through the client's commands is there.
// Each kind of change is one step: a change made before the kill and its
// check after the new start. A state it cannot use stops its start; large
// request bodies leave its memory bounded.
#include "Comlane.h"
#include "CvServerProgram.h"
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevImLink.h"
#include "DevServerClient.h"
#include "DevUnwritable.h"
#include "VDevAccounts.h"
#include "VDevAdminPush.h"
#include "VDevDatabase.h"
#include "VDevImServer.h"
#include "VDevPhoneCommands.h"
#include "VDevSafeChatCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <vector>

using namespace CvDevTest;

namespace {
constexpr int kWaitMs = 30000;
const QString kAdminToken = QStringLiteral("program-test-token");

// The running program and what the steps need of it.
struct ProgramRun
{
    QString statePath;
    std::unique_ptr<CvServerProgram> program;
    quint16 port = 0;
    // What a step's change left for its check (a balance, an id).
    QVariantMap noted;

    QString httpBase() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
};

// The last SMS code the program sent to a number, from its admin page.
QString smsCode(const ProgramRun& run, const QString& phone)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(
        QUrl(run.httpBase() + QLatin1String(VDevSafeChatCommands::kSmsPath) + QStringLiteral("?phone=") + phone));
    request.setRawHeader(VDevAdminPush::kTokenHeader, kAdminToken.toUtf8());
    const Fetched page = fetchedOf(manager.get(request));
    return page.status == 200
        ? QJsonDocument::fromJson(page.body).object().value(QStringLiteral("sendGetMsgCode")).toString()
        : QString();
}

// Has the program send a code of the type to the number; the code, "" when it sent none.
QString codeSentTo(const ProgramRun& run, const QString& phone, int type)
{
    const int sent
        = requestFields(QStringLiteral("ServiceCmd.sendGetMsgCode"), { { "phoneNumber", phone }, { "msgType", type } })
              .code;
    return sent == 1 ? smsCode(run, phone) : QString();
}

int loginCode(const QString& userId, const QString& password)
{
    return loginWithSession(userId, password).code;
}

// The bytes resident in a process (VmRSS); -1 when unknown.
qint64 residentBytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// One request with a body of bodyBytes sent as it comes; the answer's
// status, 0 when the connection closed without one.
int statusWithBody(quint16 port, const QByteArray& method, const QByteArray& path, qint64 bodyBytes)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(kWaitMs))
        return -1;
    socket.write(method + ' ' + path
                 + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + QByteArray::number(bodyBytes) + "\r\n\r\n");
    const QByteArray chunk(1024 * 1024, 'x');
    QByteArray answer;
    for (qint64 sent = 0; sent < bodyBytes && socket.state() == QAbstractSocket::ConnectedState; sent += chunk.size()) {
        socket.write(chunk.left(int(qMin<qint64>(chunk.size(), bodyBytes - sent))));
        socket.waitForBytesWritten(kWaitMs);
        answer += socket.readAll();
    }
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(kWaitMs))
        answer += socket.readAll();
    answer += socket.readAll();
    return answer.startsWith("HTTP/1.1 ") ? answer.mid(9, 3).toInt() : 0;
}

// The permission bits of a file or folder; -1 when it is not there.
int modeOf(const QString& path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

// The lines of a program's output that hold text.
QStringList linesWith(const QString& output, const QString& text)
{
    return output.split(QLatin1Char('\n')).filter(text);
}

// The steps: each changes one thing through the client's commands, then
// finds it after the kill. A failed check fails the running test.
namespace password {
const QString kUser = QStringLiteral("10003");
const QString kPhone = QStringLiteral("13800000003");
const QString kOld = QStringLiteral("123456");
const QString kNew = QStringLiteral("Changed-9x");

void change(ProgramRun& run)
{
    QCOMPARE(loginCode(kUser, kOld), 1);
    const QString code = codeSentTo(run, kPhone, VDevPhoneCommands::kPasswordType);
    QVERIFY(!code.isEmpty());
    QCOMPARE(requestFields(QStringLiteral("MyCmd.changePwd"),
                           { { "phoneNumber", kPhone }, { "msgCode", code }, { "password", md5Upper(kNew) } })
                 .code,
             1);
}

void check(ProgramRun&)
{
    QCOMPARE(loginCode(kUser, kNew), 1);
    QCOMPARE(loginCode(kUser, kOld), int(VDevAccounts::kWrongAccount));
}
} // namespace password

namespace phone {
const QString kUser = QStringLiteral("10008");
const QString kPassword = QStringLiteral("demo8888");
const QString kNumber = QStringLiteral("13912345678");

void change(ProgramRun& run)
{
    QCOMPARE(loginCode(kUser, kPassword), 1);
    const QString code = codeSentTo(run, kNumber, VDevPhoneCommands::kBindType);
    QVERIFY(!code.isEmpty());
    QCOMPARE(requestFields(QStringLiteral("MyCmd.bindMobile"), { { "mobile", kNumber }, { "msgCode", code } }).code, 1);
}

void check(ProgramRun&)
{
    // The login names the bound number, and the number logs in.
    const KxServerResponse login = loginWithSession(kUser, kPassword);
    QCOMPARE(login.code, 1);
    QCOMPARE(login.pbMsg->stringValue(QStringLiteral("phoneNumber")), kNumber);
    const KxServerResponse byNumber = loginWithSession(kNumber, kPassword);
    QCOMPARE(byNumber.code, 1);
    QCOMPARE(byNumber.pbMsg->stringValue(QStringLiteral("userId")), kUser);
}
} // namespace phone

// A user's diamonds as the wallet command answers them.
double diamonds()
{
    const KxServerResponse wallet = requestFields(QStringLiteral("BagCmd.getWallet"), {});
    return wallet.code == 1 && wallet.pbMsg ? wallet.pbMsg->stringValue(QStringLiteral("diamond")).toDouble() : -1;
}

namespace friends {
// Two anchors asking each other become friends.
const QString kOne = QStringLiteral("10006");
const QString kOther = QStringLiteral("10009");
const QString kPassword = QStringLiteral("anchor1234");

QString standing()
{
    const KxServerResponse reply = requestFields(QStringLiteral("MyCmd.getUserOptList"),
                                                 { { "userIds", QStringList { kOther } }, { "type", 0 } });
    const QList<VProtoMsgPtr> list
        = reply.pbMsg ? reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list")) : QList<VProtoMsgPtr>();
    return list.size() == 1 ? list.first()->stringValue(QStringLiteral("friendStatus")) : QString();
}

void change(ProgramRun&)
{
    QCOMPARE(loginCode(kOne, kPassword), 1);
    QCOMPARE(standing(), QStringLiteral("-1"));
    QCOMPARE(requestFields(QStringLiteral("MyCmd.addFriend"), { { "friendId", kOther } }).code, 1);
    QCOMPARE(loginCode(kOther, kPassword), 1);
    QCOMPARE(requestFields(QStringLiteral("MyCmd.addFriend"), { { "friendId", kOne } }).code, 1);
    QCOMPARE(loginCode(kOne, kPassword), 1);
    QCOMPARE(standing(), QStringLiteral("1"));
}

void check(ProgramRun&)
{
    QCOMPARE(loginCode(kOne, kPassword), 1);
    QCOMPARE(standing(), QStringLiteral("1"));
}
} // namespace friends

namespace gift {
// 小红 sends the demo anchor one G01 (10 diamonds) in its room.
const QString kUser = QStringLiteral("10010");
const QString kPassword = QStringLiteral("demo5678");

void change(ProgramRun& run)
{
    QCOMPARE(loginCode(kUser, kPassword), 1);
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", "LP10002" } }).code, 1);
    const double before = diamonds();
    QVERIFY(before >= 10);
    QCOMPARE(requestFields(QStringLiteral("BagCmd.sendGiftNew"),
                           { { "userId", "10002" },
                             { "giftId", "G01" },
                             { "giftNum", 1 },
                             { "roomId", "LP10002" },
                             { "groupNum", 1 } })
                 .code,
             1);
    QCOMPARE(diamonds(), before - 10);
    run.noted.insert(QStringLiteral("gift diamonds"), before - 10);
}

void check(ProgramRun& run)
{
    QCOMPARE(loginCode(kUser, kPassword), 1);
    QCOMPARE(diamonds(), run.noted.value(QStringLiteral("gift diamonds")).toDouble());
}
} // namespace gift

namespace noble {
// The demo viewer buys the first nobility level with 晶豆.
const QString kUser = QStringLiteral("10001");
const QString kPassword = QStringLiteral("demo1234");

QString level()
{
    const KxServerResponse info = requestFields(QStringLiteral("NobleCmd.getNobleInfo"), { { "userId", kUser } });
    return info.pbMsg ? info.pbMsg->stringValue(QStringLiteral("nobleId")) : QString();
}

void change(ProgramRun&)
{
    QCOMPARE(loginCode(kUser, kPassword), 1);
    QCOMPARE(level(), QStringLiteral("0"));
    QCOMPARE(requestFields(QStringLiteral("NobleCmd.buyNoble"), { { "nobleId", 1 }, { "anchorId", "10002" } }).code, 1);
    QCOMPARE(level(), QStringLiteral("1"));
}

void check(ProgramRun&)
{
    QCOMPARE(loginCode(kUser, kPassword), 1);
    QCOMPARE(level(), QStringLiteral("1"));
}
} // namespace noble

namespace envelope {
// The brothers group's leader sends an envelope; the demo viewer grabs a share.
const QString kOpen = QStringLiteral("BroGroupCmd.openRedEnvelope");

int openedShare(const QString& id)
{
    const KxServerResponse opened = requestFields(kOpen, { { "redEnvelopeId", id } });
    if (opened.code != 1 || !opened.pbMsg || opened.pbMsg->intValue(QStringLiteral("state")) != 3)
        return -1;
    return int(opened.pbMsg->getMutableMessage(QStringLiteral("detail"))->intValue(QStringLiteral("amount")));
}

void change(ProgramRun& run)
{
    QCOMPARE(loginCode(QStringLiteral("10002"), QStringLiteral("anchor1234")), 1);
    const KxServerResponse sent = requestFields(
        QStringLiteral("BroGroupCmd.sendRedEnvelope"),
        { { "broGroupId", "B4001" }, { "bagId", "1" }, { "moneyAmount", 30 }, { "count", 3 }, { "moral", "恭喜" } });
    QCOMPARE(sent.code, 1);
    const QString id = sent.pbMsg->stringValue(QStringLiteral("redEnvelopeId"));
    QVERIFY(!id.isEmpty());
    QCOMPARE(loginCode(noble::kUser, noble::kPassword), 1);
    const int share = openedShare(id);
    QVERIFY(share > 0);
    run.noted.insert(QStringLiteral("envelope"), id);
    run.noted.insert(QStringLiteral("share"), share);
}

void check(ProgramRun& run)
{
    // Opened again, the same share: it was kept, and nothing more is paid.
    QCOMPARE(loginCode(noble::kUser, noble::kPassword), 1);
    QCOMPARE(openedShare(run.noted.value(QStringLiteral("envelope")).toString()),
             run.noted.value(QStringLiteral("share")).toInt());
}
} // namespace envelope

namespace message {
// 小红 writes to the demo anchor, her friend, who has not read it.
const QString kText = QStringLiteral("杀掉以后还在吗");

bool openIm(const ProgramRun& run, DevImLink& link, const QString& userId, const QString& password)
{
    const KxServerResponse login = loginWithSession(userId, password);
    return login.code == 1
        && link.open(QStringLiteral("ws://127.0.0.1:%1/im").arg(run.port), userId,
                     login.pbMsg->stringValue(QStringLiteral("tlsSig")));
}

void change(ProgramRun& run)
{
    DevImLink link;
    QVERIFY(openIm(run, link, gift::kUser, gift::kPassword));
    QCOMPARE(link.send(1, QStringLiteral("10002"), VDevImServer::textElems(kText)), 0);
}

void check(ProgramRun& run)
{
    DevImLink link;
    QVERIFY(openIm(run, link, QStringLiteral("10002"), QStringLiteral("anchor1234")));
    const QJsonObject history
        = link.call({ { "op", "history" }, { "convId", gift::kUser }, { "convType", 1 }, { "count", 20 } });
    QVERIFY2(QJsonDocument(history).toJson().contains(kText.toUtf8()), QJsonDocument(history).toJson().constData());
    const QJsonObject convs = link.call({ { "op", "convs" } });
    bool unread = false;
    for (const QJsonValue& conv : convs.value(QStringLiteral("convs")).toArray()) {
        if (conv.toObject().value(QStringLiteral("convId")).toString() == gift::kUser)
            unread = conv.toObject().value(QStringLiteral("unread")).toString().toInt() >= 1;
    }
    QVERIFY2(unread, QJsonDocument(convs).toJson().constData());
}
} // namespace message

struct Step
{
    const char* name;
    std::function<void(ProgramRun&)> change;
    std::function<void(ProgramRun&)> check;
};

const std::vector<Step>& steps()
{
    static const std::vector<Step> all {
        { "password change", password::change, password::check },
        { "bound number", phone::change, phone::check },
        { "friends", friends::change, friends::check },
        { "gift", gift::change, gift::check },
        { "nobility", noble::change, noble::check },
        { "red envelope", envelope::change, envelope::check },
        { "friend message", message::change, message::check },
    };
    return all;
}
} // namespace

class TstDevProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void changesOutliveAKill();
    void freshStartsFromTheDemoData();
    void unusableStateStopsTheStart_data();
    void unusableStateStopsTheStart();
    void damagedStateStopsTheStart();
    void largeBodiesLeaveMemoryBounded();

private:
    // Starts the program on the state file (extra: more options); false when it is not ready.
    bool start(const QStringList& extra = {});
    void kill();

    QTemporaryDir m_folder;
    ProgramRun m_run;
};

void TstDevProgram::initTestCase()
{
    QVERIFY2(QFile::exists(CvServerProgram::path()), qPrintable(CvServerProgram::path()));
    QVERIFY(m_folder.isValid());
    initComlane();
    QVERIFY(VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(qEnvironmentVariable("CV_SOURCE_DIR")
                                                              + QStringLiteral("/config/ProtoKey.json")));
}

void TstDevProgram::cleanup()
{
    KxServerComm::getInstance()->shutdown();
    VInstanceOwner::resetAll();
    m_run.program.reset();
}

bool TstDevProgram::start(const QStringList& extra)
{
    m_run.program = std::make_unique<CvServerProgram>();
    const QStringList arguments = QStringList { QStringLiteral("--strict"),
                                                QStringLiteral("--port"),
                                                QStringLiteral("0"),
                                                QStringLiteral("--admin-token"),
                                                kAdminToken,
                                                QStringLiteral("--state"),
                                                m_run.statePath }
        + extra;
    m_run.port = m_run.program->start(arguments, kWaitMs);
    if (m_run.port == 0) {
        qWarning().noquote() << m_run.program->output();
        return false;
    }
    config()->setConfig(QStringLiteral("KxServer"), QStringLiteral("ws://127.0.0.1:%1/cmd").arg(m_run.port));
    config()->setConfig(QStringLiteral("RequestTimeoutMs"), QString::number(CvServerProgram::answerBoundMs()));
    config()->setConfig(QStringLiteral("HeartBeatIntervalMs"), QStringLiteral("60000"));
    config()->setConfig(QStringLiteral("sessionId"), QString());
    KxServerComm::getInstance()->setReconnectDelayMs(50);
    return true;
}

// SIGKILL to the program: nothing of it runs after this.
void TstDevProgram::kill()
{
    KxServerComm::getInstance()->shutdown();
    m_run.program.reset();
    VInstanceOwner::resetAll();
}

void TstDevProgram::changesOutliveAKill()
{
    m_run.statePath = m_folder.filePath(QStringLiteral("kill.sqlite"));
    QVERIFY(start());
    QVERIFY2(m_run.program->output().contains(QStringLiteral("new, from the demo data")),
             qPrintable(m_run.program->output()));
    for (const Step& step : steps()) {
        step.change(m_run);
        if (QTest::currentTestFailed()) {
            qWarning() << "the step failed before the kill:" << step.name;
            return;
        }
    }
    kill();

    QVERIFY(start());
    QVERIFY2(m_run.program->output().contains(QStringLiteral("taken up")), qPrintable(m_run.program->output()));
    for (const Step& step : steps()) {
        step.check(m_run);
        if (QTest::currentTestFailed()) {
            qWarning() << "the step failed after the kill:" << step.name;
            return;
        }
    }
    QVERIFY2(m_run.program->isRunning(), qPrintable(m_run.program->ending()));
}

// --fresh forgets the state file's changes: the demo password works again;
// the file before is set aside, and its line says where.
void TstDevProgram::freshStartsFromTheDemoData()
{
    m_run.statePath = m_folder.filePath(QStringLiteral("fresh.sqlite"));
    QVERIFY(start());
    password::change(m_run);
    if (QTest::currentTestFailed())
        return;
    kill();
    QVERIFY(start({ QStringLiteral("--fresh") }));
    const QString copy = m_run.statePath + QStringLiteral(".previous");
    const QStringList stateLine = linesWith(m_run.program->output(), QStringLiteral("cvdevserver state "));
    QVERIFY2(stateLine.size() == 1 && stateLine.first().contains(QStringLiteral("new, from the demo data"))
                 && stateLine.first().contains(QStringLiteral("set aside as ") + copy),
             qPrintable(m_run.program->output()));
    QVERIFY(QFileInfo(copy).size() > 0);
    QCOMPARE(loginCode(password::kUser, password::kOld), 1);
    QCOMPARE(loginCode(password::kUser, password::kNew), int(VDevAccounts::kWrongAccount));
}

void TstDevProgram::unusableStateStopsTheStart_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason"); // in the one line of the refusal
    QTest::newRow("a folder") << "folder"
                              << "is a folder";
    QTest::newRow("in a missing folder") << "missing folder"
                                         << "does not exist";
    QTest::newRow("under a file") << "under a file"
                                  << "is not a folder";
    QTest::newRow("an unwritable file") << "unwritable"
                                        << "cannot be read and written";
    // SQLite cannot make its journal there: a sound file, not a damaged one.
    QTest::newRow("in an unwritable folder") << "unwritable folder"
                                             << "cannot write";
}

// A path it cannot open, read and write: one line naming it and why, an
// exit status not 0, nothing made and no mode changed.
void TstDevProgram::unusableStateStopsTheStart()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("state.sqlite"));
    std::unique_ptr<Unwritable> unwritable;
    if (kind == QLatin1String("folder")) {
        m_run.statePath = file;
        QVERIFY(QDir().mkdir(file));
        QVERIFY(::chmod(QFile::encodeName(file).constData(), 0755) == 0);
    } else if (kind == QLatin1String("missing folder")) {
        m_run.statePath = folder.filePath(QStringLiteral("nowhere/state.sqlite"));
    } else if (kind == QLatin1String("under a file")) {
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        m_run.statePath = file + QStringLiteral("/state.sqlite");
    } else if (kind == QLatin1String("unwritable")) {
        m_run.statePath = file;
        QVERIFY(VDevDatabase(file, false, nullptr).isOpen());
        unwritable = std::make_unique<Unwritable>(file);
        if (unwritable->isWritable())
            QSKIP("no way here to make a file unwritable for this user");
    } else {
        const QString locked = folder.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(locked));
        m_run.statePath = QDir(locked).filePath(QStringLiteral("state.sqlite"));
        QVERIFY(VDevDatabase(m_run.statePath, false, nullptr).isOpen());
        unwritable = std::make_unique<Unwritable>(locked);
        if (unwritable->isWritable())
            QSKIP("no way here to make a folder unwritable for this user");
    }
    const int before = modeOf(m_run.statePath);

    QVERIFY(!start());
    QTRY_VERIFY_WITH_TIMEOUT(!m_run.program->isRunning(), kWaitMs);
    const QString output = m_run.program->output();
    QCOMPARE(m_run.program->ending(), QStringLiteral("exited with 1"));
    const QStringList refusal = linesWith(output, QStringLiteral("cannot use the state"));
    QVERIFY2(refusal.size() == 1, qPrintable(output));
    QVERIFY2(refusal.first().contains(m_run.statePath) && refusal.first().contains(reason), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("damaged")), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("cvdevserver ready")), qPrintable(output));
    if (kind == QLatin1String("missing folder"))
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("nowhere"))));
    else if (kind == QLatin1String("folder"))
        QCOMPARE(modeOf(file), 0755);
    else if (kind == QLatin1String("unwritable"))
        QCOMPARE(modeOf(file), 0444);
    QCOMPARE(modeOf(m_run.statePath), before);
}

// A damaged file stops the start, stays, and its copy is named; --fresh
// starts anew from the demo data.
void TstDevProgram::damagedStateStopsTheStart()
{
    m_run.statePath = m_folder.filePath(QStringLiteral("damaged.sqlite"));
    // A database's header over pages of garbage, as a cut or overwritten file leaves it.
    QByteArray bytes = QByteArray("SQLite format 3", 16);
    for (int i = 0; i < 3 * 4096; ++i)
        bytes.append(static_cast<char>((i * 7919 + 13) % 251));
    QFile file(m_run.statePath);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    QVERIFY(!start());
    QTRY_VERIFY_WITH_TIMEOUT(!m_run.program->isRunning(), kWaitMs);
    const QString output = m_run.program->output();
    QCOMPARE(m_run.program->ending(), QStringLiteral("exited with 1"));
    const QString copy = m_run.statePath + QStringLiteral(".damaged");
    const QStringList refusal = linesWith(output, QStringLiteral("cannot use the state"));
    QVERIFY2(refusal.size() == 1, qPrintable(output));
    QVERIFY2(refusal.first().contains(m_run.statePath + QStringLiteral(" is damaged")) && refusal.first().contains(copy)
                 && refusal.first().contains(QStringLiteral("--fresh")),
             qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("new, from the demo data")), qPrintable(output));
    QFile kept(m_run.statePath);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);
    QFile set(copy);
    QVERIFY(set.open(QIODevice::ReadOnly));
    QCOMPARE(set.readAll(), bytes);

    QVERIFY(start({ QStringLiteral("--fresh") }));
    QVERIFY2(m_run.program->output().contains(QStringLiteral("new, from the demo data")),
             qPrintable(m_run.program->output()));
    QCOMPARE(loginCode(password::kUser, password::kOld), 1);
}

// Bodies a route cannot use are refused after the head, and what the
// server keeps of the requests it took stays small: its resident memory
// grows far less than the bytes sent (840 MB).
void TstDevProgram::largeBodiesLeaveMemoryBounded()
{
    m_run.statePath = m_folder.filePath(QStringLiteral("memory.sqlite"));
    QVERIFY(start());
    const qint64 pid = m_run.program->processId();
    const qint64 before = residentBytes(pid);
    QVERIFY(before > 0);
    constexpr qint64 kMiB = 1024 * 1024;
    QList<int> refused;
    for (int i = 0; i < 8; ++i)
        refused << statusWithBody(m_run.port, "GET", "/favicon.ico", 60 * kMiB);
    QList<int> taken;
    for (int i = 0; i < 24; ++i)
        taken << statusWithBody(m_run.port, "POST", "/track", 15 * kMiB);
    const qint64 after = residentBytes(pid);
    qInfo().noquote() << QStringLiteral("resident: %1 MiB before, %2 MiB after").arg(before / kMiB).arg(after / kMiB);
    QVERIFY2(after - before < 200 * kMiB,
             qPrintable(QStringLiteral("%1 MB before, %2 MB after").arg(before / kMiB).arg(after / kMiB)));
    // Beyond every route's body: answered 413, or closed before the answer is read.
    for (int status : qAsConst(refused))
        QVERIFY2(status == 413 || status == 0, qPrintable(QString::number(status)));
    QCOMPARE(taken, QVector<int>(24, 200).toList());
    QCOMPARE(loginCode(password::kUser, password::kOld), 1);
}

CV_TEST_GUILESS_MAIN(TstDevProgram)
#include "tst_devprogram.moc"
