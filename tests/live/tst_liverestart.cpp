#include "CvLogCapture.h"
#include "LiveTestSupport.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VRestartGuard.h"
#include "vSignalsMgr.h"
#include "VWsComm.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString kOutFile = QStringLiteral("account_options.out");
const QString kStamp = QStringLiteral("restart.stamp");

QString childProgram()
{
    return qEnvironmentVariable("CV_BINARY_DIR") + QStringLiteral("/tests/bin/accountoptions_child");
}

QJsonObject readChildOutput()
{
    QFile file(kOutFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}
} // namespace

class TestLiveRestart : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rateLimit_data();
    void rateLimit();
    void parseErrorRestartsWithoutPasswordInArgv_data();
    void parseErrorRestartsWithoutPasswordInArgv();
    void repeatedParseErrorRestartsOnce();
    void restartRequestStartsTheOwnProgram();

private:
    VLiveMgr* makeLive(QList<int>* exits);
};

void TestLiveRestart::init()
{
    loadLivePushKeys();
    QFile::remove(kOutFile);
    QFile::remove(kStamp);
}

void TestLiveRestart::cleanup()
{
    VInstanceOwner::resetAll();
}

VLiveMgr* TestLiveRestart::makeLive(QList<int>* exits)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->setNoticeHook([](const QString&, const QString&) {});
    live->setProcessExitHook([exits](int code) { exits->append(code); });
    live->setRestartProgram(childProgram());
    return live;
}

void TestLiveRestart::rateLimit_data()
{
    QTest::addColumn<qint64>("agoMs");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("no stamp") << qint64(-1) << true;
    QTest::newRow("just now") << qint64(1000) << false;
    QTest::newRow("long ago") << qint64(VRestartGuard::kDefaultMinIntervalMs + 1000) << true;
    QTest::newRow("stamp in the future") << qint64(-3600000) << true;
}

void TestLiveRestart::rateLimit()
{
    QFETCH(qint64, agoMs);
    QFETCH(bool, allowed);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (agoMs != -1) {
        QFile stamp(kStamp);
        QVERIFY(stamp.open(QIODevice::WriteOnly));
        stamp.write(QByteArray::number(now - agoMs));
    }
    VRestartGuard guard(kStamp);
    QCOMPARE(guard.mayRestart(now), allowed);
}

void TestLiveRestart::parseErrorRestartsWithoutPasswordInArgv_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("password") << QStringLiteral("s3cret-Pass word");
    QTest::newRow("no password") << QString();
}

// The restart child is the program's own account-option handling: it reads the
// password from its stdin and reports what it got.
void TestLiveRestart::parseErrorRestartsWithoutPasswordInArgv()
{
    QFETCH(QString, password);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("username"), QStringLiteral("demo1"));
    config->setConfig(QStringLiteral("password"), password);
    config->setConfig(QStringLiteral("role"), QStringLiteral("2"));
    QList<int> exits;
    makeLive(&exits);
    CvLogCapture log;
    emit VWsComm::getInstance()->sigParseError();
    QCOMPARE(exits, QList<int> { 0 });
    QTRY_VERIFY_WITH_TIMEOUT(!readChildOutput().isEmpty(), 20000);
    const QJsonObject out = readChildOutput();
    QStringList argv;
    for (const QJsonValue& value : out.value(QStringLiteral("arguments")).toArray())
        argv << value.toString();
    QCOMPARE(argv.mid(0, 4), (QStringList { "--username", "demo1", "--role", "2" }));
    QVERIFY(!argv.contains(QStringLiteral("--password")));
    if (!password.isEmpty()) {
        QVERIFY(!argv.join(' ').contains(password));
        QCOMPARE(argv.value(4), QStringLiteral("--password-stdin"));
    }
    QCOMPARE(out.value(QStringLiteral("username")).toString(), QStringLiteral("demo1"));
    QCOMPARE(out.value(QStringLiteral("password")).toString(), password);
    if (!password.isEmpty())
        QVERIFY(!log.joined().contains(password));
}

void TestLiveRestart::repeatedParseErrorRestartsOnce()
{
    QList<int> exits;
    VLiveMgr* live = makeLive(&exits);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("username"), QStringLiteral("demo1"));
    CvLogCapture log;
    emit VWsComm::getInstance()->sigParseError();
    QTRY_VERIFY_WITH_TIMEOUT(!readChildOutput().isEmpty(), 20000);
    QFile::remove(kOutFile);
    VInstanceOwner::resetAll();

    // A new process (here: a new live manager) meets the stamp and refuses.
    loadLivePushKeys();
    exits.clear();
    live = makeLive(&exits);
    emit VWsComm::getInstance()->sigParseError();
    QCOMPARE(exits, QList<int> { 0 });
    QVERIFY(log.joined().contains(QStringLiteral("restart refused")));
    QVERIFY(!QFile::exists(kOutFile));
    Q_UNUSED(live)
}

void TestLiveRestart::restartRequestStartsTheOwnProgram()
{
    QList<int> exits;
    makeLive(&exits);
    CvLogCapture log;
    emit vSignalsMgr::getInstance()->sigReStart();
    QCOMPARE(exits, QList<int> { 0 });
    QTRY_VERIFY_WITH_TIMEOUT(!readChildOutput().isEmpty(), 20000);
    QVERIFY(readChildOutput().value(QStringLiteral("arguments")).toArray().isEmpty());
    QVERIFY(log.joined().contains(QStringLiteral("重启程序开始")));
    QVERIFY(log.joined().contains(QStringLiteral("重启程序结束 true")));
}

QTEST_MAIN(TestLiveRestart)
#include "tst_liverestart.moc"
