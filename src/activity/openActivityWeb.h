#pragma once

#include <QString>

class QWidget;

// Opens a delete-on-close browser window 388 px wide for url, centred on
// centreOn when given; returns the window.
QWidget* openActivityWeb(const QString& url, int height, bool centre, QWidget* centreOn = nullptr);
