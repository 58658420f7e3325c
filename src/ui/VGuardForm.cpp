/*
 * Loads a style sheet as UTF-8 text from disk on each call, keeping no copy.
 */
#include "VGuardForm.h"

#include <QFile>

QString guardScrollbarStyle(const char* name)
{
    QFile file(QStringLiteral("ui/") + QStringLiteral("/qss/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}
