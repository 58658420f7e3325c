#pragma once

#include <QString>
#include <QUrl>

// The web pages of the brothers groups: paths after the H5 server's address.
namespace vBroGroupPages {

// The H5 server's address followed by "h5/brotherhood/index.html".
QUrl rankingPage();
// The address followed by "/h5/brotherLevel/index.html", with broGroupId
// as its one query value.
QUrl levelPage(const QString& broGroupId);
// Opens the page in the program's browser popup.
void openPage(const QUrl& page);

} // namespace vBroGroupPages
