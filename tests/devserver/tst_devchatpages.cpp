// The local server's own chat and large banner pages.
#include "DevHttpFetch.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"

#include <QTest>

class TstDevChatPages : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VInstanceOwner::resetAll(); }
    void pagesAndScripts_data();
    void pagesAndScripts();
    void chatPageWritesTextOnly();
    void chatLinesWrapBetweenWords();
};

void TstDevChatPages::pagesAndScripts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("holds");
    const QByteArray html("text/html; charset=utf-8");
    const QByteArray script("application/javascript; charset=utf-8");
    QTest::newRow("chat page") << "/h5/h5/csxChatList/index.html" << html << QByteArray("chatlist.js");
    QTest::newRow("chat script") << "/h5/h5/csxChatList/chatlist.js" << script << QByteArray("pageReady");
    QTest::newRow("chat channel") << "/h5/h5/csxChatList/qwebchannel.js" << script << QByteArray("QWebChannel");
    QTest::newRow("banner page") << "/h5/room/banner.html" << html << QByteArray("action: 26");
    QTest::newRow("banner channel") << "/h5/room/qwebchannel.js" << script << QByteArray("QWebChannel");
    QTest::newRow("anchor level help") << "/h5/anchorLevel/index.html" << html << QByteArray("textContent");
    QTest::newRow("PK score rules") << "/h5/pk/scoreRules.html" << html << QByteArray("PK积分规则");
}

void TstDevChatPages::pagesAndScripts()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, holds);
    VDevServer server;
    QVERIFY(server.start(0));
    const CvDevTest::Fetched got = CvDevTest::fetch(server.httpBase() + path);
    QCOMPARE(got.status, 200);
    QCOMPARE(got.type, type);
    QVERIFY2(got.body.contains(holds), got.body.left(200).constData());
}

// A line wraps between words; only a word wider than the line is broken.
void TstDevChatPages::chatLinesWrapBetweenWords()
{
    VDevServer server;
    QVERIFY(server.start(0));
    const QByteArray page = CvDevTest::fetch(server.httpBase() + QStringLiteral("/h5/h5/csxChatList/index.html")).body;
    QVERIFY(page.contains(".line{"));
    QVERIFY2(!page.contains("break-all"), "a line breaks inside words");
    QVERIFY(page.contains("overflow-wrap:break-word"));
}

// Lines carry user text: the page never hands text to the HTML parser of
// the live document.
void TstDevChatPages::chatPageWritesTextOnly()
{
    VDevServer server;
    QVERIFY(server.start(0));
    const QByteArray script
        = CvDevTest::fetch(server.httpBase() + QStringLiteral("/h5/h5/csxChatList/chatlist.js")).body;
    QVERIFY(script.contains("textContent"));
    for (const char* sink : { "innerHTML", "outerHTML", "insertAdjacentHTML", "document.write", "eval(" })
        QVERIFY2(!script.contains(sink), sink);
}

QTEST_MAIN(TstDevChatPages)
#include "tst_devchatpages.moc"
