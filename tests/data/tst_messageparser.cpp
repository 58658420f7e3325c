/*
 * Checks how the message parser turns text and face elements into JSON and back, applies a
 * filtered text and logs what it parsed. Most tests fill a parser through the add functions or
 * parseMessage() and compare its elements in the short form made by shape(). Texts stay
 * percent-encoded after parsing, so a test that wants the words decodes them itself. The last test
 * captures the log and makes sure that it holds sizes and counts but no message text.
 */
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "kxFaceElem.h"
#include "kxMessageParser.h"
#include "kxTextElem.h"
#include "UrlCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
QJsonArray elemArray(const kxMessageParser& parser)
{
    // A missing key also gives an empty array here, so emptyParser() tests the key itself as well.
    return parser.toJson().value(QStringLiteral("message_elem_array")).toArray();
}

// "t:<text>" and "f:<index>/<buf>" per element, joined by "|".
QString shape(const kxMessageParser& parser)
{
    // Elements of another kind would add no part, and texts appear as stored, without decoding.
    QStringList parts;
    for (const QSharedPointer<kxElem>& elem : parser.elements()) {
        if (auto* text = qobject_cast<kxTextElem*>(elem.data()))
            parts << QStringLiteral("t:") + text->text;
        else if (auto* face = qobject_cast<kxFaceElem*>(elem.data()))
            parts << QStringLiteral("f:%1/%2").arg(face->faceIndex).arg(face->faceBuf);
    }
    return parts.join(QLatin1Char('|'));
}
} // namespace

class TstMessageParser : public QObject
{
    Q_OBJECT

private slots:
    void buildsElementJson();
    void emptyParser();
    void roundTrip();
    void parseSkipsMalformed_data();
    void parseSkipsMalformed();
    void parseAppendsAndKeepsEncoding();
    void filteredText_data();
    void filteredText();
    void convertersRefuseOtherKinds();
    void messageTextStaysOutOfTheLog_data();
    void messageTextStaysOutOfTheLog();
};

// "ok" + face 0: preview "ok[微笑]", the text percent-encoded, the face with an empty buffer.
void TstMessageParser::buildsElementJson()
{
    kxMessageParser parser;
    // The space and the Chinese character give the encoding something to change; the preview keeps
    // both readable.
    parser.addTextElem(QStringLiteral("ok 你"));
    parser.addFaceElem(0);
    parser.addFaceElem(500);
    const QJsonObject json = parser.toJson();
    QCOMPARE(json.value(QStringLiteral("message_desc")).toString(), QStringLiteral("ok 你[微笑]"));
    const QJsonArray elems = elemArray(parser);
    // All three elements are written, although the preview shows only the text and the first face.
    QCOMPARE(elems.size(), 3);
    QCOMPARE(elems[0].toObject().value(QStringLiteral("elem_type")).toInt(), 0);
    const QString encoded = elems[0].toObject().value(QStringLiteral("text_elem_content")).toString();
    QVERIFY(!encoded.contains(QLatin1Char(' ')));
    QCOMPARE(urlDecode(encoded), QStringLiteral("ok 你"));
    QCOMPARE(elems[1].toObject(),
             (QJsonObject { { QStringLiteral("elem_type"), 1 },
                            { QStringLiteral("face_elem_index"), 0 },
                            { QStringLiteral("face_elem_buf"), QString() } }));
    // A face outside the table is written but adds nothing to the preview.
    QCOMPARE(elems[2].toObject().value(QStringLiteral("face_elem_index")).toInt(), 500);
    // Fixes the order of the keys in the string, which comparing JSON objects cannot show.
    QVERIFY(parser.toJsonString().indexOf(QLatin1String("message_desc"))
            < parser.toJsonString().indexOf(QLatin1String("message_elem_array")));
}

void TstMessageParser::emptyParser()
{
    kxMessageParser parser;
    // An empty text adds no element, so the parser still counts as empty.
    parser.addTextElem(QString());
    QVERIFY(parser.isEmpty());
    const QJsonObject json = parser.toJson();
    QCOMPARE(json.value(QStringLiteral("message_desc")).toString(), QString());
    // The array is written even when there is nothing to put in it.
    QVERIFY(json.value(QStringLiteral("message_elem_array")).isArray());
    QVERIFY(elemArray(parser).isEmpty());
}

// What one client builds another reads back, texts still encoded until decoded.
void TstMessageParser::roundTrip()
{
    kxMessageParser built;
    // A literal percent sign and tags must survive the trip; left unencoded, the "%b" could be
    // taken for an escape when decoding.
    built.addTextElem(QStringLiteral("<b>a%b</b>"));
    built.addFaceElem(66, QStringLiteral("buf"));
    kxMessageParser read;
    CvLogCapture log;
    read.parseMessage(built.toJsonString());
    QVERIFY(log.joined().contains(QStringLiteral("private message:")));
    QCOMPARE(read.elements().size(), 2);
    auto* text = qobject_cast<kxTextElem*>(read.elements().at(0).data());
    QVERIFY(text);
    QCOMPARE(urlDecode(text->text), QStringLiteral("<b>a%b</b>"));
    // Skips the first part, the encoded text already checked above, and compares the rest.
    QCOMPARE(shape(read).section(QLatin1Char('|'), 1), QStringLiteral("f:66/buf"));
}

void TstMessageParser::parseSkipsMalformed_data()
{
    QTest::addColumn<QString>("json");
    // Expected elements in the form of shape(); an empty string means that nothing was read.
    QTest::addColumn<QString>("elements");
    QTest::newRow("no json") << "not json"
                             << "";
    QTest::newRow("array at the top") << "[{\"elem_type\":0,\"text_elem_content\":\"x\"}]"
                                      << "";
    QTest::newRow("no element array") << "{\"message_desc\":\"x\"}"
                                      << "";
    QTest::newRow("element array not an array") << "{\"message_elem_array\":{}}"
                                                << "";
    // The type must be a JSON number. Reading "0" with toInt() alone would give the default 0,
    // which is the text kind, and the element would slip through.
    QTest::newRow("type as text") << "{\"message_elem_array\":[{\"elem_type\":\"0\",\"text_elem_content\":\"x\"}]}"
                                  << "";
    QTest::newRow("text not a string") << "{\"message_elem_array\":[{\"elem_type\":0,\"text_elem_content\":5}]}"
                                       << "";
    // The index is required: a default of 0 would turn this entry into the valid face 0.
    QTest::newRow("face without index") << "{\"message_elem_array\":[{\"elem_type\":1}]}"
                                        << "";
    // The buffer is optional and ends up empty.
    QTest::newRow("face 7 without buffer") << "{\"message_elem_array\":[{\"elem_type\":1,\"face_elem_index\":7}]}"
                                           << "f:7/";
    // The number 5 and the kind 3 are skipped one by one, and the text after them is still read.
    QTest::newRow("unknown kind and non-object entries")
        << "{\"message_elem_array\":[5,{\"elem_type\":3},{\"elem_type\":0,\"text_elem_content\":\"y\"}]}"
        << "t:y";
}

void TstMessageParser::parseSkipsMalformed()
{
    QFETCH(QString, json);
    QFETCH(QString, elements);
    kxMessageParser parser;
    parser.parseMessage(json);
    QCOMPARE(shape(parser), elements);
}

void TstMessageParser::parseAppendsAndKeepsEncoding()
{
    const QString json = QStringLiteral("{\"message_elem_array\":[{\"elem_type\":0,\"text_elem_content\":\"a%20b\"}]}");
    kxMessageParser parser;
    parser.parseMessage(json);
    // A second call adds to the elements instead of replacing them, and "%20" stays as it was
    // sent.
    parser.parseMessage(json);
    QCOMPARE(shape(parser), QStringLiteral("t:a%20b|t:a%20b"));
}

void TstMessageParser::filteredText_data()
{
    QTest::addColumn<QString>("filtered");
    QTest::addColumn<QString>("elements");
    // The filtered string is cut by the lengths of the old texts, 2 and 2: "w**z" gives "w*" and
    // "*z", and the face between them stays in place.
    QTest::newRow("same length") << "w**z"
                                 << "t:w*|f:1/|t:*z";
    // The last text takes what remains, here a single character.
    QTest::newRow("shorter") << "w**"
                             << "t:w*|f:1/|t:*";
    // The second text takes its two characters, "*z", and the final "zz" belongs to no element.
    QTest::newRow("longer: the rest dropped") << "w**zzz"
                                              << "t:w*|f:1/|t:*z";
}

void TstMessageParser::filteredText()
{
    QFETCH(QString, filtered);
    QFETCH(QString, elements);
    kxMessageParser parser;
    parser.addTextElem(QStringLiteral("wx"));
    parser.addFaceElem(1);
    parser.addTextElem(QStringLiteral("yz"));
    // The filter sees the texts joined without any mark for the face, so its result has to be
    // spread over the elements again.
    QCOMPARE(parser.plainText(), QStringLiteral("wxyz"));
    parser.applyFilteredText(filtered);
    QCOMPARE(shape(parser), elements);
}

void TstMessageParser::convertersRefuseOtherKinds()
{
    const QSharedPointer<kxElem> text(new kxTextElem(QStringLiteral("x")));
    const QSharedPointer<kxElem> face(new kxFaceElem(2));
    // An element of the wrong kind gives an empty object when writing and a null pointer when
    // reading.
    QVERIFY(kxMessageParser::faceElemToJson(text).isEmpty());
    QVERIFY(kxMessageParser::textElemToJson(face).isEmpty());
    QVERIFY(!kxMessageParser::textElemFromJson(kxMessageParser::faceElemToJson(face)));
    QVERIFY(!kxMessageParser::faceElemFromJson(kxMessageParser::textElemToJson(text)));
    // The matching pair must still work, or the refusals above would prove nothing.
    QVERIFY(kxMessageParser::faceElemFromJson(kxMessageParser::faceElemToJson(face)));
}

void TstMessageParser::messageTextStaysOutOfTheLog_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("counts"); // "<texts> text and <faces> face elements of <entries>"
    // Encoding leaves the ASCII word readable but changes the Chinese one, which is why the test
    // searches for the latter in its encoded form.
    const QString encoded = urlEncode(QStringLiteral("暗号 cvPrivateWord"));
    QTest::newRow("encoded text")
        << QStringLiteral("{\"message_elem_array\":[{\"elem_type\":0,\"text_elem_content\":\"%1\"}]}").arg(encoded)
        << "1 text and 0 face elements of 1";
    QTest::newRow("plain text and a face")
        << "{\"message_elem_array\":[{\"elem_type\":0,\"text_elem_content\":\"cvPrivateWord\"},"
           "{\"elem_type\":1,\"face_elem_index\":2,\"face_elem_buf\":\"cvPrivateWord\"}]}"
        << "1 text and 1 face elements of 2";
    // The preview is message text too, though it counts as no element.
    QTest::newRow("preview only") << "{\"message_desc\":\"cvPrivateWord\",\"message_elem_array\":[]}"
                                  << "0 text and 0 face elements of 0";
    // Input that cannot be parsed is still logged by its size, with all counts at 0.
    QTest::newRow("no json") << "cvPrivateWord {"
                             << "0 text and 0 face elements of 0";
}

// A private message is logged by its size and element kinds, never its words.
void TstMessageParser::messageTextStaysOutOfTheLog()
{
    QFETCH(QString, json);
    QFETCH(QString, counts);
    // Has to exist before parseMessage() runs, since that call writes the line under test.
    CvLogCapture log;
    kxMessageParser parser;
    parser.parseMessage(json);
    const QString lines = log.joined();
    for (const QString& word : { QStringLiteral("cvPrivateWord"), urlEncode(QStringLiteral("暗号")) })
        QVERIFY2(!lines.contains(word), qPrintable(lines));
    // The size is that of the whole JSON string, not of the message text inside it.
    QVERIFY2(lines.contains(QStringLiteral("private message: %1 chars, %2").arg(json.size()).arg(counts)),
             qPrintable(lines));
}

// Supplies main(); the moc include has to follow the class, whose Q_OBJECT is in this source file.
CV_TEST_MAIN(TstMessageParser)
#include "tst_messageparser.moc"
