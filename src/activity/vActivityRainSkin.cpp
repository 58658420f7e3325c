#include "vActivityRainSkin.h"

#include "VGlobalConfig.h"

#include <QDebug>
#include <QPalette>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>

namespace vActivityRainSkin {

bool isSkinFileName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9_.-]{0,127}$"));
    return pattern.match(fileName).hasMatch() && !fileName.contains(QStringLiteral(".."));
}

QString skinAddress(const QString& fileName)
{
    if (!isSkinFileName(fileName)) {
        if (!fileName.isEmpty())
            qInfo() << "vActivityRainSkin: not a plain file name, left out";
        return QString();
    }
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))
        + QStringLiteral("pc/activityRainSkin/") + fileName;
}

void applyBackground(QWidget* widget, const QString& path)
{
    const QPixmap picture(path);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, QPalette::Window,
                     picture.isNull()
                         ? QBrush()
                         : QBrush(picture.scaled(widget->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    widget->setPalette(palette);
}

} // namespace vActivityRainSkin
