#pragma once

#include <QString>
#include <QUrl>

// The treasure box's outside addresses: its activity page and the award
// pictures.
namespace vJointVideoLinks {

// The activity page of the H5 table's define 55 below "H5WebServer", with
// the query item "tabs" = tab when tab > 0; empty when the table has none.
QUrl treasureBoxPage(int tab);
// Opens that page in the client's browser, half size and without a toast.
void openTreasureBoxPage(int tab);
// "rn/images/lq/live/linkRoom/award/<id>.png" (relative to the image
// server); empty unless the id is 1 to 64 of [A-Za-z0-9_-].
QString awardPictureUrl(const QString& awardId);

} // namespace vJointVideoLinks
