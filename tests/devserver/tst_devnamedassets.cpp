// The animations and pages the local server makes for what its data name:
// the gift table's animations.
#include "DevHttpFetch.h"
#include "DevZipFrames.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"

#include <QTest>

#include <memory>

using CvDevTest::fetch;
using CvDevTest::Fetched;

class TstDevNamedAssets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void giftAnimations_data();
    void giftAnimations();
    void animationsNoRowNames_data();
    void animationsNoRowNames();

private:
    std::unique_ptr<VDevServer> m_server;
};

void TstDevNamedAssets::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(m_server->start());
}

void TstDevNamedAssets::cleanup()
{
    m_server.reset();
    VInstanceOwner::resetAll();
}

void TstDevNamedAssets::giftAnimations_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QSize>("size");
    // 跑车: its gift animation and the glow behind it.
    QTest::newRow("gift") << "/res/app/flash/gift/gift_g09.zip"
                          << "gift_g09" << 20 << QSize(280, 280);
    QTest::newRow("background") << "/res/app/flash/giftbg/giftbg_g09.zip"
                                << "giftbg_g09" << 12 << QSize(340, 120);
    QTest::newRow("gift of an activity") << "/res/app/flash/gift/gift_a184g001.zip"
                                         << "gift_a184g001" << 20 << QSize(280, 280);
}

void TstDevNamedAssets::giftAnimations()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(int, frames);
    QFETCH(QSize, size);
    const Fetched zip = fetch(m_server->httpBase() + path);
    QCOMPARE(zip.status, 200);
    QCOMPARE(zip.type, QByteArray("application/zip"));
    const QList<QImage> shown = CvDevTest::zipFrames(zip.body, name);
    QCOMPARE(shown.size(), frames);
    for (const QImage& frame : shown)
        QCOMPARE(frame.size(), size);
    // It moves: the first and the last frame differ.
    QVERIFY(shown.first() != shown.last());
}

void TstDevNamedAssets::animationsNoRowNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("unknown gift animation") << "/res/app/flash/gift/gift_nosuch.zip";
    QTest::newRow("a background asked as a gift") << "/res/app/flash/gift/giftbg_g09.zip";
    QTest::newRow("a gift asked as a background") << "/res/app/flash/giftbg/gift_g09.zip";
    QTest::newRow("without .zip") << "/res/app/flash/gift/gift_g09";
    QTest::newRow("a folder below") << "/res/app/flash/gift/x/gift_g09.zip";
}

void TstDevNamedAssets::animationsNoRowNames()
{
    QFETCH(QString, path);
    const Fetched answer = fetch(m_server->httpBase() + path);
    QCOMPARE(answer.status, 404);
    QCOMPARE(QString::fromUtf8(answer.body), QStringLiteral("动画不存在"));
}

QTEST_MAIN(TstDevNamedAssets)
#include "tst_devnamedassets.moc"
