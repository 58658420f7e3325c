#pragma once

// main() of a test program: the test object run as QTest::qExec runs it,
// with a test log that other threads cannot race.

#include <QByteArray>
#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <QTest>
#include <QThread>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif
#ifdef QT_GUI_LIB
#include <QGuiApplication>
#endif

// The test log is not safe against a thread that writes to it while the next
// function starts, and an in-process local server writes from its own thread
// whenever it answers: lines of other threads go to it from the application
// thread (their warnings excepted). A log capture installed meanwhile still
// gets every line at once.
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
        // Warnings stay where they are written: a test that expects one
        // (QTest::ignoreMessage) sees it before its function ends.
        const bool warning = type != QtInfoMsg && type != QtDebugMsg;
        if (warning || !app || QThread::currentThread() == app->thread()) {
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

// QTest::qExec, with the handler above over the test log's own one (which
// qInit installs).
inline int cvTestExec(QObject* test, int argc, char** argv)
{
    QTest::qInit(test, argc, argv);
    AppThreadTestLog::install();
    const int failed = QTest::qRun();
    AppThreadTestLog::uninstall();
    QTest::qCleanup();
    return failed;
}

#if defined(QT_WIDGETS_LIB)
#define CV_TEST_APPLICATION QApplication
#elif defined(QT_GUI_LIB)
#define CV_TEST_APPLICATION QGuiApplication
#else
#define CV_TEST_APPLICATION QCoreApplication
#endif

// QTEST_MAIN and QTEST_GUILESS_MAIN, run by cvTestExec.
#define CV_TEST_MAIN_WITH(Application, TestClass)                                                                      \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestClass>();                                              \
        Application app(argc, argv);                                                                                   \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestClass test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return cvTestExec(&test, argc, argv);                                                                          \
    }
#define CV_TEST_MAIN(TestClass) CV_TEST_MAIN_WITH(CV_TEST_APPLICATION, TestClass)
#define CV_TEST_GUILESS_MAIN(TestClass) CV_TEST_MAIN_WITH(QCoreApplication, TestClass)
