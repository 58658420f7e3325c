/*
 * Checks the device manager of the shared cloud for microphones, speakers and cameras: its lists
 * can be walked and read past their end, a chosen id is reported back, and unknown types are
 * refused. One manager is fetched before the first test and serves them all. Nothing resets the
 * chosen device between rows, so the tests compare only with ids they have just set.
 */
#include "CvTestMain.h"
#include "ITRTCCloud.h"

#include <QTest>

using namespace liteav;

// QTest keeps column values in QVariants, so addColumn and QFETCH need the enum registered as a
// metatype.
Q_DECLARE_METATYPE(TXMediaDeviceType)

class TstTrtcDevices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void listsAreCallable_data();
    void listsAreCallable();
    void currentDeviceKeepsChoice_data();
    void currentDeviceKeepsChoice();
    void unknownTypeIsRefused();

private:
    void addTypes();

    // Borrowed from the shared instance, so it must not be used after cleanupTestCase().
    ITXDeviceManager* m_devices = nullptr;
};

void TstTrtcDevices::initTestCase()
{
    m_devices = getTRTCShareInstance()->getDeviceManager();
    QVERIFY(m_devices);
}

void TstTrtcDevices::cleanupTestCase()
{
    destroyTRTCShareInstance();
}

void TstTrtcDevices::addTypes()
{
    QTest::addColumn<TXMediaDeviceType>("type");
    QTest::newRow("mic") << TXMediaDeviceTypeMic;
    QTest::newRow("speaker") << TXMediaDeviceTypeSpeaker;
    QTest::newRow("camera") << TXMediaDeviceTypeCamera;
}

void TstTrtcDevices::listsAreCallable_data()
{
    addTypes();
}

void TstTrtcDevices::listsAreCallable()
{
    QFETCH(TXMediaDeviceType, type);
    // an empty list is normal on a machine without devices
    ITXDeviceCollection* list = m_devices->getDevicesList(type);
    QVERIFY(list);
    const uint32_t count = list->getCount();
    for (uint32_t i = 0; i < count; ++i) {
        QVERIFY(list->getDeviceName(i));
        QVERIFY(qstrlen(list->getDevicePID(i)) > 0);
    }
    // The first index past the end, which is 0 for an empty list. A null pointer and an empty
    // string both compare equal to QByteArray(), so either answer passes.
    QCOMPARE(QByteArray(list->getDeviceName(count)), QByteArray());
    QCOMPARE(QByteArray(list->getDevicePID(count + 7)), QByteArray());
    list->release();

    ITXDeviceInfo* current = m_devices->getCurrentDevice(type);
    QVERIFY(current);
    QVERIFY(current->getDeviceName());
    QVERIFY(current->getDevicePID());
}

void TstTrtcDevices::currentDeviceKeepsChoice_data()
{
    addTypes();
}

void TstTrtcDevices::currentDeviceKeepsChoice()
{
    QFETCH(TXMediaDeviceType, type);
    // an id the list does not know is kept as given
    QCOMPARE(m_devices->setCurrentDevice(type, "device-x"), 0);
    ITXDeviceInfo* chosen = m_devices->getCurrentDevice(type);
    QVERIFY(chosen);
    QCOMPARE(QByteArray(chosen->getDevicePID()), QByteArray("device-x"));
    QCOMPARE(QByteArray(chosen->getDeviceName()), QByteArray("device-x"));
    chosen->release();

    // Null and empty ids are refused with a code, and the next valid id is accepted again.
    QCOMPARE(m_devices->setCurrentDevice(type, nullptr), int(ERR_DEVICE_INVALID_ID));
    QCOMPARE(m_devices->setCurrentDevice(type, ""), int(ERR_DEVICE_INVALID_ID));
    QCOMPARE(m_devices->setCurrentDevice(type, "device-y"), 0);

    // an earlier answer stays readable after later ones
    ITXDeviceInfo* again = m_devices->getCurrentDevice(type);
    QCOMPARE(QByteArray(again->getDevicePID()), QByteArray("device-y"));
    QCOMPARE(QByteArray(chosen->getDevicePID()), QByteArray("device-x"));
}

void TstTrtcDevices::unknownTypeIsRefused()
{
    QVERIFY(!m_devices->getDevicesList(TXMediaDeviceTypeUnknown));
    // A number with no row in addTypes() gets the same null answer as the named unknown type.
    QVERIFY(!m_devices->getDevicesList(TXMediaDeviceType(9)));
    QCOMPARE(m_devices->setCurrentDevice(TXMediaDeviceTypeUnknown, "x"), int(ERR_DEVICE_INVALID_TYPE));
    QVERIFY(!m_devices->getCurrentDevice(TXMediaDeviceTypeUnknown));
}

CV_TEST_GUILESS_MAIN(TstTrtcDevices)
#include "tst_trtcdevices.moc"
