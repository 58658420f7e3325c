/*
 * Supplies the second look of the grab popup as constant tables; the flow stays in
 * vBonusCheckPopup. The base constructor builds the form from the item table and finds the
 * children by name, so the names the base uses must be kept here. The last flag of the skin also
 * switches behaviour, not only looks.
 */
#include "vBonusCheckWidgetTigger.h"

namespace {

using Item = vBonusCheckPopup::Item;

// Each avatar is a pair: a ring label first and the picture after it, so that the picture is
// painted on top, inset by the 2 px border. The ring at (144, 1) with 70 px gives the picture at
// (146, 3) with 66 px; on the prize page 44 px give 40. Move or resize both together. There is no
// "label_focus" or "frame_text" here, which the base allows for.
const Item kBonusCheckTiggerItems[] = {
    { "label_bg", 'l', 0, QRect(32, 42, 296, 442), "border-image: url(:/Activity/Activity/bonus_bg_tigger.png);", "",
      nullptr },
    { "pushButton_open", 'b', 0, QRect(140, 450, 74, 74),
      "border-image: url(:/Activity/Activity/bonus_button_2_tigger.png);", "", nullptr },
    { "label_text", 'l', 0, QRect(48, 403, 267, 25),
      "font-size: 15px;\nfont-family: 微软雅黑;\ncolor: #FBE685;\nfont-weight: bold;", "一生一世我爱你", nullptr },
    { "label_anchor", 'l', 0, QRect(79, 69, 201, 37), "padding-top:4px;\nfont-size:12px;\ncolor:#E70F0F;",
      "XX发出的红包", nullptr },
    { "label_logo_1_2", 'g', 0, QRect(144, 1, 70, 70), "border-radius:35px;\nborder: 2px solid #FFF275;", "", nullptr },
    { "pushButton_close", 'b', 0, QRect(300, 26, 30, 30),
      "border-image: url(:/Activity/Activity/pk_box_close_tigger.png);\n", "", nullptr },
    { "label_logo", 'g', 0, QRect(146, 3, 66, 66), "border-radius:33px;", "", nullptr },
    { "frame", 'f', 1, QRect(0, 0, 359, 525), "", "", nullptr },
    { "label", 'l', 1, QRect(0, 0, 359, 472), "border-image: url(:/Activity/Activity/bonus_bg1_tigger.png);", "",
      "frame" },
    { "pushButton_close2", 'b', 1, QRect(160, 495, 30, 30),
      "border-image: url(:/Activity/Activity/pk_box_close_tigger.png);", "", "frame" },
    { "label_name2", 'l', 1, QRect(127, 96, 131, 20), "font-size: 12px;\ncolor: #FFECC0;", "XXXXX", "frame" },
    { "label_4", 'l', 1, QRect(127, 117, 120, 12), "font-size: 12px;\ncolor: #FFECC0;", "发出的红包", "frame" },
    { "frame_2", 'f', 1, QRect(0, 208, 246, 20), "", "h", "frame" },
    { "pushButton_send", 'b', 1, QRect(120, 400, 114, 32),
      "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FFFDF9, stop:1 #FFE6B8);\n"
      "border-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FFAD6E, stop:1 #FFF8E5);\n"
      "border-radius:16px;\nborder: 1px;\ncolor: #FF0000;\nfont-size: 14px;",
      "感谢老板", "frame" },
    { "label_logo2_2_2", 'g', 1, QRect(68, 92, 44, 44), "border-radius:22px;\nborder: 2px solid #FFF275;", "",
      "frame" },
    { "label_image", 'l', 1, QRect(145, 176, 71, 71), "", "", "frame" },
    { "label_gift", 'l', 1, QRect(140, 258, 82, 20),
      "border-color:#FF9840;\nbackground-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FFDC77, "
      "stop:0.55 #FF9840);\nborder-radius: 9px;\nfont-size: 11px;\ncolor: #A14112;\npadding:3 0 3 0;",
      "", "frame" },
    { "label_value", 'l', 1, QRect(101, 284, 157, 14), "font-size: 11px;\ncolor: #A14112;", "价值**钻石", "frame" },
    { "label_logo2", 'g', 1, QRect(70, 94, 40, 40), "border-radius:20px;", "", "frame" },
};

// The frame width 0 makes vBonusLoadAvatar leave the frame alone, as the ring labels draw it. The
// final true makes the first page a WidgetFlash, reads "senderId" from the grab's reply and
// mentions the sender in the thanks.
const vBonusCheckPopup::Skin kBonusCheckTigger {
    "vBonusCheckWidgetTigger",
    QSize(359, 525),
    kBonusCheckTiggerItems,
    int(sizeof(kBonusCheckTiggerItems) / sizeof(kBonusCheckTiggerItems[0])),
    "border-image: url(:/Activity/Activity/bonus_button_2_tigger.png);",
    "border-image: url(:/Activity/Activity/bonus_gz_tigger.png);",
    "border-image: url(:/Activity/Activity/bonus_yh_tigget.png);",
    34,
    0,
    21,
    131,
    true,
};

} // namespace

// The base keeps only a reference to the skin, so it must be the constant above and not a
// temporary.
vBonusCheckWidgetTigger::vBonusCheckWidgetTigger(QWidget* parent)
    : vBonusCheckPopup(kBonusCheckTigger, parent)
{
}

vBonusCheckWidgetTigger::~vBonusCheckWidgetTigger() = default;
