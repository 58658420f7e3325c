// Which addresses count as pages of the H5 server.
#include "VWebOrigin.h"

#include <QTest>

// Runs a table of server, path and expected page through h5ServerPage and compares the resolved
// address as text. Each row of h5ServerPages_data gives one run of h5ServerPages. A refusal is
// expected as an empty string, which is what an empty QUrl turns into; accepted addresses are also
// put to isH5ServerPage.
class TstWebOrigin : public QObject
{
    Q_OBJECT
private slots:
    void h5ServerPages_data();
    void h5ServerPages();
};

void TstWebOrigin::h5ServerPages_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("page"); // empty: refused

    const QString h5 = QStringLiteral("http://127.0.0.1:8080/h5/");
    QTest::newRow("plain path") << h5 << "act/index.html?id=1"
                                << "http://127.0.0.1:8080/h5/act/index.html?id=1";
    QTest::newRow("absolute path in the folder") << h5 << "/h5/act/a.html"
                                                 << "http://127.0.0.1:8080/h5/act/a.html";
    QTest::newRow("user part stays a path") << h5 << "@other.host/a.html"
                                            << "http://127.0.0.1:8080/h5/@other.host/a.html";
    QTest::newRow("dotted host stays a path") << h5 << ".other.host/a.html"
                                              << "http://127.0.0.1:8080/h5/.other.host/a.html";
    QTest::newRow("other origin") << h5 << "http://other.host/h5/a.html"
                                  << "";
    QTest::newRow("scheme-relative host") << h5 << "//other.host/h5/a.html"
                                          << "";
    QTest::newRow("other port") << h5 << "http://127.0.0.1:9090/h5/a.html"
                                << "";
    QTest::newRow("other scheme") << h5 << "https://127.0.0.1:8080/h5/a.html"
                                  << "";
    // Resolved from /h5/ this gives /admin/a.html: the same origin, but outside the folder, so
    // matching the host and port is not enough.
    QTest::newRow("out of the folder") << h5 << "../admin/a.html"
                                       << "";
    QTest::newRow("absolute path outside") << h5 << "/res/a.html"
                                           << "";
    QTest::newRow("file address") << h5 << "file:///etc/passwd"
                                  << "";
    QTest::newRow("no server") << QString() << "act/a.html"
                               << "";
    // With no path in the server address the page lands directly under the root.
    QTest::newRow("server without folder") << "http://127.0.0.1:8080"
                                           << "act/a.html"
                                           << "http://127.0.0.1:8080/act/a.html";
}

void TstWebOrigin::h5ServerPages()
{
    QFETCH(QString, server);
    QFETCH(QString, path);
    QFETCH(QString, page);
    const QUrl resolved = h5ServerPage(path, QUrl(server));
    QCOMPARE(resolved.toString(), page);
    if (!page.isEmpty())
        QVERIFY(isH5ServerPage(resolved, QUrl(server)));
}

QTEST_APPLESS_MAIN(TstWebOrigin)
#include "tst_weborigin.moc"
