/*
 * Keeps an in-memory list of an ini file's items, each under a flat "group/key" name, and answers
 * the getters from it. settings_init fills the list through load, which prefers text still queued
 * in VIniFileWriter to the file on disk. Every change goes through write, which loads again,
 * alters the fresh list, queues the formatted text and then replaces m_items. load also sets
 * m_writable, so write has to look at it after loading and not before.
 */
#include "IniSettings.h"

#include "VIniFileWriter.h"
#include "VIniText.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {
// "group/key" as QSettings forms it: empty parts and stray slashes dropped.
QString fullKey(const QString& group, const QString& key)
{
    // An empty group leaves just the key, and "/a/" with "b" gives "a/b", so differently written
    // names meet at one item.
    const QString joined = group + QLatin1Char('/') + key;
    return joined.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

constexpr int kAsideNames = 100;

// Renames the file to the first free "<path>.damaged", "<path>.damaged2", ….
bool setAside(const QString& path)
{
    // Tries ".damaged", then ".damaged2" up to ".damaged100". The first free name decides: if the
    // rename to it fails, no further name is tried.
    for (int n = 1; n <= kAsideNames; ++n) {
        const QString aside = path + QStringLiteral(".damaged") + (n > 1 ? QString::number(n) : QString());
        if (!QFile::exists(aside))
            return QFile::rename(path, aside);
    }
    return false;
}

// Expects a key already in fullKey form; the comparison is exact and the first match wins.
int indexOfKey(const VIniText::Items& items, const QString& key)
{
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).key == key)
            return i;
    }
    return -1;
}

// The pointer leads into items, so it is valid only until that list changes.
const VIniText::Item* itemOf(const VIniText::Items& items, const QString& key)
{
    const int index = indexOfKey(items, key);
    return index < 0 ? nullptr : &items.at(index);
}

} // namespace

IniSettings::IniSettings() = default;

IniSettings::IniSettings(const QString& fileName)
{
    settings_init(fileName);
}

IniSettings::~IniSettings() = default;
IniSettings::IniSettings(IniSettings&&) noexcept = default;
IniSettings& IniSettings::operator=(IniSettings&&) noexcept = default;

void IniSettings::settings_init(const QString& fileName)
{
    // Absolute, so that a later change of the working folder does not lead to another file. load
    // reads m_path, so it has to be set first.
    m_path = QFileInfo(fileName).absoluteFilePath();
    m_items = load();
}

void IniSettings::waitForWrites()
{
    VIniFileWriter::getInstance().waitForWrites();
}

VIniText::Items IniSettings::load()
{
    m_writable = true;
    if (m_path.isEmpty())
        return {};
    QByteArray pending;
    // While a write is queued the disk may still hold older text; starting from that would lose
    // the queued change at the next rewrite.
    if (VIniFileWriter::getInstance().pending(m_path, &pending)) {
        if (pending.size() <= kMaxFileBytes)
            return VIniText::parseItems(pending);
        waitForWrites(); // on disk it is a damaged file
    }
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // One byte above the limit is enough to recognise an oversized file: 1048576 bytes are parsed,
    // 1048577 are not.
    const QByteArray text = file.read(kMaxFileBytes + 1);
    if (text.size() <= kMaxFileBytes)
        return VIniText::parseItems(text);
    // Closed before the rename, which some platforms refuse for an open file.
    file.close();
    m_writable = setAside(m_path);
    if (m_writable)
        qWarning().noquote() << "IniSettings: damaged file set aside, defaults used:" << m_path;
    else
        qWarning().noquote() << "IniSettings: damaged file kept in place and not written, defaults used:" << m_path;
    return {};
}

bool IniSettings::isOpen() const
{
    return !m_path.isEmpty();
}

QString IniSettings::fileName() const
{
    return m_path;
}

QString IniSettings::getValue(const QString& group, const QString& key, const QString& defaultValue) const
{
    if (m_path.isEmpty() || key.isEmpty())
        return defaultValue;
    // Goes around readItems, so typed values and lists come out too: the items "a" and "b" give
    // "a, b".
    const VIniText::Item* item = itemOf(m_items, fullKey(group, key));
    return item ? item->items.join(QStringLiteral(", ")) : defaultValue;
}

void IniSettings::setValue(const QString& group, const QString& key, const QString& value)
{
    const QStringList items { value };
    write(group, key, &items);
}

// On false *items is left untouched; getList relies on that to answer with an empty list.
bool IniSettings::readItems(const QString& group, const QString& key, QStringList* items) const
{
    if (m_path.isEmpty() || key.isEmpty())
        return false;
    const VIniText::Item* item = itemOf(m_items, fullKey(group, key));
    if (!item)
        return false;
    if (item->typed) {
        dropped(group, key, "a typed value");
        return false;
    }
    *items = item->items;
    return true;
}

void IniSettings::dropped(const QString& group, const QString& key, const char* why) const
{
    qWarning().noquote() << "IniSettings: value dropped," << why << "in" << m_path << "at" << fullKey(group, key);
}

QString IniSettings::getText(const QString& group, const QString& key, const QString& defaultValue) const
{
    QStringList items;
    if (!readItems(group, key, &items))
        return defaultValue;
    if (items.size() > 1) {
        dropped(group, key, "a list for a text");
        return defaultValue;
    }
    // value(0) also copes with a list without items and gives an empty text.
    return items.value(0);
}

QStringList IniSettings::getList(const QString& group, const QString& key) const
{
    QStringList items;
    readItems(group, key, &items);
    return items;
}

int IniSettings::getInt(const QString& group, const QString& key, int defaultValue) const
{
    QStringList items;
    if (!readItems(group, key, &items))
        return defaultValue;
    bool ok = false;
    // ok stays false for a list, so "1, 2" ends in the default just like "abc" or a number beyond
    // the range of int.
    const int value = items.size() == 1 ? items.first().toInt(&ok) : 0;
    if (!ok) {
        dropped(group, key, "not an integer");
        return defaultValue;
    }
    return value;
}

void IniSettings::setList(const QString& group, const QString& key, const QStringList& list)
{
    write(group, key, &list);
}

void IniSettings::removeGroup(const QString& group)
{
    // The null pointer asks for removal, and the empty key makes the group itself the path.
    write(group, QString(), nullptr);
}

void IniSettings::write(const QString& group, const QString& key, const QStringList* items)
{
    const QString path = fullKey(group, key);
    // An empty group stops here, so removeGroup cannot match anything by it. A value without a key
    // is refused too, as its path would be that of the group.
    if (m_path.isEmpty() || path.isEmpty() || (items && key.isEmpty()))
        return;
    VIniText::Items all = load();
    // load has returned an empty list in this case, so the getters fall back to their defaults and
    // the requested change is discarded.
    if (!m_writable) {
        m_items = all;
        return;
    }
    if (items) {
        // Replacing in place keeps the order of the items; the false flag turns a typed item into
        // a plain one.
        const int index = indexOfKey(all, path);
        if (index >= 0)
            all[index] = { path, *items, false };
        else
            all.append({ path, *items, false });
    } else {
        // The slash keeps neighbours apart: removing "a" takes "a" and "a/b" but leaves "ab/c".
        const QString below = path + QLatin1Char('/');
        all.erase(
            std::remove_if(all.begin(), all.end(),
                           [&](const VIniText::Item& item) { return item.key == path || item.key.startsWith(below); }),
            all.end());
    }
    VIniFileWriter::getInstance().write(m_path, VIniText::formatItems(all, m_utf8));
    m_items = all;
}
