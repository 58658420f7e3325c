#pragma once

// Every message type of the embedded server schemas (":/proto/"), nested
// ones included, sorted by full name: the schema harness picks one by the
// index its input starts with, the seed generator writes one seed each.

#include "VProtoSchemaPool.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace CvFuzz {

inline void addTypes(const google::protobuf::Descriptor* type, QStringList& names)
{
    if (type->options().map_entry())
        return;
    names.append(QString::fromStdString(type->full_name()));
    for (int i = 0; i < type->nested_type_count(); ++i)
        addTypes(type->nested_type(i), names);
}

inline QStringList collectSchemaTypes()
{
    static const QRegularExpression topLevel(QStringLiteral("^message\\s+(\\w+)"), QRegularExpression::MultilineOption);
    QStringList names;
    const QStringList files
        = QDir(QStringLiteral(":/proto")).entryList({ QStringLiteral("*.proto") }, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        QFile in(QStringLiteral(":/proto/") + file);
        if (!in.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(in.readAll());
        for (auto it = topLevel.globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(1);
            if (const auto* type = VProtoSchemaPool::getInstance()->findMessage(file, name))
                addTypes(type, names);
        }
    }
    names.removeDuplicates();
    std::sort(names.begin(), names.end());
    return names;
}

inline const QStringList& schemaTypes()
{
    static const QStringList names = collectSchemaTypes();
    return names;
}

// The first two bytes of an input, big-endian, pick the type.
constexpr int kSchemaSelectorBytes = 2;

inline int schemaIndexOf(const unsigned char* data)
{
    return (data[0] << 8) | data[1];
}

} // namespace CvFuzz
