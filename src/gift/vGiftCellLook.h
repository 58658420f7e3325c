#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// What the two gift cells draw alike: the sheet, the name, price and image
// labels, the price text, the image path and the corner tag of a table label.
namespace vGiftCellLook {

// Rounded cell with a border while checked and no radio indicator.
QString cellSheet(const QString& objectName);
// A plain-text label child with an object name, place and style.
QLabel* addLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style);

struct MainLabels
{
    QLabel* name = nullptr;
    QLabel* price = nullptr;
    QLabel* image = nullptr;
};
// label_name, label_price and label_image at their places in parent.
MainLabels addMainLabels(QWidget* parent);

// "免费" for 0 and below, else the diamonds with thousands separators and " 钻石".
QString priceText(qint64 price);
// The gift's image path; a missing file is logged (the package words for goods).
QString imagePath(const QString& giftId, bool package);

struct Tag
{
    QString text;
    QString start = QStringLiteral("#5998FF");
    QString end = QStringLiteral("#7366FF");
};
// The gift's table label when it applies now (label known, gift kind 0, 1 or
// 3, server time inside the label window); false otherwise.
bool tableLabel(const QString& giftId, Tag& tag);
// The corner tag's sheet with the given font size and corner radii.
QString tagSheet(const Tag& tag, int fontPx = 8, int radius = 3, int bottomRightRadius = 9);

} // namespace vGiftCellLook
