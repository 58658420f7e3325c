#pragma once

#include <QString>

// Group/key/text access to an ini file. The files are plain QSettings IniFormat
// files with UTF-8 text, so other code may read them with QSettings directly
// (setIniCodec("UTF-8")). Values are always read as text (VIniText): a typed
// "@Variant(…)" value, hostile or corrupted, is text here and never decoded.
// Every write rewrites the file at once. One object is not meant to be shared
// between threads.
class IniSettings
{
public:
    IniSettings();
    explicit IniSettings(const QString& fileName);
    ~IniSettings();
    IniSettings(IniSettings&&) noexcept;
    IniSettings& operator=(IniSettings&&) noexcept;
    IniSettings(const IniSettings&) = delete;
    IniSettings& operator=(const IniSettings&) = delete;

    // Opens (or re-opens) the file; a relative name is taken from the working folder.
    void settings_init(const QString& fileName);
    bool isOpen() const;
    QString fileName() const;

    // The stored text, or defaultValue when the key is absent or nothing is open.
    QString getValue(const QString& group, const QString& key, const QString& defaultValue = QString()) const;
    void setValue(const QString& group, const QString& key, const QString& value);

private:
    QString m_path; // absolute; empty when nothing is open
};
