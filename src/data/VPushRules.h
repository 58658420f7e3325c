#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Rules every room push handler shares: picture addresses named by a push,
// names that travel percent-encoded, colours and templates.

// A picture address named by the server: a path goes below the server
// setting's folder (leading slashes dropped, so it stays on that host); a full
// address must be a web one with a host. Anything else gives "".
QString serverPictureUrl(const char* baseKey, const QString& path);

// A name decoded from percent-encoding only when it holds "%": its Latin-1
// bytes decoded, read as UTF-8; a name with wider characters stays as it is.
QString conditionalDecoded(const QString& text);
// A name decoded from percent-encoding (its UTF-8 bytes), always.
QString utf8Decoded(const QString& text);

// colour when it is "#RRGGBB", else fallback.
QString checkedColour(const QString& colour, const QString& fallback);

// The template cut at every occurrence of each marker (in list order), each
// marker a segment of its own and a non-empty part before it a segment too;
// then in every segment each marker of the map replaced by its value.
QStringList splitByMarkers(const QString& text, const QStringList& markers, const QMap<QString, QString>& values);
