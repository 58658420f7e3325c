#pragma once

#include <QString>

class QLabel;
class QSize;

// The pictures of the brothers-group windows: avatars as discs and noble
// badges, each set only while its label still exists.
namespace vBroGroupPictures {

// A head address that does not start with "http" gets the global
// configuration value of "res/logo/" in front (the image cache completes the
// rest with "ImageResServer").
QString headUrl(const QString& url);
// Downloads url into the temporary picture folder; when the file passes the
// size check at checkSize, label shows it as a disc of size with radius.
void showCircle(QLabel* label, const QString& url, const QSize& checkSize, const QSize& size, int radius);
// The noble badge of the level and kind on label, scaled to the label's size
// and shown: the cached file at once, otherwise after its download. An empty
// cache path hides the label.
void showNobleIcon(QLabel* label, int nobleId, int kind);

} // namespace vBroGroupPictures
