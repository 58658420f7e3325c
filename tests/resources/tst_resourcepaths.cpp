// Every ":/" path written in the client's sources must exist in the
// embedded resource tree, and every animation the client plays from the run
// folder must be installed there.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "CvResources.h"
#include "CvTestMain.h"

class TestResourcePaths : public QObject
{
    Q_OBJECT
private slots:
    void everyNamedPathExists();
    void everyPlayedAnimationShips();
    void qtConfIsExact();
};

// The texts of the client's sources (and style sheets) by file path.
static QHash<QString, QString> sourceTexts()
{
    QHash<QString, QString> texts;
    const QString source = qEnvironmentVariable("CV_SOURCE_DIR");
    for (const QString& root : { source + QStringLiteral("/src"), source + QStringLiteral("/resources/qss") }) {
        QDirIterator it(
            root, { QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui"), QStringLiteral("*.qss") },
            QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                texts.insert(file.fileName(), QString::fromUtf8(file.readAll()));
        }
    }
    return texts;
}

static QSet<QString> namedPaths()
{
    QSet<QString> paths;
    // A quoted path (also inside a literal: src=\":/a.png\"), a style sheet's
    // url(:/a.png) and a form's <normaloff>:/a.png</normaloff>.
    const QRegularExpression named(QStringLiteral("(?:\"(:/[^\"\\\\]*)\\\\?\"|url\\((:/[^)\"]*)\\)|>(:/[^<]*)<)"));
    for (const QString& text : sourceTexts()) {
        auto matches = named.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            for (int group = 1; group <= 3; ++group)
                if (!match.captured(group).isEmpty())
                    paths.insert(match.captured(group));
        }
    }
    return paths;
}

// The animation folders the players' callers name under "ui/flash/": a
// written path, a name handed to a player, a name kept in a flash variable,
// a row of a look table; not a name the same file downloads ("app/logo/").
static QSet<QString> playedAnimations()
{
    const QRegularExpression caller(QStringLiteral("\"(?:%1/?|ui/)flash/"));
    const QList<QRegularExpression> forms {
        QRegularExpression(QStringLiteral("\"(?:%1/?|ui/)flash/(?:jointVideo/)?([A-Za-z]\\w*)\"")),
        QRegularExpression(QStringLiteral("\\bplay(?:Arrow)?Flash\\([^;]*?QStringLiteral\\(\"(\\w+)\"\\)")),
        QRegularExpression(QStringLiteral("\\b(?:\\w+\\.name|name|\\w+Flash)\\s*=\\s*QStringLiteral\\(\"(\\w+)\"\\)")),
        QRegularExpression(QStringLiteral("\\{\\s*\"([a-z]\\w*)\",")),
        QRegularExpression(QStringLiteral("\\breturn\\s*\\{[^;{}]*?,\\s*QStringLiteral\\(\"(\\w+)\"\\)")),
    };
    QSet<QString> names;
    for (const QString& text : sourceTexts()) {
        if (!text.contains(caller))
            continue;
        for (const QRegularExpression& form : forms) {
            auto matches = form.globalMatch(text);
            while (matches.hasNext()) {
                const QString name = matches.next().captured(1);
                if (!text.contains(
                        QRegularExpression(QStringLiteral("app/logo/\\w*/?") + name + QStringLiteral("\\b"))))
                    names.insert(name);
            }
        }
    }
    return names;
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

void TestResourcePaths::everyPlayedAnimationShips()
{
    const QSet<QString> names = playedAnimations();
    for (const char* known : { "login", "yuanjiaozhibo", "pksldttc", "yypkbuff10", "arrow_bxdzz_app_red01" })
        QVERIFY2(names.contains(QLatin1String(known)), known);
    const QDir flash(qEnvironmentVariable("CV_RUN_DIR") + QStringLiteral("/ui/flash"));
    QVERIFY2(flash.exists(), qPrintable(flash.path()));
    QStringList missing;
    for (const QString& name : names) {
        const QString folder = flash.exists(name) ? name : QStringLiteral("jointVideo/") + name;
        if (QDir(flash.filePath(folder)).entryList({ QStringLiteral("*.png") }, QDir::Files).isEmpty())
            missing << name;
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

CV_TEST_GUILESS_MAIN(TestResourcePaths)
#include "tst_resourcepaths.moc"
