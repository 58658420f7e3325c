#pragma once

#include <QMutex>
#include <QStringList>

#include <memory>
#include <string>

class VCrashHandler;
class VCrashUploader;

// Crash reporter front end. Creating it installs the fatal-signal handlers: a
// crash then writes "log/crash/crash_<yyyyMMdd-hhmmss>_<pid>.txt" below the
// working directory of the creation (signal, time, application, version,
// backtrace), copies the attached files into "crash_<...>_files/" next to it,
// calls the callback (which may attach more files) and ends the process with
// the signal. Creating it also notes the reports of earlier runs in the log.
// One sender at a time, created and destroyed on the main thread.
class MiniDmpSender
{
public:
    using CrashCallback = bool (*)(unsigned int code, void* context, void* extra);

    MiniDmpSender(const wchar_t* database, const wchar_t* application, const wchar_t* version,
                  const wchar_t* appIdentifier, unsigned int flags);
    virtual ~MiniDmpSender();

    MiniDmpSender(const MiniDmpSender&) = delete;
    MiniDmpSender& operator=(const MiniDmpSender&) = delete;

    void setGuardByteBufferSize(int bytes);
    void setDefaultUserName(const wchar_t* name);
    void setDefaultUserEmail(const wchar_t* email);
    void setDefaultUserDescription(const wchar_t* description);
    // Called during a crash with the signal number, siginfo_t* and ucontext_t*.
    void setCallback(CrashCallback callback);
    // Copies the file into the report when a crash happens; safe to call from
    // the crash callback and from several threads. Relative paths are taken
    // from the working directory.
    bool sendAdditionalFile(const wchar_t* path);

    // Address that receives the reports of earlier runs (multipart POST, see
    // VCrashUploader); setting it starts uploading those not sent yet. Empty
    // (the default) sends nothing. Needs a running Qt event loop.
    void setUploadUrl(const QString& url);
    // A crash callback still running after this many seconds is abandoned (10).
    void setCallbackTimeout(int seconds);

    QString database() const;
    QString application() const;
    QString version() const;
    unsigned int flags() const;
    int guardByteBufferSize() const;
    CrashCallback callback() const;
    QStringList additionalFiles() const;
    QString uploadUrl() const;
    int callbackTimeout() const;
    // Absolute "log/crash" folder of the working directory at creation.
    QString reportFolder() const;
    // The reports of earlier runs that were noted when this sender was created.
    QStringList previousCrashReports() const;

private:
    void notePreviousReports();

    std::wstring m_database;
    std::wstring m_application;
    std::wstring m_version;
    unsigned int m_flags = 0;
    int m_guardBytes = 0;
    std::wstring m_userName;
    std::wstring m_userEmail;
    std::wstring m_userDescription;
    CrashCallback m_callback = nullptr;
    mutable QMutex m_filesMutex;
    QStringList m_additionalFiles;
    QString m_reportFolder;
    QString m_uploadUrl;
    int m_callbackTimeout = 10;
    QStringList m_previousReports;
    std::unique_ptr<VCrashHandler> m_handler;
    std::unique_ptr<VCrashUploader> m_uploader;
};
