#include "VStartup.h"

#include "Comlane.h"
#include "CrashCallback.h"
#include "CvResources.h"
#include "IniSettings.h"
#include "kxUtility.h"
#include "MiniDmpSender.h"
#include "vActivityPageActions.h"
#include "vChargeBoxResult.h"
#include "vGiftPageActions.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "VHeadStampDataMgr.h"
#include "VLiveMgr.h"
#include "VLivePageActions.h"
#include "VLog.h"
#include "VLoginHooks.h"
#include "vMicSeatOverlays.h"
#include "vNobleMainWidget.h"
#include "VProtoKeyMgr.h"
#include "vServiceChatWidget.h"
#include "vShopPageActions.h"
#include "vUserPageActions.h"
#include "VWindowStack.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDebug>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Developer switch for the web engine's remote page debugging.
constexpr const char* kPageDebugSwitch = "CVAUDIENCE_PAGE_DEBUG";
} // namespace

void VStartup::prepareGraphicsAndEnvironment()
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qEnvironmentVariableIntValue(kPageDebugSwitch) == 1)
        qputenv("QTWEBENGINE_REMOTE_DEBUGGING", "11236");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-logging");
    qputenv("QT_LOGGING_RULES", "js.critical=false");
}

void VStartup::setWindowIcon()
{
    cv::resourcesAnchor();
    VWindowStack::install();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/CsLogo.ico")));
}

void VStartup::loadGlobalConfig()
{
    VGlobalConfig::getInstance()->loadConfigFromFile(QStringLiteral("Config/GlobalConfig.json"));
}

void VStartup::registerFonts()
{
    const QString pattern = QStringLiteral("%1/font/%2");
    const QString folder = QStringLiteral("ui/");
    QFontDatabase::addApplicationFont(pattern.arg(folder, QStringLiteral("seguiemj.ttf")));
    QFontDatabase::addApplicationFont(pattern.arg(folder, QStringLiteral("unifont.ttf")));
}

// The catalogue "qt_zh_CN" of Qt's translations folder takes in qtbase and the
// other modules' texts; a missing one leaves Qt's English.
void VStartup::loadQtTranslations(const QString& given)
{
    const QString folder = given.isEmpty() ? QLibraryInfo::location(QLibraryInfo::TranslationsPath) : given;
    for (const char* name : { "qt_zh_CN", "qtbase_zh_CN" }) {
        auto* translator = new QTranslator(qApp);
        if (!translator->load(QLatin1String(name), folder) || !QCoreApplication::installTranslator(translator))
            delete translator;
    }
}

// "LogDayLimitMB" and "LogFolderLimitMB" of the global configuration bound
// the daily log (absent: the log's defaults).
void VStartup::startLogging()
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    constexpr qint64 kMegabyte = 1 << 20;
    setLogLimits(config->getConfigInt(QStringLiteral("LogDayLimitMB"), 0) * kMegabyte,
                 config->getConfigInt(QStringLiteral("LogFolderLimitMB"), 0) * kMegabyte);
    initVLog(true, false);
}

void VStartup::recordVersionAndDevice()
{
    QString first;
    QString second;
    kxUtility::getFileVersionInfo(first, second);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("appVersion"), second);
    qInfo() << "PC端版本号:" << first << second;
    qInfo() << "Windows版本号:" << kxUtility::getWindowsVersion();
    const QString mac = kxUtility::GetMACAddress();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("deviceId"), mac);
    qInfo() << "MAC地址:" << mac;
}

void VStartup::initNetwork()
{
    initComlane();
    VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(QStringLiteral("Config/ProtoKey.json"));
}

void VStartup::installCrashReporter()
{
    std::wstring version;
    const QByteArray exe = QCoreApplication::applicationFilePath().toLocal8Bit();
    GetFileVersionAttr(exe.constData(), version, VIT_FileVersion);
    g_crashSender.reset(new MiniDmpSender(L"kxlive", L"duRoveruva", version.c_str(), nullptr, 0x2013));
    g_crashSender->setGuardByteBufferSize(20971520);
    g_crashSender->setDefaultUserName(L"名字");
    g_crashSender->setDefaultUserEmail(L"邮箱");
    g_crashSender->setDefaultUserDescription(L"这个问题是怎么触发的");
    g_crashSender->setCallback(addCrashLogFiles);
    g_crashSender->setUploadUrl(VGlobalConfig::getInstance()->getConfig(QStringLiteral("crashUploadUrl")));
}

void VStartup::applyAccountOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption username(QStringLiteral("username"), QStringLiteral("set username"),
                                      QStringLiteral("username"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("set password"),
                                      QStringLiteral("password"));
    const QCommandLineOption role(QStringLiteral("role"), QStringLiteral("set role"), QStringLiteral("role"));
    const QCommandLineOption passwordStdin(QStringLiteral("password-stdin"),
                                           QStringLiteral("read password from stdin"));
    parser.addOption(username);
    parser.addOption(password);
    parser.addOption(role);
    parser.addOption(passwordStdin);
    parser.process(arguments);

    const QString name = parser.value(username);
    if (name.isEmpty())
        return;
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("username"), name);
    const bool fromStdin = !parser.isSet(password) && parser.isSet(passwordStdin);
    config->setConfig(QStringLiteral("password"), fromStdin ? readPasswordFromStdin() : parser.value(password));
    config->setConfig(QStringLiteral("role"), parser.value(role));
}

QString VStartup::readPasswordFromStdin(int timeoutMs)
{
    struct stat info
    {
    };
    if (::fstat(STDIN_FILENO, &info) != 0 || !S_ISFIFO(info.st_mode))
        return QString();
    QByteArray line;
    char byte = 0;
    pollfd wait { STDIN_FILENO, POLLIN, 0 };
    constexpr int kMaxLine = 4096;
    while (line.size() < kMaxLine && ::poll(&wait, 1, timeoutMs) > 0 && ::read(STDIN_FILENO, &byte, 1) == 1) {
        if (byte == '\n')
            break;
        line.append(byte);
    }
    return QString::fromUtf8(line);
}

void VStartup::pauseConsole()
{
    if (!::isatty(STDIN_FILENO))
        return;
    std::fputs("Press Enter to continue . . .", stdout);
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
}

void VStartup::registerPageActionsAndMakers()
{
    registerLivePageActions();
    registerGiftPageActions();
    registerShopPageActions();
    registerUserPageActions();
    registerActivityPageActions();
    registerMicSeatOverlays();
    registerGlobalWindows();
}

void VStartup::registerGlobalWindows()
{
    vGlobalWidgetManager* holder = vGlobalWidgetManager::getInstance();
    holder->setNobleMainWidgetMaker([] { return new vNobleMainWidget; });
    holder->setServiceChatWidgetMaker([] { return new vServiceChatWidget; });
    holder->setChargeBoxResultMaker([] { return new vChargeBoxResult; });
}

void VStartup::createLiveManager()
{
    VLiveMgr::install();
    // Head stamps arrive outside rooms too: the store listens from the start.
    VHeadStampDataMgr::getInstance();
    VLiveMgr::getInstance()->setAtOnceExitHook(&VStartup::endProcess);
    VLoginHooks::getInstance()->exitProcess = [](int status) {
        shutdown();
        endProcess(status);
    };
}

void VStartup::shutdown()
{
    vGlobalWidgetManager::getInstance()->destroyAllWidgets();
    unInitComlane();
}

void VStartup::endProcess(int status)
{
    uninitNano();
    IniSettings::waitForWrites(); // the settings written at the end land too
    // At once: the static destructors of a normal exit run while the web
    // engine's threads still work, and those threads then crash the exit.
    std::fflush(nullptr);
    ::_exit(status);
}
