/*
 * Lays out the gallery for a nobility level: its emblem, its car and a grid of privilege tiles.
 * initItems() has to run before setNobleLevel(), or there are no tiles to fill. setNobleLevel()
 * then reorders the tiles, has each one fill itself, loads the emblem and ends with the car, which
 * also switches between the normal and the god colours. The tiles are reused from level to level;
 * only their cells, visibility and contents change.
 */
#include "vNobleImageWidget.h"

#include "VImageCarInfoListMgr.h"
#include "VNobilityListMgr.h"
#include "vNobleImageItem.h"
#include "vNobleManager.h"
#include "vNoblePrivilegeMgr.h"
#include "vUserImageInfoManager.h"

#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& place, const QString& style = QString(),
                  const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

QWidget* makeArea(QWidget* parent, const char* name, const QRect& place)
{
    auto* area = new QWidget(parent);
    area->setObjectName(QLatin1String(name));
    area->setGeometry(place);
    return area;
}

} // namespace

vNobleImageWidget::vNobleImageWidget(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
}

void vNobleImageWidget::buildForm()
{
    setObjectName(QStringLiteral("vNobleImageWidget"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    resize(736, 633);
    setStyleSheet(QStringLiteral("#vNobleImageWidget{background: #261E43;}"));
    QWidget* top = makeArea(this, "widget_icon", { 0, 0, 736, 300 });
    top->setFixedHeight(300);
    label_3 = makeLabel(top, "label_3", { 0, 0, 736, 300 },
                        QStringLiteral("#label_3{border-image: url(:/Noble/noble/bg.png);}"));
    label_3->setScaledContents(true);
    label_icon = makeLabel(top, "label_icon", { 310, 110, 116, 116 });
    label_icon->setFixedSize(116, 116);
    label_icon->setScaledContents(true);
    label_icon->setAlignment(Qt::AlignCenter);
    widget_car = makeArea(top, "widget_car", { 385, 150, 351, 97 });
    label = makeLabel(widget_car, "label", { 0, 0, 351, 97 }, QStringLiteral("image: url(:/Noble/noble/bg_zj.png);"));
    label->setScaledContents(true);
    makeLabel(widget_car, "label_2", { 240, 28, 61, 21 }, QStringLiteral("font-size: 14px; color: #FFFFFF;"),
              QStringLiteral("专属座驾"));
    label_description
        = makeLabel(widget_car, "label_description", { 95, 50, 201, 21 },
                    QStringLiteral("font-size:12px;color:rgba(155, 148, 167, 1); "), QStringLiteral("贵族座驾 x30天"));
    label_description->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The car picture is a child of the top area, not of widget_car, so hiding widget_car does not
    // hide it; setNobleCar() and setGodStyle() treat it separately.
    label_car = makeLabel(top, "label_car", { 400, 150, 160, 90 });
    label_car->setAlignment(Qt::AlignCenter);
    widget_godCar = makeArea(top, "widget_godCar", { 420, 130, 320, 120 });
    QWidget* plate = makeArea(widget_godCar, "widget_godCarBg", { 130, 5, 187, 76 });
    plate->setStyleSheet(QStringLiteral("#widget_godCarBg{image: url(:/Noble/noble/godCarTitleBg.png);}"));
    makeLabel(plate, "label_desc", { 55, 43, 120, 12 }, QStringLiteral("font-size: 12px; color: rgba(255,229,172,1);"),
              QStringLiteral("首席设计师定制坐骑"))
        ->setAlignment(Qt::AlignCenter);
    makeLabel(widget_godCar, "label_godCar", { 0, -13, 190, 138 },
              QStringLiteral("border-image: url(:/Noble/noble/car200.png);"));
    label_carDesc
        = makeLabel(widget_godCar, "label_carDesc", { 175, 78, 100, 16 },
                    QStringLiteral("font-size: 11px; color: rgba(42,25,4,1);"), QStringLiteral("终身仅能定制一次"));
    label_carDesc->setAlignment(Qt::AlignCenter);
    // This area starts at y 250 while the top one reaches 300. Being created later, it covers
    // those 50 pixels.
    widget_noblePrivilege = makeArea(this, "widget_noblePrivilege", { 0, 250, 736, 384 });
    label_privilegeNum
        = makeLabel(widget_noblePrivilege, "label_privilegeNum", { 318, 8, 100, 20 },
                    QStringLiteral("font-size: 14px; color: rgba(86,51,5,1);"), QStringLiteral("专属特权21/21"));
    label_privilegeNum->setAlignment(Qt::AlignCenter);
    scrollArea = new QScrollArea(widget_noblePrivilege);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setGeometry(0, 60, 736, 323);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With both bars off, the contents can still be scrolled with the wheel.
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QStringLiteral("background: transparent;"));
    // Made without a parent because setWidget() below hands it to the scroll area.
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    gridLayout = new QGridLayout(contents);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setAlignment(Qt::AlignTop);
    scrollArea->setWidget(contents);
    // The form starts in the normal style, so what belongs to the god style is hidden.
    label_privilegeNum->hide();
    widget_godCar->hide();
}

// Puts a tile into the next free cell, six to a row: with count at 7 it goes to row 1, column 1.
// count is the number of cells used in the current pass, so a caller sets it to 0 before placing
// the first tile.
void vNobleImageWidget::placeItem(vNobleImageItem* item)
{
    gridLayout->addWidget(item, count / 6, count % 6);
    ++count;
}

// Makes the tiles anew from the privilege list. They are kept by id, which lets sortItems() find
// them again in a different order.
void vNobleImageWidget::initItems()
{
    cleanup.clear();
    items.clear();
    count = 0;
    for (int id : vNoblePrivilegeMgr::getInstance()->getNoblePrivilegeList()) {
        auto* item = new vNobleImageItem(id, scrollArea->widget());
        cleanup.add(item);
        items.insert(id, item);
        placeItem(item);
    }
}

void vNobleImageWidget::sortItems(const QString& level)
{
    vNoblePrivilegeMgr* privileges = vNoblePrivilegeMgr::getInstance();
    QList<int> order = privileges->getNoblePrivilegeList();
    // For this level its own privileges come first, and both groups keep their order: from 1, 2,
    // 3, 4 with 2 and 4 owned, the result is 2, 4, 1, 3.
    if (level == QLatin1String("100")) {
        QList<int> first;
        QList<int> rest;
        for (int id : order) {
            const QStringList ids = privileges->getNoblePrivilegeInfoById(id).nobleIds.split(QLatin1Char(','));
            (ids.contains(QStringLiteral("100")) ? first : rest).append(id);
        }
        order = first + rest;
    }
    count = 0;
    const bool god = level == QLatin1String("200");
    for (int id : order) {
        // An id without a living tile gives null here and takes up no cell.
        vNobleImageItem* item = items.value(id);
        if (!item)
            continue;
        // removeWidget() only takes the tile out of the layout. It remains a visible child, which
        // is why a tile left out must be hidden explicitly.
        gridLayout->removeWidget(item);
        // Privileges 8 and 22 exclude each other: level 200 shows 22, the other levels show 8. The
        // hidden one skips placeItem(), so it leaves no gap in the grid.
        if ((god && id == 8) || (!god && id == 22)) {
            item->hide();
            continue;
        }
        item->show();
        placeItem(item);
    }
}

// Applies a level to the whole gallery and returns how many tiles report that the level has their
// privilege. Sorting only decides place and visibility, so hidden tiles are filled too.
int vNobleImageWidget::setNobleLevel(const QString& level)
{
    sortItems(level);
    int owned = 0;
    for (const QPointer<vNobleImageItem>& item : qAsConst(items)) {
        if (item && item->setNobleLevel(level))
            ++owned;
    }
    const int id = level.toInt();
    // The built-in picture goes in first, so there can be something to see while the better one is
    // fetched. A file already on disk replaces it at once.
    label_icon->setPixmap(QPixmap(QStringLiteral(":/Noble/noble/noble_max_icon%1.png").arg(level)));
    const QString path = vUserImageInfoManager::getNobleImagePath(id, 3);
    if (QFile::exists(path)) {
        label_icon->setPixmap(QPixmap(path));
    } else {
        vUserImageInfoManager::getInstance()
            ->requestImage(path, vNobleManager::getInstance()->getNobleImageUrl(id, 3), true)
            .then(this,
                  [this, path] {
                      // The picture is read from the same path once the request succeeds. If it
                      // cannot be loaded, or the request fails, the label keeps what it has.
                      const QPixmap picture(path);
                      if (!picture.isNull())
                          label_icon->setPixmap(picture);
                  })
            .fail([] {});
    }
    setNobleCar(level);
    return owned;
}

void vNobleImageWidget::setNobleCar(const QString& level)
{
    if (level.isEmpty())
        return;
    // The previous level's car is removed before the lookup, so a level without a car id shows
    // none.
    widget_car->hide();
    label_car->clear();
    label_description->clear();
    const QString carId = VNobilityListMgr::getInstance()->getNobleConfigInfoById(level).carId;
    if (carId.isEmpty())
        return;
    widget_car->show();
    label_car->setPixmap(QPixmap(QStringLiteral(":/Noble/noble/car%1.png").arg(level)));
    const QString carName = VImageCarInfoListMgr::getInstance()->getInfoById(carId).name;
    // Back to the normal style first, as the last level may have been the god one. This also shows
    // label_car again, and the branches below then only adjust what differs.
    setGodStyle(false);
    // These two levels have their own picture positions and texts without the 30-day suffix.
    if (level == QLatin1String("6") || level == QLatin1String("100")) {
        if (level == QLatin1String("6")) {
            label_description->setText(QStringLiteral("首席设计师定制坐骑"));
            label_car->move(368, 150);
        } else {
            label_description->setText(carName);
            label_car->move(380, 140);
        }
        label->setFixedSize(351, 97);
        label->move(0, 0);
    } else if (level == QLatin1String("200")) {
        // This hides the widget_car and label_car shown above and puts widget_godCar in their
        // place.
        setGodStyle(true);
    } else {
        // Without a name the description stays empty, as it was cleared above.
        if (!carName.isEmpty())
            label_description->setText(QStringLiteral("%1 x30天").arg(carName));
        label_car->move(400, 140);
    }
}

// Switches colours, backgrounds and visible parts between the two styles. A property set in one
// branch needs its counterpart in the other, because the same widgets serve all levels. The
// exception is widget_car: the normal branch does not show it again, so setNobleCar() does that
// before calling.
void vNobleImageWidget::setGodStyle(bool god)
{
    if (god) {
        label_3->setStyleSheet(QStringLiteral("#label_3{border-image: url(:/Noble/noble/godTopBg.png);}"));
        widget_noblePrivilege->setStyleSheet(
            QStringLiteral("#widget_noblePrivilege{border-image: url(:/Noble/noble/godMiddleBg.png);}"));
        setStyleSheet(QStringLiteral("#vNobleImageWidget{background: rgba(52, 37, 16, 1);}"));
        label_description->setStyleSheet(QStringLiteral("font-size:12px;color:rgba(255, 229, 172, 1); "));
        label_privilegeNum->show();
        widget_godCar->show();
        widget_car->hide();
        label_car->hide();
        auto* shadow = new QGraphicsDropShadowEffect(label_carDesc);
        shadow->setOffset(0, 0);
        shadow->setColor(QColor(255, 144, 12, 127));
        shadow->setBlurRadius(10);
        // The label takes ownership of the effect and deletes the one it had, so repeated calls do
        // not pile up shadows.
        label_carDesc->setGraphicsEffect(shadow);
        // x 310 centres the 116-pixel emblem in the width of 736; the normal style puts it 12
        // pixels further left.
        label_icon->move(310, 110);
    } else {
        label_3->setStyleSheet(QStringLiteral("#label_3{border-image: url(:/Noble/noble/bg.png);}"));
        widget_noblePrivilege->setStyleSheet(QString());
        setStyleSheet(QStringLiteral("#vNobleImageWidget{background: #261E43;}"));
        label_description->setStyleSheet(QStringLiteral("font-size:12px;color:rgba(155, 148, 167, 1); "));
        label_privilegeNum->hide();
        widget_godCar->hide();
        label_car->show();
        label_icon->move(298, 110);
    }
}
