#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <numeric>

// Shared row handling of the record list models (no meta-object of its own).

// Rows hold the records; data() gives the whole record for the display and
// edit roles and every user role; Qt's typed roles (tool tip, font, colour,
// size...) stay empty so that views never read a record as one of those.
// A record variant compares by value and converts to the record's Key text.
template <class T, QString T::*Key> class VRecordRowsModel : public QAbstractListModel
{
public:
    VRecordRowsModel()
        : QAbstractListModel(nullptr)
    {
        static const bool registered = registerRecordType();
        Q_UNUSED(registered)
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_rows.size();
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (!hasRow(index) || !isRecordRole(role))
            return {};
        return QVariant::fromValue(m_rows.at(index.row()));
    }

    QVector<T>& getList() { return m_rows; }

    static bool isRecordRole(int role)
    {
        return role == Qt::DisplayRole || role == Qt::EditRole || role >= Qt::UserRole;
    }

protected:
    static bool registerRecordType()
    {
        QMetaType::registerEqualsComparator<T>();
        return QMetaType::registerConverter<T, QString>([](const T& record) { return record.*Key; });
    }

    bool hasRow(const QModelIndex& index) const { return index.isValid() && index.row() < m_rows.size(); }

    void appendRow(const T& record)
    {
        const int row = m_rows.size();
        beginInsertRows(QModelIndex(), row, row);
        m_rows.append(record);
        endInsertRows();
    }

    // Reorders the rows with less, announced as a layout change that keeps
    // persistent indexes (selections) on their records.
    template <class Less> void sortRows(Less less)
    {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        QVector<int> order(m_rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [this, &less](int a, int b) { return less(m_rows.at(a), m_rows.at(b)); });
        QVector<T> sorted;
        sorted.reserve(m_rows.size());
        QVector<int> newRowOf(m_rows.size());
        for (int row = 0; row < order.size(); ++row) {
            sorted.append(m_rows.at(order.at(row)));
            newRowOf[order.at(row)] = row;
        }
        m_rows.swap(sorted);
        const QModelIndexList moved = persistentIndexList();
        QModelIndexList after;
        for (const QModelIndex& old : moved)
            after << index(newRowOf.at(old.row()), old.column());
        changePersistentIndexList(moved, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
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
template <class T> class VIdRowsModel : public QAbstractListModel
{
public:
    VIdRowsModel()
        : QAbstractListModel(nullptr)
    {
    }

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
