#pragma once

#include <QByteArray>
#include <QString>

// The photos of the demo chats (seeded history and the demo peer): small
// landscapes drawn as PNG, one look per name ("sunset", "lake", "city");
// another name draws the first.
class VDevImDemoPictures
{
public:
    static QByteArray photo(const QString& name);
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 320;
};
