#pragma once

#include <QString>

class QImage;
class QWidget;

// Demo mode of the UI tests: with CV_UI_DEMO=<folder> set (the test runner
// sets it to a folder in the build tree), the demo cases show their windows,
// check that each painted something and save a picture of it there.
namespace UiDemo {

// The folder; empty when demo mode is off.
QString folder();
// Whether image is null or of one colour.
bool isBlank(const QImage& image);
// Shows window, waits until it paints something and saves it as
// <folder>/<name>.png (scaled up by scale); false when the picture stays
// blank (one colour) or cannot be saved.
bool save(QWidget* window, const QString& name, int scale = 1);

} // namespace UiDemo
