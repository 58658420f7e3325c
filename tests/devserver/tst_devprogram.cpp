// The cvdevserver program on a state file, killed with SIGKILL and started
// again on it: what users changed through the client's commands is there.
// Each kind of change is one step: a change made before the kill and its
// check after the new start.
#include "Comlane.h"
#include "CvServerProgram.h"
#include "DevHttpFetch.h"
#include "DevImLink.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevAdminPush.h"
#include "VDevImServer.h"
#include "VDevPhoneCommands.h"
#include "VDevSafeChatCommands.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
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

// --fresh forgets the state file's changes: the demo password works again.
void TstDevProgram::freshStartsFromTheDemoData()
{
    m_run.statePath = m_folder.filePath(QStringLiteral("fresh.sqlite"));
    QVERIFY(start());
    password::change(m_run);
    if (QTest::currentTestFailed())
        return;
    kill();
    QVERIFY(start({ QStringLiteral("--fresh") }));
    QVERIFY2(m_run.program->output().contains(QStringLiteral("new, from the demo data")),
             qPrintable(m_run.program->output()));
    QCOMPARE(loginCode(password::kUser, password::kOld), 1);
    QCOMPARE(loginCode(password::kUser, password::kNew), int(VDevAccounts::kWrongAccount));
}

QTEST_GUILESS_MAIN(TstDevProgram)
#include "tst_devprogram.moc"
