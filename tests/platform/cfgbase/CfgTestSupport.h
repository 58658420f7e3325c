/*
 * Gives the table tests a working copy of the shipped tables, plus small helpers for building and
 * reading table files. installShippedTables() fills VCfgPaths::tableDir() from the folder below
 * CV_SOURCE_DIR, and tablePath() names files in that copy. A test can therefore spoil a table and
 * install the set again.
 */
#pragma once

#include "CvTestFiles.h"
#include "PromiseOutcome.h"

#include "KxPromiseError.h"
#include "VCfgPaths.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtPromise>

#include <memory>

// Shared pieces of the Cfgbase tests (they run in their own scratch folder).
namespace CfgTest {

inline QString shippedDir()
{
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
}

inline QString tablePath(const QString& fileName)
{
    return VCfgPaths::tableDir() + fileName;
}

// Copies every shipped table into "res/dataTable/" (replacing what is there).
inline bool installShippedTables()
{
    // QFile::copy() does not overwrite an existing file, so the old folder goes first. This also
    // drops files a test added.
    QDir(VCfgPaths::tableDir()).removeRecursively();
    if (!QDir().mkpath(VCfgPaths::tableDir()))
        return false;
    const QDir source(shippedDir());
    const QStringList files = source.entryList({ QStringLiteral("*.json") }, QDir::Files);
    for (const QString& name : files) {
        if (!QFile::copy(source.filePath(name), tablePath(name)))
            return false;
    }
    // An empty or absent source folder counts as a failure, not as nothing to do.
    return !files.isEmpty();
}

using CvTestFiles::readAll;
using CvTestFiles::writeFile;

inline QByteArray tableBytes(int type, const QString& name, int version, const QJsonArray& rows)
{
    QJsonObject root;
    root.insert(QStringLiteral("type"), type);
    root.insert(QStringLiteral("name"), name);
    root.insert(QStringLiteral("version"), version);
    root.insert(QStringLiteral("rows"), rows);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Bytes that hold no JSON object give an empty object, not an error.
inline QJsonObject tableObject(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// A 1x1 PNG.
inline QByteArray tinyPng()
{
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
}

// How a promise settled, for QTRY_* checks.
using Outcome = VoidOutcome;

inline std::shared_ptr<Outcome> track(const QtPromise::QPromise<void>& promise)
{
    return trackVoid(promise);
}

} // namespace CfgTest
