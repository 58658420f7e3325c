#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

// The room's chat page: its address, the text of the lines sent to it, and
// the checks on what lines and page actions carry.
class VChatPage
{
public:
    // "H5WebServer" + the page path, query h5Server, LOGO_SERVER_ROOT,
    // version, userId; the chat list's address keeps its "#/" fragment.
    static QUrl pageUrl(bool chatList);
    // An address for the log: no user info, query or fragment.
    static QString logText(const QUrl& url);

    // The line as compact JSON; picture and page addresses that are not
    // http(s) on our servers are emptied first.
    static QString lineText(const QJsonObject& line);
    static QJsonObject withSafeUrls(QJsonObject line);
    static bool isResourceUrl(const QString& url);
    static bool isH5PageUrl(const QString& url);

    // The page address a room action may open after the entry: resolved
    // against "H5WebServer" and of exactly its origin; "" otherwise.
    static QString openablePageUrl(const QString& webUrl);

    // Page action fields. An id is 1 to 64 letters, digits, '_' or '-'.
    static bool isId(const QString& text);
    // The id at key, "" when absent; false when present and malformed or,
    // for a required one, empty.
    static bool readId(const QJsonObject& json, const char* key, bool required, QString* out);
    // The integer at key (fallback when absent); false when it is not a
    // whole number in [low, high].
    static bool readInt(const QJsonObject& json, const char* key, int fallback, int low, int high, int* out);
};
