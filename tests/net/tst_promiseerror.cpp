/*
 * Checks which text promiseErrorMessage() gives for a reply: some codes replace the server's text
 * with a fixed one, the others pass it through.
 */
#include "CvTestMain.h"
#include "promiseErrorMessage.h"

#include <QTest>

#include <climits>

// Data-driven: each row gives a code, a server text and the expected result, and no server is
// needed.
class TstPromiseError : public QObject
{
    Q_OBJECT

private slots:
    void failureText_data();
    void failureText();
};

void TstPromiseError::failureText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("serverText");
    QTest::addColumn<QString>("expected");

    const QString server = QStringLiteral("服务器说明");
    const QString network = QStringLiteral("网络错误，请稍后再试");
    const QString timeout = QStringLiteral("超时，请稍后再试");
    QTest::newRow("network error") << -200 << server << network;
    QTest::newRow("network error, no server text") << -200 << QString() << network;
    // This code lies inside the time-out range but has a text of its own, so it must be tested
    // before the range.
    QTest::newRow("sound card") << -1302 << server << QStringLiteral("检测声卡失败，请检查本地声卡!");
    QTest::newRow("time-out -1301") << -1301 << server << timeout;
    QTest::newRow("time-out -1303") << -1303 << server << timeout;
    QTest::newRow("time-out -1400") << -1400 << server << timeout;
    // With -1301 as the upper end and -1300 passing through, this row shows that the range has no
    // lower limit.
    QTest::newRow("time-out lowest int") << INT_MIN << server << timeout;
    QTest::newRow("-1300 keeps the text") << -1300 << server << server;
    QTest::newRow("-201 keeps the text") << -201 << server << server;
    QTest::newRow("-199 keeps the text") << -199 << server << server;
    // Only 2000 gets the fixed text; 2001 and 2006 keep the server's.
    QTest::newRow("plain failure 2000") << 2000 << server << QStringLiteral("失败");
    QTest::newRow("low balance 2006") << 2006 << server << server;
    QTest::newRow("2001 keeps the text") << 2001 << server << server;
    QTest::newRow("zero") << 0 << server << server;
    QTest::newRow("success keeps the text") << 1 << server << server;
    // No default text is put in for an ordinary code.
    QTest::newRow("empty text stays empty") << 5 << QString() << QString();
}

void TstPromiseError::failureText()
{
    QFETCH(int, code);
    QFETCH(QString, serverText);
    QFETCH(QString, expected);

    KxServerResponse reply;
    reply.code = code;
    reply.text = serverText;
    QCOMPARE(promiseErrorMessage(reply), expected);
}

CV_TEST_GUILESS_MAIN(TstPromiseError)
#include "tst_promiseerror.moc"
