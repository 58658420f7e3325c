#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;
struct MyLevelInfo;

// The wealth tiers' colours (levels 1..150) and the parts both wealth badges share.
namespace VFunLevelStyle {
constexpr int kTopLevel = 150;
// Index 150 of the painter's colours is the grey pair.
constexpr int kGreyIndex = 150;

int capped(int level);
QString startText(int capped);
QString endText(int capped);
QString borderText(int capped);
QColor startColour(int index);
QColor endColour(int index);
QColor borderColour(int capped);
// The sheet of both badges' forms.
QString formSheet();
// The badge's 42x20 form with its widget_bg (spacers above and below when asked).
QWidget* makeForm(QWidget* badge, const QString& name, bool spacers);
// The bar and its number label of a badge form (bar at (4, 3) 38x14).
QWidget* makeBar(QWidget* bg, QLabel** levelLabel, int labelX);
// "<tier name>，升级到下个段位还需要<n>点财富" or "…，已满级".
QString tipOf(const MyLevelInfo& info);
} // namespace VFunLevelStyle
