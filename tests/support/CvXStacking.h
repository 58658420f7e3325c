#pragma once

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QWidget>

// The stacking order of the X server's top-level windows (xwininfo): with no
// window manager, the order our own raises and maps leave.
namespace CvXStacking {

// Empty when the order can be read, else why not (for QSKIP).
inline QString unavailable()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("needs the X server");
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        return QStringLiteral("needs xwininfo");
    return QString();
}

// The root's children, topmost first.
inline QList<quint64> topmostFirst()
{
    QProcess tool;
    tool.start(QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-children") });
    QList<quint64> windows;
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return windows;
    const QRegularExpression line(QStringLiteral("^\\s+0x([0-9a-f]+) "), QRegularExpression::MultilineOption);
    auto matches = line.globalMatch(QString::fromLocal8Bit(tool.readAllStandardOutput()));
    while (matches.hasNext())
        windows << matches.next().captured(1).toULongLong(nullptr, 16);
    return windows;
}

// Whether upper's window lies above lower's (both mapped top-level windows).
inline bool isAbove(QWidget* upper, QWidget* lower)
{
    const QList<quint64> order = topmostFirst();
    const int up = order.indexOf(quint64(upper->winId()));
    const int low = order.indexOf(quint64(lower->winId()));
    return up >= 0 && low >= 0 && up < low;
}

} // namespace CvXStacking
