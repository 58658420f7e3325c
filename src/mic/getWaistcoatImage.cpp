#include "getWaistcoatImage.h"

#include <QDebug>
#include <QString>

QString getWaistcoatImage(int job, int sex)
{
    qInfo() << "getWaistcoatImage" << job << sex;
    return QString();
}
