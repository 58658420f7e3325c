// The remembered accounts: files the login window wrote with QSettings read
// back the same through the text reader, and its writes store the same bytes.
#include "CvTestMain.h"
#include "IniSettings.h"
#include "VAccountKeyring.h"
#include "VInstanceOwner.h"
#include "VLoginWidget.h"
#include "VMemoryKeyring.h"
#include "vUserInfoManager.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// One fixed time for both writers, so that their files can match byte for byte.
const QString kTime = QStringLiteral("2026-01-02 03:04:05");

// The first account is remembered with a password in the keyring.
QString isCheckOf(int index)
{
    // The index is the position in the list passed to the writer, not in the row's full list.
    return index == 0 ? QStringLiteral("true") : QStringLiteral("false");
}

// What the login window stored after a login, as it did with QSettings.
void writeAsBefore(const QStringList& accounts, const QString& userId, const QString& mobile)
{
    {
        // The block destroys the object, which writes its changes out. The relative name resolves
        // against the working folder, so callers switch folders first.
        QSettings ini(QStringLiteral("login.ini"), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("config"));
        ini.setValue(QStringLiteral("userId"), accounts);
        ini.endGroup();
    }
    for (int i = 0; i < accounts.size(); ++i) {
        QSettings ini(QStringLiteral("login.ini"), QSettings::IniFormat);
        ini.beginGroup(accounts.at(i));
        ini.setValue(QStringLiteral("userPwd"), QString());
        ini.setValue(QStringLiteral("isCheck"), isCheckOf(i));
        ini.setValue(QStringLiteral("lastLoginTime"), kTime);
        ini.endGroup();
    }
    QSettings ini(QStringLiteral("account.ini"), QSettings::IniFormat);
    // Merges with the ids already in the file. For the "digits" row the first call stores 10001
    // and 13800000001, and a second call adds nothing.
    QStringList ids = ini.value(QStringLiteral("config/id")).toStringList();
    for (const QString& alias : { userId, mobile }) {
        if (!alias.isEmpty() && !ids.contains(alias))
            ids.append(alias);
    }
    ini.setValue(QStringLiteral("config/id"), ids);
    // The user id is an alias of itself. QSettings takes the text before the first slash as the
    // section, so the mobile "+86/138" is split between a section and its key.
    for (const QString& alias : { userId, mobile }) {
        if (!alias.isEmpty())
            ini.setValue(alias + QStringLiteral("/userId"), userId);
    }
}

// Makes the same entries as writeAsBefore() through the client's own functions; the two must stay
// in step. The mobile is set before saveAccountAliases(), which gets just the user id as argument.
void writeNow(const QStringList& accounts, const QString& userId, const QString& mobile)
{
    VLoginWidget::saveAccountList(QStringLiteral("userId"), accounts);
    for (int i = 0; i < accounts.size(); ++i)
        VLoginWidget::saveAccountData(accounts.at(i), QString(), isCheckOf(i), kTime);
    vUserInfoManager::getInstance()->setMobile(mobile);
    VLoginWidget::saveAccountAliases(userId);
}

// Each section's lines, in the order QSettings keeps them; the order of the
// sections is left out.
QMap<QByteArray, QByteArray> sectionsOf(const QString& path)
{
    // The file is read after pending writes are done, or the comparison could see an old state.
    IniSettings::waitForWrites();
    QFile file(path);
    QMap<QByteArray, QByteArray> sections;
    // An unreadable file gives an empty map, which the caller rejects for the expected side, so
    // two missing files do not pass as equal.
    if (!file.open(QIODevice::ReadOnly))
        return sections;
    QByteArray section;
    // Lines are grouped under their raw header, so escaping in section names is compared too.
    // Empty lines are dropped, and a header without lines leaves no entry.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith('['))
            section = line;
        else if (!line.isEmpty())
            sections[section] += line + '\n';
    }
    return sections;
}
} // namespace

// Each data row runs between its own init() and cleanup(), in a fresh temporary folder that is the
// working folder, with an in-memory keyring.
class TestAccountFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formerFilesReadTheSame_data();
    void formerFilesReadTheSame();
    void writesStoreTheFormerBytes_data();
    void writesStoreTheFormerBytes();

private:
    void accountRows();

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_before;
};

void TestAccountFiles::init()
{
    m_before = QDir::currentPath();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    QVERIFY(QDir::setCurrent(m_folder->path()));
    VAccountKeyring::getInstance()->setBackend(std::make_unique<VMemoryKeyring>());
}

void TestAccountFiles::cleanup()
{
    // Leaves the folder before it is deleted.
    QDir::setCurrent(m_before);
    m_folder.reset();
    VInstanceOwner::resetAll();
}

void TestAccountFiles::accountRows()
{
    // Shared by both tests; column names and types must match their QFETCH lines. The rows cover
    // characters that have a meaning in ini files or need escaping there.
    QTest::addColumn<QStringList>("accounts");
    QTest::addColumn<QString>("mobile");
    QTest::newRow("digits") << QStringList { "10001", "10002" } << "13800000001";
    QTest::newRow("non-ASCII") << QStringList { QStringLiteral("小明1"), QStringLiteral("é"), "10001" }
                               << QStringLiteral("张三f");
    QTest::newRow("emoji") << QStringList { QStringLiteral("😀f") } << QStringLiteral("😀");
    QTest::newRow("commas") << QStringList { "a,b", "c, d", "e" } << "1,2";
    QTest::newRow("quotes") << QStringList { "q\"x", "'s'", "\"\"" } << "\"m\"";
    QTest::newRow("slashes") << QStringList { "s/l", "b\\s", "t\\" } << "+86/138";
    QTest::newRow("spaces and signs") << QStringList { " lead", "trail ", "a=b;c#d", "@at", "%41", "[x]" } << "+86 138";
    // The literal is split because a hex escape takes all hex digits that follow: "\x011" would be
    // one character, not \x01 and then 1.
    QTest::newRow("controls") << QStringList { "tab\tx",
                                               "nul\x01"
                                               "1" }
                              << "line\nbreak";
    QTest::newRow("no accounts") << QStringList() << QString();
}

void TestAccountFiles::formerFilesReadTheSame_data()
{
    accountRows();
}

void TestAccountFiles::formerFilesReadTheSame()
{
    QFETCH(QStringList, accounts);
    QFETCH(QString, mobile);
    // Without accounts the user id falls back to 10001, so an alias is still written and read.
    const QString userId = accounts.value(0, QStringLiteral("10001"));
    writeAsBefore(accounts, userId, mobile);
    // The files hold an empty userPwd, so the password expected below has to come from the
    // keyring.
    if (!accounts.isEmpty())
        QVERIFY(VAccountKeyring::getInstance()->savePassword(userId, QStringLiteral("demo1234")));

    QCOMPARE(VLoginWidget::readAccountList(), accounts);
    for (int i = 0; i < accounts.size(); ++i) {
        QString password;
        QString remember;
        QString loginTime;
        VLoginWidget::readAccountData(accounts.at(i), password, remember, loginTime);
        QCOMPARE(remember, isCheckOf(i));
        QCOMPARE(loginTime, kTime);
        // The first account alone has a saved password; for the others an empty string is
        // expected.
        QCOMPARE(password, i == 0 ? QStringLiteral("demo1234") : QString());
    }
    QCOMPARE(VLoginWidget::readAliasUserId(userId), userId);
    if (!mobile.isEmpty())
        QCOMPARE(VLoginWidget::readAliasUserId(mobile), userId);
    // An alias that was never stored yields an empty string, not the name that was asked for.
    QCOMPARE(VLoginWidget::readAliasUserId(QStringLiteral("unknown")), QString());
}

void TestAccountFiles::writesStoreTheFormerBytes_data()
{
    accountRows();
}

// Also after a second login: the files are updated, not only made.
void TestAccountFiles::writesStoreTheFormerBytes()
{
    QFETCH(QStringList, accounts);
    QFETCH(QString, mobile);
    const QString userId = accounts.value(0, QStringLiteral("10001"));
    // Both writers use the same relative file names, so each gets a folder of its own.
    QVERIFY(QDir().mkdir(QStringLiteral("before")) && QDir().mkdir(QStringLiteral("now")));
    for (int round = 0; round < 2; ++round) {
        // Round 0 leaves out the first account. For "digits" it stores 10002 with isCheck "true";
        // round 1 stores 10001 and 10002, and 10002 turns to "false", so an existing value is
        // overwritten too.
        const QStringList list = round == 0 ? accounts.mid(1) : accounts;
        QVERIFY(QDir::setCurrent(m_folder->filePath(QStringLiteral("before"))));
        writeAsBefore(list, userId, mobile);
        QVERIFY(QDir::setCurrent(m_folder->filePath(QStringLiteral("now"))));
        writeNow(list, userId, mobile);
        // Back to the parent folder, from which the "before/" and "now/" paths below resolve.
        QVERIFY(QDir::setCurrent(m_folder->path()));
        for (const QString& name : { QStringLiteral("login.ini"), QStringLiteral("account.ini") }) {
            const auto before = sectionsOf(QStringLiteral("before/") + name);
            QVERIFY(!before.isEmpty());
            QCOMPARE(sectionsOf(QStringLiteral("now/") + name), before);
        }
    }
}

CV_TEST_MAIN(TestAccountFiles)
#include "tst_accountfiles.moc"
