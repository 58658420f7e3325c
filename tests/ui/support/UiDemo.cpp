/*
 * Shows a test window, grabs it until the picture holds more than one colour, and writes that
 * picture as a PNG into the folder the environment names. Without a folder, save() returns false
 * before it shows anything.
 */
#include "UiDemo.h"

#include "CvResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace UiDemo {

QString folder()
{
    return qEnvironmentVariable("CV_UI_DEMO");
}

bool isBlank(const QImage& image)
{
    if (image.isNull())
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

bool save(QWidget* window, const QString& name, int scale)
{
    const QString dir = folder();
    if (dir.isEmpty() || !window || !QDir().mkpath(dir) || cv::resourcesAnchor() != 1)
        return false;
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QCoreApplication::processEvents(); // pending layouts and style changes
    QPixmap shot;
    // Each pass grabs anew, so shot ends up as the very picture that passed the check.
    const bool painted = QTest::qWaitFor([&] {
        shot = window->grab();
        return !isBlank(shot.toImage());
    });
    if (!painted) {
        qWarning("demo window %s painted nothing", qPrintable(name));
        return false;
    }
    // A 100x50 grab with scale 2 is saved as 200x100.
    if (scale > 1)
        shot = shot.scaled(shot.size() * scale);
    return shot.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace UiDemo
