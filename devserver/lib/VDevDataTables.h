#pragma once

#include "VDevHttpReply.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class VDevServerThread;

// The static data tables the local server offers at GET "/datatable/<file>",
// read from the shipped folder (config/dataTable). The login reply carries
// their versions ({"<key text>": version}). Tests may replace a table's
// body or version, hold the answer back, or spoil it. Every call runs on the
// server's thread.
class VDevDataTables : public QObject
{
    Q_OBJECT

public:
    enum Fault
    {
        NoFault,
        Malformed, // the body cut in half, sent whole (a complete, broken reply)
        CutOff, // half the body sent, the full length announced, then closed
    };

    static constexpr const char* kRoutePrefix = "/datatable/";

    explicit VDevDataTables(const VDevServerThread& thread, QObject* parent = nullptr);

    static QString defaultFolder();
    // Replaces the tables with the *.json files of folder that hold a table
    // ({"type", "name", "version", "rows"}); false when none could be read.
    bool load(const QString& folder);
    QString folder() const;
    QStringList fileNames() const;
    bool contains(const QString& fileName) const;
    int version(const QString& fileName) const;
    QByteArray body(const QString& fileName) const;
    // The rows of the served table; empty when it has none or does not parse.
    QJsonArray rows(const QString& fileName) const;
    // The field of each row as text (numbers too), rows without it skipped.
    QStringList column(const QString& fileName, const QString& field) const;
    // The row of the served table whose "id" is id; empty when there is none.
    QJsonObject row(const QString& fileName, const QString& id) const;

    // {"<key text>": version} of every table, then the overrides on top.
    QJsonObject versionInfo() const;
    QString versionInfoText() const;
    void setVersionOverrides(const QJsonObject& versions);

    // Serves bytes as the table (any bytes, valid or not); adds the table
    // when new. Its version is read from the bytes when they hold one.
    void setBody(const QString& fileName, const QByteArray& bytes);
    // Rewrites the "version" of a table; false when unknown or not JSON.
    bool setVersion(const QString& fileName, int version);
    void setDelay(const QString& fileName, int delayMs);
    void setFault(const QString& fileName, Fault fault);
    // Back to the files of folder().
    void reset();

    VDevHttpReply answer(const QString& fileName) const;
    // Called with every file name that becomes known (the server adds its
    // route), on the server's thread.
    void setRouteInstaller(std::function<void(const QString& fileName)> installer);

private:
    struct Table
    {
        QString key;
        int version = 0;
        QByteArray body;
        int delayMs = 0;
        Fault fault = NoFault;
    };

    static bool readTable(const QByteArray& bytes, QString& key, int& version);
    void announce(const QString& fileName) const;

    const VDevServerThread& m_thread;
    QString m_folder;
    QHash<QString, Table> m_tables; // by file name
    QJsonObject m_overrides;
    std::function<void(const QString&)> m_installer;
};
