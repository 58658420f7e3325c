// The rules the room's push handlers share.

#include "CvTestMain.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VPushRules.h"

#include <QTest>

// Each _data slot builds a table, and Qt Test runs the slot of the same base name once for every
// row in it.
class TstPushRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every row, so the reset also falls between two rows of one table.
    void cleanup() { VInstanceOwner::resetAll(); }
    void pictures_data();
    void pictures();
    void names_data();
    void names();
    void colours_data();
    void colours();
    void markers_data();
    void markers();
};

void TstPushRules::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("address");
    // The server address ends in a slash and this path starts with one; the join keeps a single
    // slash, the same result as for the relative row.
    QTest::newRow("path") << "/app/logo/x.png"
                          << "http://img.test/res/app/logo/x.png";
    QTest::newRow("relative") << "app/logo/x.png"
                              << "http://img.test/res/app/logo/x.png";
    QTest::newRow("full address") << "https://cdn.test/a.png"
                                  << "https://cdn.test/a.png";
    QTest::newRow("empty") << ""
                           << "";
    // In the host part of an address, text before an @ is a user name. Behind /res/ the @ is an
    // ordinary path character, so img.test stays the host.
    QTest::newRow("user part stays a path") << "@other.host/x"
                                            << "http://img.test/res/@other.host/x";
    // Resolved as a relative address this would make other.host the host, so both leading slashes
    // go before the join.
    QTest::newRow("host-relative") << "//other.host/x"
                                   << "http://img.test/res/other.host/x";
    QTest::newRow("script") << "javascript:alert(1)"
                            << "";
    QTest::newRow("file") << "file:///etc/passwd"
                          << "";
    QTest::newRow("no host") << "http:///x.png"
                             << "";
}

// A push's picture stays on the image server or on a web host it names.
void TstPushRules::pictures()
{
    QFETCH(QString, path);
    QFETCH(QString, address);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://img.test/res/"));
    QCOMPARE(serverPictureUrl("ImageResServer", path), address);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QString());
    // Without a server there is nothing to join a path to, so the result is empty. Only the https
    // row names its own host and keeps its address.
    QCOMPARE(serverPictureUrl("ImageResServer", path), path.startsWith(QLatin1String("https:")) ? address : QString());
}

void TstPushRules::names_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("conditional");
    QTest::addColumn<QString>("utf8");
    QTest::newRow("plain") << "abc"
                           << "abc"
                           << "abc";
    QTest::newRow("encoded utf-8") << "%E5%B0%8F"
                                   << "小"
                                   << "小";
    // %E9 decodes to one byte that is not valid UTF-8 here, so it becomes U+FFFD, whose UTF-8 form
    // is EF BF BD.
    QTest::newRow("not utf-8") << "caf%E9" << QString::fromUtf8("caf\xEF\xBF\xBD")
                               << QString::fromUtf8("caf\xEF\xBF\xBD");
    QTest::newRow("no percent") << "小明+1"
                                << "小明+1"
                                << "小明+1";
    // The percent sign has no two hex digits behind it, so it stays, and the wide characters must
    // survive the attempt to decode.
    QTest::newRow("wide name with a percent") << "小明100%"
                                              << "小明100%"
                                              << "小明100%";
}

void TstPushRules::names()
{
    QFETCH(QString, text);
    QFETCH(QString, conditional);
    QFETCH(QString, utf8);
    QCOMPARE(conditionalDecoded(text), conditional);
    QCOMPARE(utf8Decoded(text), utf8);
}

void TstPushRules::colours_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("used");
    QTest::newRow("rgb") << "#FF6a6A"
                         << "#FF6a6A";
    QTest::newRow("short") << "#FFF"
                           << "#FCEE68";
    QTest::newRow("name") << "red"
                          << "#FCEE68";
    // The first seven characters are a valid colour, so the check has to cover the whole text and
    // not just its start.
    QTest::newRow("markup") << "#FFFFFF><b"
                            << "#FCEE68";
    QTest::newRow("empty") << ""
                           << "#FCEE68";
}

void TstPushRules::colours()
{
    QFETCH(QString, colour);
    QFETCH(QString, used);
    QCOMPARE(checkedColour(colour, QStringLiteral("#FCEE68")), used);
}

void TstPushRules::markers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("segments");
    // (1) is replaced but does not cut, so A stays joined to the text after it, while (2) and (3)
    // each become a segment of their own.
    QTest::newRow("both") << "(1)送给(2)一个(3)" << QStringList { "A送给", "B", "一个", "C" };
    QTest::newRow("repeated") << "(2)(2)x" << QStringList { "B", "B", "x" };
    QTest::newRow("none") << "(1)送礼" << QStringList { "A送礼" };
    QTest::newRow("only a marker") << "(3)" << QStringList { "C" };
    QTest::newRow("empty") << "" << QStringList();
    // (4) turns into the text (3), which is neither replaced by C nor treated as a cut: inserted
    // values are not scanned again.
    QTest::newRow("value holds a marker") << "(4)(2)" << QStringList { "(3)", "B" };
}

// The moving banner's segments: "(2)" and "(3)" cut, every marker replaced.
void TstPushRules::markers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, segments);
    const QMap<QString, QString> values { { "(1)", "A" }, { "(2)", "B" }, { "(3)", "C" }, { "(4)", "(3)" } };
    QCOMPARE(splitByMarkers(text, { QStringLiteral("(2)"), QStringLiteral("(3)") }, values), segments);
}

CV_TEST_GUILESS_MAIN(TstPushRules)
#include "tst_pushrules.moc"
