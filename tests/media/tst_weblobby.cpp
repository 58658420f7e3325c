#include "CvLogCapture.h"
#include "vWebLobby.h"
#include "WebEngineTestMain.h"
#include "WebPageScript.h"

#include <QSignalSpy>
#include <QTest>

class TstWebLobby : public QObject
{
    Q_OBJECT

private slots:
    void pageTalksBothWays();
};

void TstWebLobby::pageTalksBothWays()
{
    vWebLobby view;
    QCOMPARE(view.pageType(), 0);
    view.setPageType(1);
    QCOMPARE(view.pageType(), 1);

    QSignalSpy received(&view, &vWebLobby::sigReceiveFromWebPage);
    view.setHtml(QString::fromUtf8(kEchoPage), QUrl(QStringLiteral("qrc:///")));
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 30000);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("x"));

    const QString line = QStringLiteral("{\"type\":\"chat\",\"msg\":\"secret words\"}");
    CvLogCapture log;
    view.sendToWeb(line);
    const QString logged = log.joined();
    QVERIFY(logged.contains(QStringLiteral("send to web:")));
    QVERIFY(!logged.contains(QStringLiteral("secret words")));
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 2, 30000);
    QCOMPARE(received.at(1).at(0).toString(), QStringLiteral("echo:") + line);
}

CV_WEBENGINE_TEST_MAIN(TstWebLobby)
#include "tst_weblobby.moc"
