#include "UiDemo.h"

#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace cv {
int resourcesAnchor();
}

namespace UiDemo {

QString folder()
{
    return qEnvironmentVariable("CV_UI_DEMO");
}

bool save(QWidget* window, const QString& name)
{
    const QString dir = folder();
    if (dir.isEmpty() || !window || !QDir().mkpath(dir) || cv::resourcesAnchor() != 1)
        return false;
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QTest::qWait(50);
    return window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace UiDemo
