// The IM connection against a server that sends a frame over the limit.
#include "CvLogCapture.h"
#include "CvRawServer.h"
#include "CvTestMain.h"
#include "VImConnection.h"
#include "VInstanceOwner.h"

#include <QSignalSpy>
#include <QTest>

class TstImConnection : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void oversizedFrameRefusedAsItArrives();
};

void TstImConnection::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstImConnection::oversizedFrameRefusedAsItArrives()
{
    // The head of a text frame one byte over the limit and a little of it:
    // the connection must close without waiting for the rest.
    CvRawServer server([](QTcpSocket* socket, const QByteArray& head) {
        socket->write(CvRawServer::websocketAccept(head));
        socket->write(CvRawServer::frameHeader(1, quint64(VImConnection::kMaxFrameBytes) + 1));
        socket->write(QByteArray(4096, '{'));
    });
    QVERIFY(server.listen());
    VImConnection conn;
    conn.setUrl(QUrl(server.url(QStringLiteral("ws"), QStringLiteral("/im"))));
    QSignalSpy opened(&conn, &VImConnection::sigOpened);
    QSignalSpy closed(&conn, &VImConnection::sigClosed);
    QSignalSpy pushes(&conn, &VImConnection::sigPush);
    CvLogCapture log;
    conn.open();
    QVERIFY(closed.wait(10000));
    QCOMPARE(opened.size(), 1);
    QVERIFY(pushes.isEmpty());
    QVERIFY(!conn.isOpen());
    QVERIFY2(log.joined().contains(QStringLiteral("frame over the size limit")), qPrintable(log.joined()));
}

CV_TEST_GUILESS_MAIN(TstImConnection)
#include "tst_imconnection.moc"
