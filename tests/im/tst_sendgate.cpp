// The chat page's sending against the local server: its answer to the send
// check ("MyCmd.canSendMsg"), the page's gate, the element lists it builds
// and what a refused send leaves.
#include "../fans/BroGroupFixture.h"
#include "BroGroupInfo.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "GroupInfo.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MyCmd.h"
#include "VCustomItem.h"
#include "VDevFriendChatCommands.h"
#include "VFaceItem.h"
#include "vFriendChatWidget.h"
#include "VGroupMgr.h"
#include "VImageItem.h"
#include "VImMsg.h"
#include "VInstanceOwner.h"
#include "vSignalsMgr.h"
#include "VSystemConfigMgr.h"
#include "VToast.h"
#include "vUserInfoManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextImageFormat>

#include <memory>

namespace {
constexpr int kWaitMs = BroGroupFixture::kWaitMs;
const QString kCanSend = QStringLiteral("MyCmd.canSendMsg");
const QString kEmpty = QStringLiteral("发送内容不能为空");

// "text:<desc>", "face:<index>", "marker" (the sender marker), "picture".
QStringList elementsOf(const QSharedPointer<VImMsg>& msg)
{
    // The items are sorted by class: a face first, then a picture, then a custom item. An item of
    // another class adds nothing to the list, so it does not show up in a comparison with the
    // expected elements. A custom item counts as "marker" only with both the extension
    // "containUserData" and an empty description; with any other extension than "type:text", or
    // with a description, it reads "other:<desc>".
    QStringList out;
    for (VMsgItem* item : msg->getMsgList()) {
        if (auto* face = qobject_cast<VFaceItem*>(item))
            out << QStringLiteral("face:%1").arg(face->getIndex());
        else if (qobject_cast<VImageItem*>(item))
            out << QStringLiteral("picture");
        else if (auto* custom = qobject_cast<VCustomItem*>(item))
            out << (custom->getExt() == QLatin1String("containUserData") && custom->getDesc().isEmpty()
                        ? QStringLiteral("marker")
                        : QStringLiteral("%1:%2").arg(custom->getExt() == QLatin1String("type:text") ? "text" : "other",
                                                      custom->getDesc()));
    }
    return out;
}

// Takes the record from the first custom item, be it a text or the marker, as both carry the
// sender's JSON in their data. A message without a custom item, or data that is no JSON object,
// gives an empty object, so a later look-up of "_id" compares as an empty string instead of
// crashing.
QJsonObject senderOf(const QSharedPointer<VImMsg>& msg)
{
    for (VMsgItem* item : msg->getMsgList()) {
        if (auto* custom = qobject_cast<VCustomItem*>(item))
            return QJsonDocument::fromJson(custom->getData().toUtf8()).object();
    }
    return {};
}

// "[N]" inserts emoji N, "{name}" a picture of that name, other text goes
// in as typed ("\n" a line break).
void typeInto(vFriendChatWidget& page, const QString& script)
{
    // The script is eaten from the front, one piece per pass. "a[3]b" goes in as the text "a",
    // then emoji 3, then the text "b", which is the order the element list must show afterwards. A
    // bracket without its closing partner falls through to the text branch and is typed as it
    // stands.
    QString rest = script;
    while (!rest.isEmpty()) {
        if (rest.startsWith(QLatin1Char('{')) && rest.indexOf(QLatin1Char('}')) > 0) {
            const int end = rest.indexOf(QLatin1Char('}'));
            QTextImageFormat picture;
            // The name is what stands between the braces: mid(1, end - 1) drops the opening brace
            // and stops before the closing one. It is set as the image's name in the document, and
            // no picture file needs to exist for that.
            picture.setName(rest.mid(1, end - 1));
            page.form().textEditSend->textCursor().insertImage(picture);
            rest = rest.mid(end + 1);
            continue;
        }
        if (rest.startsWith(QLatin1Char('[')) && rest.indexOf(QLatin1Char(']')) > 0) {
            const int end = rest.indexOf(QLatin1Char(']'));
            page.insertEmoji(rest.mid(1, end - 1).toInt());
            rest = rest.mid(end + 1);
            continue;
        }
        // Searching from index 1 and not 0 keeps the loop moving: when rest begins with an
        // unclosed bracket, at least that one character is taken as text. From 0 the same position
        // would be found again, the piece would be empty and the loop would never end.
        int next = rest.indexOf(QLatin1Char('['), 1);
        const int picture = rest.indexOf(QLatin1Char('{'), 1);
        // Text ends at whichever opening sign comes first. In "hi[7]" the "[" is at 2 and there is
        // no "{", so "hi" is typed and "[7]" is left for the next pass. With neither sign, next is
        // -1 and the whole rest is typed.
        if (picture > 0 && (next < 0 || picture < next))
            next = picture;
        const QString text = next < 0 ? rest : rest.left(next);
        // The data rows write a line break as a backslash followed by the letter n, two
        // characters, so it is turned into a real newline here, before the editor sees it.
        page.form().textEditSend->insertPlainText(QString(text).replace(QLatin1String("\\n"), QLatin1String("\n")));
        rest = next < 0 ? QString() : rest.mid(next);
    }
}

QString toastText()
{
    // A hidden toast reads as an empty string even if its label still holds an old text. That is
    // why the same function can check both that a text is shown and that nothing is, and why
    // cleanup() hides the toast between rows.
    VToast* toast = VToast::getInstance();
    return toast->isVisible() ? toast->label()->text() : QString();
}

// The own user record the sender record is built from.
bool loadMe(const QString& userId)
{
    // Needs a logged-in fixture, as the record comes from the server and arrives later. The result
    // is false when it has not come within kWaitMs, so callers wrap the call in QVERIFY. Tests
    // that read the sender record call this before the page sends.
    vUserInfoManager* users = vUserInfoManager::getInstance();
    users->requestUserInfo(userId);
    return QTest::qWaitFor([users, userId] { return users->hasUserInfo(userId); }, kWaitMs);
}

// The page's sends and stranger checks, recorded; a send answers with answer,
// a stranger check with stranger.
class SendLive : public CvLiveDouble
{
public:
    QList<QPair<QString, QSharedPointer<VImMsg>>> sent; // sender, message
    QStringList strangerChecks;
    // Both functions are looked up at the moment of the call, so a test can swap them after the
    // double is built and before the page sends. The defaults let everything through, which leaves
    // a row free to replace just the step it wants to fail.
    std::function<QtPromise::QPromise<void>()> answer = [] { return QtPromise::resolve(); };
    std::function<QtPromise::QPromise<bool>()> stranger = [] { return QtPromise::resolve(true); };

    QtPromise::QPromise<void> sendFriendImMsg(QSharedPointer<VImMsg> msg) override { return send("friend", msg); }
    QtPromise::QPromise<void> sendUnionGroupImMsg(QSharedPointer<VImMsg> msg) override { return send("union", msg); }
    QtPromise::QPromise<void> sendBroGroupImMsg(QSharedPointer<VImMsg> msg) override { return send("brothers", msg); }
    QtPromise::QPromise<bool> addStrangerMsg(const QString& id) override
    {
        strangerChecks << id;
        return stranger();
    }

private:
    QtPromise::QPromise<void> send(const char* name, QSharedPointer<VImMsg> msg)
    {
        // The message is recorded before the answer is made, so a send that is refused or never
        // settles still counts in sent. The name tells which of the three overrides the page
        // chose, and the tests compare it with "friend", "union" or "brothers".
        sent.append(qMakePair(QString::fromLatin1(name), msg));
        return answer();
    }
};
} // namespace

// Each row runs against a fresh fixture and a fresh double. The real path is page, then
// "MyCmd.canSendMsg" on the local server, then the stranger check and the send in SendLive. The
// server's request count and the double's lists therefore show how far a send got before it was
// stopped.
class TstSendGate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void canSendCodes_data();
    void canSendCodes();
    void inputElements_data();
    void inputElements();
    void gate_data();
    void gate();
    void pictureKinds_data();
    void pictureKinds();
    void quickPhraseIsPrivate();
    void localChecks_data();
    void localChecks();
    void groupMute_data();
    void groupMute();
    void refusedSendLeavesTheBoxAsItIs();

private:
    std::unique_ptr<BroGroupFixture> m_fixture;
    // Declared after m_fixture, so it is also destroyed first should cleanup() not have emptied
    // both. The double has to be created once the fixture has started, because it takes over ports
    // that the fixture has set.
    std::unique_ptr<SendLive> m_live;
};

void TstSendGate::init()
{
    m_fixture = std::make_unique<BroGroupFixture>();
    QVERIFY(m_fixture->start());
    // Over the fixture's ports, and gone before them.
    m_live = std::make_unique<SendLive>();
}

void TstSendGate::cleanup()
{
    // The order undoes init(): the double goes while the fixture is still there. The toast and the
    // system table are singletons that outlive a row, so they are emptied by hand; without that a
    // toast text or the phone rule of localChecks() would reach the next row. Resetting the
    // remaining instances comes last, since the lines above still use some of them.
    m_live.reset();
    VToast::getInstance()->hide();
    VSystemConfigMgr::getInstance()->clear();
    m_fixture->stop();
    m_fixture.reset();
    VInstanceOwner::resetAll();
}

void TstSendGate::canSendCodes_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("room");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // A private ask fills the target and leaves the room empty; the group row does the reverse.
    // Code 1 is the pass. The last two rows expect a refusal, one because of the caller (10003 in
    // safe chat mode) and one because of the target (10005, muted).
    QTest::newRow("friend text") << "10001" << 1 << "10002"
                                 << "" << 1 << "";
    QTest::newRow("photo") << "10001" << 3 << "10002"
                           << "" << 1 << "";
    QTest::newRow("group text") << "10001" << 1 << ""
                                << "B4001" << 1 << "";
    QTest::newRow("safe chat mode") << "10003" << 1 << "10002"
                                    << "" << VDevFriendChatCommands::kChatSafeMode << "你已开启安全聊天模式";
    QTest::newRow("muted target") << "10001" << 1 << "10005"
                                  << "" << VDevFriendChatCommands::kChatRefused << "对方已被禁言，暂时无法私聊";
}

void TstSendGate::canSendCodes()
{
    QFETCH(QString, caller);
    QFETCH(int, type);
    QFETCH(QString, target);
    QFETCH(QString, room);
    QFETCH(int, code);
    QFETCH(QString, text);
    QVERIFY(m_fixture->loginAs(caller));
    // The reply arrives through the event loop, so it is copied into locals and a flag marks its
    // arrival. There is no handler for a rejected promise: then settled stays false and the wait
    // below fails the test. The text is compared in the rows that name one.
    bool settled = false;
    KxServerResponse answer;
    MyCmd_canSendMsg(type, target, room).then([&](const KxServerResponse& reply) {
        answer = reply;
        settled = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(settled, BroGroupFixture::kWaitMs);
    QCOMPARE(answer.code, code);
    if (!text.isEmpty())
        QCOMPARE(answer.text, text);
}

void TstSendGate::inputElements_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("elements");
    // A line break is an element of its own between the two lines, not part of either text. The
    // marker is expected where no text element is there to carry the sender record: "[5][5][5]"
    // ends with it, "hi[7]" does not. Equal emoji stay separate elements and are not merged.
    QTest::newRow("two lines") << "ab\\ncd" << QStringList { "text:ab", "text:\n", "text:cd" };
    QTest::newRow("equal emoji") << "[5][5][5]" << QStringList { "face:5", "face:5", "face:5", "marker" };
    QTest::newRow("text and emoji") << "hi[7]" << QStringList { "text:hi", "face:7" };
    QTest::newRow("emoji between texts") << "a[3]b" << QStringList { "text:a", "face:3", "text:b" };
    QTest::newRow("emoji on a second line") << "x\\n[9]" << QStringList { "text:x", "text:\n", "face:9" };
    // The text between "emoji/" and "@3x" read as a decimal number: 0 when it is none.
    QTest::newRow("emoji picture of no number") << "{:/emoji/abc@3x.png}" << QStringList { "face:0", "marker" };
}

// What the box holds becomes the elements in order, each text with the sender record.
void TstSendGate::inputElements()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, elements);
    QVERIFY(m_fixture->loginAs(QStringLiteral("10001")));
    QVERIFY(loadMe(QStringLiteral("10001")));
    vFriendChatWidget page(QStringLiteral("10002"), 1);
    typeInto(page, typed);
    page.sltSendMsgText();
    // The send comes after the server's answer and the stranger check, so the test must wait for
    // it. The box, in contrast, is already empty once the message has been handed over, and the
    // button is waited for because it comes back only when the send has settled.
    QTRY_COMPARE_WITH_TIMEOUT(m_live->sent.size(), 1, kWaitMs);
    QCOMPARE(m_live->sent.first().first, QStringLiteral("friend"));
    const QSharedPointer<VImMsg> msg = m_live->sent.first().second;
    QCOMPARE(elementsOf(msg), elements);
    QCOMPARE(msg->getConvId(), QStringLiteral("10002"));
    QCOMPARE(msg->getConvType(), 1);
    QCOMPARE(msg->getSenderId(), QStringLiteral("10001"));
    QCOMPARE(senderOf(msg).value("_id").toString(), QStringLiteral("10001"));
    QCOMPARE(senderOf(msg).value("isAnimtedFace").toBool(), false);
    QVERIFY(page.form().textEditSend->toPlainText().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(page.form().pushButtonSend->isEnabled(), kWaitMs);
}

void TstSendGate::gate_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("stranger"); // the stranger check: yes, no, error, never
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("safeMode");
    // The columns follow the order of the checks. Partner 10005 is turned away by the server, so
    // the stranger check must not run; partner 10010 passes the server and meets the stranger
    // check, which then answers no, fails or never settles. The "silent" value makes the server
    // itself keep quiet.
    QTest::newRow("may write") << "10001"
                               << "10002"
                               << "yes" << true << "" << false;
    QTest::newRow("safe chat mode") << "10003"
                                    << "10002"
                                    << "yes" << false << "" << true;
    QTest::newRow("server refuses") << "10001"
                                    << "10005"
                                    << "yes" << false << "对方已被禁言，暂时无法私聊" << false;
    QTest::newRow("stranger refused") << "10001"
                                      << "10010"
                                      << "no" << false << "" << false;
    QTest::newRow("stranger check fails") << "10001"
                                          << "10010"
                                          << "error" << false << "对方设置了隐私" << false;
    QTest::newRow("stranger check times out") << "10001"
                                              << "10010"
                                              << "never" << false << "未知错误" << false;
    QTest::newRow("no answer") << "10001"
                               << "10002"
                               << "silent" << false << "" << false;
}

namespace {
// An ask sent after the page's settles after it: the page's answer has been handled.
void waitForLaterAsk(const QString& partner)
{
    // The flag is shared with both handlers, so it lives on if the wait gives up before the reply.
    // Success and failure both set it: against a silent server the ask ends by its time-out, and
    // that end is as good a sign as an answer.
    const auto settled = std::make_shared<bool>(false);
    MyCmd_canSendMsg(1, partner, QString()).then([settled] { *settled = true; }, [settled] { *settled = true; });
    QTRY_VERIFY_WITH_TIMEOUT(*settled, kWaitMs);
}
} // namespace

// The server's answer first, then the relation; only a pass sends.
void TstSendGate::gate()
{
    QFETCH(QString, caller);
    QFETCH(QString, partner);
    QFETCH(QString, stranger);
    QFETCH(bool, sent);
    QFETCH(QString, toast);
    QFETCH(bool, safeMode);
    QVERIFY(m_fixture->loginAs(caller));
    // "yes" and "silent" keep the default stranger check. The "never" promise calls neither of its
    // handlers, so the expected toast can only come from the page's own limit on the wait. In the
    // "error" row the toast must be the text carried by the KxPromiseError.
    if (stranger == QLatin1String("no"))
        m_live->stranger = [] { return QtPromise::resolve(false); };
    else if (stranger == QLatin1String("error"))
        m_live->stranger
            = [] { return QtPromise::QPromise<bool>::reject(KxPromiseError(QStringLiteral("对方设置了隐私"), 7)); };
    else if (stranger == QLatin1String("never"))
        m_live->stranger = [] { return QtPromise::QPromise<bool>([](const auto&, const auto&) {}); };
    if (stranger == QLatin1String("silent")) {
        m_fixture->server().setSilent(kCanSend, true);
        // Shortened to 300 ms so that the page's unanswered ask ends soon. The setting has to be
        // in place before sltSendMsgText() sends the ask.
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("300"));
    }
    CvLogCapture log;
    // The spy and the log capture are set up before the page sends, since what happened earlier
    // would be missed.
    QSignalSpy safe(vSignalsMgr::getInstance(), &vSignalsMgr::sigSafeChatMode);
    vFriendChatWidget page(partner, 1);
    typeInto(page, QStringLiteral("你好"));
    page.sltSendMsgText();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(kCanSend), 1, kWaitMs);
    const VProtoMsgPtr request = m_fixture->server().requests(kCanSend).first().message;
    QCOMPARE(request->intValue(QStringLiteral("type")), 1);
    QCOMPARE(request->stringValue(QStringLiteral("targetId")), partner);
    QCOMPARE(request->stringValue(QStringLiteral("roomId")), QString());
    if (sent) {
        QTRY_COMPARE_WITH_TIMEOUT(m_live->sent.size(), 1, kWaitMs);
        return;
    }
    // A send that must not happen cannot be waited for, so the test first waits for the last
    // visible effect of its row: the signal, the toast, the later ask or the recorded stranger
    // check. Checking that sent is empty any earlier would pass merely because the page was not
    // done yet.
    if (safeMode)
        QTRY_COMPARE_WITH_TIMEOUT(safe.count(), 1, kWaitMs);
    else if (!toast.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), toast, kWaitMs);
    else if (stranger == QLatin1String("silent"))
        waitForLaterAsk(partner);
    else
        QTRY_COMPARE_WITH_TIMEOUT(m_live->strangerChecks.size(), 1, kWaitMs);
    QCOMPARE(toastText(), toast);
    // Only 10010 is expected to reach the stranger check. For 10005, 10003 as caller and the
    // silent server the count must stay 0, which shows that the relation is not asked for once the
    // server's answer has stopped the send.
    QCOMPARE(m_live->strangerChecks.size(), partner == QLatin1String("10010") ? 1 : 0);
    QCOMPARE(m_live->sent.size(), 0);
    // The box keeps what was typed; a stopped send writes no line.
    QCOMPARE(page.form().textEditSend->toPlainText(), QStringLiteral("你好"));
    QVERIFY2(!log.joined().contains(QStringLiteral("vFriendChatWidget")), qPrintable(log.joined()));
}

void TstSendGate::pictureKinds_data()
{
    QTest::addColumn<QString>("convId");
    QTest::addColumn<int>("convType");
    QTest::addColumn<bool>("check");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("sender");
    // The check flag decides the type: true asks with 3, false with 2. The last two rows have the
    // same conversation type 2 and differ in the group id alone, B4001 against G3001, and that
    // must pick the brothers or the union send.
    QTest::newRow("photo") << "10002" << 1 << true << 3 << "friend";
    QTest::newRow("custom emotion") << "10002" << 1 << false << 2 << "friend";
    QTest::newRow("photo to a brothers group") << "B4001" << 2 << true << 3 << "brothers";
    QTest::newRow("photo to a union group") << "G3001" << 2 << true << 3 << "union";
}

// A photo asks type 3, a custom emotion type 2 with an animated sender
// record; a group's picture runs the private relation check too.
void TstSendGate::pictureKinds()
{
    QFETCH(QString, convId);
    QFETCH(int, convType);
    QFETCH(bool, check);
    QFETCH(int, type);
    QFETCH(QString, sender);
    QVERIFY(m_fixture->loginAs(QStringLiteral("10001")));
    QVERIFY(loadMe(QStringLiteral("10001")));
    vFriendChatWidget page(convId, convType);
    page.sltSendMsgImage(QStringLiteral("/tmp/photo.png"), check);
    QTRY_COMPARE_WITH_TIMEOUT(m_live->sent.size(), 1, kWaitMs);
    QCOMPARE(m_fixture->server().requests(kCanSend).first().message->intValue(QStringLiteral("type")), type);
    QCOMPARE(m_fixture->server().requests(kCanSend).first().message->stringValue(QStringLiteral("targetId")), convId);
    // Exactly one check with the conversation's id, for the two group ids as well as for the
    // friend.
    QCOMPARE(m_live->strangerChecks, QStringList { convId });
    QCOMPARE(m_live->sent.first().first, sender);
    QCOMPARE(elementsOf(m_live->sent.first().second), (QStringList { "picture", "marker" }));
    // The flag in the sender record is the reverse of check: a photo (true) gives false, a custom
    // emotion (false) gives true.
    QCOMPARE(senderOf(m_live->sent.first().second).value("isAnimtedFace").toBool(), !check);
}

void TstSendGate::quickPhraseIsPrivate()
{
    QVERIFY(m_fixture->loginAs(QStringLiteral("10001")));
    vFriendChatWidget page(QStringLiteral("B4001"), 2);
    // The empty phrase must end in the toast without asking the server. The request count of 1
    // after the second phrase proves it, as an ask for the empty one would make it 2.
    page.sltSendMsgQuickText(QString());
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), kEmpty, kWaitMs);
    page.sltSendMsgQuickText(QStringLiteral("晚上好"));
    QTRY_COMPARE_WITH_TIMEOUT(m_live->sent.size(), 1, kWaitMs);
    QCOMPARE(m_fixture->requestCount(kCanSend), 1);
    // The page is open on a group, yet the phrase must leave through the friend send with
    // conversation type 1. Unlike text typed in the box, a quick phrase carries the marker next to
    // its text element.
    QCOMPARE(m_live->sent.first().first, QStringLiteral("friend"));
    QCOMPARE(m_live->sent.first().second->getConvType(), 1);
    QCOMPARE(elementsOf(m_live->sent.first().second), (QStringList { "text:晚上好", "marker" }));
}

void TstSendGate::localChecks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("attr4");
    QTest::addColumn<bool>("phoneRule");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("binding");
    // Each row trips one check and keeps the others quiet. "no bound phone" needs both halves, the
    // rule's value "0" and an empty mobile number; the other rows have the value "1" and a number.
    // That row shows no toast and is recognised by the call to showCertification.
    QTest::newRow("only spaces") << "   "
                                 << "" << false << kEmpty << false;
    QTest::newRow("own attribute 4") << "hi"
                                     << "你已被限制私聊" << false << "你已被限制私聊" << false;
    QTest::newRow("no bound phone") << "hi"
                                    << "" << true << "" << true;
}

// Refused on the spot: nothing asks the server.
void TstSendGate::localChecks()
{
    QFETCH(QString, typed);
    QFETCH(QString, attr4);
    QFETCH(bool, phoneRule);
    QFETCH(QString, toast);
    QFETCH(bool, binding);
    QVERIFY(m_fixture->loginAs(QStringLiteral("10001")));
    vUserInfoManager::getInstance()->setUserAttr4(attr4);
    vUserInfoManager::getInstance()->setMobile(phoneRule ? QString() : QStringLiteral("13800000001"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SystemConfig.json"));
    const QJsonObject row { { "id", "36" },
                            { "name", "privateChatPhone" },
                            { "value", phoneRule ? "0" : "1" },
                            { "type", "0" },
                            { "remark", "" } };
    QVERIFY(CvTestFiles::writeFile(
        path,
        QJsonDocument(
            QJsonObject { { "type", 1 }, { "name", "SystemConfig" }, { "version", 1 }, { "rows", QJsonArray { row } } })
            .toJson()));
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(path));
    vFriendChatWidget page(QStringLiteral("10002"), 1);
    typeInto(page, typed);
    page.sltSendMsgText();
    if (!toast.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), toast, kWaitMs);
    // Read without waiting, so the page has to refuse inside sltSendMsgText() itself. A check
    // moved behind an asynchronous step would break this row.
    QCOMPARE(m_live->calls.count(QStringLiteral("showCertification")), binding ? 1 : 0);
    QCOMPARE(m_fixture->requestCount(kCanSend), 0);
    QCOMPARE(m_live->sent.size(), 0);
}

void TstSendGate::groupMute_data()
{
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<int>("role"); // union: jobId; brothers: memberType
    QTest::addColumn<bool>("allMuted");
    QTest::addColumn<bool>("myForbid");
    QTest::addColumn<bool>("speaks");
    // The own mute outweighs any role: a leader with myForbid set may not speak. The mute for
    // everybody spares memberType 1 and 2 in a brothers group and jobId 6 and 7 in a union group.
    // For the unknown group no record is stored, so its two mute flags are never applied and
    // speaking is allowed.
    QTest::newRow("brothers leader, all muted") << "B4001" << 1 << true << false << true;
    QTest::newRow("brothers vice leader, all muted") << "B4001" << 2 << true << false << true;
    QTest::newRow("brothers member, all muted") << "B4001" << 8 << true << false << false;
    QTest::newRow("brothers leader, muted") << "B4001" << 1 << false << true << false;
    QTest::newRow("brothers member") << "B4001" << 8 << false << false << true;
    QTest::newRow("union job 6, all muted") << "G3001" << 6 << true << false << true;
    QTest::newRow("union job 7, all muted") << "G3001" << 7 << true << false << true;
    QTest::newRow("union job 9, all muted") << "G3001" << 9 << true << false << false;
    QTest::newRow("union job 6, muted") << "G3001" << 6 << false << true << false;
    QTest::newRow("unknown group") << "B4999" << 0 << true << true << true;
}

void TstSendGate::groupMute()
{
    QFETCH(QString, groupId);
    QFETCH(int, role);
    QFETCH(bool, allMuted);
    QFETCH(bool, myForbid);
    QFETCH(bool, speaks);
    QVERIFY(m_fixture->loginAs(QStringLiteral("10001")));
    if (groupId.startsWith(QLatin1Char('G'))) {
        GroupInfo info;
        info.roomId = groupId;
        info.jobId = role;
        info.fullForbid = allMuted;
        info.myForbid = myForbid;
        VGroupMgr::getInstance()->updateGroup(info);
    } else if (groupId != QLatin1String("B4999")) {
        BroGroupInfo info;
        info.roomId = groupId;
        info.memberType = role;
        info.isAllForbid = allMuted;
        info.myForbid = myForbid;
        VGroupMgr::getInstance()->updateBroGroup(info);
    }
    vFriendChatWidget page(groupId, 2);
    // canSpeakInGroup() is more than a query: when it says no it also shows the toast, which the
    // next line reads at once.
    QCOMPARE(page.canSpeakInGroup(), speaks);
    QCOMPARE(toastText(), speaks ? QString() : QStringLiteral("禁言中,需管理员解封后才开发言"));
}

// A refused send shows why and puts the text back, unless something new was typed meanwhile.
void TstSendGate::refusedSendLeavesTheBoxAsItIs()
{
    QVERIFY(m_fixture->loginAs(QStringLiteral("10001")));
    QVERIFY(loadMe(QStringLiteral("10001")));
    // Holds the reject handler of the send that is still open. While it is stored the send is
    // neither done nor refused, so the test can look at the page in between. It becomes callable
    // when the page reaches sendFriendImMsg, and that is what the wait in the loop detects.
    std::function<void()> refuse;
    m_live->answer = [&refuse] {
        return QtPromise::QPromise<void>([&refuse](const auto&, const auto& reject) {
            refuse = [reject] { reject(KxPromiseError(QStringLiteral("消息被拒绝"), 120009)); };
        });
    };
    vFriendChatWidget page(QStringLiteral("10002"), 1);
    QTextEdit* box = page.form().textEditSend;
    // Two rounds on one page: the first types nothing while the send is open, the second types a
    // new text. The second round also shows that the page can send again after a refusal.
    for (const QString& typedMeanwhile : { QString(), QStringLiteral("新的") }) {
        typeInto(page, QStringLiteral("晚点见[5]"));
        page.sltSendMsgText();
        QTRY_VERIFY_WITH_TIMEOUT(refuse, kWaitMs);
        QVERIFY(box->toPlainText().isEmpty());
        QVERIFY(!page.form().pushButtonSend->isEnabled());
        box->insertPlainText(typedMeanwhile);
        // The toast's text is read whether or not its two seconds are over on a loaded machine.
        VToast::getInstance()->label()->clear();
        refuse();
        // Emptied so that the next round waits for its own send and not for the handler left from
        // this one.
        refuse = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(page.form().pushButtonSend->isEnabled(), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(VToast::getInstance()->label()->text(), QStringLiteral("消息被拒绝"), kWaitMs);
        // The refused text stays gone; what was typed meanwhile stays.
        QCOMPARE(box->toPlainText(), typedMeanwhile);
        box->clear();
    }
}

CV_TEST_MAIN(TstSendGate)
#include "tst_sendgate.moc"
