// The skin layers of the lobby and the room window after a login to the
// in-process local server: with the server's artwork and with a picture far
// smaller than the frame's borders, the frame is drawn around the window and
// leaves the header (avatar, name, window buttons) free.
#include "LoginChainFixture.h"
#include "PanelTestScope.h"
#include "VAudiencePanel.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VPCSkinMgr.h"
#include "WebEngineTestMain.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {
constexpr int kWaitMs = 20000;
const QSize kServerFrame(480, 480);

// A picture of noise: any part of it read past shows as colour.
bool writeSmallFrame(const QString& path)
{
    QImage image(48, 48, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, ((x + y) * 29) % 256));
    return image.save(path, "PNG");
}

// The tool-window layers of the window: the frame reaches 44 pixels left,
// 47 right, 36 above and 5 below the window; the top ornament shows a picture.
QLabel* frameLayer(QWidget& window)
{
    const QRect expected = window.geometry().adjusted(-44, -36, 47, 5);
    for (QLabel* label : window.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->windowFlags().testFlag(Qt::Tool) && label->geometry() == expected)
            return label;
    return nullptr;
}

QLabel* topLayer(QWidget& window)
{
    for (QLabel* label : window.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->windowFlags().testFlag(Qt::Tool) && !label->pixmap(Qt::ReturnByValue).isNull())
            return label;
    return nullptr;
}

// A widget's rectangle in the coordinates of a top-level layer.
QRect rectIn(const QWidget& layer, const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()).translated(-layer.geometry().topLeft());
}

// The first pixel of the layer's picture within rect that is not transparent.
bool firstCovered(const QImage& layer, const QRect& rect, QPoint* at)
{
    const QRect inside = rect & layer.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qAlpha(layer.pixel(x, y)) != 0) {
                *at = QPoint(x, y);
                return true;
            }
    return false;
}

int paintedPixels(const QImage& layer, const QRect& rect)
{
    int painted = 0;
    const QRect inside = rect & layer.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            painted += qAlpha(layer.pixel(x, y)) != 0 ? 1 : 0;
    return painted;
}

// The window with its layers as a compositor shows them, for a person to
// look at: <build>/screenshots/<name>.png (not committed).
void saveComposite(QWidget& window, const QList<QPair<QLabel*, QImage>>& layers, const QString& name)
{
    QRect all = window.geometry();
    for (const auto& layer : layers)
        all |= layer.first->geometry();
    QImage shot(all.size(), QImage::Format_ARGB32);
    shot.fill(Qt::darkGray);
    QPainter painter(&shot);
    painter.drawPixmap(window.geometry().topLeft() - all.topLeft(), window.grab());
    for (const auto& layer : layers)
        painter.drawImage(layer.first->geometry().topLeft() - all.topLeft(), layer.second);
    painter.end();
    const QString folder = qEnvironmentVariable("CV_BINARY_DIR") + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    shot.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
} // namespace

class TstSkinFrames : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void headerStaysFree_data();
    void headerStaysFree();

private:
    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TstSkinFrames::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    VLiveMgr::getInstance()->trayEnabled = false;
}

void TstSkinFrames::cleanup()
{
    delete VLiveMgr::getInstance()->audiencePanel.data();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TstSkinFrames::headerStaysFree_data()
{
    QTest::addColumn<bool>("room");
    QTest::addColumn<bool>("small");
    QTest::addColumn<QStringList>("header");
    const QStringList lobby { "label_audiencelogo", "label_audiencename", "pushButton_min", "pushButton_max",
                              "pushButton_close" };
    const QStringList room { "label_liveMasterLogo", "label_liveRoomName", "pushButton_min", "pushButton_close" };
    QTest::newRow("lobby, the server's skin") << false << false << lobby;
    QTest::newRow("lobby, a 48 x 48 picture") << false << true << lobby;
    QTest::newRow("room window, the server's skin") << true << false << room;
    QTest::newRow("room window, a 48 x 48 picture") << true << true << room;
}

void TstSkinFrames::headerStaysFree()
{
    QFETCH(bool, room);
    QFETCH(bool, small);
    QFETCH(QStringList, header);
    const QString path = VPCSkinMgr::getInstance()->getSkinPath(0);
    const QString topPath = VPCSkinMgr::getInstance()->getSkinPath(1);
    QVERIFY(!path.isEmpty() && !topPath.isEmpty());
    // Both pictures arrive with the login's skin download.
    QTRY_COMPARE_WITH_TIMEOUT(QImageReader(path).size(), kServerFrame, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(QImageReader(topPath).canRead(), kWaitMs);
    if (small)
        QVERIFY(writeSmallFrame(path));

    std::unique_ptr<QWidget> owned;
    QWidget* window = nullptr;
    if (room) {
        owned = std::make_unique<VLivePanel>();
        window = owned.get();
    } else {
        window = new VAudiencePanel; // deleted in cleanup()
    }
    window->move(120, 120);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The layers show with the window's activation.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_VERIFY(frameLayer(*window) && topLayer(*window) && frameLayer(*window)->isVisible()
                && topLayer(*window)->isVisible());
    QLabel* frame = frameLayer(*window);
    QLabel* top = topLayer(*window);

    const QImage frameImage = frame->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage topImage = top->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    saveComposite(*window, { { frame, frameImage }, { top, topImage } },
                  QStringLiteral("skin-%1-%2").arg(room ? "room" : "lobby", small ? "small" : "server"));

    for (const QString& name : header) {
        QWidget* widget = room ? panelFormWidget(*window, name) : window->findChild<QWidget*>(name);
        QVERIFY2(widget && widget->isVisible(), qPrintable(name));
        for (const auto& layer : { qMakePair(frame, frameImage), qMakePair(top, topImage) }) {
            QPoint at;
            QVERIFY2(!firstCovered(layer.second, rectIn(*layer.first, *widget), &at),
                     qPrintable(QStringLiteral("%1 covered at %2,%3").arg(name).arg(at.x()).arg(at.y())));
        }
    }
    // The top ornament is drawn on nothing: where its picture is clear, the
    // layer is clear (no box of the window colour around the picture).
    const QImage picture = top->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
    int clear = 0;
    int filled = 0;
    for (int y = 0; y < qMin(picture.height(), topImage.height()); ++y)
        for (int x = 0; x < qMin(picture.width(), topImage.width()); ++x)
            if (qAlpha(picture.pixel(x, y)) == 0) {
                ++clear;
                filled += qAlpha(topImage.pixel(x, y)) != 0 ? 1 : 0;
            }
    QVERIFY(clear > 0);
    QCOMPARE(filled, 0);
    // A layer with nothing to show stands as no window of its own.
    for (QLabel* label : window->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->isWindow() && label->isVisible() && label != frame)
            QVERIFY2(!label->pixmap(Qt::ReturnByValue).isNull(),
                     qPrintable(QStringLiteral("an empty layer window at %1,%2, %3 x %4")
                                    .arg(label->x())
                                    .arg(label->y())
                                    .arg(label->width())
                                    .arg(label->height())));
    }
    // The frame shows at the corners outside the window.
    const QRect inner = rectIn(*frame, *window);
    QVERIFY(paintedPixels(frameImage, QRect(QPoint(0, 0), inner.topLeft() - QPoint(1, 1))) > 0);
    QVERIFY(paintedPixels(frameImage, QRect(inner.bottomRight() + QPoint(1, 1), frameImage.rect().bottomRight())) > 0);
}

CV_WEBENGINE_TEST_MAIN(TstSkinFrames)
#include "tst_skinframes.moc"
