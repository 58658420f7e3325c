#pragma once

// Shared by the fuzz harnesses: one application object per process, a quiet
// log, scratch folders and small file helpers. Header-only, so that every
// harness stays one source file.

#include "FuzzAtExit.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace CvFuzz {

inline void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "qFatal: %s\n", qPrintable(text));
        std::abort();
    }
    if (qEnvironmentVariableIsSet("CV_FUZZ_VERBOSE"))
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

inline int& appArgc()
{
    static int argc = 1;
    return argc;
}

inline char** appArgv()
{
    static char name[] = "cvfuzz";
    static char* argv[] = { name, nullptr };
    return argv;
}

// The process's application: a QGuiApplication on the offscreen platform
// when `gui`, else a QCoreApplication. Made by the first call and left to
// the operating system at exit (Qt cannot tear it down among the statics).
inline QCoreApplication* app(bool gui = false)
{
    if (QCoreApplication* existing = QCoreApplication::instance())
        return existing;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    if (gui)
        return new QGuiApplication(appArgc(), appArgv());
    return new QCoreApplication(appArgc(), appArgv());
}

// A scratch folder of the process, removed at exit.
inline const QTemporaryDir& scratch()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/cvfuzz-XXXXXX"));
    static const bool removedAtExit = [] {
        exitSteps().push_back([] { dir.remove(); });
        return true;
    }();
    (void)removedAtExit;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        std::abort();
    }
    return dir;
}

inline QString scratchPath(const QString& name)
{
    return scratch().filePath(name);
}

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// An empty folder at path (whatever was there is removed).
inline QString freshFolder(const QString& path)
{
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

// Stops the process the way a sanitizer does, so that the fuzzer keeps the input.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "cvfuzz: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

} // namespace CvFuzz
