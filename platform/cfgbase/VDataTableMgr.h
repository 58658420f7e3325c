#pragma once

#include "EDataTable.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QtPromise>

class QByteArray;
class QJsonObject;

// Versions, files and updates of the static data tables. A table file is
// "res/dataTable/" + getTableFileName(type). updateDataTable fetches
// "DataTableServer" + file name + "?version=N" (global configuration) for
// every table whose file is missing or older than the version recorded with
// setTableVersion, validates it and replaces the file atomically. GUI thread.
class VDataTableMgr : public QObject
{
    Q_OBJECT

public:
    // Rejection codes of our own (network failures keep Comlane's code).
    static constexpr int kErrorMalformed = -2;
    static constexpr int kErrorNoServer = -3;
    static constexpr int kErrorWrite = -4;
    static constexpr int kErrorUnknownTable = -5;

    static VDataTableMgr* getInstance();

    // Records the server's version of a table; false for an unknown type or
    // a negative version.
    bool setTableVersion(EDataTable::EDataTableType type, int version);
    bool setTableVersion(int type, int version);
    // Every key naming a table whose value is a number; returns how many.
    int setTableVersions(const QJsonObject& versions);
    // The recorded version, else the local file's, else 0.
    int getTableVersion(EDataTable::EDataTableType type) const;
    int getTableVersion(int type) const;
    // "<key text>.json"; "" for a value that names no table.
    QString getTableFileName(EDataTable::EDataTableType type) const;
    QString getTableFileName(int type) const;
    // Version in the local file; -1 when missing or not a valid table.
    int getFileVersion(int type) const;

    // Brings every table file up to date; rejects with KxPromiseError when
    // any fetch fails (the other tables still update).
    QtPromise::QPromise<void> updateDataTable();
    QtPromise::QPromise<void> updateDataTable(EDataTable::EDataTableType type);
    QtPromise::QPromise<void> updateDataTable(int type);

    // Loads every table into its manager; false when a required table
    // (see VDataTableLoader::isRequired) fails.
    bool loadAllTables();
    // Forgets the recorded versions and empties every manager.
    void clear();

    static QList<int> knownTables();
    static bool isKnownTable(int type);

signals:
    // A newer table file was written.
    void sigTableUpdated(int type, int version);

private:
    explicit VDataTableMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    bool needsFetch(int type) const;
    QtPromise::QPromise<void> fetchTable(int type);
    void installTable(int type, const QByteArray& body);

    QHash<int, int> m_serverVersions;
    mutable QHash<int, int> m_fileVersions; // cache of getFileVersion
    QHash<int, QtPromise::QPromise<void>> m_running;
};
