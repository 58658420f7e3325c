// An ini file on disk: every key read through IniSettings, then one value
// set and read back.

#include "FuzzSupport.h"
#include "IniSettings.h"
#include "VIniText.h"

#include <QStringList>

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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CvFuzz::app();
    const QString file = CvFuzz::scratchPath(QStringLiteral("fuzz.ini"));
    const QByteArray text = CvFuzz::bytesOf(data, size);
    if (!CvFuzz::writeFile(file, text))
        CvFuzz::fail("cannot write the ini file");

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
    return 0;
}
