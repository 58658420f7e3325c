#include "VLoginHooks.h"

#include "VInstanceOwner.h"
#include "VStartup.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

VLoginHooks* VLoginHooks::getInstance()
{
    return VInstanceOwner::instance<VLoginHooks>();
}

VLoginHooks::VLoginHooks()
{
    startDetached = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    startProcess = [](QProcess* process, const QString& program, const QStringList& arguments) {
        process->start(program, arguments, QIODevice::ReadWrite);
    };
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    exitProcess = [](int status) {
        VStartup::shutdown();
        VStartup::endProcess(status);
    };
}
