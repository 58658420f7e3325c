#pragma once

// For test programs that keep one login and window across their functions:
// which function runs, and a test log that other threads cannot race.

#include <QByteArray>
#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <initializer_list>

// True when the test function now running (also in init() and cleanup()) is
// one of names.
inline bool runningOneOf(std::initializer_list<const char*> names)
{
    const QByteArray running(QTest::currentTestFunction());
    return std::any_of(names.begin(), names.end(), [&running](const char* name) { return running == name; });
}

// The test log is not safe against a thread that writes to it while the next
// function starts, and the local server of a kept login writes across
// functions: lines of other threads go to it from the application thread.
// Installed in initTestCase() (after the test log's own handler), removed in
// cleanupTestCase(); a log capture installed meanwhile still gets every line.
class AppThreadTestLog
{
public:
    static void install() { s_previous = qInstallMessageHandler(&handler); }
    static void uninstall() { qInstallMessageHandler(s_previous); }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (!s_previous)
            return;
        if (type == QtFatalMsg || !app || QThread::currentThread() == app->thread()) {
            s_previous(type, context, text);
            return;
        }
        const QByteArray file(context.file);
        const QByteArray function(context.function);
        const QByteArray category(context.category);
        const int line = context.line;
        const QtMessageHandler previous = s_previous;
        QMetaObject::invokeMethod(
            app,
            [=] {
                const QMessageLogContext copy(file.constData(), line, function.constData(), category.constData());
                previous(type, copy, text);
            },
            Qt::QueuedConnection);
    }

    static inline QtMessageHandler s_previous = nullptr;
};
