/*
 * Checks how a chat message holds its elements, writes them to JSON and reads them back, reduces
 * them to brief or pure text, and how a keyed model of messages orders and limits them. Data rows
 * describe a message as short strings that build() turns into a VImMsg; elemsOf(), parse() and
 * carrierTexts() bring results into a form that compares directly. Messages in server form go
 * through VImMsgCodec::fromWire() together with the reader's own id, which decides whose
 * conversation they belong to. The tests make their own messages and models, so the state they
 * share is what cleanup() resets.
 */
#include "CvTestMain.h"
#include "VCustomItem.h"
#include "VFaceItem.h"
#include "VGroupReportItem.h"
#include "VImageItem.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VImMsgCodec.h"
#include "VImMsgModel.h"
#include "VInstanceOwner.h"
#include "VSoundItem.h"
#include "VTextItem.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Goes through getJsonText(), so callers see the serialised form and not the item objects. Text
// that does not parse, or has no such array, gives an empty array, which the callers' comparisons
// then catch.
QJsonArray elemsOf(const VImMsg& msg)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(msg.getJsonText()));
    return doc.object().value(QStringLiteral("message_elem_array")).toArray();
}

// Broken JSON gives an empty object and no error. Comparing the objects ignores key order and
// spacing, so expected literals need not match the writer's layout.
QJsonObject parse(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Builds a message from a compact description: "t:text", "f:index",
// "c:desc:ext" (data "{}"), "n:data" (notice: custom with empty ext),
// "i" (image), "s" (sound), "g" (group tips), "r" (group report).
QSharedPointer<VImMsg> build(const QStringList& parts)
{
    QSharedPointer<VImMsg> msg(new VImMsg);
    for (const QString& part : parts) {
        // This also splits colons inside the content, so kinds that may hold them join the rest
        // again: "c:ab:type:text" becomes c, ab, type, text, and joining from index 2 restores
        // "type:text". The text of "t" and the desc of "c" are one piece each and cannot hold a
        // colon.
        const QStringList f = part.split(QLatin1Char(':'));
        // value() gives an empty string for a missing piece, so "i" or "s" work without a colon. A
        // kind that no branch knows adds nothing.
        const QString kind = f.value(0);
        if (kind == QLatin1String("t"))
            msg->addTextItem(f.value(1));
        else if (kind == QLatin1String("f"))
            msg->addFaceItem(f.value(1).toInt());
        else if (kind == QLatin1String("c"))
            msg->addCustomItem(QStringLiteral("{}"), f.value(1).replace(QLatin1String("\\n"), QLatin1String("\n")),
                               f.mid(2).join(QLatin1Char(':')));
        else if (kind == QLatin1String("n"))
            msg->addCustomItem(f.mid(1).join(QLatin1Char(':')), QString(), QString());
        else if (kind == QLatin1String("i"))
            msg->addImageItem(QStringLiteral("/tmp/x.png"));
        else if (kind == QLatin1String("s"))
            msg->appendItem(new VSoundItem);
        else if (kind == QLatin1String("g"))
            msg->appendItem(new VMsgItem(VMsgItem::ElemGroupTips));
        else if (kind == QLatin1String("r"))
            msg->appendItem(new VGroupReportItem(4));
    }
    return msg;
}

// Gives one entry for each text or custom item, in item order. A custom item counts even when its
// desc is empty, so markers and notices show up as "" in the expected lists; faces and other kinds
// leave no entry.
QStringList carrierTexts(const VImMsg& msg)
{
    QStringList texts;
    // The casts choose by the item's real class, not by its type number, and give null for a class
    // that does not match.
    for (VMsgItem* item : msg.getMsgList()) {
        if (auto* t = qobject_cast<VTextItem*>(item))
            texts << t->getText();
        else if (auto* c = qobject_cast<VCustomItem*>(item))
            texts << c->getDesc();
    }
    return texts;
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a partner ending in
// _data runs once per row of that partner.
class TstImMsg : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void elementsKeepCallOrderAndKinds();
    void elementJsonKeys();
    void jsonTextRoundTripCarriesUnknownKinds();
    void malformedJsonTextKeepsElements_data();
    void malformedJsonTextKeepsElements();
    void briefText_data();
    void briefText();
    void pureTextSpreadsOverCarriers_data();
    void pureTextSpreadsOverCarriers();
    void wireMessageNamesConversation_data();
    void wireMessageNamesConversation();
    void modelKeysStayUnique();
    void modelDropsOldestPastCap();
    void playSoundIsInvokableByName();
};

// Qt Test calls this after each test function and each data row, failed ones included, so no test
// has to reset anything itself.
void TstImMsg::cleanup()
{
    VInstanceOwner::resetAll();
}

// Adds four different kinds in an order that is not sorted by type number, so sorting or grouping
// them by kind would fail here.
void TstImMsg::elementsKeepCallOrderAndKinds()
{
    VImMsg msg;
    msg.addCustomItem(QStringLiteral("{\"name\":\"a\"}"), QStringLiteral("hi"), QStringLiteral("type:text"));
    msg.addFaceItem(12);
    msg.addImageItem(QStringLiteral("/tmp/p.png"));
    msg.addTextItem(QStringLiteral("tail"));
    const QVector<VMsgItem*> items = msg.getMsgList();
    QCOMPARE(items.size(), 4);
    QList<int> kinds;
    for (VMsgItem* item : items) {
        kinds << item->getType();
        // The message is the QObject parent of its items and deletes them with itself. That is why
        // no test frees an item, and why item pointers must not be used after the message is gone.
        QCOMPARE(item->parent(), &msg);
    }
    // These numbers also go out as elem_type, as elementJsonKeys() shows for 0, 3 and 6, so
    // renumbering a kind would change the JSON format too.
    QCOMPARE(kinds, (QList<int> { 3, 6, 1, 0 }));
    QVERIFY(qobject_cast<VCustomItem*>(items[0]));
    QCOMPARE(qobject_cast<VFaceItem*>(items[1])->getIndex(), 12);
    auto* image = qobject_cast<VImageItem*>(items[2]);
    QVERIFY(image);
    // The test creates no such file: preview and full path both take the given path as it is, and
    // the item counts as ready at once.
    QCOMPARE(image->getPreviewPath(), QStringLiteral("/tmp/p.png"));
    QCOMPARE(image->getFullPath(), QStringLiteral("/tmp/p.png"));
    QCOMPARE(image->getState(), int(VMsgItem::FileReady));
    QVERIFY(!qobject_cast<VTextItem*>(items[2]));
    QCOMPARE(qobject_cast<VTextItem*>(items[3])->getText(), QStringLiteral("tail"));
}

// Compares the JSON itself, so a renamed key fails here even when writer and reader still agree
// with each other.
void TstImMsg::elementJsonKeys()
{
    // A text element holding the client's own element JSON travels as is.
    const QString inner = QStringLiteral(
        "{\"message_desc\":\"ok[微笑]\",\"message_elem_array\":[{\"elem_type\":0,\"text_elem_content\":\"ok\"},"
        "{\"elem_type\":1,\"face_elem_buf\":\"\",\"face_elem_index\":0}]}");
    // The data of a custom element is JSON held as a string. It must come back unchanged,
    // non-ASCII text included, and still parse as an object of its own.
    const QString sender = QStringLiteral("{\"_id\":\"10001\",\"name\":\"演示\",\"viplv\":1000}");
    VImMsg msg;
    msg.addTextItem(inner);
    msg.addFaceItem(7);
    msg.addCustomItem(sender, QStringLiteral("你好"), QStringLiteral("type:text"));
    msg.appendItem(new VGroupReportItem(5));
    const QJsonArray elems = elemsOf(msg);
    // The inner text lists two elements, yet the count stays 4: it is carried as one string and
    // not unpacked into the message.
    QCOMPARE(elems.size(), 4);

    QCOMPARE(elems[0].toObject().value("elem_type").toInt(), 0);
    QCOMPARE(elems[0].toObject().value("text_elem_content").toString(), inner);
    // Comparing the whole object catches extra and missing keys alike; face_elem_buf has to be
    // present even though it is empty.
    QCOMPARE(elems[1].toObject(),
             parse(QStringLiteral("{\"elem_type\":6,\"face_elem_index\":7,\"face_elem_buf\":\"\"}")));
    const QJsonObject custom = elems[2].toObject();
    QCOMPARE(custom.value("elem_type").toInt(), 3);
    QCOMPARE(custom.value("custom_elem_data").toString(), sender);
    QCOMPARE(parse(custom.value("custom_elem_data").toString()).value("name").toString(), QStringLiteral("演示"));
    QCOMPARE(custom.value("custom_elem_desc").toString(), QStringLiteral("你好"));
    QCOMPARE(custom.value("custom_elem_ext").toString(), QStringLiteral("type:text"));
    QCOMPARE(elems[3].toObject().value("elem_type").toInt(), 8);
    QCOMPARE(elems[3].toObject().value("group_report_elem_report_type").toInt(), 5);
}

// Five entries go in and four become items. The result is then written, read by a second message
// and written again.
void TstImMsg::jsonTextRoundTripCarriesUnknownKinds()
{
    // Two entries test the reader's strictness: "a%20b" must not be percent-decoded, and an
    // elem_type of "3" in quotes is not taken as the number 3.
    const QByteArray json
        = "{\"message_elem_array\":["
          "{\"elem_type\":0,\"text_elem_content\":\"a%20b\"},"
          "{\"elem_type\":7,\"location_elem_desc\":\"x\",\"location_elem_latitude\":1.5},"
          "{\"elem_type\":\"3\",\"custom_elem_data\":\"skipped\"},"
          "{\"elem_type\":2,\"sound_elem_file_url\":\"http://h/s.amr\",\"sound_elem_duration\":4},"
          "{\"elem_type\":3,\"custom_elem_data\":\"5#x\",\"custom_elem_desc\":\"\",\"custom_elem_ext\":\"\"}]}";
    VImMsg msg;
    QVERIFY(msg.setJsonText(json.toStdString()));
    const QVector<VMsgItem*> items = msg.getMsgList();
    QCOMPARE(items.size(), 4); // the entry with a text kind is no element
    QCOMPARE(qobject_cast<VTextItem*>(items[0])->getText(), QStringLiteral("a%20b"));
    // A location has no item class in these tests, but it must keep its type number and, as
    // checked below, all its keys.
    QCOMPARE(items[1]->getType(), 7);
    auto* sound = qobject_cast<VSoundItem*>(items[2]);
    QVERIFY(sound);
    QCOMPARE(sound->getSeconds(), 4);
    QCOMPARE(sound->getFileUrl(), QStringLiteral("http://h/s.amr"));

    const QJsonArray again = elemsOf(msg);
    QCOMPARE(again[1].toObject(),
             parse(QStringLiteral("{\"elem_type\":7,\"location_elem_desc\":\"x\",\"location_elem_latitude\":1.5}")));
    // Output is compared with output, since the input text still holds the skipped entry. Equality
    // here means that reading and writing once more loses nothing.
    VImMsg copy;
    QVERIFY(copy.setJsonText(msg.getJsonText()));
    QCOMPARE(QByteArray::fromStdString(copy.getJsonText()), QByteArray::fromStdString(msg.getJsonText()));
}

// Each row gets one step further before it fails: no JSON, JSON with the wrong top level, an
// object without the key, and the key with a value of the wrong type.
void TstImMsg::malformedJsonTextKeepsElements_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("not json") << QByteArray("hello");
    QTest::newRow("array on top") << QByteArray("[1,2]");
    QTest::newRow("no element array") << QByteArray("{\"message_desc\":\"x\"}");
    QTest::newRow("element array not an array") << QByteArray("{\"message_elem_array\":{}}");
}

// The message starts with one element, so a reader that cleared the list before checking its input
// would leave 0 elements and fail.
void TstImMsg::malformedJsonTextKeepsElements()
{
    QFETCH(QByteArray, json);
    VImMsg msg;
    msg.addTextItem(QStringLiteral("kept"));
    QVERIFY(!msg.setJsonText(json.toStdString()));
    QCOMPARE(msg.getMsgList().size(), 1);
}

void TstImMsg::briefText_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("brief");
    QTest::newRow("text and face") << QStringList { "t:你好", "f:3" } << QStringLiteral("你好[表情]");
    // Descs are joined in order and the break turns into a space: "ab", break, "cd" gives "ab cd".
    QTest::newRow("chat runs and break") << QStringList { "c:ab:type:text", "c:\\n:type:text", "c:cd:type:text" }
                                         << QStringLiteral("ab cd");
    // A custom element with an empty desc and this ext adds nothing, so the picture's label stands
    // alone.
    QTest::newRow("picture with sender marker")
        << QStringList { "i", "c::containUserData" } << QStringLiteral("[图片]");
    QTest::newRow("sound") << QStringList { "s" } << QStringLiteral("[语音]");
    // With both desc and ext empty, the brief falls back to the element's data.
    QTest::newRow("notice data") << QStringList { "n:8#5001#3" } << QStringLiteral("8#5001#3");
    // Breaks and blanks with no text around them must give an empty brief, not a run of spaces.
    QTest::newRow("only breaks") << QStringList { "c:\\n:type:text", "c:\\n:type:text" } << QString();
    QTest::newRow("only blanks") << QStringList { "c:   :type:text" } << QString();
    QTest::newRow("only marker") << QStringList { "c::containUserData" } << QString();
    QTest::newRow("group tips and report") << QStringList { "g", "r" } << QString();
    QTest::newRow("nothing") << QStringList {} << QString();
}

void TstImMsg::briefText()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, brief);
    QCOMPARE(build(parts)->imMsgToBriefMsg(), brief);
}

// "pure" is the text expected before the replacement, and "after" is what carrierTexts() finds
// once it has been spread.
void TstImMsg::pureTextSpreadsOverCarriers_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("pure");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QStringList>("after");
    // Each carrier takes as many characters as it held before: "w**z" is cut after 2 into "w*" and
    // "*z". The face between them takes no part.
    QTest::newRow("same length") << QStringList { "c:ab:type:text", "f:1", "c:cd:type:text" } << "abcd"
                                 << "w**z" << QStringList { "w*", "*z" };
    // The first carrier is filled to its old length with "xy", and the last gets the one character
    // that is left.
    QTest::newRow("shorter") << QStringList { "c:ab:type:text", "c:cd:type:text" } << "abcd"
                             << "xyz" << QStringList { "xy", "z" };
    // Of nine characters the first carrier takes its old 2, "er", and the last takes the other 7
    // although it held 2. A text element and a custom element share the text alike.
    QTest::newRow("longer goes to the last") << QStringList { "t:ab", "c:cd:type:text" } << "abcd"
                                             << "errortext" << QStringList { "er", "rortext" };
    QTest::newRow("marker and notice untouched")
        << QStringList { "c:hi:type:text", "c::containUserData", "n:17#x" } << "hi"
        << "**" << QStringList { "**", "", "" };
    QTest::newRow("no carrier appends a text") << QStringList { "f:2" } << ""
                                               << "filtered" << QStringList { "filtered" };
}

// getPureText() has to be checked first, because setPureText() overwrites the texts it reads.
void TstImMsg::pureTextSpreadsOverCarriers()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, pure);
    QFETCH(QString, replacement);
    QFETCH(QStringList, after);
    const QSharedPointer<VImMsg> msg = build(parts);
    QCOMPARE(msg->getPureText(), pure);
    msg->setPureText(replacement);
    QCOMPARE(carrierTexts(*msg), after);
}

void TstImMsg::wireMessageNamesConversation_data()
{
    QTest::addColumn<QString>("wire");
    QTest::addColumn<QString>("me");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("convId");
    // One message is read by both sides. Reader 10001 received it and files it under the sender
    // 10002; for reader 10002 it is an own copy, filed under the receiver 10001.
    const QString c2c = QStringLiteral(
        "{\"key\":\"1833000000000002\",\"convType\":1,\"from\":\"10002\",\"to\":\"10001\",\"time\":1700000000,"
        "\"elems\":[{\"elem_type\":0,\"text_elem_content\":\"x\"}]}");
    // A group message is filed under the group in "to" whoever reads it; only the own flag depends
    // on the reader.
    const QString group
        = QStringLiteral("{\"key\":\"4\",\"convType\":2,\"from\":\"10001\",\"to\":\"G3001\",\"time\":1,\"elems\":[]}");
    QTest::newRow("c2c received") << c2c << "10001" << true << false << "10002";
    QTest::newRow("c2c own copy") << c2c << "10002" << true << true << "10001";
    QTest::newRow("group other") << group << "10002" << true << false << "G3001";
    QTest::newRow("group own") << group << "10001" << true << true << "G3001";
    QTest::newRow("no sender") << QStringLiteral("{\"convType\":1,\"to\":\"1\"}") << "1" << false << false << "";
    QTest::newRow("bad type") << QStringLiteral("{\"convType\":3,\"from\":\"1\",\"to\":\"2\"}") << "1" << false << false
                              << "";
}

void TstImMsg::wireMessageNamesConversation()
{
    QFETCH(QString, wire);
    QFETCH(QString, me);
    QFETCH(bool, valid);
    QFETCH(bool, own);
    QFETCH(QString, convId);
    const QSharedPointer<VImMsg> msg = VImMsgCodec::fromWire(parse(wire), me);
    // Refusal shows as a null pointer, so the rows marked invalid have to stop here before the
    // message is used.
    QCOMPARE(!msg.isNull(), valid);
    if (!msg)
        return;
    QCOMPARE(msg->isOwn(), own);
    QCOMPARE(msg->getConvId(), convId);
    QCOMPARE(msg->getStatus(), int(VImMsg::StatusSent));
    // For group rows it is enough that the id is not zero. The exact id, time and element count
    // below belong to the one-to-one literal.
    QVERIFY(msg->getUniqueId() > 0);
    if (msg->getConvType() == 1) {
        QCOMPARE(msg->getUniqueId(), Q_UINT64_C(1833000000000002));
        QCOMPARE(msg->getTime(), qint64(1700000000));
        QCOMPARE(msg->getMsgList().size(), 1);
    }
}

// Keys are unique and set the order: b goes in after a, but under the smaller key 3, and so
// becomes the oldest. A null message is refused even for the free key 9.
void TstImMsg::modelKeysStayUnique()
{
    VImMsgModel model(QStringLiteral("10002"), TIMConvC2C);
    QSharedPointer<VImMsg> a(new VImMsg);
    QSharedPointer<VImMsg> b(new VImMsg);
    QVERIFY(model.insertMsg(7, a));
    QVERIFY(!model.insertMsg(7, b));
    QVERIFY(!model.insertMsg(9, {}));
    QVERIFY(model.insertMsg(3, b));
    QCOMPARE(model.oldestKey(), quint64(3));
    QCOMPARE(model.newestKey(), quint64(7));
    // Key 7 is taken, so the move fails and b stays at 3; otherwise the next move from 3 would
    // find nothing. After it the keys are 7 and 10, with b last.
    QVERIFY(!model.moveMsg(3, 7));
    QVERIFY(model.moveMsg(3, 10));
    QCOMPARE(model.getMsgList().keys(), (QList<quint64> { 7, 10 }));
    QCOMPARE(model.getMsgList().last(), b);
}

void TstImMsg::modelDropsOldestPastCap()
{
    // Filling with even keys leaves the odd ones free, so later steps can insert between held keys
    // without clashing.
    constexpr int cap = VImMsgModel::kMaxMessages;
    VImMsgModel model(QStringLiteral("10002"), TIMConvC2C);
    // Even keys 2 .. 2 * cap fill it.
    for (int i = 1; i <= cap; ++i)
        QVERIFY(model.insertMsg(quint64(2 * i), QSharedPointer<VImMsg>(new VImMsg)));
    QCOMPARE(model.getMsgList().size(), cap);

    // Newer messages push the oldest out.
    const QSharedPointer<VImMsg> newest(new VImMsg);
    // The higher key goes in first, so arrival order and key order differ. The two inserts push
    // out keys 2 and 4, which leaves 6 as the oldest and the first of the two still last.
    QVERIFY(model.insertMsg(quint64(2 * cap + 2), newest));
    QVERIFY(model.insertMsg(quint64(2 * cap + 1), QSharedPointer<VImMsg>(new VImMsg)));
    QCOMPARE(model.getMsgList().size(), cap);
    QCOMPARE(model.oldestKey(), quint64(6));
    QCOMPARE(model.getMsgList().last(), newest);

    // A message older than all of a full model is not taken.
    QVERIFY(!model.insertMsg(1, QSharedPointer<VImMsg>(new VImMsg)));
    QCOMPARE(model.oldestKey(), quint64(6));
    // One between the held keys is, at the cost of the oldest.
    QVERIFY(model.insertMsg(7, QSharedPointer<VImMsg>(new VImMsg)));
    // Key 6 had to go for 7, which now is the oldest itself, and the count is back at the cap.
    QCOMPARE(model.oldestKey(), quint64(7));
    QCOMPARE(model.getMsgList().size(), cap);
}

// The slot is called by its name in a string, so renaming it or changing its parameter would still
// compile and fail only at run time.
void TstImMsg::playSoundIsInvokableByName()
{
    QTemporaryDir dir;
    const QString amr = dir.filePath(QStringLiteral("voice.amr"));
    QFile file(amr);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!AMR\n");
    // Closing writes the buffered bytes to disk before the path is handed on.
    file.close();
    const QString missing = dir.filePath(QStringLiteral("gone.wav"));

    // Both expectations must be set before the events run. Qt Test also fails a test when an
    // expected message does not come, so these lines check the outcome of the two calls.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("chatwire: no sound file to play: ") + missing));
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("chatwire: no player for this sound format: ") + amr));
    QObject* mgr = &VImMgr::getInstance();
    // A queued call merely posts an event; true means that a slot with this name and parameter was
    // found, not that it has run.
    QVERIFY(QMetaObject::invokeMethod(mgr, "sltPlaySound", Qt::QueuedConnection, Q_ARG(QString, missing)));
    QVERIFY(QMetaObject::invokeMethod(mgr, "sltPlaySound", Qt::QueuedConnection, Q_ARG(QString, amr)));
    // Delivers the two posted calls. Without it neither message would be logged before the test
    // ends.
    QCoreApplication::processEvents();
}

CV_TEST_GUILESS_MAIN(TstImMsg)
#include "tst_immsg.moc"
