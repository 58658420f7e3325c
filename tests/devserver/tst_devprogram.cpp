// The cvdevserver program on a state file, killed with SIGKILL and started
// again on it: what users changed through the client's commands is there.
// Each kind of change is one step: a change made before the kill and its
// check after the new start.
#include "Comlane.h"
#include "CvServerProgram.h"
#include "DevHttpFetch.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevAdminPush.h"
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

    QString httpBase() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
};

// The last SMS code the program sent to a number, from its admin page.
QString smsCode(const ProgramRun& run, const QString& phone)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(run.httpBase() + QLatin1String(VDevSafeChatCommands::kSmsPath)
                                 + QStringLiteral("?phone=") + phone));
    request.setRawHeader(VDevAdminPush::kTokenHeader, kAdminToken.toUtf8());
    const Fetched page = fetchedOf(manager.get(request));
    return page.status == 200
               ? QJsonDocument::fromJson(page.body).object().value(QStringLiteral("sendGetMsgCode")).toString()
               : QString();
}

// Has the program send a code of the type to the number; the code, "" when it sent none.
QString codeSentTo(const ProgramRun& run, const QString& phone, int type)
{
    const int sent =
        requestFields(QStringLiteral("ServiceCmd.sendGetMsgCode"), {{"phoneNumber", phone}, {"msgType", type}}).code;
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
                           {{"phoneNumber", kPhone}, {"msgCode", code}, {"password", md5Upper(kNew)}})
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
    QCOMPARE(requestFields(QStringLiteral("MyCmd.bindMobile"), {{"mobile", kNumber}, {"msgCode", code}}).code, 1);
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

struct Step
{
    const char* name;
    std::function<void(ProgramRun&)> change;
    std::function<void(ProgramRun&)> check;
};

const std::vector<Step>& steps()
{
    static const std::vector<Step> all{
        {"password change", password::change, password::check},
        {"bound number", phone::change, phone::check},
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
    const QStringList arguments = QStringList{QStringLiteral("--strict"), QStringLiteral("--port"),
                                              QStringLiteral("0"), QStringLiteral("--admin-token"), kAdminToken,
                                              QStringLiteral("--state"), m_run.statePath}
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
    QVERIFY(start({QStringLiteral("--fresh")}));
    QVERIFY2(m_run.program->output().contains(QStringLiteral("new, from the demo data")),
             qPrintable(m_run.program->output()));
    QCOMPARE(loginCode(password::kUser, password::kOld), 1);
    QCOMPARE(loginCode(password::kUser, password::kNew), int(VDevAccounts::kWrongAccount));
}

QTEST_GUILESS_MAIN(TstDevProgram)
#include "tst_devprogram.moc"
