/*
 * Gives the VLoginHooks callbacks their default actions, backed by QProcess, QDesktopServices and
 * QCoreApplication. The constructor sets all of them, so they can be called without a check as
 * long as nobody assigns an empty function.
 */
#include "VLoginHooks.h"

#include "VInstanceOwner.h"

#include <QCoreApplication>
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
        // start() does not wait: a program that fails to start is reported through the process's
        // own signals, not to the caller here.
        process->start(program, arguments, QIODevice::ReadWrite);
    };
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    // The program's start-up replaces this with its own shutdown and exit.
    exitProcess = [](int status) { QCoreApplication::exit(status); };
}
