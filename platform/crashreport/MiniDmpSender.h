#pragma once

#include <QStringList>

#include <string>

// Crash reporter front end. This shell keeps the configuration the program
// gives it; reporting itself is installed by the crash-report layer.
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
    void setCallback(CrashCallback callback);
    bool sendAdditionalFile(const wchar_t* path);

    QString database() const;
    QString application() const;
    QString version() const;
    unsigned int flags() const;
    int guardByteBufferSize() const;
    CrashCallback callback() const;
    QStringList additionalFiles() const;

private:
    std::wstring m_database;
    std::wstring m_application;
    std::wstring m_version;
    unsigned int m_flags = 0;
    int m_guardBytes = 0;
    std::wstring m_userName;
    std::wstring m_userEmail;
    std::wstring m_userDescription;
    CrashCallback m_callback = nullptr;
    QStringList m_additionalFiles;
};
