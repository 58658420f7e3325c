#include "VSiblingModule.h"

#include <QDebug>
#include <QFileInfo>
#include <QLibrary>
#include <QString>

#include <dlfcn.h>

namespace {
QString siblingPath(const char* module)
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(&siblingPath), &info) == 0 || !info.dli_fname)
        return QString::fromLatin1(module);
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QLatin1Char('/') + QLatin1String(module);
}
} // namespace

QFunctionPointer VSiblingModule::resolve(const char* module, const char* symbol)
{
    // A QLibrary leaves the module loaded when it goes: it stays for the
    // life of the process.
    QLibrary library(siblingPath(module));
    const QFunctionPointer function = library.resolve(symbol);
    if (!function)
        qWarning().noquote() << "module" << module << "not available:" << library.errorString();
    return function;
}
