#include <QTest>
class TestRoomEntry : public QObject { Q_OBJECT };
QTEST_MAIN(TestRoomEntry)
#include "tst_roomentry.moc"
