/*
 * Answers GET requests below the H5 prefix with plain pages whose addresses are found by searching
 * JSON values. The demo files are searched once, when the routes are made; the served tables are
 * searched again on each request, so a changed table shows in the next answer. Both searches fill
 * one map from path to title, in which the first title found for a path stays. A path in the map
 * answers 200, another one 404.
 */
#include "VDevDataPages.h"

#include "VDevDataTables.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <memory>

namespace {

// In order of preference: the first field that holds a usable title wins.
const char* const kTitleFields[] = { "title", "name", "desc" };

// The path below the H5 server of a relative page address; empty for
// anything else.
QString pagePath(const QString& text)
{
    // Leading slashes, the query and the fragment are left out of the captured path:
    // "//activity/a.html?x=1" becomes "/h5/activity/a.html".
    static const QRegularExpression page(QStringLiteral("^/*([A-Za-z0-9_./~%@+\\-]+\\.html?)(?:[?#][^ ]*)?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = page.match(text);
    // These checks look at the whole text, so a full URL inside the query also makes the result
    // empty.
    if (!match.hasMatch() || text.contains(QLatin1String("..")) || text.contains(QLatin1String("://")))
        return QString();
    return QLatin1String(VDevDataPages::kPrefix) + match.captured(1);
}

// A field that holds a page address is no title and is passed over. Without a usable field, the
// title of the enclosing object applies.
QString titleOf(const QJsonObject& object, const QString& inherited)
{
    for (const char* field : kTitleFields) {
        const QString title = object.value(QLatin1String(field)).toString().trimmed();
        if (!title.isEmpty() && pagePath(title).isEmpty())
            return title;
    }
    return inherited;
}

// Walks the value depth first and hands the nearest title down. In
// {"title":"A","list":[{"url":"x.html"}]} the inner object has no title of its own, so
// "/h5/x.html" gets "A".
void collect(const QJsonValue& value, const QString& title, QMap<QString, QString>& pages)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const QString own = titleOf(object, title);
        for (const QJsonValue& item : object)
            collect(item, own, pages);
    } else if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            collect(item, title, pages);
    } else if (value.isString()) {
        const QString text = value.toString().trimmed();
        // Table cells may hold JSON written as text. Text that does not parse falls through and is
        // tested as a plain address.
        if (text.startsWith(QLatin1Char('{')) || text.startsWith(QLatin1Char('['))) {
            const QJsonDocument inner = QJsonDocument::fromJson(text.toUtf8());
            if (inner.isObject())
                return collect(inner.object(), title, pages);
            if (inner.isArray())
                return collect(inner.array(), title, pages);
        }
        const QString path = pagePath(text);
        // The first mention keeps its title, even an empty one, so the order of the searches
        // matters.
        if (!path.isEmpty() && !pages.contains(path))
            pages.insert(path, title);
    }
}

// The pages of the demo data files, read once.
QMap<QString, QString> demoDataPages()
{
    QMap<QString, QString> pages;
    const QDir data(VDevServer::defaultDataFolder());
    for (const QString& name : data.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name)) {
        QFile file(data.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // A file that does not parse gives a null document, which is passed on as an empty array
        // and adds nothing.
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        VDevDataPages::collectPages(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()),
                                    pages);
    }
    return pages;
}

QMap<QString, QString> namedPages(VDevServer& server, const QMap<QString, QString>& demoPages)
{
    // Starting from the demo pages lets their titles win over those of the served tables.
    QMap<QString, QString> pages = demoPages;
    VDevDataTables& tables = server.dataTables();
    for (const QString& file : tables.fileNames())
        VDevDataPages::collectPages(tables.rows(file), pages);
    return pages;
}

VDevHttpReply page(int status, const QString& title, const QString& text)
{
    const QString html
        = QStringLiteral("<!DOCTYPE html>\n<html lang=\"zh\"><head><meta charset=\"utf-8\"><title>%1</title>\n"
                         "<style>body{margin:0;background:#2b1d4a;color:#fff;font-family:sans-serif;text-align:center}"
                         "h1{font-size:20px;margin-top:80px}p{font-size:14px;color:#c9bde6}</style>\n"
                         "</head><body><h1>%1</h1><p>%2</p><script src=\"%3\"></script></body></html>\n");
    VDevHttpReply reply;
    reply.status = status;
    reply.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    // The arg call with several arguments replaces all places in one pass, so a "%2" inside a
    // title stays as text.
    reply.body = html.arg(title.toHtmlEscaped(), text.toHtmlEscaped(), QLatin1String(VDevDataPages::kPageCloseScript))
                     .toUtf8();
    return reply;
}

} // namespace

void VDevDataPages::collectPages(const QJsonValue& value, QMap<QString, QString>& pages)
{
    collect(value, QString(), pages);
}

VDevModuleRows VDevDataPages::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* s = &server;
    // Both handlers below share this one read-only map. They hold the server as a plain pointer,
    // so it must outlive the routes.
    const auto demoPages = std::make_shared<const QMap<QString, QString>>(demoDataPages());
    rows.prefix(
        QStringLiteral("GET"), QLatin1String(kPrefix),
        [s, demoPages](const VDevHttpRequest& request) {
            const QMap<QString, QString> pages = namedPages(*s, *demoPages);
            const auto found = pages.constFind(request.path);
            if (found == pages.constEnd())
                return page(404, QLatin1String(kMissingTitle), QStringLiteral("您访问的页面不存在或已下线"));
            // A page can be known without a title, when no object around its address had one.
            const QString title = found.value().isEmpty() ? QStringLiteral("活动页面") : found.value();
            return page(200, title, QStringLiteral("精彩内容即将呈现，敬请期待"));
        },
        [s, demoPages] { return namedPages(*s, *demoPages).keys(); });
    return rows;
}
