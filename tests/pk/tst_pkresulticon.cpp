/*
 * Checks the small widget that shows how a PK ended: its fixed form, and the picture each result
 * code picks. A data table passes the codes 0 to 4 and one value on either side to setResult(),
 * and the test compares the label's style sheet with the expected resource path. Each case builds
 * its own widget, so no state carries over.
 */
#include "CvResources.h"
#include "CvTestMain.h"
#include "VpkResultIconWidget.h"

#include <QLabel>
#include <QLayout>
#include <QMargins>
#include <QPixmap>
#include <QTest>

class TstPkResultIcon : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void resultPicksIcon_data();
    void resultPicksIcon();
};

void TstPkResultIcon::form()
{
    VpkResultIconWidget widget;
    QCOMPARE(widget.objectName(), QStringLiteral("VpkResultIconWidget"));
    QCOMPARE(widget.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(widget.size(), QSize(80, 80));
    QCOMPARE(widget.minimumSize(), QSize(0, 0));
    QCOMPARE(widget.maximumSize(), QSize(100, 100));
    QVERIFY(widget.styleSheet().isEmpty());
    QLayout* layout = widget.layout();
    QVERIFY(layout);
    QCOMPARE(layout->objectName(), QStringLiteral("verticalLayout"));
    QCOMPARE(layout->spacing(), 0);
    QCOMPARE(layout->contentsMargins(), QMargins());
    auto* icon = widget.findChild<QLabel*>(QStringLiteral("label_icon"));
    QVERIFY(icon);
    QCOMPARE(icon->minimumSize(), QSize(80, 80));
    QCOMPARE(icon->maximumSize(), QSize(80, 80));
    QVERIFY(icon->text().isEmpty());
}

// Codes outside 0 to 4 take the loss picture, at both ends of the range.
void TstPkResultIcon::resultPicksIcon_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("picture");
    // Each case starts from the loss icon.
    QTest::newRow("win") << 0 << QStringLiteral(":/shengli_xiaotu_80px.png");
    QTest::newRow("draw") << 1 << QStringLiteral(":/pinju_xiaotu_80px.png");
    QTest::newRow("loss") << 2 << QStringLiteral(":/shibai_xiaotu_80px.png");
    QTest::newRow("kill win") << 3 << QStringLiteral(":/live_pk_zssl_icon.png");
    QTest::newRow("kill loss") << 4 << QStringLiteral(":/live_pk_zssb_icon.png");
    QTest::newRow("below") << -1 << QStringLiteral(":/shibai_xiaotu_80px.png");
    QTest::newRow("above") << 5 << QStringLiteral(":/shibai_xiaotu_80px.png");
}

void TstPkResultIcon::resultPicksIcon()
{
    QFETCH(int, result);
    QFETCH(QString, picture);
    VpkResultIconWidget widget;
    auto* icon = widget.findChild<QLabel*>(QStringLiteral("label_icon"));
    QVERIFY(icon);
    // A new widget already has the win icon before setResult() is called.
    QCOMPARE(icon->styleSheet(), QStringLiteral("border-image: url(:/shengli_xiaotu_80px.png);"));
    QCOMPARE(cv::resourcesAnchor(), 1);
    // Moves away from that initial win icon; otherwise the case for code 0 would pass even if
    // setResult() did nothing.
    widget.setResult(2);
    widget.setResult(result);
    QCOMPARE(icon->styleSheet(), QStringLiteral("border-image: url(%1);").arg(picture));
    // The style sheet is only text and would match with a missing file too, so the picture is
    // loaded separately.
    QVERIFY(!QPixmap(picture).isNull());
}

CV_TEST_MAIN(TstPkResultIcon)
#include "tst_pkresulticon.moc"
