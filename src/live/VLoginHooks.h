#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QProcess;
class QUrl;

// What the login windows do outside the program: start the updater, start a
// ping, open a page in the browser, end the process. Tests replace them.
class VLoginHooks : public QObject
{
    Q_OBJECT
public:
    using DetachedStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
    using ProcessStarter = std::function<void(QProcess* process, const QString& program, const QStringList& arguments)>;
    using UrlOpener = std::function<bool(const QUrl& url)>;
    using Exiter = std::function<void(int status)>;

    static VLoginHooks* getInstance();

    DetachedStarter startDetached;
    ProcessStarter startProcess;
    UrlOpener openUrl;
    Exiter exitProcess;

private:
    friend class VInstanceOwner;
    VLoginHooks();
};
