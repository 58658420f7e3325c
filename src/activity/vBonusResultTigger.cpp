/*
 * Defines one table of looks and passes it to the shared popup base; the class adds no behaviour
 * of its own.
 */
#include "vBonusResultTigger.h"

namespace {

// The base holds a reference to this table, so it must outlive every popup built on it. Values are
// positional and follow the field order of Skin. The 52-pixel ring shows 2 pixels around the
// 48-pixel avatar, whose radius 24 is half its side.
const vBonusResultPopup::Skin kBonusSkinTigger {
    "vBonusResultTigger",
    "红包结果",
    QSize(365, 536),
    ":/Activity/Activity/bonus_br_tigger.png",
    QRect(0, 0, 365, 493),
    ":/Activity/Activity/bonus_result_bg2_tigger.png",
    QRect(20, 340, 323, 155),
    QRect(62, 92, 48, 48),
    24,
    QRect(60, 90, 52, 52),
    false,
    QRect(125, 94, 200, 20),
    "font-size: 13px;\ncolor: #FFECC0;",
    QRect(124, 117, 180, 22),
    "font-size: 14px;\nbackground-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgba(187, 26, 5, "
    "0), "
    "stop:1 rgba(224, 37, 12, 0.91));\ncolor: rgba(255, 253, 188, 1);",
    QRect(56, 140, 270, 30),
    "font-size: 11px;\ncolor: #FFF1C4;",
    QRect(50, 170, 265, 290),
    "color: rgba(255, 239, 176, 0.6);\nfont-size: 12px;\nborder-radius:10px;",
    QRect(167, 507, 30, 30),
    "border-image: url(:/Activity/Activity/pk_box_close_tigger.png);\n",
};

} // namespace

vBonusResultTigger::vBonusResultTigger(QWidget* parent)
    : vBonusResultPopup(kBonusSkinTigger, parent)
{
}

vBonusResultTigger::~vBonusResultTigger() = default;
