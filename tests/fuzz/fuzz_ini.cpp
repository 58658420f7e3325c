// An ini file on disk: every key read through IniSettings, then one value
// set and read back; the file's items formatted by our writer as QSettings
// writes them.

#include "CvQSettingsText.h"
#include "FuzzSupport.h"
#include "IniSettings.h"
#include "VIniText.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

namespace {
// "group/sub/key" -> "group/sub", "key"; a top-level key has an empty group.
void splitKey(const QString& path, QString* group, QString* key)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    *group = slash < 0 ? QString() : path.left(slash);
    *key = path.mid(slash + 1);
}

// The keys as our own parser sees them (QSettings would deserialize the values).
QStringList keysOf(const QByteArray& text)
{
    QStringList keys;
    for (const auto& entry : VIniText::parse(text))
        keys << entry.first;
    return keys;
}

// What QSettings writes for the items, in a file of its own (its cache keeps
// every file it has seen).
QByteArray writtenByQSettings(const VIniText::Items& items, bool utf8)
{
    static int files = 0;
    const QString path = CvFuzz::scratchPath(QStringLiteral("qsettings%1.ini").arg(++files));
    const QByteArray text = cvQSettingsText(path, items, utf8);
    QFile::remove(path);
    return text;
}

bool outsideTheBmp(const VIniText::Items& items)
{
    for (const VIniText::Item& item : items) {
        for (const QString& text : item.items) {
            if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); }))
                return true;
        }
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CvFuzz::app();
    const QString file = CvFuzz::scratchPath(QStringLiteral("fuzz.ini"));
    const QByteArray text = CvFuzz::bytesOf(data, size);
    if (!CvFuzz::writeFile(file, text))
        CvFuzz::fail("cannot write the ini file");

    const VIniText::Items items = VIniText::parseItems(text);
    if (VIniText::formatItems(items, false) != writtenByQSettings(items, false))
        CvFuzz::fail("escaped text formatted otherwise than QSettings writes it");
    // QSettings' UTF-8 writer drops characters outside the BMP; ours keeps them.
    if (!outsideTheBmp(items) && VIniText::formatItems(items, true) != writtenByQSettings(items, true))
        CvFuzz::fail("UTF-8 text formatted otherwise than QSettings writes it");

    const QStringList keys = keysOf(text);
    IniSettings ini(file);
    for (const QString& path : keys) {
        QString group;
        QString key;
        splitKey(path, &group, &key);
        ini.getValue(group, key, QStringLiteral("-"));
    }
    const QString value = QStringLiteral("v=1;[x]\\n\"q\"");
    ini.setValue(QStringLiteral("CvFuzz"), QStringLiteral("key"), value);
    if (ini.getValue(QStringLiteral("CvFuzz"), QStringLiteral("key")) != value)
        CvFuzz::fail("a value set does not read back");
    IniSettings::waitForWrites();
    if (IniSettings(file).getValue(QStringLiteral("CvFuzz"), QStringLiteral("key")) != value)
        CvFuzz::fail("a value set is not in the file");
    return 0;
}
