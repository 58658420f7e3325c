#pragma once

#include "VIniText.h"

#include <QString>
#include <QStringList>

// Group/key/text access to an ini file. The files are plain QSettings IniFormat
// files with UTF-8 text (or escaped text, setUtf8Text), so other code may read
// them with QSettings directly (setIniCodec("UTF-8")). Values are always read
// as text (VIniText): a typed "@Variant(…)" value, hostile or corrupted, is
// never decoded; getValue hands it over as text, the other getters drop it
// with a warning naming the file and the key. The file is read when it is
// opened and the getters answer from that read; every write reads it again
// (keeping what other writers stored since) and rewrites it: every
// IniSettings of the process sees the new text at once, the file gets it
// from a thread of its own (VIniFileWriter; waitForWrites() before reading
// or removing the file by other means). A file
// above kMaxFileBytes is damaged: it is renamed aside ("<name>.damaged",
// ".damaged2", …), never parsed nor overwritten, and the defaults apply. One
// object is not meant to be shared between threads.
class IniSettings
{
public:
    static constexpr qint64 kMaxFileBytes = 1 << 20;

    IniSettings();
    explicit IniSettings(const QString& fileName);
    ~IniSettings();
    IniSettings(IniSettings&&) noexcept;
    IniSettings& operator=(IniSettings&&) noexcept;
    IniSettings(const IniSettings&) = delete;
    IniSettings& operator=(const IniSettings&) = delete;

    // Opens (or re-opens) the file; a relative name is taken from the working folder.
    void settings_init(const QString& fileName);
    // Blocks until every write of the process so far is on disk.
    static void waitForWrites();
    bool isOpen() const;
    QString fileName() const;

    // The stored text, or defaultValue when the key is absent or nothing is open.
    QString getValue(const QString& group, const QString& key, const QString& defaultValue = QString()) const;
    void setValue(const QString& group, const QString& key, const QString& value);

    // The text of a plain value; a typed value or a list is dropped (defaultValue).
    QString getText(const QString& group, const QString& key, const QString& defaultValue = QString()) const;
    // The items of a list as QSettings stores a QStringList ("a, b"; a plain
    // value is a list of one); a typed value is dropped (empty).
    QStringList getList(const QString& group, const QString& key) const;
    // A plain value that is an integer; any other value is dropped (defaultValue).
    int getInt(const QString& group, const QString& key, int defaultValue) const;
    void setList(const QString& group, const QString& key, const QStringList& list);
    // Removes the key group and every key under it.
    void removeGroup(const QString& group);
    // Text outside ASCII is written as UTF-8 (the default) or, false, as the
    // "\x…" escapes QSettings writes without an ini codec.
    void setUtf8Text(bool utf8) { m_utf8 = utf8; }

private:
    // The file's items in one read; a damaged file is set aside and gives none.
    VIniText::Items load();
    // False when key is absent or typed (logged); *items otherwise.
    bool readItems(const QString& group, const QString& key, QStringList* items) const;
    void dropped(const QString& group, const QString& key, const char* why) const;
    // Sets key's items, or removes key and the keys under it when items is null.
    void write(const QString& group, const QString& key, const QStringList* items);

    QString m_path; // absolute; empty when nothing is open
    bool m_utf8 = true;
    VIniText::Items m_items;
    // False while a damaged file could not be set aside: it is not overwritten.
    bool m_writable = true;
};
