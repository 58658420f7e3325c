// The client's settings files: the bytes become each file in turn and go
// through the client's own readers of it (the login window's remembered
// accounts and aliases, the saved video parameters, the text settings of the
// live manager); then a value of each kind is written and must read back.

#include "FuzzSupport.h"
#include "IniSettings.h"
#include "kxTRTCController.h"
#include "VAccountKeyring.h"
#include "VIniText.h"
#include "VLoginWidget.h"
#include "VMemoryKeyring.h"
#include "vUserInfoManager.h"

#include <QStringList>

#include <algorithm>
#include <memory>

namespace {
// Readers re-read the file for every value: a few of each list are enough.
constexpr int kMostReads = 16;

const QString kTime = QStringLiteral("2026-01-02 03:04:05");
// Text that needs every escape of the format.
const QString kOdd = QStringLiteral("a,b \"q\" s/l\\b @x 小明1 ;=#");

// The groups of the file ("group/key"), in file order.
QStringList groupsOf(const QByteArray& text)
{
    QStringList groups;
    for (const VIniText::Item& item : VIniText::parseItems(text)) {
        const QString group = item.key.section(QLatin1Char('/'), 0, 0);
        if (!groups.contains(group))
            groups << group;
        if (groups.size() == kMostReads)
            break;
    }
    return groups;
}

bool outsideBmp(const QStringList& list)
{
    for (const QString& text : list) {
        if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); }))
            return true;
    }
    return false;
}

void loginFile()
{
    QStringList accounts = VLoginWidget::readAccountList();
    for (const QString& account : accounts.mid(0, kMostReads)) {
        QString password;
        QString remember;
        QString loginTime;
        VLoginWidget::readAccountData(account, password, remember, loginTime);
    }
    accounts.prepend(kOdd);
    VLoginWidget::saveAccountList(QStringLiteral("userId"), accounts);
    VLoginWidget::saveAccountData(kOdd, QString(), QStringLiteral("false"), kTime);
    if (VLoginWidget::readAccountList() != accounts)
        CvFuzz::fail("the account list written does not read back");
    QString password;
    QString remember;
    QString loginTime;
    VLoginWidget::readAccountData(kOdd, password, remember, loginTime);
    if (remember != QLatin1String("false") || loginTime != kTime)
        CvFuzz::fail("the account written does not read back");
}

void accountFile(const QByteArray& text)
{
    for (const QString& group : groupsOf(text))
        VLoginWidget::readAliasUserId(group);
    vUserInfoManager::getInstance()->setMobile(kOdd);
    VLoginWidget::saveAccountAliases(QStringLiteral("10001"));
    if (VLoginWidget::readAliasUserId(kOdd) != QLatin1String("10001")
        || VLoginWidget::readAliasUserId(QStringLiteral("10001")) != QLatin1String("10001"))
        CvFuzz::fail("an alias written does not read back");
}

void videoFile()
{
    liteav::TRTCVideoEncParam param = kxTRTCController::defaultEncParams(108);
    kxTRTCController::readVideoSettings(QStringLiteral("Cvsetting.ini"), param);
}

void textFile(const QString& name, const QByteArray& text)
{
    IniSettings settings(name);
    const VIniText::Items items = VIniText::parseItems(text);
    for (const VIniText::Item& item : items.mid(0, kMostReads)) {
        const QString group = item.key.section(QLatin1Char('/'), 0, -2);
        const QString key = item.key.section(QLatin1Char('/'), -1);
        settings.getValue(group, key);
        settings.getText(group, key);
        settings.getInt(group, key, 0);
        settings.getList(group, key);
    }
    const QStringList list = items.isEmpty() ? QStringList() : items.first().items;
    settings.setList(QStringLiteral("CvFuzz"), QStringLiteral("list"), list);
    settings.setValue(QStringLiteral("CvFuzz"), QStringLiteral("text"), kOdd);
    // QSettings' UTF-8 writer drops characters outside the BMP (a surrogate
    // pair is encoded one half at a time); every other text reads back.
    if ((settings.getList(QStringLiteral("CvFuzz"), QStringLiteral("list")) != list && !outsideBmp(list))
        || settings.getText(QStringLiteral("CvFuzz"), QStringLiteral("text")) != kOdd)
        CvFuzz::fail("a value written does not read back");
    settings.removeGroup(QStringLiteral("CvFuzz"));
    if (settings.getValue(QStringLiteral("CvFuzz"), QStringLiteral("text"), QStringLiteral("-")) != QLatin1String("-"))
        CvFuzz::fail("a removed group reads back");
}

bool setUp()
{
    // Every write of a settings file is flushed to disk: on a memory file
    // system that costs nothing. A temporary folder given is kept.
    if (qEnvironmentVariableIsEmpty("TMPDIR") && QDir(QStringLiteral("/dev/shm")).exists())
        qputenv("TMPDIR", "/dev/shm");
    CvFuzz::app(true);
    // The readers take the files from the working folder.
    if (!QDir::setCurrent(CvFuzz::scratch().path()))
        CvFuzz::fail("cannot enter the scratch folder");
    VAccountKeyring::getInstance()->setBackend(std::make_unique<VMemoryKeyring>());
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = setUp();
    (void)ready;
    const QByteArray text = CvFuzz::bytesOf(data, size);
    const QStringList files { QStringLiteral("login.ini"), QStringLiteral("account.ini"),
                              QStringLiteral("Cvsetting.ini"), QStringLiteral("CvsettingTemp.ini") };
    for (const QString& name : files) {
        if (!CvFuzz::writeFile(name, text))
            CvFuzz::fail("cannot write the settings file");
        if (name == files.at(0))
            loginFile();
        else if (name == files.at(1))
            accountFile(text);
        else if (name == files.at(2))
            videoFile();
        // The readers above may have written: the bytes once more for the text settings.
        IniSettings::waitForWrites();
        if (name != files.at(3) && !CvFuzz::writeFile(name, text))
            CvFuzz::fail("cannot write the settings file");
        textFile(name, text);
        IniSettings::waitForWrites();
        QFile::remove(name);
    }
    return 0;
}
