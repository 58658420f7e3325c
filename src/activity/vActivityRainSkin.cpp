#include "vActivityRainSkin.h"

#include "VGlobalConfig.h"

#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace vActivityRainSkin {

QString skinAddress(const QString& fileName)
{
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
