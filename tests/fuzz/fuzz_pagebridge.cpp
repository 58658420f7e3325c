// A text a page sends through the bridge view, with the gate of the page's
// origin. The input's first byte picks the sending page (of our H5 server or
// not); the next two bytes which action bodies are registered; the rest is
// the page's text. The bodies only record what they were asked.
// Checked: a page not of ours reaches nothing; an action missing a body does
// nothing; no text opens a box;
// what reaches a body is what the bridge promises (our own pages for the
// browsers, the page's own fields for a gift).

#include "FuzzSupport.h"
#include "MyMessageBox.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VWebActionTable.h"
#include "vWebLobby.h"
#include "VWebOrigin.h"

#include <QApplication>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVector>

namespace {
const QString kH5 = QStringLiteral("http://h5.cvfuzz.test/");
const QString kRoom = QStringLiteral("LP20002");

struct Page
{
    const char* url;
    bool heard;
};

// The pages a text may come from, and whether the bridge hears it.
const Page kPages[] = {
    { "http://h5.cvfuzz.test/h5/index.html", true },
    { "http://H5.cvfuzz.test:80/h5/act.html?x=1", true },
    { "http://h5.cvfuzz.test:8080/h5/index.html", false },
    { "https://h5.cvfuzz.test/h5/index.html", false },
    { "http://evil.cvfuzz.test/h5/index.html", false },
    { "about:blank", true },
    { "file:///tmp/index.html", false },
    { "data:text/html,<p>x</p>", true },
};

struct Ran
{
    VWebActionTable::Body body;
    QJsonObject fields;
};

struct Seen
{
    QVector<Ran> bodies;
    QList<QUrl> desktop;
    int refusedNoBody = 0;
};

Seen& seen()
{
    static Seen s;
    return s;
}

void recordMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QLatin1String("refused: no body registered")))
        ++seen().refusedNoBody;
    CvFuzz::quietMessages(type, context, text);
}

// Takes what the page asks of the desktop.
class DesktopRecorder : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { seen().desktop.append(url); }
};

vWebLobby& view()
{
    static vWebLobby* made = nullptr;
    if (made)
        return *made;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    qInstallMessageHandler(recordMessages);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    new QApplication(CvFuzz::appArgc(), CvFuzz::appArgv());
    auto* desktop = new DesktopRecorder;
    for (const char* scheme : { "http", "https", "file", "mailto", "ftp", "data", "javascript", "qrc" })
        QDesktopServices::setUrlHandler(QLatin1String(scheme), desktop, "open");
    made = new vWebLobby;
    return *made;
}

// What reached a body is what the bridge promises it.
void checkBodies(const QJsonObject& asked)
{
    using T = VWebActionTable;
    for (const Ran& r : seen().bodies) {
        const QString url = r.fields.value(QStringLiteral("url")).toString();
        switch (r.body) {
        case T::OpenBrowser:
        case T::OpenBrowserSetWidth:
            if (!isSameWebOrigin(QUrl(url), QUrl(kH5)))
                CvFuzz::fail("a browser is asked for a page not of ours");
            break;
        case T::SendGift:
            // The page's own fields, as the page wrote them.
            for (const char* key : { "anchorId", "giftId", "roomId" }) {
                if (r.fields.value(QLatin1String(key)).toString() != asked.value(QLatin1String(key)).toString())
                    CvFuzz::fail("a gift is sent with fields the page did not give");
            }
            break;
        default:
            break;
        }
    }
}

// The anchor a gift names has a record, so no request asks the server for it.
void addAnchorRecord(const QByteArray& text)
{
    const QString anchor = QJsonDocument::fromJson(text).object().value(QStringLiteral("anchorId")).toString();
    if (!anchor.isEmpty())
        vUserInfoManager::getInstance()->addUserInfo(QSharedPointer<vUserInfo>::create(anchor));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vWebLobby& bridge = view();
    if (size < 3)
        return 0;
    const uint8_t choice = data[0];
    const Page& page = kPages[choice % (sizeof kPages / sizeof kPages[0])];
    const unsigned registered = data[1] | (unsigned(data[2]) << 8);
    const QByteArray text = CvFuzz::bytesOf(data + 3, size - 3);

    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("H5WebServer"), kH5);
    config->setConfig(QStringLiteral("H5Server"), kH5);
    config->setConfig(QStringLiteral("roomId"), kRoom);
    addAnchorRecord(text);
    VWebActionTable::reset();
    for (int body = 0; body < VWebActionTable::BodyCount; ++body) {
        if (registered & (1u << body)) {
            const auto which = VWebActionTable::Body(body);
            VWebActionTable::registerAction(which, [which](const QJsonObject& fields) {
                seen().bodies.append({ which, fields });
            });
        }
    }
    seen() = Seen();

    int heard = 0;
    const QMetaObject::Connection host
        = QObject::connect(&bridge, &vWebLobby::sigReceiveFromWebPage, [&heard] { ++heard; });
    bridge.receivePageText(QUrl(QString::fromLatin1(page.url)), QString::fromUtf8(text));
    QObject::disconnect(host);

    if (!bridge.findChildren<MyMessageBox*>().isEmpty())
        CvFuzz::fail("a page text opens a box");

    if (!page.heard && (heard || !seen().bodies.isEmpty() || !seen().desktop.isEmpty()))
        CvFuzz::fail("a page not of ours reaches the client");
    if (seen().refusedNoBody && !seen().bodies.isEmpty())
        CvFuzz::fail("an action missing a body does part of its work");
    for (const QUrl& url : seen().desktop) {
        if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
            CvFuzz::fail("the desktop is asked to open no web address");
    }
    checkBodies(QJsonDocument::fromJson(text).object());

    // Fresh instances (records, settings) for the next input.
    QCoreApplication::processEvents();
    VInstanceOwner::resetAll();
    return 0;
}

#include "fuzz_pagebridge.moc"
