/*
 * Builds JSON rows, wraps them in a table file inside the caller's scratch folder and has the
 * matching manager load that file. The row helpers only make or extend arrays, so a test gathers
 * its rows first and then loads each table with one call. The loaded data ends up in shared
 * manager instances, not with the caller. A loader returns false when either the writing or the
 * loading fails.
 */
#pragma once

#include "CvTestFiles.h"
#include "VGiftLabelMgr.h"
#include "VGiftListMgr.h"
#include "VPublicConfigMgr.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <utility>

// The gift, label and public configuration tables of the gift-cell tests,
// written to a scratch folder and loaded; gift pictures under the cache folder.
namespace GiftCellTables {

inline QJsonObject giftRow(const QString& id, const QVariantMap& fields)
{
    QJsonObject row { { "id", id },      { "name", QStringLiteral("礼物") + id },
                      { "price", 0 },    { "kind", 0 },
                      { "labelId", 0 },  { "sendInterval", 0 },
                      { "maxGroup", 1 }, { "image", id + ".png" } };
    // insert replaces an existing key, so a test names just the fields that differ: "LB" with
    // labelId 1 and price 520 keeps kind 0, sendInterval 0 and maxGroup 1.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        row.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return row;
}

inline bool writeTable(const QString& path, int type, const QString& name, const QJsonArray& rows)
{
    const QJsonObject table { { "type", type }, { "name", name }, { "version", 1 }, { "rows", rows } };
    return CvTestFiles::writeFile(path, QJsonDocument(table).toJson());
}

inline bool loadGifts(const QTemporaryDir& folder, const QJsonArray& rows)
{
    const QString path = QDir(folder.path()).filePath("GiftList.json");
    // The && stops here when the file could not be written, so the manager is not asked to load
    // it.
    return writeTable(path, 24, "GiftList", rows) && VGiftListMgr::getInstance()->loadGiftListTable(path);
}

inline bool loadLabels(const QTemporaryDir& folder, const QJsonArray& rows)
{
    const QString path = QDir(folder.path()).filePath("GiftLabel.json");
    return writeTable(path, 34, "GiftLabel", rows) && VGiftLabelMgr::getInstance()->loadListTable(path);
}

inline bool loadConfig(const QTemporaryDir& folder, const QVariantMap& values)
{
    QJsonArray rows;
    // Values go out as text whatever their variant type: the number 5 becomes "5".
    for (auto it = values.begin(); it != values.end(); ++it)
        rows.append(QJsonObject { { "id", it.key() }, { "value", it.value().toString() }, { "desc", "" } });
    const QString path = QDir(folder.path()).filePath("PublicConfig.json");
    return writeTable(path, 0, "PublicConfig", rows) && VPublicConfigMgr::getInstance()->loadListTable(path);
}

// Gifts P0, PN, P999, P1000 and PBIG priced 0, -5, 999, 1000 and 1234567.
inline void appendPriceRows(QJsonArray& rows)
{
    const std::pair<const char*, int> prices[]
        = { { "P0", 0 }, { "PN", -5 }, { "P999", 999 }, { "P1000", 1000 }, { "PBIG", 1234567 } };
    for (const auto& price : prices)
        rows.append(giftRow(price.first, { { "price", price.second } }));
}

// Gifts with label 1 inside (LBIN), after (LBOUT) and before (LBSOON) its window around now.
inline void appendLabelWindowRows(QJsonArray& rows, qint64 now)
{
    // With now = 10000 the three windows are 6400 to 13600, 2800 to 6400 and 13600 to 17200, so
    // the clock can move on by almost 3600 during a run before LBIN or LBSOON changes state.
    rows.append(
        giftRow("LBIN", { { "labelId", 1 }, { "labelStartTime", now - 3600 }, { "labelEndTime", now + 3600 } }));
    rows.append(
        giftRow("LBOUT", { { "labelId", 1 }, { "labelStartTime", now - 7200 }, { "labelEndTime", now - 3600 } }));
    rows.append(
        giftRow("LBSOON", { { "labelId", 1 }, { "labelStartTime", now + 3600 }, { "labelEndTime", now + 7200 } }));
}

// Label 1 "热门" with both colours, label 2 "新品" without a start colour.
inline QJsonArray labelRows()
{
    return { QJsonObject { { "id", 1 }, { "text", "热门" }, { "startColor", "#FF6A00" }, { "endColor", "#FF2D55" } },
             QJsonObject { { "id", 2 }, { "text", "新品" }, { "startColor", "" }, { "endColor", "#0072FF" } } };
}

// A round picture in the gift's cache file.
inline bool drawGiftImage(const QString& giftId, const QColor& colour)
{
    QImage image(92, 92, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; the fill makes the corners around the circle transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    // The circle leaves an equal margin on both sides: 8 + 76 + 8 = 92.
    painter.drawEllipse(8, 8, 76, 76);
    // The painter has to let go of the image before it is saved.
    painter.end();
    const QString path = VGiftListMgr::getInstance()->getGiftImagePathById(giftId);
    // save() does not create folders, so the cache folder must exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return !path.isEmpty() && image.save(path);
}

} // namespace GiftCellTables
