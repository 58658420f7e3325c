#include "ShellRequestCheck.h"
#include "ShellRequestFixture.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "vActivityWebResultManager.h"

#include <QSignalSpy>
#include <QTest>

class TstRequests : public ShellRequestFixture
{
    Q_OBJECT

private slots:
    void settles_data();
    void noUserRefuses();
};

void TstRequests::settles_data()
{
    addShellRows({{{"MyCmd.getUserOptList", [] { return vActivityWebResultManager::getInstance()->requestEverCharge(); }}, false}});
}

void TstRequests::noUserRefuses()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QString());
    const auto outcome = trackVoid(vActivityWebResultManager::getInstance()->requestEverCharge());
    QTRY_VERIFY(outcome->settled);
    QVERIFY(outcome->rejected);
    QCOMPARE(server().requests(QStringLiteral("MyCmd.getUserOptList")).size(), 0);
}
QTEST_MAIN(TstRequests)
#include "tst_requests.moc"
