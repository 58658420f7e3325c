#include "VpkResultIconWidget.h"

#include <QLabel>
#include <QTest>

class TstPkResultIcon : public QObject
{
    Q_OBJECT

private slots:
    void resultPicksIcon_data();
    void resultPicksIcon();
};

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
    QCOMPARE(icon->styleSheet(), QStringLiteral("border-image: url(:/shengli_xiaotu_80px.png);"));
    widget.setResult(2);
    widget.setResult(result);
    QCOMPARE(icon->styleSheet(), QStringLiteral("border-image: url(%1);").arg(picture));
}

QTEST_MAIN(TstPkResultIcon)
#include "tst_pkresulticon.moc"
