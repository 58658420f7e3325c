#pragma once

#include <google/protobuf/compiler/importer.h>

#include <QString>
#include <QStringList>

#include <string>

// Schema files for the run-time importer: first the embedded ":/proto/"
// resources, then the extra folders added with addSearchPath().
// Only plain names like "UserCmd.proto" are served (no folders, no "..").
class VProtoSourceTree : public google::protobuf::compiler::SourceTree
{
public:
    static void addSearchPath(const QString& dir);
    static QStringList searchPaths();
    static bool isValidFileName(const QString& fileName);

    google::protobuf::io::ZeroCopyInputStream* Open(const std::string& filename) override;
    std::string GetLastErrorMessage() override;

private:
    std::string m_lastError;
};
