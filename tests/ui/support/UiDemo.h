#pragma once

#include <QString>

class QWidget;

// Demo mode of the UI tests: with CV_UI_DEMO=<folder> set, the demo cases
// show their windows and save a picture of each into that folder.
namespace UiDemo {

// The folder; empty when demo mode is off.
QString folder();
// Shows window, lets it paint and saves it as <folder>/<name>.png.
bool save(QWidget* window, const QString& name);

} // namespace UiDemo
