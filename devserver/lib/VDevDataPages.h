#pragma once

#include <QMap>
#include <QString>

class QJsonValue;
class VDevServer;
struct VDevModuleRows;

// The pages the data name below the H5 server ("/h5/"): every relative page
// address (".html"/".htm", query aside) of a served data table or of the
// demo data that no route of its own answers is a plain page titled by the
// row that names it ("title", "name", "desc"). Any other page below "/h5/"
// answers 404 with the page kMissingTitle.
class VDevDataPages
{
public:
    static constexpr const char* kPrefix = "/h5/";
    static constexpr const char* kMissingTitle = "页面不存在";
    // The close control of the pages that fill a page window (the web
    // channel's script included).
    static constexpr const char* kPageCloseScript = "/h5/pageclose.js";

    static VDevModuleRows rows(VDevServer& server);
    // The pages below kPrefix that value names (its strings, and the JSON
    // objects and arrays written as strings), by path, with their titles.
    static void collectPages(const QJsonValue& value, QMap<QString, QString>& pages);
};
