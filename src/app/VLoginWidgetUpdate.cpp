// SDK initialisation, the update check and the updater start of the login window.
#include "VLoginWidget.h"

#include "kxUtility.h"
#include "LoginFail.h"
#include "MyMessageBox.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VLoginHooks.h"
#include "VMonLayer.h"
#include "VNewVersion.h"
#include "VSignTool.h"
#include "VWsComm.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QList<QPair<QString, QString>> sdkInitForm()
{
    QString first;
    QString second;
    kxUtility::getFileVersionInfo(first, second);
    return {
        { QStringLiteral("appId"), QStringLiteral("GL427") },
        { QStringLiteral("bigVersion"), second },
        { QStringLiteral("version"), first },
        { QStringLiteral("deviceId"), VGlobalConfig::getInstance()->getConfig(QStringLiteral("deviceId")) },
        { QStringLiteral("deviceType"), QStringLiteral("4") },
        { QStringLiteral("product"), QStringLiteral("pc_user") },
    };
}
// Why no address answered, in words a person can act on: the configuration
// file when it gave none, else the addresses asked.
QString unansweredCause(const VGlobalConfig& config, const QStringList& addresses)
{
    if (!addresses.join(QString()).trimmed().isEmpty())
        return QStringLiteral("服务器没有应答：%1").arg(addresses.join(QStringLiteral(", ")));
    if (!config.loadFailure().isEmpty())
        return QStringLiteral("配置文件 %1 无法读取：%2").arg(config.configFile(), config.loadFailure());
    return QStringLiteral("配置文件 %1 中没有 sdkinit 地址").arg(config.configFile());
}
} // namespace

bool VLoginWidget::sdkInit()
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    const QString query = VSignTool::signUrlField(sdkInitForm(), config->getAPPKey());
    LoginFail* diagnostics = LoginFail::getInstance();
    diagnostics->clearServerHosts();
    QByteArray reply;
    QString asked;
    const QStringList addresses = config->getConfig(QStringLiteral("sdkinit")).split(QLatin1Char(','));
    for (const QString& address : addresses) {
        asked = address;
        bool error = false;
        reply = VHttpComm::getInstance()->postAndGetSync(address + QLatin1Char('?') + query, QByteArray(), error);
        diagnostics->parseServerHosts(address);
        if (!reply.isEmpty() && !error)
            break;
    }
    if (reply.isEmpty()) {
        m_sdkInitFailure = unansweredCause(*config, addresses);
        return false;
    }
    // A reply that does not parse counts as none; the record then carries its message.
    if (!config->parseSDKInit(reply)) {
        m_sdkInitFailure = QStringLiteral("服务器的应答无法解析：%1").arg(asked);
        return false;
    }
    m_sdkInitFailure.clear();
    const QString pushAddress = config->getConfig(QStringLiteral("WSUrlServer"));
    VWsComm::getInstance()->setServerUrl(pushAddress);
    diagnostics->parseServerHosts(pushAddress);
    return true;
}

void VLoginWidget::checkUpdate(bool& closeMask, bool& forced)
{
    if (!sdkInit()) {
        // The cause on a line of its own under the text of the box.
        const QString cause = m_sdkInitFailure.isEmpty() ? QString() : QLatin1Char('\n') + m_sdkInitFailure;
        MyMessageBox::information(this, QStringLiteral("提示"), QStringLiteral("更新失败，请重新登录！") + cause, true);
        return;
    }
    closeMask = true;
    forced = false;
    m_updaterArgument.clear();
    const VInitInfo info = VGlobalConfig::getInstance()->getSDKInit();
    if (info.code != 1) {
        if (!info.message.isEmpty())
            MyMessageBox::information(this, QStringLiteral("提示"), info.message, true);
        return;
    }
    if (info.updateType != 1 && info.updateType != 2)
        return;
    closeMask = false;
    forced = info.updateType == 1;
    m_updaterArgument = info.updateArg;
}

void VLoginWidget::sltFirstShowForUpdate()
{
    bool closeMask = true;
    bool forced = false;
    checkUpdate(closeMask, forced);
    if (closeMask) {
        m_mask->releaseKeyboard();
        m_mask->close();
        return;
    }
    if (forced)
        m_newVersion->setForceUpdate();
    const VInitInfo info = VGlobalConfig::getInstance()->getSDKInit();
    m_newVersion->setVersion(info.version);
    m_newVersion->setDescription(info.description);
    m_mask->releaseKeyboard();
    m_newVersion->move((width() - m_newVersion->width()) / 2, (height() - m_newVersion->height()) / 2);
    m_newVersion->show();
    m_newVersion->raise();
    m_newVersion->grabKeyboard();
}

// The updater next to the program, its argument as one list element: no
// shell, no search path.
void VLoginWidget::startUpdater()
{
    hide();
#ifdef Q_OS_WIN
    const QString updater = QStringLiteral("Renewkit.exe");
#else
    const QString updater = QStringLiteral("Renewkit");
#endif
    const QString program = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(updater);
    VLoginHooks* hooks = VLoginHooks::getInstance();
    if (!hooks->startDetached(program, { m_updaterArgument }))
        MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("抱歉未能启动更新"), true);
    hooks->exitProcess(0);
}
