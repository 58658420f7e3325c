#pragma once

#include <QString>

#include <functional>

class QLabel;

// Loads the picture at url into label as a disc of side x side pixels. The
// result is dropped when the label is gone by then or current() says the
// fill that asked for it has been replaced; an unusable picture or a failed
// download leaves the label as it was.
void loadDragonAvatar(QLabel* label, const QString& url, int side, std::function<bool()> current);

// The dragon page to open: an address that does not start with "http" is
// resolved against "H5WebServer" (not appended to it) and stored back into
// url; an absolute one stays as given (the browser opens only the H5 origins).
QString completedDragonPage(QString& url);
