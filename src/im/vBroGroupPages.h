#pragma once

#include <QString>
#include <QUrl>

// The web pages of the brothers groups, always pages of the H5 server.
namespace vBroGroupPages {

// "h5/brotherhood/index.html" of the H5 server; invalid without one.
QUrl rankingPage();
// "/h5/brotherLevel/index.html" with broGroupId as its one query value.
QUrl levelPage(const QString& broGroupId);
// Opens a valid page in the program's browser popup; false when it did not.
bool openPage(const QUrl& page);

} // namespace vBroGroupPages
