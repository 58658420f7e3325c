#pragma once

#include <QList>

// Runs the loader of a table on its manager with the table's log texts and
// the actions that follow a load (picture downloads and the like). Tables
// 4, 8 and 33 are versions only and load nothing.
class VDataTableLoader
{
public:
    // Table types with a loader, in load order.
    static QList<int> loadOrder();
    static bool hasLoader(int type);
    // Tables the client cannot run without: public and system
    // configuration, H5 pages and gifts.
    static bool isRequired(int type);
    // Loads "res/dataTable/<file>" of type; true for a type without loader.
    static bool load(int type);
};
