#pragma once

#include <QByteArray>
#include <QStringList>

class QImage;
struct VDevHttpReply;
struct VDevHttpRequest;

// Pictures under "/res/" (avatars, logos, the pictures the data tables name):
// the local server has no artwork, so it draws one for each address: a PNG
// (also for .jpg/.jpeg/.webp) in a colour taken from the path, or a small
// GIF for .gif (the chat stickers under "app/images/doutu/" are nodding
// faces of six frames); an address whose last part has no suffix (as avatar
// addresses) is a PNG too. The window skins' PNGs under
// "/res/app/images/skin/" are drawn for their layers (VDevSkinArt); the
// notice banners' backgrounds and bubbles (server-wide "app/logo/gift/bc…",
// nobility, activity effect and love pictures, "pc/bubble/") are wide
// rounded strips of the banner's size; the recharge banner kRechargeBanner
// is a 420 x 123 strip; the activities' prizes and logos are
// VDevAwardPictures'. Other
// suffixes get 404. Failure cases for the client's tests lie under
// "/res/test/": "missing.png" (404), "empty.png" (no body), "notimage.png"
// (text), "huge.png" (kHugeBytes of PNG header and zeros) and "cut.png" (the
// connection closes in mid-body); the same names end the resource server's
// failure addresses under "/kxres/test/" (any folders between), and a folder
// of a case's name answers that case for every address below it
// ("/res/test/notimage/app/a.png"). "/kxres/"
// answers as "/res/" does; queries are ignored.
class VDevPictures
{
public:
    static VDevHttpReply answer(const VDevHttpRequest& request);
    // One address below base ("/res/" or "/kxres/") of every kind of picture
    // answer() draws, the failure cases among them.
    static QStringList addresses(const QString& base);
    // The picture as PNG bytes.
    static QByteArray pngBytes(const QImage& image);
    // The site's icon, "/favicon.ico" (browsers ask every page's origin).
    static VDevHttpReply siteIcon(const VDevHttpRequest& request);

    static constexpr int kHugeBytes = 11 * 1024 * 1024;
    static constexpr const char* kRechargeBanner = "/res/app/images/recharge/banner.png";
};
