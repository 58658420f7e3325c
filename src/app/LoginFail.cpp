#include "LoginFail.h"

#include "kxTRTCController.h"
#include "VGlobalConfig.h"
#include "VImMgr.h"
#include "VInstanceOwner.h"
#include "VLog.h"
#include "VLoginHooks.h"
#include "VLoginStyle.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>

#include <string>

using VLoginStyle::place;

namespace {
const char* const kLoginFailSheet = R"(
#LoginFail { background: rgb(33, 36, 38); }
QLineEdit, QTextBrowser { background: rgb(50, 52, 58); color: white; border-radius: 8px; }
QPushButton { font: 14px "微软雅黑"; color: rgba(29, 30, 49, 1); border-radius: 8px;
  background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #00F88F, stop:1 #01E9D9); }
)";

QString fileVersionText()
{
    std::wstring version;
    const QByteArray exe = QCoreApplication::applicationFilePath().toLocal8Bit();
    GetFileVersionAttr(exe.constData(), version, VIT_FileVersion);
    return QString::fromStdWString(version);
}

QString checkPageAddress()
{
    const QString host = QUrl(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"))).host();
    return QStringLiteral("https://%1/test_server/index.html")
        .arg(host.isEmpty() ? QStringLiteral("h5.corvale.com") : host);
}

} // namespace

LoginFail* LoginFail::getInstance()
{
    return VInstanceOwner::instance<LoginFail>();
}

LoginFail::LoginFail()
    : QWidget(nullptr)
{
    buildForm();
    m_appVersion = fileVersionText();
    m_imVersion = VImMgr::version();
    m_trtcVersion = kxTRTCController::getInstance()->sdkVersion();
}

void LoginFail::buildForm()
{
    setObjectName(QStringLiteral("LoginFail"));
    setWindowTitle(QStringLiteral("LoginFail"));
    setFixedSize(542, 547);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromUtf8(kLoginFailSheet));
    auto* check = place<QPushButton>(this, "pushButton_check", 10, 10, 91, 31);
    check->setText(QStringLiteral("网络检测"));
    auto* ping = place<QPushButton>(this, "pushButton_ping", 10, 60, 91, 31);
    ping->setText(QStringLiteral("ping"));
    m_url = place<QLineEdit>(this, "lineEdit_url", 110, 10, 421, 31);
    m_url->setText(checkPageAddress());
    m_info = place<QTextBrowser>(this, "textBrowser_sysInfo", 10, 100, 521, 431);
    connect(check, &QPushButton::clicked, this, &LoginFail::openCheckPage);
    connect(ping, &QPushButton::clicked, this, &LoginFail::pingServerHosts);
}

void LoginFail::countFailure(bool counted)
{
    if (counted) {
        setSaveLastLog(true);
        ++m_failures;
    }
    if (m_failures < 3)
        return;
    setAttribute(Qt::WA_AlwaysStackOnTop);
    refreshInfo();
    show();
}

void LoginFail::enableSaveLastLog(bool loginSucceeded)
{
    setSaveLastLog(!loginSucceeded);
}

void LoginFail::clearServerHosts()
{
    m_hosts.clear();
}

void LoginFail::parseServerHosts(const QString& text)
{
    for (const char* prefix : { "wss://", "ws://", "http://", "https://" }) {
        if (!text.startsWith(QLatin1String(prefix)))
            continue;
        const QString rest = text.mid(int(qstrlen(prefix)));
        m_hosts.append(rest.left(rest.indexOf(QLatin1Char('/'))));
    }
}

void LoginFail::refreshInfo()
{
    QString text = QStringLiteral("软件版本：%1\nIM SDK版本：%2\nTRTC SDK版本：%3\n最近日志：")
                       .arg(m_appVersion, m_imVersion, m_trtcVersion);
    const QStringList lines = getLastLog();
    for (int i = 0; i < lines.size(); ++i)
        text += QStringLiteral("\nline(%1):%2").arg(i + 1).arg(lines.at(i));
    m_info->setText(text);
}

void LoginFail::openCheckPage()
{
    VLoginHooks::getInstance()->openUrl(QUrl(m_url->text()));
}

// Linux ping takes a host without its port: "[v6]:port" and "host:port" lose
// theirs, any other text is pinged as it is.
QString LoginFail::pingTarget(const QString& hostEntry)
{
    static const QRegularExpression withPort(QStringLiteral("^\\[([^\\]]*)\\](?::\\d*)?$|^([^:]*):\\d+$"));
    const QRegularExpressionMatch match = withPort.match(hostEntry);
    if (!match.hasMatch())
        return hostEntry;
    return match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
}

void LoginFail::pingServerHosts()
{
    for (const QString& entry : qAsConst(m_hosts))
        startPing(pingTarget(entry));
}

// Output goes to the information text as it arrives.
void LoginFail::startPing(const QString& target)
{
    auto* process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    connect(process, &QProcess::readyRead, this,
            [this, process] { m_info->append(QString::fromLocal8Bit(process->readAll()).trimmed()); });
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process, &QObject::deleteLater);
    VLoginHooks::getInstance()->startProcess(
        process, QStringLiteral("ping"), { QStringLiteral("-c"), QStringLiteral("4"), QStringLiteral("--"), target });
}
