/*
 * Supplies look and data to gift cells as free functions that keep no state between calls. Some
 * build style sheets and child labels, the others turn gift table entries into a price text, an
 * image path or a corner tag. For a tag, tableLabel fills a Tag and tagSheet then turns its
 * colours into a sheet; the text is left for the caller to set.
 */
#include "vGiftCellLook.h"

#include "VGiftLabelMgr.h"
#include "VGiftListMgr.h"
#include "VLiveSession.h"
#include "VPushRules.h"

#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QWidget>

namespace vGiftCellLook {

QString cellSheet(const QString& objectName)
{
    // The one arg() replaces every %1. The name must equal the button's object name, or none of
    // the three rules applies.
    return QStringLiteral("QRadioButton#%1 { border-radius: 6px; }"
                          "QRadioButton#%1:checked { border: 1px solid #01EEC3; }"
                          "QRadioButton#%1::indicator { width: 0px; height: 0px; }")
        .arg(objectName);
}

QLabel* addLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    // The parent owns the label, so callers need not delete it.
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setStyleSheet(style);
    // Text from the gift table is shown literally, even when it looks like markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

MainLabels addMainLabels(QWidget* parent)
{
    MainLabels labels;
    labels.name = addLabel(parent, "label_name", QRect(0, 58, 86, 10),
                           QStringLiteral("font-family: \"微软雅黑\"; font-size: 11px; color: #FFFFFF;"));
    labels.name->setAlignment(Qt::AlignCenter);
    labels.price = addLabel(parent, "label_price", QRect(0, 73, 86, 10),
                            QStringLiteral("font-size: 10px; color: rgba(255, 255, 255, 0.6);"));
    labels.price->setAlignment(Qt::AlignCenter);
    // 20 + 46 + 20 = 86, so the image is centred over the 86 wide name and price. Any picture is
    // stretched to the 46 x 46 label.
    labels.image = addLabel(parent, "label_image", QRect(20, 8, 46, 46), QString());
    labels.image->setScaledContents(true);
    return labels;
}

QString priceText(qint64 price)
{
    if (price <= 0)
        return QStringLiteral("免费");
    QString digits = QString::number(price);
    // Commas go in from the right, so the positions still to come do not shift: 1234567 becomes
    // 1234,567 at 4, then 1,234,567 at 1. With three digits the loop starts at 0 and adds none.
    for (int at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits + QStringLiteral(" 钻石");
}

QString imagePath(const QString& giftId, bool package)
{
    const VGiftListMgr* table = VGiftListMgr::getInstance();
    const QString path = table->getGiftImagePathById(giftId);
    if (QFile::exists(path))
        return path;
    const QString url = table->getGiftImageUrlById(giftId);
    if (package)
        qInfo() << "包裹礼物图片不存在" << table->getGiftInfoById(giftId).giftName << path << giftId << url;
    else
        qInfo() << "礼物图片不存在" << giftId << path << url;
    // The path is returned although no file is there, and it may be empty; callers cannot tell
    // from the result alone.
    return path;
}

// The tag is written only after every check has passed, so on false it still holds what the caller
// put in.
bool tableLabel(const QString& giftId, Tag& tag)
{
    const VGiftInfo info = VGiftListMgr::getInstance()->getGiftInfoById(giftId);
    const QMap<int, VGiftLabelInfo> labels = VGiftLabelMgr::getInstance()->getGiftLabelMap();
    if (!labels.contains(info.labelId) || (info.giftKind != 0 && info.giftKind != 1 && info.giftKind != 3))
        return false;
    // A start time of 0 or below means no time limit, and the end time is then not looked at.
    // Otherwise both ends count as inside: with a window of 100 to 200, 200 still applies and 201
    // does not.
    if (info.labelStartTime > 0) {
        const qint64 now = VLiveSession::getInstance()->getServerTime();
        if (now < info.labelStartTime || now > info.labelEndTime)
            return false;
    }
    const VGiftLabelInfo label = labels.value(info.labelId);
    tag.text = label.labelText;
    // An empty colour leaves the tag's own in place, so a label may set just one end of the
    // gradient.
    if (!label.startColor.isEmpty())
        tag.start = checkedColour(label.startColor, tag.start);
    if (!label.endColor.isEmpty())
        tag.end = checkedColour(label.endColor, tag.end);
    return true;
}

QString tagSheet(const Tag& tag, int fontPx, int radius, int bottomRightRadius)
{
    // The bottom right radius has to follow border-radius, which would otherwise override it. With
    // the defaults, three corners get 3px and that one 9px.
    return QStringLiteral("color: white; font: %1px \"Microsoft YaHei\"; padding-left: 5px;"
                          " padding-right: 5px; padding-bottom: 3px; border-radius: %2px;"
                          " border-bottom-right-radius: %3px;"
                          " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %4, stop:1 %5);")
        .arg(fontPx)
        .arg(radius)
        .arg(bottomRightRadius)
        .arg(tag.start, tag.end);
}

} // namespace vGiftCellLook
