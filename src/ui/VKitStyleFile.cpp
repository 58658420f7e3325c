#include "VKitStyleFile.h"

#include <QFile>

QString VKitStyleFile::read(const QString& fileName)
{
    QFile file(QStringLiteral("ui/qss/") + fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}
