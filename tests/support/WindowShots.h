#pragma once

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

// Grabs a window into <build>/screenshots/<name>.png (not committed); false
// when the picture is one colour (the window painted nothing).
inline bool grabWindowShot(QWidget* window, const QString& name)
{
    const QImage image = window->grab().toImage();
    if (image.isNull())
        return false;
    const QString folder = qEnvironmentVariable("CV_BINARY_DIR") + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}
