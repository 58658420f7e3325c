// Every ":/" path written in the client's sources must exist in the
// embedded resource tree.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "CvResources.h"

class TestResourcePaths : public QObject
{
    Q_OBJECT
private slots:
    void everyNamedPathExists();
    void qtConfIsExact();
};

static QSet<QString> namedPaths()
{
    QSet<QString> paths;
    const QString root = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/src");
    // Also a path quoted inside a literal (src=\":/a.png\").
    const QRegularExpression literal(QStringLiteral("\"(:/[^\"\\\\]*)\\\\?\""));
    QDirIterator it(root,
                    { QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui"), QStringLiteral("*.qss") },
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        auto matches = literal.globalMatch(text);
        while (matches.hasNext())
            paths.insert(matches.next().captured(1));
    }
    return paths;
}

void TestResourcePaths::everyNamedPathExists()
{
    QVERIFY(cv::resourcesAnchor() == 1);
    const QSet<QString> paths = namedPaths();
    QVERIFY2(paths.contains(QStringLiteral(":/CsLogo.ico")), "the scan found no resource paths");
    QStringList missing;
    for (const QString& path : paths) {
        // Patterns filled at run time are checked where they are expanded.
        if (path.contains(QLatin1Char('%')))
            continue;
        const bool folder = path.endsWith(QLatin1Char('/'));
        const bool present = folder ? QDir(path).exists() : QFile::exists(path);
        if (!present)
            missing << path;
    }
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void TestResourcePaths::qtConfIsExact()
{
    QFile conf(QStringLiteral(":/qt/etc/qt.conf"));
    QVERIFY(conf.open(QIODevice::ReadOnly));
    QCOMPARE(conf.readAll(), QByteArray("[Platforms]\r\nWindowsArguments = dpiawareness=0"));
}

QTEST_GUILESS_MAIN(TestResourcePaths)
#include "tst_resourcepaths.moc"
