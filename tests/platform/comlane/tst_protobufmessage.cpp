/*
 * Checks VProtoBufMessage, which reads and writes protobuf fields by their schema names, against
 * the test schemas in CvTest.proto and its neighbours. initTestCase() adds their directory to the
 * schema pool first, and the other tests depend on it. They cover making a message by name,
 * filling it through typed setters, reaching nested parts through views that share its root,
 * printing it as masked JSON, and serializing and parsing it. An access the schema does not allow
 * has to change nothing, give the caller's default, and be reported to the log and to the hook,
 * which the tests observe with CvLogCapture and a listener function. The last tests send a message
 * through a queued signal and use the pool from several threads at once.
 */
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "VProtoBufMessage.h"
#include "VProtoSchemaPool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <limits>
#include <thread>
#include <vector>

namespace {

const QString kFile = QStringLiteral("CvTest.proto");

// create() gives a null pointer when the type cannot be made. The callers use the result
// unchecked, because initTestCase() has verified it once and Qt Test runs no further test when
// that check fails.
VProtoMsgPtr allKinds()
{
    return VProtoBufMessage::create(kFile, QStringLiteral("CvTest.AllKinds"));
}

// Text that is not a JSON object gives an empty object here, so a broken printout shows up as
// missing keys in the checks that follow.
QJsonObject jsonOf(const VProtoBufMessage& message)
{
    return QJsonDocument::fromJson(message.ToJsonString().toUtf8()).object();
}

// Applies one named operation that must be refused for its field.
void applyOperation(VProtoBufMessage& message, const QString& operation, const QString& field)
{
    // The names come from the operation column of refusedSetterChangesNothing_data(), and a new
    // one needs a branch here or its row ends in QFAIL. The values are plain, such as 5, which
    // fits each integer width, so a refusal can only be due to the field. addRepeatedMessage() and
    // getMutableMessage() return a message even when they refuse: the pointer can be followed, but
    // the message is not valid.
    if (operation == QLatin1String("setString"))
        message.setString(field, QStringLiteral("x"));
    else if (operation == QLatin1String("setBytes"))
        message.setBytes(field, QByteArray("x"));
    else if (operation == QLatin1String("setInt32"))
        message.setInt32(field, 5);
    else if (operation == QLatin1String("setInt64"))
        message.setInt64(field, 5);
    else if (operation == QLatin1String("setUInt32"))
        message.setUInt32(field, 5);
    else if (operation == QLatin1String("setUInt64"))
        message.setUInt64(field, 5);
    else if (operation == QLatin1String("setBool"))
        message.setBool(field, true);
    else if (operation == QLatin1String("setDouble"))
        message.setDouble(field, 1.5);
    else if (operation == QLatin1String("addString"))
        message.addString(field, QStringList { QStringLiteral("a"), QStringLiteral("b") });
    else if (operation == QLatin1String("addInt32"))
        message.addInt32(field, { 1, 2 });
    else if (operation == QLatin1String("addInt64"))
        message.addInt64(field, { 1, 2 });
    else if (operation == QLatin1String("addBool"))
        message.addBool(field, true);
    else if (operation == QLatin1String("addRepeatedMessage"))
        QVERIFY(!message.addRepeatedMessage(field)->isValid());
    else if (operation == QLatin1String("getMutableMessage"))
        QVERIFY(!message.getMutableMessage(field)->isValid());
    else
        QFAIL(qPrintable(QStringLiteral("unknown operation ") + operation));
}

} // namespace

// Carries a message pointer as a signal argument, which a queued connection has to copy by means
// of its meta type.
class MessageEmitter : public QObject
{
    Q_OBJECT

signals:
    void sigMessage(VProtoMsgPtr message);
};

// initTestCase() runs before the other slots and registers the schema directory they need. Each
// test builds its own messages, so no field value passes from one test to the next.
class TstProtoBufMessage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void makeByName_data();
    void makeByName();
    void createByTypeName_data();
    void createByTypeName();
    void failedMakeLeavesMessageUnmade();
    void brokenSchemaIsReportedWithLine();

    void integerSettersAndGetters_data();
    void integerSettersAndGetters();
    void unsigned64KeepsFullRange();
    void textBoolAndFloatingFields();
    void getterFormsOnAbsentFields();
    void getterFormsOnPresentFields();
    void presenceOfDefaultValues();
    void refusedSetterChangesNothing_data();
    void refusedSetterChangesNothing();
    void unknownOrMismatchedGetterGivesDefaultAndLogsOnce();
    void fieldProblemHookHearsEveryRefusal();

    void repeatedScalars();
    void nestedAndRepeatedViews();
    void rawNestedAndRepeatedAccess();
    void viewsKeepRootAlive();

    void jsonUsesSchemaNames();
    void jsonMasksSecrets();

    void serializeParseRoundTripAndClone();
    void parseKeepsUnknownFields();
    void parseRejectsGarbage_data();
    void parseRejectsGarbage();

    void travelsThroughQueuedSignal();
    void concurrentUseOfThePool();
};

void TstProtoBufMessage::initTestCase()
{
    // With CV_SOURCE_DIR unset the path would start at /tests, and the check below would stop the
    // run instead of letting every later test fail on a null message.
    VProtoSchemaPool::addSearchPath(qEnvironmentVariable("CV_SOURCE_DIR")
                                    + QStringLiteral("/tests/platform/comlane/proto"));
    QVERIFY(allKinds());
}

// ---------------------------------------------------------------- making

void TstProtoBufMessage::makeByName_data()
{
    // An empty typeName marks a row that must be refused. Otherwise it is the full name the made
    // message has to report, whatever form was asked for.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typeName");
    QTest::newRow("known") << kFile << "CvTest.AllKinds"
                           << "CvTest.AllKinds";
    // A name without a package is looked up in the package of the given file, so Item becomes
    // CvTest.Item.
    QTest::newRow("short name in the file's package") << kFile << "Item"
                                                      << "CvTest.Item";
    QTest::newRow("embedded envelope") << "Comlane.proto"
                                       << "Comlane.Frame"
                                       << "Comlane.Frame";
    // A file also gives access to the types it imports. The reverse does not hold: further down,
    // CvTest.AllKinds is not found through CvTestCommon.proto.
    QTest::newRow("type of an imported file") << kFile << "CvTestCommon.Shared"
                                              << "CvTestCommon.Shared";
    QTest::newRow("field-less message") << kFile << "CvTest.Empty"
                                        << "CvTest.Empty";
    QTest::newRow("unknown type") << kFile << "CvTest.Missing"
                                  << "";
    QTest::newRow("nested enum is no message") << kFile << "CvTest.Color"
                                               << "";
    QTest::newRow("type not in that file") << "CvTestCommon.proto"
                                           << "CvTest.AllKinds"
                                           << "";
    QTest::newRow("unknown file") << "NoSuchFamily.proto"
                                  << "NoSuchFamily.x"
                                  << "";
    // A relative path that climbs out of the schema directory and an absolute path are refused,
    // even where a file of that name exists.
    QTest::newRow("path outside the schemas") << "../CvTest.proto"
                                              << "CvTest.AllKinds"
                                              << "";
    QTest::newRow("absolute path") << "/etc/passwd"
                                   << "x"
                                   << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

// Makes the same type in both ways: make() fills an existing object and returns a bool, while
// create() returns a new message or null. Both have to agree on what is known.
void TstProtoBufMessage::makeByName()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QString, typeName);
    const bool known = !typeName.isEmpty();

    VProtoBufMessage member;
    QCOMPARE(member.make(file, name), known);
    QCOMPARE(member.isValid(), known);
    // Works for the refused rows too, because a message whose make() failed reports an empty type
    // name.
    QCOMPARE(member.typeName(), typeName);

    const VProtoMsgPtr made = VProtoBufMessage::create(file, name);
    QCOMPARE(!made.isNull(), known);
    if (known)
        QCOMPARE(made->typeName(), typeName);
}

// No file is passed here, so the part before the dot has to lead to one: CvTest.Wide is found in
// CvTest.proto and Comlane.Frame in Comlane.proto. Wide has no such part and .CvTest.Wide starts
// with an empty one, so both are refused, and a family that looks like a path must not be followed
// as one.
void TstProtoBufMessage::createByTypeName_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<bool>("known");
    QTest::newRow("full name") << "CvTest.Wide" << true;
    QTest::newRow("envelope") << "Comlane.Frame" << true;
    QTest::newRow("no family") << "Wide" << false;
    QTest::newRow("leading dot") << ".CvTest.Wide" << false;
    QTest::newRow("unknown family") << "Nope.Wide" << false;
    QTest::newRow("path-like family") << "../../etc/passwd.x" << false;
    QTest::newRow("empty") << "" << false;
}

void TstProtoBufMessage::createByTypeName()
{
    QFETCH(QString, typeName);
    QFETCH(bool, known);
    const VProtoMsgPtr message = VProtoBufMessage::createByTypeName(typeName);
    QCOMPARE(!message.isNull(), known);
    if (known)
        QCOMPARE(message->typeName(), typeName);
}

// An unmade message has to answer every call harmlessly, and a failed make() has to lead back to
// that state even if the message was valid before.
void TstProtoBufMessage::failedMakeLeavesMessageUnmade()
{
    VProtoBufMessage message;
    QVERIFY(!message.isValid());
    QCOMPARE(message.ToJsonString(), QStringLiteral("{}"));
    QVERIFY(message.serialize().isEmpty());
    // The two bytes are well-formed wire data, field 1 with the value 1, so the refusal is due to
    // the missing type and not to the input.
    QVERIFY(!message.parse(QByteArray("\x08\x01", 2)));
    QVERIFY(message.make(kFile, QStringLiteral("CvTest.AllKinds")));
    message.setInt32(QStringLiteral("i32"), 3);
    // The failed call also drops the message that was there: i32 held 3 a moment ago, and the read
    // below gets its default of -1.
    QVERIFY(!message.make(kFile, QStringLiteral("CvTest.Missing")));
    QVERIFY(!message.isValid());
    QCOMPARE(message.intValue(QStringLiteral("i32"), -1), -1);
    message.setInt32(QStringLiteral("i32"), 3); // logs, must not crash
    // The cast gives the null pointer its type, so that the form of make() taking a raw message is
    // the one called.
    QVERIFY(!message.make(static_cast<google::protobuf::Message*>(nullptr)));
}

void TstProtoBufMessage::brokenSchemaIsReportedWithLine()
{
    // Has to be in place before create(), because the schema error is logged while the file is
    // loaded. The caller itself sees just a null pointer.
    CvLogCapture log;
    QVERIFY(
        VProtoBufMessage::create(QStringLiteral("CvTestBroken.proto"), QStringLiteral("CvTestBroken.Bad")).isNull());
    // The file name is followed by the line. The colon after the 7 keeps a report for a line such
    // as 70 from matching.
    QVERIFY2(log.joined().contains(QStringLiteral("CvTestBroken.proto:7:")), qPrintable(log.joined()));
}

// ---------------------------------------------------------------- scalars

void TstProtoBufMessage::integerSettersAndGetters_data()
{
    // The width of the setter need not match that of the field. What decides is whether the value
    // fits the field, so setInt64 on i32 works for 123456 and is refused for 2 to the power of 40.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("setter");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("stored");

    // 1099511627776, far above the 32-bit maximum of 2147483647 but small enough for a double to
    // hold exactly, which the last comparison of the test needs.
    const qint64 big = qint64(1) << 40;
    QTest::newRow("int32") << "i32"
                           << "setInt32" << qint64(-5) << true;
    QTest::newRow("int32 from int64 that fits") << "i32"
                                                << "setInt64" << qint64(123456) << true;
    QTest::newRow("int32 from int64 too large") << "i32"
                                                << "setInt64" << big << false;
    QTest::newRow("int64") << "i64"
                           << "setInt64" << -big << true;
    QTest::newRow("int64 from int32") << "i64"
                                      << "setInt32" << qint64(-7) << true;
    // 4000000000 is too large for a signed 32-bit number and still below the unsigned limit of
    // 4294967295.
    QTest::newRow("uint32") << "u32"
                            << "setUInt32" << qint64(4000000000LL) << true;
    // A negative number must not wrap around into a large unsigned one. The same is checked for 64
    // bits below.
    QTest::newRow("uint32 from negative") << "u32"
                                          << "setInt32" << qint64(-1) << false;
    QTest::newRow("uint64 from int64") << "u64"
                                       << "setInt64" << big << true;
    QTest::newRow("uint64 from negative") << "u64"
                                          << "setInt64" << qint64(-1) << false;
    QTest::newRow("sint32") << "si32"
                            << "setInt32" << qint64(-100) << true;
    QTest::newRow("sint64") << "si64"
                            << "setInt64" << -big << true;
    QTest::newRow("fixed32") << "f32"
                             << "setUInt32" << qint64(77) << true;
    QTest::newRow("fixed64") << "f64"
                             << "setUInt64" << big << true;
    QTest::newRow("sfixed32") << "sf32"
                              << "setInt32" << qint64(-9) << true;
    QTest::newRow("sfixed64") << "sf64"
                              << "setInt64" << -big << true;
    // An enum field is set by number, and the number has to be one the schema lists: 7, 0 and also
    // 1 are accepted in these tests, while 3 in the last row is not.
    QTest::newRow("enum by number") << "color"
                                    << "setInt32" << qint64(7) << true;
    QTest::newRow("enum zero") << "color"
                               << "setInt64" << qint64(0) << true;
    QTest::newRow("enum number without value") << "color"
                                               << "setInt32" << qint64(3) << false;
}

// Stores one value and reads it back through every numeric and text getter. In a refused row the
// field stays absent, so the same getters then have to show their handling of defaults.
void TstProtoBufMessage::integerSettersAndGetters()
{
    QFETCH(QString, field);
    QFETCH(QString, setter);
    QFETCH(qint64, value);
    QFETCH(bool, stored);

    const VProtoMsgPtr message = allKinds();
    CvLogCapture log;
    if (setter == QLatin1String("setInt32"))
        message->setInt32(field, static_cast<int>(value));
    else if (setter == QLatin1String("setInt64"))
        message->setInt64(field, value);
    else if (setter == QLatin1String("setUInt32"))
        message->setUInt32(field, static_cast<quint32>(value));
    else
        message->setUInt64(field, static_cast<quint64>(value));
    // A refused setter writes exactly one log line, an accepted one writes none. Counted before
    // the getters run, so they cannot add to it.
    QCOMPARE(log.count(), stored ? 0 : 1);
    QCOMPARE(message->hasField(field), stored);

    // The value -42 is a marker. getInt64() without a default has to leave the target alone when
    // the field is absent.
    qint64 wide = -42;
    message->getInt64(field, &wide);
    QCOMPARE(wide, stored ? value : qint64(-42));
    int narrow = -42;
    // This form returns whether the field was present and writes the default of -1 when it was
    // not, so the marker must not survive here.
    QCOMPARE(message->getInt32(field, narrow, -1), stored);
    // A wider value is cut down as a cast would do it, and the getter still returns true: 2 to the
    // power of 40 has 32 zero bits at its low end and reads as 0, and 4000000000 reads as
    // -294967296.
    QCOMPARE(narrow, stored ? static_cast<int>(value) : -1);
    QCOMPARE(message->intValue(field, -3), stored ? value : qint64(-3));
    // Every integer kind can be read as decimal text. An enum gives its number too, so color reads
    // as 7 and not as a name.
    QCOMPARE(message->stringValue(field, QStringLiteral("none")),
             stored ? QString::number(value) : QStringLiteral("none"));
    QCOMPARE(message->doubleValue(field, -1.0), stored ? static_cast<double>(value) : -1.0);
}

void TstProtoBufMessage::unsigned64KeepsFullRange()
{
    const quint64 top = std::numeric_limits<quint64>::max();
    const VProtoMsgPtr message = allKinds();
    message->setUInt64(QStringLiteral("u64"), top);
    QCOMPARE(message->uintValue(QStringLiteral("u64")), top);
    // The largest unsigned value must not pass through a signed type on its way to text, where it
    // would come out as -1.
    QCOMPARE(message->stringValue(QStringLiteral("u64")), QStringLiteral("18446744073709551615"));
    message->setUInt64(QStringLiteral("i64"), top); // does not fit a signed field
    QVERIFY(!message->hasField(QStringLiteral("i64")));
    // 9223372036854775807 is the largest number the signed field can hold, so here the unsigned
    // setter is accepted.
    message->setUInt64(QStringLiteral("i64"), quint64(std::numeric_limits<qint64>::max()));
    QCOMPARE(message->intValue(QStringLiteral("i64")), std::numeric_limits<qint64>::max());
}

void TstProtoBufMessage::textBoolAndFloatingFields()
{
    const VProtoMsgPtr message = allKinds();
    const QString text = QStringLiteral("中文 text \u00e9");
    message->setString(QStringLiteral("s"), text);
    QCOMPARE(message->stringValue(QStringLiteral("s")), text);
    // Reading a string field as bytes gives its UTF-8 form.
    QCOMPARE(message->bytesValue(QStringLiteral("s")), text.toUtf8());

    // The length is passed because the data begins with a zero byte, where a plain C string would
    // end. Four escaped bytes and the five characters of the rest make 9.
    const QByteArray binary("\x00\x01\xff\xfe body", 9);
    message->setBytes(QStringLiteral("raw"), binary);
    QCOMPARE(message->bytesValue(QStringLiteral("raw")), binary);

    message->setBool(QStringLiteral("flag"), true);
    QCOMPARE(message->boolValue(QStringLiteral("flag")), true);
    QCOMPARE(message->stringValue(QStringLiteral("flag")), QStringLiteral("true"));

    message->setDouble(QStringLiteral("d"), 2.5);
    QCOMPARE(message->doubleValue(QStringLiteral("d")), 2.5);
    QCOMPARE(message->stringValue(QStringLiteral("d")), QStringLiteral("2.5"));
    message->setDouble(QStringLiteral("f"), 0.1); // a float field reads back as it was written
    // Simply widening the float nearest to 0.1 would give about 0.10000000149, which QCOMPARE does
    // not accept as 0.1. The getter has to restore the short decimal value.
    QCOMPARE(message->doubleValue(QStringLiteral("f")), 0.1);
    QCOMPARE(message->stringValue(QStringLiteral("f")), QStringLiteral("0.1"));

    message->setInt32(QStringLiteral("color"), 1);
    QCOMPARE(message->stringValue(QStringLiteral("color")), QStringLiteral("1"));
}

// Shows the three getter forms on fields that are not set. A pointer without a default leaves the
// target as it was, a pointer with a default writes that default, and a reference with a default
// writes it and returns false. For i32 the target goes from 11, which is kept, to 12 and then to
// 13.
void TstProtoBufMessage::getterFormsOnAbsentFields()
{
    const VProtoMsgPtr message = allKinds();
    QString s = QStringLiteral("kept");
    message->getString(QStringLiteral("s"), &s);
    QCOMPARE(s, QStringLiteral("kept"));
    message->getString(QStringLiteral("s"), &s, QStringLiteral("default"));
    QCOMPARE(s, QStringLiteral("default"));
    // An empty default is written like any other, so the earlier text has to be gone afterwards.
    QVERIFY(!message->getString(QStringLiteral("s"), s, QString()));
    QCOMPARE(s, QString());

    int i = 11;
    message->getInt32(QStringLiteral("i32"), &i);
    QCOMPARE(i, 11);
    message->getInt32(QStringLiteral("i32"), &i, 12);
    QCOMPARE(i, 12);
    QVERIFY(!message->getInt32(QStringLiteral("i32"), i, 13));
    QCOMPARE(i, 13);

    qint64 l = 21;
    message->getInt64(QStringLiteral("i64"), &l);
    QCOMPARE(l, qint64(21));
    message->getInt64(QStringLiteral("i64"), &l, 22);
    QCOMPARE(l, qint64(22));
    QVERIFY(!message->getInt64(QStringLiteral("i64"), l, 23));
    QCOMPARE(l, qint64(23));

    bool b = false;
    message->getBool(QStringLiteral("flag"), &b);
    QCOMPARE(b, false);
    message->getBool(QStringLiteral("flag"), &b, true);
    QCOMPARE(b, true);
    // Put back to false so that the next call has to write true itself.
    b = false;
    QVERIFY(!message->getBool(QStringLiteral("flag"), b, true)); // absent flags read true
    QCOMPARE(b, true);

    double d = 1.5;
    message->getDouble(QStringLiteral("d"), &d);
    QCOMPARE(d, 1.5);
    message->getDouble(QStringLiteral("d"), &d, 2.5);
    QCOMPARE(d, 2.5);
    QVERIFY(!message->getDouble(QStringLiteral("d"), d, 3.5));
    QCOMPARE(d, 3.5);

    // The casts select the pointer forms of the getters. A null target has to be ignored, with a
    // default as well as without one.
    message->getString(QStringLiteral("s"), static_cast<QString*>(nullptr)); // must not crash
    message->getInt32(QStringLiteral("i32"), static_cast<int*>(nullptr), 1);
}

// The defaults differ from the stored values, so a getter that wrongly wrote its default for a
// present field would be noticed.
void TstProtoBufMessage::getterFormsOnPresentFields()
{
    const VProtoMsgPtr message = allKinds();
    message->setString(QStringLiteral("s"), QStringLiteral("v"));
    message->setInt32(QStringLiteral("i32"), 5);
    message->setInt64(QStringLiteral("i64"), 6);
    message->setBool(QStringLiteral("flag"), false);
    message->setDouble(QStringLiteral("d"), 7.25);

    QString s;
    message->getString(QStringLiteral("s"), &s);
    QCOMPARE(s, QStringLiteral("v"));
    s.clear();
    message->getString(QStringLiteral("s"), &s, QStringLiteral("default"));
    QCOMPARE(s, QStringLiteral("v"));
    QVERIFY(message->getString(QStringLiteral("s"), s, QStringLiteral("default")));
    QCOMPARE(s, QStringLiteral("v"));

    int i = 0;
    message->getInt32(QStringLiteral("i32"), &i, 99);
    QCOMPARE(i, 5);
    QVERIFY(message->getInt32(QStringLiteral("i32"), i, 99));
    QCOMPARE(i, 5);

    qint64 l = 0;
    message->getInt64(QStringLiteral("i64"), &l);
    QCOMPARE(l, qint64(6));
    QVERIFY(message->getInt64(QStringLiteral("i64"), l, 99));
    QCOMPARE(l, qint64(6));

    bool b = true;
    message->getBool(QStringLiteral("flag"), &b, true);
    QCOMPARE(b, false);
    // The call before left b at false. It is set to true again so that the stored false has to be
    // written by this form as well.
    b = true;
    QVERIFY(message->getBool(QStringLiteral("flag"), b, true)); // a false that was sent stays false
    QCOMPARE(b, false);

    double d = 0;
    message->getDouble(QStringLiteral("d"), &d, 1.0);
    QCOMPARE(d, 7.25);
    QVERIFY(message->getDouble(QStringLiteral("d"), d, 1.0));
    QCOMPARE(d, 7.25);
}

// Presence is recorded and not derived from the value: a field set to zero, false or an empty text
// counts as set, and a receiver has to see it that way too.
void TstProtoBufMessage::presenceOfDefaultValues()
{
    const VProtoMsgPtr message = allKinds();
    const QStringList fields { QStringLiteral("s"),    QStringLiteral("i32"),   QStringLiteral("flag"),
                               QStringLiteral("d"),    QStringLiteral("color"), QStringLiteral("names"),
                               QStringLiteral("item"), QStringLiteral("items") };
    for (const QString& field : fields)
        QVERIFY2(!message->hasField(field), qPrintable(field));

    message->setString(QStringLiteral("s"), QString());
    message->setInt32(QStringLiteral("i32"), 0);
    message->setBool(QStringLiteral("flag"), false);
    message->setDouble(QStringLiteral("d"), 0);
    message->setInt32(QStringLiteral("color"), 0);
    // A repeated field counts as present once it has an element, and an empty string is one.
    message->addString(QStringLiteral("names"), QString());
    // The result is not used: asking for the nested message is enough to create it, which makes
    // the field present.
    message->getMutableMessage(QStringLiteral("item"));
    message->addRepeatedMessage(QStringLiteral("items"));
    for (const QString& field : fields)
        QVERIFY2(message->hasField(field), qPrintable(field));

    // Presence survives the wire.
    const VProtoMsgPtr copy = allKinds();
    // A serializer that leaves out zeros and empty texts would lose fields here.
    QVERIFY(copy->parse(message->serialize()));
    for (const QString& field : fields)
        QVERIFY2(copy->hasField(field), qPrintable(field));
    QVERIFY(!copy->hasField(QStringLiteral("nope")));
}

// Pairs operations with fields they do not suit: names that do not exist, fields of another type,
// singular setters on lists, list operations on singular fields, and message access on scalars.
void TstProtoBufMessage::refusedSetterChangesNothing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("field");
    QTest::newRow("setString on unknown field") << "setString"
                                                << "nope";
    QTest::newRow("setInt32 on unknown field") << "setInt32"
                                               << "nope";
    QTest::newRow("setString on int32") << "setString"
                                        << "i32";
    QTest::newRow("setBytes on int64") << "setBytes"
                                       << "i64";
    QTest::newRow("setInt32 on string") << "setInt32"
                                        << "s";
    QTest::newRow("setInt64 on bool") << "setInt64"
                                      << "flag";
    QTest::newRow("setUInt32 on double") << "setUInt32"
                                         << "d";
    QTest::newRow("setBool on int32") << "setBool"
                                      << "i32";
    // A double is not converted for an integer field even when it could be, and the row above with
    // setUInt32 on a double shows the same for the other direction.
    QTest::newRow("setDouble on int32") << "setDouble"
                                        << "i32";
    QTest::newRow("setDouble on string") << "setDouble"
                                         << "s";
    QTest::newRow("setString on repeated") << "setString"
                                           << "names";
    QTest::newRow("setInt32 on repeated") << "setInt32"
                                          << "ints";
    QTest::newRow("setString on message") << "setString"
                                          << "item";
    QTest::newRow("setUInt64 on message") << "setUInt64"
                                          << "items";
    QTest::newRow("addString on singular") << "addString"
                                           << "s";
    QTest::newRow("addString on repeated int") << "addString"
                                               << "ints";
    QTest::newRow("addInt32 on repeated string") << "addInt32"
                                                 << "names";
    QTest::newRow("addInt64 on singular") << "addInt64"
                                          << "i64";
    QTest::newRow("addBool on singular") << "addBool"
                                         << "flag";
    QTest::newRow("addBool on repeated int") << "addBool"
                                             << "ints";
    QTest::newRow("addRepeatedMessage on singular") << "addRepeatedMessage"
                                                    << "item";
    QTest::newRow("addRepeatedMessage on scalar") << "addRepeatedMessage"
                                                  << "names";
    QTest::newRow("getMutableMessage on repeated") << "getMutableMessage"
                                                   << "items";
    QTest::newRow("getMutableMessage on scalar") << "getMutableMessage"
                                                 << "s";
}

void TstProtoBufMessage::refusedSetterChangesNothing()
{
    QFETCH(QString, operation);
    QFETCH(QString, field);
    const VProtoMsgPtr message = allKinds();
    // Fills some of the target fields first, so that a refused call that cleared or replaced a
    // value would change the bytes. For addString on ints the list has to stay at its single 4.
    message->setString(QStringLiteral("s"), QStringLiteral("before"));
    message->setInt32(QStringLiteral("i32"), 1);
    message->addInt32(QStringLiteral("ints"), { 4 });
    const QByteArray before = message->serialize();

    CvLogCapture log;
    applyOperation(*message, operation, field);
    // Comparing the whole serialized form also catches a change to a field other than the one
    // addressed, or a nested message created by a refused call.
    QCOMPARE(message->serialize(), before);
    QVERIFY(log.count() >= 1);
    QVERIFY(log.joined().contains(field));
}

// Reads are reported once per type and field, unlike refused setters and the hook. A bad read in
// code that runs often thus does not flood the log.
void TstProtoBufMessage::unknownOrMismatchedGetterGivesDefaultAndLogsOnce()
{
    const VProtoMsgPtr message = allKinds();
    message->setString(QStringLiteral("s"), QStringLiteral("text"));
    CvLogCapture log;
    // missingA is read in no other test here, so the count of 1 below does not depend on what ran
    // earlier. The three reads go through getInt32() and stringValue(), with different defaults,
    // and still give a single line.
    int i = 0;
    QVERIFY(!message->getInt32(QStringLiteral("missingA"), i, 42));
    QCOMPARE(i, 42);
    QVERIFY(!message->getInt32(QStringLiteral("missingA"), i, 43));
    QCOMPARE(message->stringValue(QStringLiteral("missingA"), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(log.count(), 1);

    bool b = false;
    QVERIFY(!message->getBool(QStringLiteral("s"), b, true)); // a string is no flag
    QCOMPARE(b, true);
    QCOMPARE(message->intValue(QStringLiteral("s"), 9), qint64(9));
    QCOMPARE(message->getRepeatedString(QStringLiteral("s")), QStringList());
    // getBool(), intValue() and getRepeatedString() all mismatched the field s and together added
    // one line, so the kind of getter makes no difference.
    QCOMPARE(log.count(), 2);

    // Another type with the same field name logs again.
    const VProtoMsgPtr other = VProtoBufMessage::create(kFile, QStringLiteral("CvTest.Item"));
    QCOMPARE(other->intValue(QStringLiteral("missingA"), 5), qint64(5));
    QCOMPARE(log.count(), 3);
    // The log names the field with its full type in front, which tells this entry from the one for
    // CvTest.AllKinds.
    QVERIFY(log.joined().contains(QStringLiteral("CvTest.Item.missingA")));
}

namespace {
// The hook is a plain function and cannot capture a local variable of the test, so what it hears
// is gathered in this static list. The list outlives a test and has to be cleared before it is
// used.
QStringList& heardProblems()
{
    static QStringList heard;
    return heard;
}

// Joins the arguments as operation, field and problem, which gives lines such as setBool
// CvTest.AllKinds.missingC: is not a field. All three are filled in by one arg() call, so a
// percent sign in one of them is not taken for a placeholder.
void hearProblem(const QString& field, const char* operation, const char* problem)
{
    heardProblems().append(QStringLiteral("%1 %2: %3").arg(QLatin1String(operation), field, QLatin1String(problem)));
}
} // namespace

void TstProtoBufMessage::fieldProblemHookHearsEveryRefusal()
{
    const VProtoMsgPtr message = allKinds();
    message->setString(QStringLiteral("s"), QStringLiteral("text"));
    heardProblems().clear();
    // Returns the hook that was set before, which is kept so that it can be put back.
    const VProtoBufMessage::FieldProblemHook before = VProtoBufMessage::setFieldProblemHook(&hearProblem);
    CvLogCapture log;
    // Accesses the schema allows are not heard.
    QCOMPARE(message->stringValue(QStringLiteral("s")), QStringLiteral("text"));
    QVERIFY(!message->hasField(QStringLiteral("i32")));
    message->setInt32(QStringLiteral("i32"), 3);
    // Asking whether the schema has a field refuses nothing.
    QVERIFY(message->definesField(QStringLiteral("i32")));
    QVERIFY(!message->definesField(QStringLiteral("missingB")));
    QVERIFY(!VProtoBufMessage().definesField(QStringLiteral("i32")));
    // A repeated string field counts as a text field too. An integer field and an unknown name
    // give false, again without a report.
    QVERIFY(message->definesTextField(QStringLiteral("s")));
    QVERIFY(message->definesTextField(QStringLiteral("names")));
    QVERIFY(!message->definesTextField(QStringLiteral("i32")));
    QVERIFY(!message->definesTextField(QStringLiteral("missingB")));
    // The repeated unknown read is heard again though the log shows it once.
    message->intValue(QStringLiteral("missingB"));
    // Asking for the presence of an unknown field is reported as a read, unlike definesField()
    // above.
    message->hasField(QStringLiteral("missingB"));
    message->intValue(QStringLiteral("s"));
    message->setBool(QStringLiteral("missingC"), true);
    // Puts the earlier hook back. That the call returns hearProblem shows it was still the active
    // one up to here.
    QVERIFY(VProtoBufMessage::setFieldProblemHook(before) == &hearProblem);
    // Read after the hook is gone, so it must be missing from the list below and still appear in
    // the log.
    message->intValue(QStringLiteral("missingD"));

    // Four refusals in the order of the calls: missingB twice, once from intValue() and once from
    // hasField(), then the text field read as an integer, then the setter.
    QCOMPARE(heardProblems(),
             (QStringList { QStringLiteral("read CvTest.AllKinds.missingB: is not a field"),
                            QStringLiteral("read CvTest.AllKinds.missingB: is not a field"),
                            QStringLiteral("read CvTest.AllKinds.s: is not a singular integer field"),
                            QStringLiteral("setBool CvTest.AllKinds.missingC: is not a field") }));
    // The log goes on without the hook.
    QVERIFY(log.joined().contains(QStringLiteral("CvTest.AllKinds.missingD")));
}

// ---------------------------------------------------------------- repeated and nested

void TstProtoBufMessage::repeatedScalars()
{
    const VProtoMsgPtr message = allKinds();
    message->addString(QStringLiteral("names"), QStringList { QStringLiteral("a"), QStringLiteral("b") });
    // A single string is appended just like a list is, and the empty list on the next line adds
    // nothing, so 2 and 1 and 0 make the 3 entries checked below.
    message->addString(QStringLiteral("names"), QStringLiteral("c"));
    message->addString(QStringLiteral("names"), QStringList());
    QCOMPARE(message->getRepeatedString(QStringLiteral("names")),
             (QStringList { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }));
    // The getters replace what the target holds. The old entry has to vanish, otherwise the size
    // would be 4.
    QStringList names { QStringLiteral("stale") };
    message->getRepeatedString(QStringLiteral("names"), names);
    QCOMPARE(names.size(), 3);
    // The two spellings are separate methods and have to give the same answer.
    QCOMPARE(message->getFiledSize(QStringLiteral("names")), 3);
    QCOMPARE(message->getFieldSize(QStringLiteral("names")), 3);

    message->addInt32(QStringLiteral("ints"), { 3, -1, 2 });
    QVector<int> ints { 99 };
    message->getRepeatedInt32(QStringLiteral("ints"), ints);
    QCOMPARE(ints, (QVector<int> { 3, -1, 2 }));
    QVector<qint64> intsWide;
    // A 32-bit list can be read into 64-bit numbers and, further down, as text. Negative values
    // have to keep their sign in both.
    message->getRepeatedInt64(QStringLiteral("ints"), intsWide);
    QCOMPARE(intsWide, (QVector<qint64> { 3, -1, 2 }));
    QCOMPARE(message->getRepeatedString(QStringLiteral("ints")),
             (QStringList { QStringLiteral("3"), QStringLiteral("-1"), QStringLiteral("2") }));

    const qint64 big = qint64(1) << 50;
    message->addInt64(QStringLiteral("longs"), { big, -big });
    QVector<qint64> longs;
    message->getRepeatedInt64(QStringLiteral("longs"), longs);
    QCOMPARE(longs, (QVector<qint64> { big, -big }));

    message->addBool(QStringLiteral("flags"), true);
    message->addBool(QStringLiteral("flags"), false);
    message->addBool(QStringLiteral("flags"), true);
    QVector<bool> flags;
    message->getRepeatedBool(QStringLiteral("flags"), flags);
    QCOMPARE(flags, (QVector<bool> { true, false, true }));

    CvLogCapture log;
    message->addInt32(QStringLiteral("uints"), { 1, -1, 2 }); // -1 has no place in an unsigned list
    // The refusal applies to one element and not to the whole call: from 1, -1 and 2 the outer two
    // are stored, and one line is logged for the middle one.
    QCOMPARE(log.count(), 1);
    QVector<int> uints;
    message->getRepeatedInt32(QStringLiteral("uints"), uints);
    QCOMPARE(uints, (QVector<int> { 1, 2 }));
    // A list of enum values is filled by number as well, and 7 before 1 shows that the order is
    // kept and not sorted.
    message->addInt32(QStringLiteral("colors"), { 7, 1 });
    QVector<int> colors;
    message->getRepeatedInt32(QStringLiteral("colors"), colors);
    QCOMPARE(colors, (QVector<int> { 7, 1 }));

    QCOMPARE(message->getFiledSize(QStringLiteral("longs")), 2);
    // An empty list, and on the next line a name the schema does not have, both count as 0.
    QCOMPARE(message->getFiledSize(QStringLiteral("items")), 0);
    QCOMPARE(message->getFiledSize(QStringLiteral("nope")), 0);
}

// A view is a message object that stands for a part of another one. Writing to it changes the root
// directly, so nothing has to be stored back.
void TstProtoBufMessage::nestedAndRepeatedViews()
{
    const VProtoMsgPtr root = allKinds();
    const VProtoMsgPtr item = root->getMutableMessage(QStringLiteral("item"));
    QCOMPARE(item->typeName(), QStringLiteral("CvTest.Item"));
    item->setString(QStringLiteral("name"), QStringLiteral("nested"));
    // Creates item's child on the way. The view in the middle is a temporary, and what was written
    // through it stays in the root.
    item->getMutableMessage(QStringLiteral("child"))->setInt32(QStringLiteral("count"), 4);
    root->getMutableMessage(QStringLiteral("shared"))->setString(QStringLiteral("note"), QStringLiteral("imported"));

    for (const QString& name : { QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") })
        root->addRepeatedMessage(QStringLiteral("items"))->setString(QStringLiteral("name"), name);
    QCOMPARE(root->getFiledSize(QStringLiteral("items")), 3);

    // Everything written through views is in the root, on the wire too.
    const VProtoMsgPtr copy = allKinds();
    // Parsing the bytes of the root into a second message shows that the values belong to the root
    // and are not kept in the views.
    QVERIFY(copy->parse(root->serialize()));
    QCOMPARE(copy->getMutableMessage(QStringLiteral("item"))->stringValue(QStringLiteral("name")),
             QStringLiteral("nested"));
    QCOMPARE(copy->getMutableMessage(QStringLiteral("item"))
                 ->getMutableMessage(QStringLiteral("child"))
                 ->intValue(QStringLiteral("count")),
             qint64(4));
    QCOMPARE(copy->getMutableMessage(QStringLiteral("shared"))->stringValue(QStringLiteral("note")),
             QStringLiteral("imported"));
    // Gives one view per element, in the order in which they were added.
    const QList<VProtoMsgPtr> items = copy->getMutableRepeatedPtrField(QStringLiteral("items"));
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0)->stringValue(QStringLiteral("name")), QStringLiteral("one"));
    QCOMPARE(items.at(2)->stringValue(QStringLiteral("name")), QStringLiteral("three"));

    // A view of an existing element edits it in place.
    items.at(1)->setInt32(QStringLiteral("count"), 2);
    // Fetches the list again, so the new views can see the 2 only if the earlier one wrote to the
    // element itself.
    QCOMPARE(copy->getMutableRepeatedPtrField(QStringLiteral("items")).at(1)->intValue(QStringLiteral("count")),
             qint64(2));
    // The elements of a string list are not messages, so there is nothing to make views of.
    QVERIFY(copy->getMutableRepeatedPtrField(QStringLiteral("names")).isEmpty());
}

// Does the same work through raw protobuf pointers. They point into the root, which goes on owning
// them: the wrappers made around them in the loop end with each pass, and the elements can still
// be read afterwards.
void TstProtoBufMessage::rawNestedAndRepeatedAccess()
{
    const VProtoMsgPtr root = allKinds();
    for (int i = 0; i < 3; ++i)
        root->addRepeatedMessage(QStringLiteral("items"))->setInt32(QStringLiteral("count"), i * 10);

    const QList<google::protobuf::Message*> raw = root->MutableRepeatedPtrField(QStringLiteral("items"));
    QCOMPARE(raw.size(), 3);
    for (int i = 0; i < raw.size(); ++i) {
        google::protobuf::Message* entry = nullptr;
        // Fetching by index has to give the same address as the list of pointers, not a copy of
        // the element.
        QVERIFY(root->MutableRepeatedMessage(QStringLiteral("items"), i, entry));
        QCOMPARE(entry, raw.at(i));
        VProtoBufMessage element;
        // Wraps the element in place. The name written at the end of this pass is found through
        // the root after the loop, where the element at index 2 has the name 2.
        QVERIFY(element.make(entry));
        QCOMPARE(element.typeName(), QStringLiteral("CvTest.Item"));
        QCOMPARE(element.intValue(QStringLiteral("count")), qint64(i * 10));
        element.setString(QStringLiteral("name"), QString::number(i));
    }
    google::protobuf::Message* entry = nullptr;
    // With three elements the valid indexes are 0 to 2, so 3 and -1 are refused, as is index 0 of
    // a list that does not hold messages.
    QVERIFY(!root->MutableRepeatedMessage(QStringLiteral("items"), 3, entry));
    QVERIFY(!root->MutableRepeatedMessage(QStringLiteral("items"), -1, entry));
    QVERIFY(!root->MutableRepeatedMessage(QStringLiteral("names"), 0, entry));
    QVERIFY(root->MutableRepeatedPtrField(QStringLiteral("nope")).isEmpty());
    QCOMPARE(root->getMutableRepeatedPtrField(QStringLiteral("items")).at(2)->stringValue(QStringLiteral("name")),
             QStringLiteral("2"));

    google::protobuf::Message* nested = nullptr;
    QVERIFY(!root->hasField(QStringLiteral("item")));
    // Creates the nested message if there is none, which is why item is absent before this call
    // and present after it.
    QVERIFY(root->mutableMessage(QStringLiteral("item"), nested));
    QVERIFY(nested);
    QVERIFY(root->hasField(QStringLiteral("item")));
    google::protobuf::Message* again = nullptr;
    QVERIFY(root->getMutableMessage(QStringLiteral("item"), again));
    // A second request finds the existing message and must not replace it, or pointers taken
    // earlier would no longer belong to the root.
    QCOMPARE(again, nested);
    VProtoBufMessage view;
    QVERIFY(view.make(nested));
    view.setString(QStringLiteral("name"), QStringLiteral("raw write"));
    QCOMPARE(root->getMutableMessage(QStringLiteral("item"))->stringValue(QStringLiteral("name")),
             QStringLiteral("raw write"));
    QVERIFY(!root->mutableMessage(QStringLiteral("s"), nested));
    // After a refusal the output pointer is null, so a caller cannot go on using the message from
    // an earlier success.
    QCOMPARE(nested, static_cast<google::protobuf::Message*>(nullptr));

    // Wrapping an entry of the message's own root keeps that root alive.
    VProtoBufMessage self;
    QVERIFY(self.make(kFile, QStringLiteral("CvTest.AllKinds")));
    self.addRepeatedMessage(QStringLiteral("items"))->setString(QStringLiteral("name"), QStringLiteral("own"));
    // The argument points into the very message that make() is about to let go of. Afterwards the
    // object is a CvTest.Item and reads the name from the entry.
    QVERIFY(self.make(self.MutableRepeatedPtrField(QStringLiteral("items")).first()));
    QCOMPARE(self.stringValue(QStringLiteral("name")), QStringLiteral("own"));
}

// Each view, at whatever depth, has to keep the whole message tree alive without the object it was
// taken from.
void TstProtoBufMessage::viewsKeepRootAlive()
{
    VProtoMsgPtr root = allKinds();
    VProtoMsgPtr element = root->addRepeatedMessage(QStringLiteral("items"));
    const VProtoMsgPtr grandChild = element->getMutableMessage(QStringLiteral("child"));
    const QList<VProtoMsgPtr> listed = root->getMutableRepeatedPtrField(QStringLiteral("items"));
    // A weak pointer watches the root wrapper without holding it, so the check after reset() can
    // tell that no view keeps the wrapper itself.
    QWeakPointer<VProtoBufMessage> rootHandle = root;
    root.reset();
    QVERIFY(rootHandle.isNull()); // the wrapper is gone, its message is not

    element->setString(QStringLiteral("name"), QStringLiteral("still here"));
    QCOMPARE(listed.first()->stringValue(QStringLiteral("name")), QStringLiteral("still here"));
    // Drops the view through which grandChild was reached. The child must go on working, and its
    // value must still be visible through the other view of the same element.
    element.reset();
    grandChild->setInt32(QStringLiteral("count"), 8);
    QCOMPARE(grandChild->intValue(QStringLiteral("count")), qint64(8));
    QCOMPARE(listed.first()->getMutableMessage(QStringLiteral("child"))->intValue(QStringLiteral("count")), qint64(8));
    // Cloning a view copies just its part, so the result is a complete CvTest.Item of its own.
    const VProtoMsgPtr detached = listed.first()->clone();
    QCOMPARE(detached->typeName(), QStringLiteral("CvTest.Item"));
    QCOMPARE(detached->stringValue(QStringLiteral("name")), QStringLiteral("still here"));
}

// ---------------------------------------------------------------- JSON

void TstProtoBufMessage::jsonUsesSchemaNames()
{
    const VProtoMsgPtr message = allKinds();
    // Protobuf's JSON printer turns such a name into snakeName by default. The name from the
    // schema has to be kept.
    message->setString(QStringLiteral("snake_name"), QStringLiteral("kept"));
    message->setInt32(QStringLiteral("i32"), -3);
    message->setBool(QStringLiteral("flag"), false);
    // In JSON an enum appears by its name, here BLUE, while stringValue() gives the number.
    message->setInt32(QStringLiteral("color"), 7);
    message->addString(QStringLiteral("names"), QStringList { QStringLiteral("x"), QStringLiteral("y") });
    message->getMutableMessage(QStringLiteral("item"))->setString(QStringLiteral("name"), QStringLiteral("in"));

    const QString text = message->ToJsonString();
    // The text has to stay on one line.
    QVERIFY(!text.contains(QLatin1Char('\n')));
    const QJsonObject json = jsonOf(*message);
    QCOMPARE(json.value(QStringLiteral("snake_name")).toString(), QStringLiteral("kept"));
    QCOMPARE(json.value(QStringLiteral("i32")).toInt(), -3);
    // The fallback is true, so a missing key would fail the check. Only a false that was really
    // printed passes.
    QCOMPARE(json.value(QStringLiteral("flag")).toBool(true), false);
    QCOMPARE(json.value(QStringLiteral("color")).toString(), QStringLiteral("BLUE"));
    QCOMPARE(json.value(QStringLiteral("names")).toArray().size(), 2);
    QCOMPARE(json.value(QStringLiteral("item")).toObject().value(QStringLiteral("name")).toString(),
             QStringLiteral("in"));
    QVERIFY(!json.contains(QStringLiteral("s"))); // absent fields are not printed
    QCOMPARE(VProtoBufMessage::create(kFile, QStringLiteral("CvTest.Empty"))->ToJsonString(), QStringLiteral("{}"));
}

// Values are hidden by the name of their field, at every depth, and in lists where names and
// values are held in two separate fields.
void TstProtoBufMessage::jsonMasksSecrets()
{
    const VProtoMsgPtr message = VProtoBufMessage::create(kFile, QStringLiteral("CvTest.Secret"));
    message->setString(QStringLiteral("userName"), QStringLiteral("alice"));
    // The values to hide all begin with the same word, so one search through the whole text finds
    // a leak in any of them.
    message->setString(QStringLiteral("password"), QStringLiteral("SECRET-PW"));
    message->setString(QStringLiteral("sessionId"), QStringLiteral("SECRET-SESSION"));
    message->setString(QStringLiteral("tlsSig"), QStringLiteral("SECRET-TLS"));
    message->setString(QStringLiteral("trtcUserSig"), QStringLiteral("SECRET-TRTC"));
    message->setString(QStringLiteral("tickToken"), QStringLiteral("SECRET-TICK"));
    message->setString(QStringLiteral("sign"), QStringLiteral("SECRET-SIGN"));
    // The name contains one of the secret words, yet the value has to stay readable.
    message->setBool(QStringLiteral("isSignAnchor"), true);
    // paramKey and paramValue belong together by index: the name at index 1 is password, so the
    // value at index 1 is hidden, while mobile at index 0 belongs to fromSite and stays.
    message->addString(
        QStringLiteral("paramKey"),
        QStringList { QStringLiteral("fromSite"), QStringLiteral("password"), QStringLiteral("tickToken") });
    message->addString(QStringLiteral("paramValue"),
                       QStringList { QStringLiteral("mobile"), QStringLiteral("SECRET-PARAM-PW"),
                                     QStringLiteral("SECRET-PARAM-TICK") });
    message->getMutableMessage(QStringLiteral("inner"))
        ->setString(QStringLiteral("password"), QStringLiteral("SECRET-INNER"));
    message->addRepeatedMessage(QStringLiteral("list"))
        ->setString(QStringLiteral("sessionId"), QStringLiteral("SECRET-LISTED"));

    const QString text = message->ToJsonString();
    QVERIFY2(!text.contains(QStringLiteral("SECRET")), qPrintable(text));
    const QJsonObject json = QJsonDocument::fromJson(text.toUtf8()).object();
    QCOMPARE(json.value(QStringLiteral("userName")).toString(), QStringLiteral("alice"));
    QCOMPARE(json.value(QStringLiteral("password")).toString(), QStringLiteral("***"));
    QCOMPARE(json.value(QStringLiteral("trtcUserSig")).toString(), QStringLiteral("***"));
    QCOMPARE(json.value(QStringLiteral("isSignAnchor")).toBool(), true);
    const QJsonArray values = json.value(QStringLiteral("paramValue")).toArray();
    // A hidden value is replaced and not removed, otherwise the values after it would no longer
    // line up with their names.
    QCOMPARE(values.size(), 3);
    QCOMPARE(values.at(0).toString(), QStringLiteral("mobile"));
    QCOMPARE(values.at(1).toString(), QStringLiteral("***"));
    QCOMPARE(json.value(QStringLiteral("inner")).toObject().value(QStringLiteral("password")).toString(),
             QStringLiteral("***"));

    // Masking works on a copy: the message itself still carries its values.
    QCOMPARE(message->stringValue(QStringLiteral("password")), QStringLiteral("SECRET-PW"));
    // The same entry that is printed as stars still gives its real value here.
    QCOMPARE(message->getRepeatedString(QStringLiteral("paramValue")).at(1), QStringLiteral("SECRET-PARAM-PW"));
}

// ---------------------------------------------------------------- wire

void TstProtoBufMessage::serializeParseRoundTripAndClone()
{
    // Sets fields of different kinds, with values at the edge of their range or with a zero byte
    // in them, so that a loss in any step changes the bytes or a value.
    const VProtoMsgPtr message = allKinds();
    message->setString(QStringLiteral("s"), QStringLiteral("text"));
    message->setBytes(QStringLiteral("raw"), QByteArray("\x00\xff", 2));
    message->setInt64(QStringLiteral("si64"), -(qint64(1) << 60));
    message->setUInt64(QStringLiteral("u64"), std::numeric_limits<quint64>::max());
    // 1.25 can be held exactly by a float, so no rounding comes into this comparison.
    message->setDouble(QStringLiteral("f"), 1.25);
    message->setInt32(QStringLiteral("color"), 1);
    message->addInt64(QStringLiteral("longs"), { 1, 2 });
    message->addRepeatedMessage(QStringLiteral("items"))->setString(QStringLiteral("name"), QStringLiteral("e"));

    const QByteArray bytes = message->serialize();
    QVERIFY(!bytes.isEmpty());
    const VProtoMsgPtr parsed = allKinds();
    QVERIFY(parsed->parse(bytes));
    // Serializing the parsed message again has to give the same bytes, which covers the fields
    // that are not compared one by one.
    QCOMPARE(parsed->serialize(), bytes);
    QCOMPARE(parsed->bytesValue(QStringLiteral("raw")), QByteArray("\x00\xff", 2));
    QCOMPARE(parsed->intValue(QStringLiteral("si64")), -(qint64(1) << 60));
    QCOMPARE(parsed->uintValue(QStringLiteral("u64")), std::numeric_limits<quint64>::max());
    QCOMPARE(parsed->doubleValue(QStringLiteral("f")), 1.25);
    QCOMPARE(parsed->ToJsonString(), message->ToJsonString());

    // The clone must share nothing with its source. Both a plain field and an element of a list
    // are changed in the copy, and the bytes of the original have to stay the same.
    const VProtoMsgPtr copy = message->clone();
    QCOMPARE(copy->serialize(), bytes);
    copy->setString(QStringLiteral("s"), QStringLiteral("changed"));
    copy->getMutableRepeatedPtrField(QStringLiteral("items"))
        .first()
        ->setString(QStringLiteral("name"), QStringLiteral("c"));
    QCOMPARE(message->serialize(), bytes);
    // Cloning an unmade message gives a real object that is itself unmade, so callers do not get a
    // null pointer from clone().
    QVERIFY(VProtoBufMessage().clone());
    QVERIFY(!VProtoBufMessage().clone()->isValid());

    const VProtoMsgPtr empty = VProtoBufMessage::create(kFile, QStringLiteral("CvTest.Empty"));
    // A message without fields serializes to no bytes, and no bytes parse back successfully. An
    // empty result of serialize() is therefore no sign of failure, and isValid() is what tells an
    // unmade message apart.
    QVERIFY(empty->serialize().isEmpty());
    QVERIFY(empty->parse(QByteArray()));
}

// Passes a message through a type that knows just some of its fields, as happens when one side has
// an older schema.
void TstProtoBufMessage::parseKeepsUnknownFields()
{
    const VProtoMsgPtr wide = VProtoBufMessage::create(kFile, QStringLiteral("CvTest.Wide"));
    wide->setInt32(QStringLiteral("id"), 7);
    wide->setString(QStringLiteral("extra"), QStringLiteral("unknown to narrow"));
    wide->addInt64(QStringLiteral("more"), { 5, 6 });

    const VProtoMsgPtr narrow = VProtoBufMessage::create(kFile, QStringLiteral("CvTest.Narrow"));
    QVERIFY(narrow->parse(wide->serialize()));
    QCOMPARE(narrow->intValue(QStringLiteral("id")), qint64(7));
    // The data for this field is carried along, but it must not be reachable by a name the type
    // does not define.
    QVERIFY(!narrow->hasField(QStringLiteral("extra")));

    // What the narrow type did not know goes on unchanged.
    const VProtoMsgPtr back = VProtoBufMessage::create(kFile, QStringLiteral("CvTest.Wide"));
    // The bytes now come from the narrow message, so the text and the list can only be there if it
    // kept them and wrote them out again.
    QVERIFY(back->parse(narrow->serialize()));
    QCOMPARE(back->stringValue(QStringLiteral("extra")), QStringLiteral("unknown to narrow"));
    QVector<qint64> more;
    back->getRepeatedInt64(QStringLiteral("more"), more);
    QCOMPARE(more, (QVector<qint64> { 5, 6 }));
}

void TstProtoBufMessage::parseRejectsGarbage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Announces five bytes of content and brings two. The literal is split because the letters a
    // and b are hex digits and would otherwise be read as part of the escape before them. The
    // length of 4 counts all the bytes.
    QTest::newRow("truncated length") << QByteArray("\x0a\x05"
                                                    "ab",
                                                    4);
    // Each byte says that another one follows, and a varint may have at most ten.
    QTest::newRow("endless varint") << QByteArray(11, '\xff');
    QTest::newRow("field number zero") << QByteArray("\x00\x01", 2);
    // 0x0c is 12, which is field 1 with wire type 4, the end of a group that was never started.
    QTest::newRow("unmatched group end") << QByteArray("\x0c", 1);
    // 0x0f is 15, which is field 1 with wire type 7, and the wire format defines no such type.
    QTest::newRow("wire type 7") << QByteArray("\x0f\x01", 2);
    // The five bytes after the tag encode a length of 4294967295. It has to be refused without
    // trying to read or reserve that much.
    QTest::newRow("huge length") << QByteArray("\x0a\xff\xff\xff\xff\x0f", 6);
    QTest::newRow("text") << QByteArray("{\"id\": 1}");
}

void TstProtoBufMessage::parseRejectsGarbage()
{
    QFETCH(QByteArray, bytes);
    const VProtoMsgPtr message = VProtoBufMessage::create(kFile, QStringLiteral("CvTest.Wide"));
    message->setInt32(QStringLiteral("id"), 3);
    // Remembered so that the test can show that a failed parse leaves the earlier content whole,
    // with the id still at 3 and neither cleared nor partly overwritten.
    const QByteArray before = message->serialize();
    QVERIFY(!message->parse(bytes));
    QCOMPARE(message->serialize(), before);
    QCOMPARE(message->intValue(QStringLiteral("id")), qint64(3));
}

// ---------------------------------------------------------------- Qt integration

void TstProtoBufMessage::travelsThroughQueuedSignal()
{
    // A queued connection stores its arguments until delivery and needs a registered type for
    // that. If the type were unknown, the slot would not be called.
    QVERIFY(QMetaType::type("VProtoMsgPtr") != QMetaType::UnknownType);
    MessageEmitter emitter;
    QSignalSpy spy(&emitter, &MessageEmitter::sigMessage);
    // Declared before the context object, which is destroyed first and takes the connection with
    // it, so the handler cannot run once this variable is gone.
    VProtoMsgPtr received;
    QObject context;
    connect(
        &emitter, &MessageEmitter::sigMessage, &context, [&received](VProtoMsgPtr message) { received = message; },
        Qt::QueuedConnection);

    VProtoMsgPtr sent = VProtoBufMessage::create(kFile, QStringLiteral("CvTest.Item"));
    sent->setString(QStringLiteral("name"), QStringLiteral("queued"));
    emit emitter.sigMessage(sent);
    // Still null right after the signal, which shows that the delivery is really queued. The wait
    // on the next line lets the event loop carry it out.
    QVERIFY(received.isNull());
    QTRY_VERIFY(!received.isNull());
    // The pointer is what gets copied into the queue, not the message, so receiver and sender hold
    // the same object.
    QCOMPARE(received.data(), sent.data());
    QCOMPARE(received->stringValue(QStringLiteral("name")), QStringLiteral("queued"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<VProtoMsgPtr>().data(), sent.data());
}

// Four threads make 50 messages each, switching between two types from two schema files, so
// lookups of both run side by side.
void TstProtoBufMessage::concurrentUseOfThePool()
{
    // The threads count their failures and the test checks the sum after joining them, which
    // leaves the Qt Test macros to the main thread.
    std::atomic<int> failures { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop goes on changing its own
        // variable. The counter is captured by reference and outlives the threads, since they are
        // joined before the function ends.
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 50; ++i) {
                const VProtoMsgPtr message = VProtoBufMessage::createByTypeName(
                    i % 2 ? QStringLiteral("CvTest.AllKinds") : QStringLiteral("Comlane.Frame"));
                if (!message) {
                    ++failures;
                    continue;
                }
                // Odd passes fill a field of CvTest.AllKinds and even ones a field of
                // Comlane.Frame. The value differs for every pass and thread: thread 3 in pass 49
                // stores 3049.
                message->setUInt64(i % 2 ? QStringLiteral("u64") : QStringLiteral("seq"), quint64(t * 1000 + i));
                const VProtoMsgPtr copy = message->clone();
                if (!copy->parse(message->serialize()))
                    ++failures;
            }
        });
    }
    // All threads have to be joined before the counter is read, and a std::thread that is
    // destroyed while still joinable ends the program.
    for (std::thread& thread : threads)
        thread.join();
    QCOMPARE(failures.load(), 0);
}

CV_TEST_GUILESS_MAIN(TstProtoBufMessage)
#include "tst_protobufmessage.moc"
