/*
 * Lays out the two-line anchor row: the name above, a map pin with the place text below. The base
 * class creates the shared parts and handles filling and entering; this class positions them by
 * fixed coordinates and adds the place label, which it fills itself.
 */
#include "VAnchorMicListItemLocation.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

VAnchorMicListItemLocation::VAnchorMicListItemLocation(QWidget* parent, bool searchMode)
    : VAnchorMicListItemBase(parent, searchMode)
{
    setObjectName(QStringLiteral("AnchorMicListItemLocation"));
    resize(272, 44);
    setMinimumHeight(44);
    auto* bg = new QWidget(this);
    bg->setMinimumHeight(44);
    auto* fillLayout = new QVBoxLayout(this);
    fillLayout->setSpacing(0);
    fillLayout->setContentsMargins(0, 0, 0, 0);
    fillLayout->addWidget(bg);
    // Creates the logo, name and button, so the setGeometry calls must follow it.
    buildParts(bg);
    // Centred in the 44-pixel row: 8 above, 28 for the logo, 8 below. The button likewise takes
    // 13, 18 and 13.
    widget_logo->setGeometry(4, 8, 28, 28);
    label_name->setGeometry(35, 0, 171, 24);
    pushButton->setGeometry(212, 13, 56, 18);
    auto* pin = new QLabel(bg);
    pin->setObjectName(QStringLiteral("label"));
    pin->setGeometry(43, 22, 8, 8);
    pin->setPixmap(QPixmap(QStringLiteral(":/icon_map.png")));
    pin->setScaledContents(true);
    label_location = new QLabel(bg);
    label_location->setObjectName(QStringLiteral("label_location"));
    label_location->setGeometry(54, 20, 87, 15);
    label_location->setTextFormat(Qt::PlainText);
    label_location->setStyleSheet(QStringLiteral("font-size:10px;\ncolor: rgb(255, 255, 255);\nfont-family:微软雅黑;"));
}

void VAnchorMicListItemLocation::setAnchor(const QString& anchorId, const QString& roomId, const QString& nickName,
                                           const QString& headUrl, const QString& headFrameId, const QString& unionId,
                                           const QString& location, int elideWidth, bool enterDirectly)
{
    // The base knows nothing of the place, so it is set here.
    label_location->setText(location);
    fill(anchorId, roomId, nickName, headUrl, headFrameId, unionId, elideWidth, enterDirectly);
}

bool& VAnchorMicListItemLocation::confirmBusy()
{
    // Separate from the one-line row's flag: a question raised there does not block this class.
    static bool busy = false;
    return busy;
}
