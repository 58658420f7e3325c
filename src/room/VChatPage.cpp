#include "VChatPage.h"

#include "VGlobalConfig.h"
#include "VWebOrigin.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {
const char kChatListPath[] = "h5/csxChatList/index.html#/";
const char kWebPublicPath[] = "h5/csxChatList/index.html";
const char* const kResourceServers[] = { "ImageResServer", "KxResServer", "ResURLServer" };
const char* const kH5Servers[] = { "H5WebServer", "H5Server" };

QString config(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The host of a server setting, worked out once per text of the setting:
// every address of every line is checked against the servers.
QString serverHost(const char* key)
{
    constexpr int kMaxHosts = 64;
    thread_local QHash<QString, QString> hosts;
    const QString text = config(key);
    const auto known = hosts.constFind(text);
    if (known != hosts.constEnd())
        return known.value();
    if (hosts.size() >= kMaxHosts)
        hosts.clear();
    return hosts.insert(text, QUrl(text).host()).value();
}

template <size_t N> bool onServers(const QUrl& url, const char* const (&servers)[N])
{
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    const QString host = url.host();
    for (const char* key : servers) {
        const QString server = serverHost(key);
        if (!server.isEmpty() && host.compare(server, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A relative path is resolved by the page against its own servers.
bool isRelativePath(const QUrl& url, const QString& text)
{
    return url.isValid() && url.scheme().isEmpty() && url.host().isEmpty() && !text.startsWith(QLatin1String("//"));
}

bool isPageKey(const QString& key)
{
    const QString lower = key.toLower();
    return lower.contains(QLatin1String("h5url")) || lower == QLatin1String("weburl");
}

bool isPictureKey(const QString& key, const QString& value)
{
    const QString lower = key.toLower();
    for (const char* end : { "url", "icon", "ico", "pic", "bg" }) {
        if (lower.endsWith(QLatin1String(end)))
            return true;
    }
    // Pretty-number badges travel as an address under this key.
    return lower == QLatin1String("cutetype") && value.contains(QLatin1Char('/'));
}

// What a key's text must be: a page of ours, a resource or a page, a
// picture, or anything (plain text is not looked at).
enum class UrlKind
{
    Text,
    Page,
    ResourceOrPage,
    Picture
};

UrlKind urlKind(const QString& key, const QString& text)
{
    if (isPageKey(key))
        return UrlKind::Page;
    if (key == QLatin1String("url"))
        return UrlKind::ResourceOrPage;
    return isPictureKey(key, text) ? UrlKind::Picture : UrlKind::Text;
}

bool isSafeText(const QString& key, const QString& text)
{
    const UrlKind kind = text.isEmpty() ? UrlKind::Text : urlKind(key, text);
    if (kind == UrlKind::Text)
        return true;
    const QUrl url(text, QUrl::StrictMode);
    if (isRelativePath(url, text))
        return true;
    switch (kind) {
    case UrlKind::Page:
        return onServers(url, kH5Servers);
    case UrlKind::ResourceOrPage:
        return onServers(url, kResourceServers) || onServers(url, kH5Servers);
    default:
        return onServers(url, kResourceServers);
    }
}

bool safeObject(const QJsonObject& object, QJsonObject* safe);
bool safeArray(const QString& key, const QJsonArray& array, QJsonArray* safe);

// True when value is replaced, by *safe; nothing is copied for a value that stays.
bool safeValue(const QString& key, const QJsonValue& value, QJsonValue* safe)
{
    if (value.isObject()) {
        QJsonObject object;
        if (!safeObject(value.toObject(), &object))
            return false;
        *safe = object;
        return true;
    }
    if (value.isArray()) {
        QJsonArray array;
        if (!safeArray(key, value.toArray(), &array))
            return false;
        *safe = array;
        return true;
    }
    if (!value.isString() || isSafeText(key, value.toString()))
        return false;
    *safe = QString();
    return true;
}

bool safeArray(const QString& key, const QJsonArray& array, QJsonArray* safe)
{
    bool replaced = false;
    for (int i = 0; i < array.size(); ++i) {
        QJsonValue value;
        if (!safeValue(key, array.at(i), &value))
            continue;
        if (!replaced)
            *safe = array;
        replaced = true;
        safe->replace(i, value);
    }
    return replaced;
}

bool safeObject(const QJsonObject& object, QJsonObject* safe)
{
    bool replaced = false;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        QJsonValue value;
        if (!safeValue(it.key(), it.value(), &value))
            continue;
        if (!replaced)
            *safe = object;
        replaced = true;
        safe->insert(it.key(), value);
    }
    return replaced;
}
} // namespace

QUrl VChatPage::pageUrl(bool chatList)
{
    QUrl url(config("H5WebServer") + QLatin1String(chatList ? kChatListPath : kWebPublicPath));
    QString h5Server = config("H5Server");
    if (h5Server.endsWith(QLatin1Char('/')))
        h5Server.chop(1);
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("h5Server"), h5Server);
    query.addQueryItem(QStringLiteral("LOGO_SERVER_ROOT"), config("ImageResServer"));
    query.addQueryItem(QStringLiteral("version"), config("appVersion"));
    query.addQueryItem(QStringLiteral("userId"), config("userId"));
    url.setQuery(query);
    return url;
}

QString VChatPage::logText(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QString VChatPage::lineText(const QJsonObject& line)
{
    return QString::fromUtf8(QJsonDocument(withSafeUrls(line)).toJson(QJsonDocument::Compact));
}

QJsonObject VChatPage::withSafeUrls(QJsonObject line)
{
    QJsonObject safe;
    return safeObject(line, &safe) ? safe : line;
}

bool VChatPage::isResourceUrl(const QString& url)
{
    return onServers(QUrl(url, QUrl::StrictMode), kResourceServers);
}

bool VChatPage::isH5PageUrl(const QString& url)
{
    return onServers(QUrl(url, QUrl::StrictMode), kH5Servers);
}

QString VChatPage::openablePageUrl(const QString& webUrl)
{
    const QUrl server(config("H5WebServer"));
    if (webUrl.isEmpty() || !server.isValid())
        return QString();
    const QUrl page = server.resolved(QUrl(webUrl, QUrl::StrictMode));
    const bool web = page.scheme() == QLatin1String("https") || page.scheme() == QLatin1String("http");
    if (!page.isValid() || !web || !page.userInfo().isEmpty() || !isSameWebOrigin(page, server))
        return QString();
    return page.toString();
}

bool VChatPage::isId(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(text).hasMatch();
}

bool VChatPage::readId(const QJsonObject& json, const char* key, bool required, QString* out)
{
    const QJsonValue value = json.value(QLatin1String(key));
    *out = value.toString();
    return out->isEmpty() ? !required : isId(*out);
}

bool VChatPage::readInt(const QJsonObject& json, const char* key, int fallback, int low, int high, int* out)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isUndefined()) {
        *out = fallback;
        return fallback >= low && fallback <= high;
    }
    const double number = value.toDouble(double(low) - 1);
    if (!value.isDouble() || number != double(qint64(number)) || number < low || number > high)
        return false;
    *out = int(number);
    return true;
}
