#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

// Shared row handling of the record list models (no meta-object of its own).

// Rows hold the records; data() gives the whole record for every role.
template<class T>
class VRecordRowsModel : public QAbstractListModel
{
public:
    VRecordRowsModel() : QAbstractListModel(nullptr) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows.size();
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        Q_UNUSED(role)
        if (!hasRow(index))
            return {};
        return QVariant::fromValue(m_rows.at(index.row()));
    }

    QVector<T>& getList() { return m_rows; }

protected:
    bool hasRow(const QModelIndex& index) const { return index.isValid() && index.row() < m_rows.size(); }

    void appendRow(const T& record)
    {
        const int row = m_rows.size();
        beginInsertRows(QModelIndex(), row, row);
        m_rows.append(record);
        endInsertRows();
    }

    void clearRows()
    {
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }

    QVector<T> m_rows;
};

// Rows hold ids; the records sit in a hash by id. data() gives the id for
// the display role only.
template<class T>
class VIdRowsModel : public QAbstractListModel
{
public:
    VIdRowsModel() : QAbstractListModel(nullptr) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_ids.size();
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= m_ids.size() || role != Qt::DisplayRole)
            return {};
        return m_ids.at(index.row());
    }

    // A copy of the record, a default one when none is stored under id.
    T getRecord(const QString& id) const { return m_records.value(id); }
    bool containsId(const QString& id) const { return m_ids.contains(id); }
    QVector<QString>& getIds() { return m_ids; }

    void clear()
    {
        beginResetModel();
        m_ids.clear();
        m_records.clear();
        endResetModel();
    }

protected:
    // Stores the record (replacing) and appends its id as a row.
    void appendId(const QString& id, const T& record)
    {
        const int row = m_ids.size();
        beginInsertRows(QModelIndex(), row, row);
        m_records.insert(id, record);
        m_ids.append(id);
        endInsertRows();
    }

    QVector<QString> m_ids;
    QHash<QString, T> m_records;
};
