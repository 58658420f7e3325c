#pragma once

#include <QString>

class QLabel;
class QObject;

// What the gift panel's static gift tips share: the gift's picture from the
// image server and the gift's page from the gift table.

// Downloads the gift-table picture of giftId into label; bytes that do not
// decode clear it, a failed download leaves it, a label gone is skipped.
void giftTipLoadPicture(QObject* context, QLabel* label, const QString& giftId);

// Opens the gift-table page of giftId: an address beginning with "http" as
// it is, any other resolved against the H5 server; only a page of that
// server opens, the rest is logged (with who) and dropped.
void giftTipOpenPage(const QString& giftId, const char* who);
