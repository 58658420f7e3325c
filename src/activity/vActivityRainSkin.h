#pragma once

#include <QString>

class QWidget;

// The activity rain's skin pictures: files of the image server's
// "pc/activityRainSkin/" folder.
namespace vActivityRainSkin {

// "<ImageResServer>pc/activityRainSkin/<fileName>", whatever the name holds.
QString skinAddress(const QString& fileName);
// The picture at path as the widget's window brush, scaled to its size
// keeping the aspect ratio; a file that does not load gives an empty brush.
void applyBackground(QWidget* widget, const QString& path);

} // namespace vActivityRainSkin
