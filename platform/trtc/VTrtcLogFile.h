#pragma once

#include <QString>

#include <memory>
#include <mutex>

class QFile;

// The engine's own log: "liteav_<yyyy-MM-dd>.log" in the folder given by
// setLogDirPath (nothing is written before). Lines are mirrored to the
// "liteav" logging category, where only warnings are on by default.
class VTrtcLogFile
{
public:
    VTrtcLogFile();
    ~VTrtcLogFile();

    // Makes the logging category; an object made afterwards may log while
    // it is destroyed at exit.
    static void prepareCategory();

    // Creates the folder and opens the file for appending; false on failure.
    bool setDirectory(const QString& dir);
    QString filePath() const;

    void debug(const QString& line);
    void info(const QString& line);
    void warning(const QString& line);
    // File only: usable while the program shuts down.
    void record(const QString& line);

private:
    void write(const char* level, const QString& line);

    mutable std::mutex m_mutex;
    std::unique_ptr<QFile> m_file;
};
