#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "vActivityWebResultManager.h"
#include "VFlashExtFolder.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"

#include <QTest>

class TstFlashPaths : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void pathAndUrl_data();
    void pathAndUrl();
    void versionedFolders_data();
    void versionedFolders();
};

void TstFlashPaths::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstFlashPaths::pathAndUrl_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");
    QTest::newRow("plain") << "a"
                           << "res/flashext/a_"
                           << "http://img.test/res//app/logo/flash/a";
    QTest::newRow("dots, dashes, underscores") << "a_b-1.2"
                                               << "res/flashext/a_b-1.2_"
                                               << "http://img.test/res//app/logo/flash/a_b-1.2";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("parent folder") << "../x"
                                   << ""
                                   << "";
    QTest::newRow("sub folder") << "a/b"
                                << ""
                                << "";
    QTest::newRow("dot dot") << ".."
                             << ""
                             << "";
    QTest::newRow("query in the name") << "a?b=1"
                                       << ""
                                       << "";
}

void TstFlashPaths::pathAndUrl()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QString, url);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://img.test/res/"));
    CvLogCapture log;
    QCOMPARE(vActivityWebResultManager::activityFlashPath(name), path);
    QCOMPARE(vActivityWebResultManager::activityFlashUrl(name), url);
    // A refused name says so; an empty one is only empty.
    QCOMPARE(log.joined().contains(QStringLiteral("动画目录不合法")), path.isEmpty() && !name.isEmpty());
}

void TstFlashPaths::versionedFolders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("folder");
    QTest::newRow("name and version") << "gift"
                                      << "3"
                                      << "res/flashext/gift_3";
    QTest::newRow("no version") << "gift"
                                << ""
                                << "res/flashext/gift_";
    QTest::newRow("version leaves the folder") << "gift"
                                               << "../../x"
                                               << "";
    QTest::newRow("no name") << ""
                             << "3"
                             << "";
}

void TstFlashPaths::versionedFolders()
{
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFETCH(QString, folder);
    QCOMPARE(VFlashExtFolder::folderOf(name, version), folder);
}

CV_TEST_MAIN(TstFlashPaths)
#include "tst_flashpaths.moc"
