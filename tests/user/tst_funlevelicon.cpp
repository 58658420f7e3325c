#include "VFunLevelIcon.h"
#include "VFunLevelMgr.h"
#include "VInstanceOwner.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Pixels the painter touched.
int paintedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

QImage blank()
{
    QImage image(120, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

class TstFunLevelIcon : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void pillPaintsAndAdvances_data();
    void pillPaintsAndAdvances();
    void pillTextComesFromTheTable();
    void widgetShowsTheLevel();
};

void TstFunLevelIcon::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstFunLevelIcon::pillPaintsAndAdvances_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("height");
    QTest::newRow("level 1") << 1 << 0 << 20;
    QTest::newRow("level 150") << 150 << 0 << 20;
    QTest::newRow("compact") << 30 << 1 << 16;
    QTest::newRow("level 0") << 0 << 0 << 0;
    QTest::newRow("negative") << -3 << 0 << 0;
}

void TstFunLevelIcon::pillPaintsAndAdvances()
{
    QFETCH(int, level);
    QFETCH(int, mode);
    QFETCH(int, height);
    QImage image = blank();
    QPainter painter(&image);
    int x = 4;
    int y = 2;
    VFunLevelIcon::paintFunLevel(&painter, x, y, level, mode);
    painter.end();
    QCOMPARE(VFunLevelIcon::pillSize(level, mode).height(), height);
    if (height == 0) {
        QCOMPARE(x, 4);
        QCOMPARE(paintedPixels(image), 0);
        return;
    }
    QCOMPARE(x, 4 + VFunLevelIcon::pillSize(level, mode).width());
    QCOMPARE(y, 2);
    QVERIFY(paintedPixels(image) > VFunLevelIcon::pillSize(level, mode).width() * height / 2);
    // Nothing left of the start or below the pill.
    QCOMPARE(qAlpha(image.pixel(2, 10)), 0);
    QCOMPARE(qAlpha(image.pixel(10, 2 + height + 2)), 0);
}

void TstFunLevelIcon::pillTextComesFromTheTable()
{
    const QString table = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/FunLevel.json");
    QVERIFY(VFunLevelMgr::getInstance()->loadFunLevelInfoListTable(table));
    const QString shortName = VFunLevelMgr::getInstance()->getLevelNameByLevel(40, true);
    QVERIFY(!shortName.isEmpty());
    QFont font;
    font.setPixelSize(11);
    font.setBold(true);
    QVERIFY(VFunLevelIcon::pillSize(40, 0).width() >= QFontMetrics(font).horizontalAdvance(shortName));
}

void TstFunLevelIcon::widgetShowsTheLevel()
{
    VFunLevelIcon icon;
    icon.resize(60, 24);
    icon.setFunLevel(12);
    QCOMPARE(icon.funLevel(), 12);
    QVERIFY(paintedPixels(icon.grab().toImage()) > 0);
    icon.setFunLevel(0);
    QCOMPARE(paintedPixels(icon.grab().toImage()), 0);
}

QTEST_MAIN(TstFunLevelIcon)
#include "tst_funlevelicon.moc"
