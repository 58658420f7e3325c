#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "LiveTestSupport.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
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
    void parseErrorRestartsWithoutPasswordInArgv_data();
    void parseErrorRestartsWithoutPasswordInArgv();
    void repeatedParseErrorRestartsEachTime();
    void restartRequestStartsTheOwnProgram();

private:
    VLiveMgr* makeLive(QList<int>* exits);
};

void TestLiveRestart::init()
{
    loadLivePushKeys();
    QFile::remove(kOutFile);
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
    QCOMPARE(argv, (QStringList { "--username", "demo1", "--password-stdin", "--role", "2" }));
    QCOMPARE(out.value(QStringLiteral("username")).toString(), QStringLiteral("demo1"));
    QCOMPARE(out.value(QStringLiteral("password")).toString(), password);
    // The notice is shown without a line, and the restart writes none.
    QCOMPARE(log.joined(), QString());
}

// A parse error in the restarted client restarts it again.
void TestLiveRestart::repeatedParseErrorRestartsEachTime()
{
    QList<int> exits;
    makeLive(&exits);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("username"), QStringLiteral("demo1"));
    emit VWsComm::getInstance()->sigParseError();
    QTRY_VERIFY_WITH_TIMEOUT(!readChildOutput().isEmpty(), 20000);
    QFile::remove(kOutFile);
    VInstanceOwner::resetAll();

    // A new process (here: a new live manager) restarts as the first did.
    loadLivePushKeys();
    exits.clear();
    makeLive(&exits);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("username"), QStringLiteral("demo1"));
    emit VWsComm::getInstance()->sigParseError();
    QCOMPARE(exits, QList<int> { 0 });
    QTRY_VERIFY_WITH_TIMEOUT(!readChildOutput().isEmpty(), 20000);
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

CV_TEST_MAIN(TestLiveRestart)
#include "tst_liverestart.moc"
