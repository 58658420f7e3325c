/*
 * Checks text helpers against fixed expectations: signed query strings, percent coding, initial
 * letters of Chinese names, shortened counts, phone number checks, and an exception that carries a
 * message and a code. Where a test has a _data slot, that slot fills a table and Qt Test runs the
 * slot of the same name once per row, fetching the columns by name. The tests share no state, so a
 * single one can be run alone. The moc include at the end is needed because the Q_OBJECT class is
 * declared in this source file.
 */
#include "CvTestMain.h"
#include "KxPromiseError.h"
#include "kxUtility.h"
#include "PinYin.h"
#include "UrlCodec.h"
#include "VSignTool.h"

#include <QCryptographicHash>
#include <QTest>

#include <stdexcept>

class TestText : public QObject
{
    Q_OBJECT

private slots:
    void signUrlFieldKeepsOrderAndEncodes();
    void signUrlFieldKnownDigest();
    void urlRoundTrip_data();
    void urlRoundTrip();
    void urlDecodeOddInput_data();
    void urlDecodeOddInput();
    void pinYin_data();
    void pinYin();
    void createNumber_data();
    void createNumber();
    void phoneNumber_data();
    void phoneNumber();
    void promiseError();
};

void TestText::signUrlFieldKeepsOrderAndEncodes()
{
    // The names are not in alphabetical order, so a signer that sorted its fields would fail here.
    // The null value at the end must still give "a=" and not drop the field.
    const QList<QPair<QString, QString>> fields = {
        { QStringLiteral("version"), QStringLiteral("3.8.6") },
        { QStringLiteral("deviceId"), QStringLiteral("AA:BB") },
        { QStringLiteral("name"), QStringLiteral("张 三&x=1") },
        { QStringLiteral("a"), QString() },
    };
    const QString signedText = VSignTool::signUrlField(fields, QStringLiteral("secretKey"));
    // The & and = inside the name value are escaped, so they cannot be taken for field separators.
    // The space becomes %20, not +.
    const QString body = QStringLiteral("version=3.8.6&deviceId=AA%3ABB&name=%E5%BC%A0%20%E4%B8%89%26x%3D1&a=");
    // The hash covers the already encoded body with the key straight after it, with no separator
    // between them.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash((body + QStringLiteral("secretKey")).toUtf8(), QCryptographicHash::Md5).toHex());
    QCOMPARE(signedText, body + QStringLiteral("&sign=") + digest);
    QCOMPARE(digest, digest.toLower());

    // Another key gives another signature over the same text.
    const QString other = VSignTool::signUrlField(fields, QStringLiteral("otherKey"));
    QVERIFY(other.startsWith(body + QStringLiteral("&sign=")));
    QVERIFY(other != signedText);
}

// With no fields there is no leading &: the text is just "sign=" and the hash covers the key
// alone.
void TestText::signUrlFieldKnownDigest()
{
    // MD5("abc") and MD5("a=1abc") from the reference test vectors / md5sum.
    QCOMPARE(VSignTool::signUrlField({}, QStringLiteral("abc")),
             QStringLiteral("sign=900150983cd24fb0d6963f7d28e17f72"));
    QCOMPARE(VSignTool::signUrlField({ { QStringLiteral("a"), QStringLiteral("1") } }, QStringLiteral("abc")),
             QStringLiteral("a=1&sign=")
                 + QString::fromLatin1(QCryptographicHash::hash("a=1abc", QCryptographicHash::Md5).toHex()));
}

void TestText::urlRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("ascii") << "hello"
                           << "hello";
    QTest::newRow("reserved") << "a b&c=d/e?f+g%"
                              << "a%20b%26c%3Dd%2Fe%3Ff%2Bg%25";
    QTest::newRow("unreserved") << "-._~"
                                << "-._~";
    QTest::newRow("chinese") << "中文"
                             << "%E4%B8%AD%E6%96%87";
    // One character, but two UTF-16 units in a QString. The pair must be joined before encoding to
    // give the four UTF-8 bytes.
    QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80") << "%F0%9F%98%80";
    QTest::newRow("empty") << ""
                           << "";
}

void TestText::urlRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, encoded);
    // Both directions are compared with a fixed text, so an encoder and a decoder with matching
    // mistakes cannot pass together.
    QCOMPARE(urlEncode(text), encoded);
    QCOMPARE(urlDecode(encoded), text);
}

void TestText::urlDecodeOddInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // A plus sign is not form-encoded space here; just %20 becomes a space.
    QTest::newRow("plus stays") << "a+b%20c"
                                << "a+b c";
    QTest::newRow("bad hex") << "100%zz"
                             << "100%zz";
    QTest::newRow("trailing percent") << "50%"
                                      << "50%";
    QTest::newRow("one digit") << "x%4"
                               << "x%4";
    // %41 gives A, %g1 is not an escape and stays, and decoding goes on so that %42 gives B.
    QTest::newRow("mixed") << "%41%g1%42"
                           << "A%g1B";
    QTest::newRow("lower hex") << "%e4%b8%ad"
                               << "中";
    // These are two of the three bytes of 中. When the decoded bytes are not valid UTF-8, the input
    // comes back unchanged, without replacement characters.
    QTest::newRow("cut utf8 kept") << "%E4%B8"
                                   << "%E4%B8";
    QTest::newRow("invalid utf8 kept") << "%FF%FE"
                                       << "%FF%FE";
    QTest::newRow("raw unicode") << "中%20文"
                                 << "中 文";
}

void TestText::urlDecodeOddInput()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(urlDecode(input), expected);
}

void TestText::pinYin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("letter");
    QTest::newRow("zhang") << "张三"
                           << "Z";
    QTest::newRow("li") << "李"
                        << "L";
    QTest::newRow("wang") << "王"
                          << "W";
    QTest::newRow("chen") << "陈"
                          << "C";
    // First-level GB2312 characters are sorted by pinyin, so a letter can be found from ranges.
    // The boundary rows test both sides of a range edge: 澳 is the last A and 芭 the first B.
    QTest::newRow("first of table") << "啊"
                                    << "A";
    QTest::newRow("b boundary") << "芭"
                                << "B";
    QTest::newRow("before b") << "澳"
                              << "A";
    QTest::newRow("h boundary") << "哈"
                                << "H";
    // No pinyin syllable starts with I, so the range after H belongs to J.
    QTest::newRow("j after h") << "击"
                               << "J";
    QTest::newRow("o") << "哦"
                       << "O";
    QTest::newRow("p") << "啪"
                       << "P";
    QTest::newRow("last first level") << "座"
                                      << "Z";
    // Second-level GB2312 characters are sorted by radical, so their position tells nothing about
    // the sound and the result is #.
    QTest::newRow("second level") << "亍"
                                  << "#";
    QTest::newRow("lower ascii") << "bob"
                                 << "B";
    QTest::newRow("upper ascii") << "Zed"
                                 << "Z";
    QTest::newRow("leading space") << "  amy"
                                   << "A";
    QTest::newRow("digit") << "9527"
                           << "#";
    // The first character after leading spaces decides; the x behind the underscore is not looked
    // at.
    QTest::newRow("symbol") << "_x"
                            << "#";
    QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80") << "#";
    QTest::newRow("fullwidth") << "Ａ"
                               << "#";
    QTest::newRow("empty") << ""
                           << "#";
}

void TestText::pinYin()
{
    QFETCH(QString, text);
    QFETCH(QString, letter);
    QCOMPARE(firstPinYinLetter(text), letter);
}

void TestText::createNumber_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("small") << qint64(9999) << "9999";
    QTest::newRow("ten thousand") << qint64(10000) << "1万";
    QTest::newRow("one decimal") << qint64(12345) << "1.2万";
    // 19999 / 10000 is 1.9999, cut to 1.9. Rounding would show 2万, more than the real count.
    QTest::newRow("cut not rounded") << qint64(19999) << "1.9万";
    QTest::newRow("below yi") << qint64(99999999) << "9999.9万";
    QTest::newRow("yi") << qint64(100000000) << "1亿";
    QTest::newRow("yi decimal") << qint64(150000000) << "1.5亿";
    QTest::newRow("large") << qint64(123456789012) << "1234.5亿";
    QTest::newRow("negative") << qint64(-12345) << "-1.2万";
    // The smallest qint64 has no positive counterpart, so code that simply negates it overflows.
    // Divided by 100000000 it is -92233720368.54..., cut to one decimal.
    QTest::newRow("min") << std::numeric_limits<qint64>::min() << "-92233720368.5亿";
}

void TestText::createNumber()
{
    QFETCH(qint64, count);
    QFETCH(QString, text);
    QCOMPARE(kxUtility::createNumber(count), text);
    // The out-parameter overload must replace what the string held, not append to it.
    QString out = QStringLiteral("stale");
    kxUtility::createNumber(count, out);
    QCOMPARE(out, text);
}

void TestText::phoneNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    QTest::newRow("mobile") << "13800138000" << true;
    // Eleven digits must start with 1, while shorter numbers such as 7 pass without that
    // condition.
    QTest::newRow("eleven not 1") << "23800138000" << false;
    QTest::newRow("short") << "12345" << true;
    QTest::newRow("one digit") << "7" << true;
    QTest::newRow("twelve") << "138001380001" << false;
    QTest::newRow("letters") << "1380013800a" << false;
    QTest::newRow("plus") << "+8613800138" << false;
    QTest::newRow("space") << "138 0013" << false;
    // QChar::isDigit accepts these characters too, so the check has to ask for ASCII digits.
    QTest::newRow("fullwidth digit") << "１３８" << false;
    QTest::newRow("empty") << "" << false;
}

void TestText::phoneNumber()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(kxUtility::IsValidPhoneNumber(number), valid);
}

void TestText::promiseError()
{
    const KxPromiseError none;
    QCOMPARE(none.message(), QString());
    QCOMPARE(none.code(), 0);
    QCOMPARE(QByteArray(none.what()), QByteArray());

    KxPromiseError error(QStringLiteral("余额不足"), 2006);
    // The copy is taken before the original is overwritten, so it must keep its own message and
    // code.
    const KxPromiseError copy = error;
    error = KxPromiseError(QStringLiteral("other"), 1);
    QCOMPARE(copy.message(), QStringLiteral("余额不足"));
    QCOMPARE(copy.code(), 2006);
    QCOMPARE(QString::fromUtf8(copy.what()), QStringLiteral("余额不足"));
    QCOMPARE(error.code(), 1);

    // Catching by the base class shows that what() is reached through std::exception and still
    // gives the UTF-8 message.
    try {
        throw copy;
    } catch (const std::exception& caught) {
        QCOMPARE(QString::fromUtf8(caught.what()), QStringLiteral("余额不足"));
    }

    const QVariant boxed = QVariant::fromValue(copy);
    QVERIFY(boxed.canConvert<KxPromiseError>());
    QCOMPARE(boxed.value<KxPromiseError>().code(), 2006);
    QVERIFY(QMetaType::type("KxPromiseError") != QMetaType::UnknownType);
}

CV_TEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
