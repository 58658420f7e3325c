#pragma once

#include <QJsonObject>
#include <QString>

// The test hook's report of the shown windows, as the road reads it.
namespace UiWindowReport {

// The report now; checks adds "translucent", "cut" and "textCoveredBy".
// Empty when it did not come.
QJsonObject now(bool checks = false);

// The window of that object name in a report, empty when not shown.
QJsonObject window(const QJsonObject& report, const QString& object);

// The entry of the widget of that object name in a window, empty when none.
QJsonObject text(const QJsonObject& window, const QString& object);

} // namespace UiWindowReport
