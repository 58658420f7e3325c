// The friend chat's gift, medal and match cards against the local server:
// the batched gift status, accepting once and only on the server's word,
// names as text, the medal's collect buttons and the match card's lines,
// day-long close and room link.
#include "../fans/BroGroupFixture.h"
#include "BagCmd.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "FriendMatchItem.h"
#include "ImLiveDouble.h"
#include "MessageCmd.h"
#include "PromiseOutcome.h"
#include "stEnterRoom.h"
#include "vChatGiftItem.h"
#include "vChatMysteryMedal.h"
#include "vChatUserIni.h"
#include "VDevAccounts.h"
#include "VDevChatCardCommands.h"
#include "VDevImServer.h"
#include "VDevReplyOf.h"
#include "VDevServerThread.h"
#include "vFlashManager.h"
#include "vFriendChatManager.h"
#include "VGiftListMgr.h"
#include "VImMsg.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vProgressBar.h"
#include "VScrollAnimation.h"
#include "VToast.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

#include <cmath>

#include <memory>
#include <vector>

// Each test logs in as 10001 on a fresh local server. Usually sendNotice() stores a notice there
// and returns its key, noticeMsg() wraps a key into the message a card is built on, and setData()
// hands the card its JSON and starts its status question. A click then sends the acceptance, and
// the test waits for the button, toast or request count to change. Gift cards share vChatGiftData,
// whose timer collects their questions into one, so its state is checked along with the cards.
// Some tests skip the cards and call the server commands directly.
class TstChatCards : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void giftStatusBatch();
    void giftAcceptOnce();
    void giftRefusedKeepsButton();
    void giftAcceptPlays_data();
    void giftAcceptPlays();
    void giftNames_data();
    void giftNames();
    void giftNamesCutInLabelFont_data();
    void giftNamesCutInLabelFont();
    void giftUnreadable_data();
    void giftUnreadable();
    void confirmChecksRecords_data();
    void confirmChecksRecords();
    void confirmGroupGift_data();
    void confirmGroupGift();

    void medalCollect();
    void medalFirstStatusOnly();
    void medalUnreadable();
    void medalNameElided_data();
    void medalNameElided();

    void matchCard();
    void matchLineHeights_data();
    void matchLineHeights();
    void matchCloseForTheDay();

private:
    quint64 sendNotice(const QString& from, const QString& to, int type, const QJsonObject& data);
    QSharedPointer<VImMsg> noticeMsg(quint64 key, const QString& from, const QString& convId, int convType);
    void answerMatchLines(const QVariantList& lines);

    std::unique_ptr<BroGroupFixture> m_fixture;
    // Declared after m_fixture, so destroying the members also takes it down first, the same order
    // cleanup() keeps by hand.
    std::unique_ptr<ImLiveDouble> m_live;
};

namespace {
constexpr int kWaitMs = BroGroupFixture::kWaitMs;
const QString kMe = QStringLiteral("10001");
const QString kPartner = QStringLiteral("10002");
// The command names serve both to count and read the requests the server logged and to replace its
// handlers.
const QString kStatusCommand = QStringLiteral("MessageCmd.getMsgConfirmStatus");
const QString kConfirmCommand = QStringLiteral("BagCmd.confirmGiftByChat");
const QString kMedalStatusCommand = QStringLiteral("MessageCmd.getImMessageStatus");
const QString kRewardCommand = QStringLiteral("MessageCmd.sendImMessageReward");
const QString kMatchCommand = QStringLiteral("UserDetailCmd.getUserMatchCarteInfo");

// The defaults, gift 1001 with a count of 1, are also what the confirm tests claim, so a row that
// changes one value fails on that value alone.
QJsonObject giftData(const QString& orderId, const QString& giftId = QStringLiteral("1001"), int num = 1)
{
    return { { QStringLiteral("orderId"), orderId },
             { QStringLiteral("giftId"), giftId },
             { QStringLiteral("giftName"), QStringLiteral("玫瑰") },
             { QStringLiteral("giftNum"), num } };
}

// Joins type and JSON with a hash sign, as in 16#{...}. The cards take only the JSON part, so a
// caller holding the joined text has to cut the prefix off.
QString dataText(int type, const QJsonObject& data)
{
    return QString::number(type) + QLatin1Char('#')
        + QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
}

// Reads the label as rich text and returns what a user would see: escaped markup comes back as
// typed characters, while a real tag or link leaves only its text.
QString plainOf(const QLabel* label)
{
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
}

// The accepted gift ids are the keys in the group named after the user, so the key list shows
// exactly what was kept for 10001.
QStringList giftIniKeys()
{
    QSettings settings(QStringLiteral("ChatGift.ini"), QSettings::IniFormat);
    settings.beginGroup(kMe);
    return settings.childKeys();
}

// The uuId identifies a medal to the server, not the key of the message that brought it.
QJsonObject medalData(const QString& uuId)
{
    return { { QStringLiteral("msgType"), 3 },
             { QStringLiteral("name"), QStringLiteral("占卜勋章·星辰") },
             { QStringLiteral("icon"), QStringLiteral("app/images/medal/divination.png") },
             { QStringLiteral("rewardType"), 2 },
             { QStringLiteral("uuId"), uuId } };
}
} // namespace

void TstChatCards::init()
{
    cv::resourcesAnchor();
    m_fixture = std::make_unique<BroGroupFixture>();
    QVERIFY(m_fixture->start());
    // Over the fixture's ports, and gone before them.
    m_live = std::make_unique<ImLiveDouble>();
    QVERIFY(m_fixture->loginAs(kMe));
}

void TstChatCards::cleanup()
{
    // The live double goes first because it sits over the fixture's ports; the shared instances
    // are reset once the server is gone.
    m_live.reset();
    m_fixture->stop();
    m_fixture.reset();
    VInstanceOwner::resetAll();
}

// Posts the notice through the server itself, as a single custom element with the joined type and
// JSON. Callers treat a returned key of 0 as failure.
quint64 TstChatCards::sendNotice(const QString& from, const QString& to, int type, const QJsonObject& data)
{
    const QJsonObject elem { { QStringLiteral("elem_type"), 3 },
                             { QStringLiteral("custom_elem_data"), dataText(type, data) },
                             { QStringLiteral("custom_elem_desc"), QString() },
                             { QStringLiteral("custom_elem_ext"), QString() } };
    return m_fixture->server().im().sendToUser(from, to, QJsonArray { elem });
}

// Made by hand instead of being received, so a test can pick any key, sender and conversation,
// including keys the server has never seen. Own follows from the sender, and the time is fixed so
// that the expected message date can be worked out.
QSharedPointer<VImMsg> TstChatCards::noticeMsg(quint64 key, const QString& from, const QString& convId, int convType)
{
    auto msg = QSharedPointer<VImMsg>::create();
    msg->setUniqueId(key);
    msg->setSenderId(from);
    msg->setOwn(from == kMe);
    msg->setConvId(convId);
    msg->setConvType(convType);
    msg->setTime(1700000000);
    return msg;
}

// Ten received cards, each asking before the delay ran out, make one query
// with their ids in key order; none confirmed shows every button.
void TstChatCards::giftStatusBatch()
{
    // Held by pointer so that the cards stay alive and at the same address while the vector grows.
    std::vector<std::unique_ptr<vChatGiftItem>> cards;
    QStringList ids;
    for (int i = 0; i < 10; ++i) {
        const quint64 key = sendNotice(kPartner, kMe, 16, giftData(QStringLiteral("order-%1").arg(i)));
        QVERIFY(key != 0);
        ids.append(QString::number(key));
        cards.push_back(std::make_unique<vChatGiftItem>(noticeMsg(key, kPartner, kPartner, 1)));
        // Cuts the three characters "16#" and leaves the JSON.
        cards.back()->setData(dataText(16, giftData(QStringLiteral("order-%1").arg(i))).mid(3));
        // The button stays hidden until the server has said that the gift is still open.
        QVERIFY(cards.back()->form().pushButton_play->isHidden());
    }
    // An own card never asks.
    vChatGiftItem own(noticeMsg(42, kMe, kPartner, 1));
    own.setData(QJsonDocument(giftData(QStringLiteral("own"))).toJson());
    // The timer still runs after ten cards have asked, so no query has left yet and their ids go
    // out together.
    QVERIFY(vChatGiftData::getInstance()->queryTimer().isActive());
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(kStatusCommand), 1, kWaitMs);
    // Sorted as text, the order the query uses: "10" would come before "9".
    ids.sort();
    const VDevRequest query = m_fixture->server().requests(kStatusCommand).first();
    QCOMPARE(query.message->getRepeatedString(QStringLiteral("msgIdList")), ids);
    // The dates run parallel to the ids, one for each, even where they are equal.
    QCOMPARE(query.message->getRepeatedString(QStringLiteral("msgDateList")).size(), 10);
    for (const auto& card : cards)
        QTRY_VERIFY_WITH_TIMEOUT(!card->form().pushButton_play->isHidden(), kWaitMs);
    QVERIFY(own.form().pushButton_play->isHidden());
    QVERIFY(!vChatGiftData::getInstance()->queryTimer().isActive());
}

// The accept plays nothing the table lacks, the server agrees once, the id
// is kept; a rebuilt card neither asks nor offers it again.
void TstChatCards::giftAcceptOnce()
{
    // Ids of the file count from the first use on.
    vChatUserIni::setValue(QStringLiteral("ChatGift.ini"), QStringLiteral("12345"), true);
    // This key already stands in the file, so the card must not start the query timer at all.
    vChatGiftItem stored(noticeMsg(12345, kPartner, kPartner, 1));
    stored.setData(QString::fromUtf8(QJsonDocument(giftData(QStringLiteral("order-old"))).toJson()));
    QVERIFY(!vChatGiftData::getInstance()->queryTimer().isActive());
    const quint64 key = sendNotice(kPartner, kMe, 16, giftData(QStringLiteral("order-a")));
    const QString json = QString::fromUtf8(QJsonDocument(giftData(QStringLiteral("order-a"))).toJson());
    auto card = std::make_unique<vChatGiftItem>(noticeMsg(key, kPartner, kPartner, 1));
    card->setData(json);
    QTRY_VERIFY_WITH_TIMEOUT(!card->form().pushButton_play->isHidden(), kWaitMs);
    QTest::mouseClick(card->form().pushButton_play, Qt::LeftButton);
    // Hidden by the click itself, before any reply, so a second click cannot send a second
    // acceptance.
    QVERIFY(card->form().pushButton_play->isHidden());
    // The id counts as confirmed only once the server has agreed, hence the wait although the
    // button is already gone.
    QTRY_VERIFY_WITH_TIMEOUT(vChatGiftData::getInstance()->isConfirmed(QString::number(key)), kWaitMs);
    // The new id joins the stored one and does not replace it.
    QCOMPARE(giftIniKeys(), (QStringList { QStringLiteral("12345"), QString::number(key) }));
    QCOMPARE(VDevChatCardCommands::confirmedCount(m_fixture->server(), kMe), 1);
    const VDevRequest confirm = m_fixture->server().requests(kConfirmCommand).first();
    QCOMPARE(confirm.message->stringValue(QStringLiteral("receiverId")), kPartner);
    QCOMPARE(confirm.message->stringValue(QStringLiteral("orderId")), QStringLiteral("order-a"));
    // The expected date comes from the time in noticeMsg() through the same local conversion, so
    // the check holds in every time zone.
    QCOMPARE(confirm.message->stringValue(QStringLiteral("msgDate")),
             QDateTime::fromSecsSinceEpoch(1700000000).toString(QStringLiteral("yyyy-MM-dd")));

    const int queries = m_fixture->requestCount(kStatusCommand);
    // A new card for the same message stands for the chat being opened again; it knows of the
    // acceptance only through the shared data.
    card = std::make_unique<vChatGiftItem>(noticeMsg(key, kPartner, kPartner, 1));
    card->setData(json);
    // An idle timer means no query is pending, so the count below can be compared without waiting.
    QVERIFY(!vChatGiftData::getInstance()->queryTimer().isActive());
    QCOMPARE(m_fixture->requestCount(kStatusCommand), queries);
}

// A refused acceptance keeps the gift open: the button comes back with the
// server's text, nothing is written.
void TstChatCards::giftRefusedKeepsButton()
{
    // The server's record says order-r while the card claims order-forged. The status question
    // goes by message key and still shows the button, so the mismatch comes to light only at the
    // acceptance.
    const quint64 key = sendNotice(kPartner, kMe, 16, giftData(QStringLiteral("order-r")));
    vChatGiftItem card(noticeMsg(key, kPartner, kPartner, 1));
    card.setData(QString::fromUtf8(QJsonDocument(giftData(QStringLiteral("order-forged"))).toJson()));
    QTRY_VERIFY_WITH_TIMEOUT(!card.form().pushButton_play->isHidden(), kWaitMs);
    QTest::mouseClick(card.form().pushButton_play, Qt::LeftButton);
    // Waiting for the request first makes sure the acceptance was really sent before the button is
    // looked at again.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(kConfirmCommand), 1, kWaitMs);
    // The click had hidden the button, so seeing it again means the refusal has been handled and
    // the toast can be read.
    QTRY_VERIFY_WITH_TIMEOUT(!card.form().pushButton_play->isHidden(), kWaitMs);
    QCOMPARE(vFriendChatManager::getInstance()->toast().text(), QStringLiteral("礼物消息不存在"));
    QVERIFY(!vChatGiftData::getInstance()->isConfirmed(QString::number(key)));
    QVERIFY(giftIniKeys().isEmpty());
}

// An empty toast means none is checked, flashes is the number of queued effects, and confirms
// tells whether the acceptance is sent. A withdrawn or expired gift is still accepted, only
// without its effect.
void TstChatCards::giftAcceptPlays_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("flashes");
    QTest::addColumn<bool>("confirms");
    QTest::newRow("animated gift") << QStringLiteral("G09") << QString() << 1 << true;
    QTest::newRow("withdrawn") << QStringLiteral("nosuch") << QStringLiteral("礼物已下架") << 0 << true;
    QTest::newRow("expired") << QStringLiteral("A140G07") << QStringLiteral("礼物已过期") << 0 << true;
    QTest::newRow("no id") << QString() << QStringLiteral("礼物id不存在") << 0 << false;
}

// A usable gift plays its effect and banner; an unusable one is accepted
// without them; one without an id is not sent at all.
void TstChatCards::giftAcceptPlays()
{
    QFETCH(QString, giftId);
    QFETCH(QString, toast);
    QFETCH(int, flashes);
    QFETCH(bool, confirms);
    // The rows differ by what the gift table says about their id, so the table has to be loaded
    // before the click.
    QVERIFY(VGiftListMgr::getInstance()->loadGiftListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                                           + QStringLiteral("/config/dataTable/GiftList.json")));
    const QJsonObject data = giftData(QStringLiteral("order-p"), giftId);
    const quint64 key = sendNotice(kPartner, kMe, 16, data);
    vChatGiftItem card(noticeMsg(key, kPartner, kPartner, 1));
    card.setData(QString::fromUtf8(QJsonDocument(data).toJson()));
    QTRY_VERIFY_WITH_TIMEOUT(!card.form().pushButton_play->isHidden(), kWaitMs);
    vFriendChatManager* window = vFriendChatManager::getInstance();
    QTest::mouseClick(card.form().pushButton_play, Qt::LeftButton);
    // Checked straight after the click: the effect and the banner are queued without waiting for
    // the server's answer.
    QCOMPARE(window->effectPlayer()->queuedItems().size(), flashes);
    QCOMPARE(window->giftBanner()->queueSize(), flashes);
    // A missing id is reported in the chat window's own toast, the other two cases in the shared
    // one.
    if (!toast.isEmpty())
        QCOMPARE(giftId.isEmpty() ? window->toast().text() : VToast::getInstance()->label()->text(), toast);
    // Without an id nothing is sent, so the button has to stay; in the other rows it is gone at
    // once.
    QCOMPARE(card.form().pushButton_play->isHidden(), confirms);
    if (confirms)
        QTRY_VERIFY_WITH_TIMEOUT(vChatGiftData::getInstance()->isConfirmed(QString::number(key)), kWaitMs);
    QCOMPARE(m_fixture->requestCount(kConfirmCommand), confirms ? 1 : 0);
}

// Own gifts start with "你送", received ones with "TA送". The room id is filled for group B4001 but
// stays empty for G3001 and for the one-to-one chat.
void TstChatCards::giftNames_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("convId");
    QTest::addColumn<int>("convType");
    QTest::addColumn<QString>("receiveId");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("roomId");
    QTest::newRow("own") << kMe << kPartner << 1 << QString() << QStringLiteral("你送 <img src") << false << QString();
    QTest::newRow("group gift to another") << kPartner << QStringLiteral("B4001") << 2 << QStringLiteral("10005")
                                           << QStringLiteral("TA送 <img src") << true << QStringLiteral("B4001");
    QTest::newRow("union group") << kPartner << QStringLiteral("G3001") << 2 << QStringLiteral("10005")
                                 << QStringLiteral("TA送 <img src") << true << QString();
}

// Names are text: markup in a nickname shows as typed.
void TstChatCards::giftNames()
{
    QFETCH(QString, sender);
    QFETCH(QString, convId);
    QFETCH(int, convType);
    QFETCH(QString, receiveId);
    QFETCH(QString, shown);
    QFETCH(bool, asks);
    QFETCH(QString, roomId);
    QJsonObject data = giftData(QStringLiteral("order-n"));
    data.insert(QStringLiteral("receiveNickName"), QStringLiteral("<img src=x>"));
    // The key is left out altogether in the one-to-one row, so the card also has to cope without
    // it.
    if (!receiveId.isEmpty())
        data.insert(QStringLiteral("receiveId"), receiveId);
    // Connected before the card exists, so the answer to its question cannot be missed.
    QSignalSpy status(vChatGiftData::getInstance(), &vChatGiftData::sigChatGiftStatus);
    vChatGiftItem card(noticeMsg(77, sender, convId, convType));
    card.setData(QString::fromUtf8(QJsonDocument(data).toJson()));
    // Cut to 80 px, but as typed.
    QVERIFY2(plainOf(card.form().label_name).startsWith(shown), qPrintable(plainOf(card.form().label_name)));
    // The raw label text must not hold the tag while its plain reading does, which together mean
    // the name was escaped.
    QVERIFY(!card.form().label_name->text().contains(QLatin1String("<img")));
    QCOMPARE(card.form().label_num->text(), QStringLiteral("玫瑰x1"));
    QCOMPARE(card.info().roomId, roomId);
    QCOMPARE(vChatGiftData::getInstance()->queryTimer().isActive(), asks);
    if (asks) {
        // The answer never offers another member's gift.
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(kStatusCommand), 1, kWaitMs);
        // The button is hidden before the answer as well, so the check below says something only
        // once the status signal has come.
        QTRY_COMPARE_WITH_TIMEOUT(status.count(), 1, kWaitMs);
        QVERIFY(card.form().pushButton_play->isHidden());
    }
}

// The prefix is cut off before measuring: the 80 pixels apply to the name alone.
void TstChatCards::giftNamesCutInLabelFont_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("convId");
    QTest::addColumn<int>("convType");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("own") << kMe << kPartner << 1 << QStringLiteral("你送 ");
    QTest::newRow("group gift to another") << kPartner << QStringLiteral("B4001") << 2 << QStringLiteral("TA送 ");
}

// A long name and a long gift name end in an ellipsis within 80 pixels of
// the font their labels show them in.
void TstChatCards::giftNamesCutInLabelFont()
{
    QFETCH(QString, sender);
    QFETCH(QString, convId);
    QFETCH(int, convType);
    QFETCH(QString, prefix);
    const QString longName = QStringLiteral("一二三四五六七八九十一二三四五");
    const QString longGift = QStringLiteral("超级无敌豪华至尊礼物盒子超级无敌");
    QJsonObject data = giftData(QStringLiteral("order-c"));
    data.insert(QStringLiteral("receiveId"), QStringLiteral("10005"));
    data.insert(QStringLiteral("receiveNickName"), longName);
    data.insert(QStringLiteral("giftName"), longGift);
    vChatGiftItem card(noticeMsg(78, sender, convId, convType));
    card.setData(QString::fromUtf8(QJsonDocument(data).toJson()));
    // Polishing applies the style sheet's font, so the metrics used below are those of the text as
    // displayed.
    card.ensurePolished();
    const QString shown = plainOf(card.form().label_name);
    QVERIFY2(shown.startsWith(prefix), qPrintable(shown));
    const QString name = shown.mid(prefix.size());
    // Being different proves the name was cut; the next check proves it was cut far enough.
    QVERIFY2(name != longName, qPrintable(name));
    QVERIFY2(card.form().label_name->fontMetrics().horizontalAdvance(name) <= 80, qPrintable(name));
    const QString count = card.form().label_num->text();
    QVERIFY2(count.endsWith(QStringLiteral("x1")), qPrintable(count));
    // Drops the two characters of "x1", as the count stays outside the 80 pixels of the gift name.
    const QString giftName = count.left(count.size() - 2);
    QVERIFY2(giftName != longGift, qPrintable(giftName));
    QVERIFY2(card.form().label_num->fontMetrics().horizontalAdvance(giftName) <= 80, qPrintable(giftName));
}

// A count given as text is refused rather than converted, and 3000000000 is refused because it
// exceeds the largest int, 2147483647.
void TstChatCards::giftUnreadable_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("line"); // the one line it writes
    const QString unreadable = QStringLiteral("聊天礼物解析失败 %1");
    QJsonParseError notJson;
    // Parsing the same broken text here yields the parser's own message, so the expected line does
    // not depend on Qt's wording.
    QJsonDocument::fromJson("{orderId", &notJson);
    const QString wrongType = unreadable.arg(QStringLiteral("unexpected value type"));
    QTest::newRow("empty") << QString() << QStringLiteral("聊天礼物数据空");
    QTest::newRow("not json") << QStringLiteral("{orderId") << unreadable.arg(notJson.errorString());
    QTest::newRow("array") << QStringLiteral("[1]") << unreadable.arg(QStringLiteral("not an object"));
    QTest::newRow("text count") << QStringLiteral(R"({"giftId":"1","giftNum":"3"})") << wrongType;
    QTest::newRow("count too large") << QStringLiteral(R"({"giftId":"1","giftNum":3000000000})") << wrongType;
    QTest::newRow("object id") << QStringLiteral(R"({"giftId":{"a":1},"giftNum":1})") << wrongType;
}

void TstChatCards::giftUnreadable()
{
    QFETCH(QString, json);
    QFETCH(QString, line);
    // Has to exist before the card reads its data, or the line would go uncaptured.
    CvLogCapture log;
    vChatGiftItem card(noticeMsg(5, kPartner, kPartner, 1));
    card.setData(json);
    QStringList lines;
    for (const QString& written : log.takeLines()) {
        // Other parts may log in the meantime, so only lines starting with the gift prefix count,
        // and there must be exactly one.
        if (written.startsWith(QStringLiteral("聊天礼物")))
            lines << written;
    }
    QCOMPARE(lines, QStringList { line });
    // After a failed read the card shows these fixed texts and asks the server nothing.
    QCOMPARE(card.form().label_name->text(), QStringLiteral("被罚去月亮 送你"));
    QCOMPARE(card.form().label_num->text(), QStringLiteral("七夕礼物x1"));
    QVERIFY(!vChatGiftData::getInstance()->queryTimer().isActive());
}

// A code of 1 means accepted. Each refused row changes one thing against the genuine one: the
// claimed sender, the claimed count or the recipient of the notice.
void TstChatCards::confirmChecksRecords_data()
{
    QTest::addColumn<QString>("noticeFrom");
    QTest::addColumn<QString>("noticeTo");
    QTest::addColumn<QString>("claimedSender");
    QTest::addColumn<int>("claimedNum");
    QTest::addColumn<int>("firstCode");
    QTest::newRow("genuine, then again") << kPartner << kMe << kPartner << 1 << 1;
    QTest::newRow("other sender named") << kPartner << kMe << QStringLiteral("10005") << 1
                                        << int(VDevChatCardCommands::kUnknownNotice);
    QTest::newRow("count raised") << kPartner << kMe << kPartner << 99 << int(VDevChatCardCommands::kUnknownNotice);
    QTest::newRow("gift to someone else")
        << kPartner << QStringLiteral("10005") << kPartner << 1 << int(VDevChatCardCommands::kUnknownNotice);
}

// The server accepts only its own gift notice to the caller, once per
// message and order; a notice a client tried to post never exists.
void TstChatCards::confirmChecksRecords()
{
    QFETCH(QString, noticeFrom);
    QFETCH(QString, noticeTo);
    QFETCH(QString, claimedSender);
    QFETCH(int, claimedNum);
    QFETCH(int, firstCode);
    const quint64 key = sendNotice(noticeFrom, noticeTo, 16, giftData(QStringLiteral("order-s")));
    QVERIFY(key != 0);
    // Goes straight to the command, since a card would only send values from its own message.
    auto first = trackPromise(BagCmd_confirmGiftByChat(claimedSender, QStringLiteral("1001"), claimedNum,
                                                       QStringLiteral("order-s"), QString::number(key),
                                                       QStringLiteral("2023-11-14"), QString()));
    QTRY_VERIFY_WITH_TIMEOUT(first->settled, kWaitMs);
    QCOMPARE(first->value.code, firstCode);
    auto again = trackPromise(BagCmd_confirmGiftByChat(claimedSender, QStringLiteral("1001"), claimedNum,
                                                       QStringLiteral("order-s"), QString::number(key),
                                                       QStringLiteral("2023-11-14"), QString()));
    QTRY_VERIFY_WITH_TIMEOUT(again->settled, kWaitMs);
    // A repeat is answered as already confirmed only after a success. A refused claim gets its
    // first code again, so the refusal left no record.
    QCOMPARE(again->value.code, firstCode == 1 ? int(VDevChatCardCommands::kAlreadyConfirmed) : firstCode);
    auto status = trackPromise(MessageCmd_getMsgConfirmStatus({ QString::number(key) }, { QStringLiteral("x") }));
    QTRY_VERIFY_WITH_TIMEOUT(status->settled, kWaitMs);
    // The status reply lists confirmed ids only: one after an acceptance, none after a refusal.
    QCOMPARE(status->value.pbMsg->getRepeatedString(QStringLiteral("datas")).size(), firstCode == 1 ? 1 : 0);
}

// Naming another member and leaving out the room fail differently: the first finds the notice but
// not for this user, the second looks for a one-to-one notice and finds none.
void TstChatCards::confirmGroupGift_data()
{
    QTest::addColumn<QString>("receiveId");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("code");
    QTest::newRow("to me") << kMe << BroGroupFixture::kGroup << 1;
    QTest::newRow("to another member") << QStringLiteral("10005") << BroGroupFixture::kGroup
                                       << int(VDevChatCardCommands::kNotYours);
    QTest::newRow("asked as one-to-one") << kMe << QString() << int(VDevChatCardCommands::kUnknownNotice);
}

// A brothers group's gift goes to the member its notice names.
void TstChatCards::confirmGroupGift()
{
    QFETCH(QString, receiveId);
    QFETCH(QString, roomId);
    QFETCH(int, code);
    QJsonObject data = giftData(QStringLiteral("order-g"));
    data.insert(QStringLiteral("receiveId"), receiveId);
    // Built here because sendNotice() posts to a single user; group gifts also carry type 29
    // instead of 16.
    const QJsonObject elem { { QStringLiteral("elem_type"), 3 },
                             { QStringLiteral("custom_elem_data"), dataText(29, data) },
                             { QStringLiteral("custom_elem_desc"), QString() },
                             { QStringLiteral("custom_elem_ext"), QString() } };
    const quint64 key = m_fixture->server().im().sendToGroup(kPartner, BroGroupFixture::kGroup, QJsonArray { elem });
    QVERIFY(key != 0);
    auto reply = trackPromise(BagCmd_confirmGiftByChat(kPartner, QStringLiteral("1001"), 1, QStringLiteral("order-g"),
                                                       QString::number(key), QStringLiteral("2023-11-14"), roomId));
    QTRY_VERIFY_WITH_TIMEOUT(reply->settled, kWaitMs);
    QCOMPARE(reply->value.code, code);
}

// Open medal: "点击查收" collects it once; a new card finds it collected.
void TstChatCards::medalCollect()
{
    // The returned key is not needed: the medal is found by its uuId m-1, and the message key 9
    // below is arbitrary.
    sendNotice(kPartner, kMe, 21, medalData(QStringLiteral("m-1")));
    const QString json = QString::fromUtf8(QJsonDocument(medalData(QStringLiteral("m-1"))).toJson());
    auto card = std::make_unique<vChatMysteryMedal>(noticeMsg(9, kPartner, kPartner, 1));
    card->setData(json);
    QCOMPARE(card->form().label_name->text(), QStringLiteral("占卜勋章·星辰"));
    // Neither button shows until the status answer is in; then exactly one of the two does.
    QTRY_VERIFY_WITH_TIMEOUT(!card->form().pushButton_get->isHidden(), kWaitMs);
    QVERIFY(card->form().pushButton_read->isHidden());
    QCOMPARE(
        m_fixture->server().requests(kMedalStatusCommand).first().message->getRepeatedString(QStringLiteral("msgId")),
        QStringList { QStringLiteral("m-1") });
    // The picture is loaded separately from the status, so it gets its own wait.
    QTRY_VERIFY_WITH_TIMEOUT(!card->form().label_image->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);

    QTest::mouseClick(card->form().pushButton_get, Qt::LeftButton);
    // Unlike the gift button, the change is awaited here: the read button replaces the collect
    // button once the server has paid out.
    QTRY_VERIFY_WITH_TIMEOUT(!card->form().pushButton_read->isHidden(), kWaitMs);
    QVERIFY(card->form().pushButton_get->isHidden());
    QCOMPARE(vFriendChatManager::getInstance()->toast().text(), QStringLiteral("领取成功"));
    const VDevRequest reward = m_fixture->server().requests(kRewardCommand).first();
    QCOMPARE(reward.message->stringValue(QStringLiteral("anchorId")), kPartner);
    QCOMPARE(reward.message->intValue(QStringLiteral("rewardType")), 2);
    // After collecting, the remaining button gives nothing more and only shows a hint.
    QTest::mouseClick(card->form().pushButton_read, Qt::LeftButton);
    QCOMPARE(vFriendChatManager::getInstance()->toast().text(), QStringLiteral("请到APP查看您的个性装扮"));

    // Called past the card, which no longer offers the button, to show that the server itself
    // refuses a second collection. The 3 and 2 are the message and reward types from medalData().
    auto twice = trackPromise(MessageCmd_sendImMessageReward(QStringLiteral("m-1"), 3, 2, kPartner));
    QTRY_VERIFY_WITH_TIMEOUT(twice->settled, kWaitMs);
    QCOMPARE(twice->value.code, int(VDevChatCardCommands::kAlreadyConfirmed));
    auto unknown = trackPromise(MessageCmd_sendImMessageReward(QStringLiteral("m-9"), 3, 2, kPartner));
    QTRY_VERIFY_WITH_TIMEOUT(unknown->settled, kWaitMs);
    QCOMPARE(unknown->value.code, int(VDevChatCardCommands::kUnknownNotice));

    // A new card has no memory of the first, so its read button can only come from the server's
    // status answer.
    card = std::make_unique<vChatMysteryMedal>(noticeMsg(9, kPartner, kPartner, 1));
    card->setData(json);
    QTRY_VERIFY_WITH_TIMEOUT(!card->form().pushButton_read->isHidden(), kWaitMs);
    QVERIFY(card->form().pushButton_get->isHidden());
}

// Only the first answer counts; a refused collect leaves it collectable.
void TstChatCards::medalFirstStatusOnly()
{
    // The handler is replaced on the server's own thread, where requests are handled, and before
    // the card exists so that its first question meets it.
    m_fixture->server().serverThread().run([this] {
        m_fixture->server().setHandler(kMedalStatusCommand, [](const VDevRequest& request) {
            // The two values contradict each other: a card reading the last value, or accepting
            // any true, would show the medal as collected.
            return replyOf(request, { { QStringLiteral("datas"), QVariantList { false, true } } });
        });
    });
    vChatMysteryMedal card(noticeMsg(9, kPartner, kPartner, 1));
    // No notice with this uuId was ever sent, so the server has to refuse the collection.
    card.setData(QString::fromUtf8(QJsonDocument(medalData(QStringLiteral("m-none"))).toJson()));
    QTRY_VERIFY_WITH_TIMEOUT(!card.form().pushButton_get->isHidden(), kWaitMs);
    QTest::mouseClick(card.form().pushButton_get, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(vFriendChatManager::getInstance()->toast().text(), QStringLiteral("勋章消息不存在"),
                              kWaitMs);
    QVERIFY(!card.form().pushButton_get->isHidden());
    QVERIFY(!card.isReceived());
}

void TstChatCards::medalUnreadable()
{
    vChatMysteryMedal card(noticeMsg(9, kPartner, kPartner, 1));
    // One card takes four bad inputs in turn: nothing, broken JSON, a message type given as text
    // and a list as uuId. None may change the name, show a button or ask the server.
    for (const QString& json : { QString(), QStringLiteral("{"), QStringLiteral(R"({"msgType":"3","uuId":"m"})"),
                                 QStringLiteral(R"({"uuId":["m"]})") })
        card.setData(json);
    QCOMPARE(card.form().label_name->text(), QStringLiteral("占卜勋章"));
    QCOMPARE(m_fixture->requestCount(kMedalStatusCommand), 0);
    QVERIFY(card.form().pushButton_get->isHidden() && card.form().pushButton_read->isHidden());
}

void TstChatCards::medalNameElided_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short") << QStringLiteral("星辰") << false;
    QTest::newRow("long") << QStringLiteral("Medal of the wide starry winter night") << true;
}

// The card is filled before it is shown: a long name is cut to 110 px in
// the label's own bold font, a short one is shown whole.
void TstChatCards::medalNameElided()
{
    QFETCH(QString, name);
    QFETCH(bool, cut);
    QJsonObject data = medalData(QStringLiteral("m-e"));
    data.insert(QStringLiteral("name"), name);
    vChatMysteryMedal card(noticeMsg(9, kPartner, kPartner, 1));
    card.setData(QString::fromUtf8(QJsonDocument(data).toJson()));
    QLabel* label = card.form().label_name;
    // Makes sure the style sheet's font is in place before it is checked and measured.
    label->ensurePolished();
    // Bold letters usually run wider, so a cut measured in the plain font could overrun; this
    // confirms that the bold font is the one being tested.
    QVERIFY(label->font().bold());
    if (!cut) {
        QCOMPARE(label->text(), name);
        return;
    }
    // 0x2026 is the single ellipsis character. It is part of the text measured next, so the 110
    // pixels include it.
    QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text()));
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= 110, qPrintable(label->text()));
}

// The server's card of 10002: the percentage, its live room as a link.
void TstChatCards::matchCard()
{
    // Lists the rooms entered so far as text and marks those that ask before leaving, so one
    // comparison covers both the room and the flag.
    const auto entered = [this] {
        QStringList rooms;
        for (const stEnterRoom& entry : m_live->entered)
            rooms << entry.roomId + (entry.bConfirmLeave ? QStringLiteral(" confirm") : QString());
        return rooms;
    };
    // The partner anchors the demo room and is live in it.
    m_fixture->server().accounts().setUserRoom(kPartner, QStringLiteral("LP10002"));
    FriendMatchItem card;
    // Without a friend there is nothing to ask for, so no request goes out and the box stays
    // closed.
    card.showMatchWidget(QString());
    QCOMPARE(m_fixture->requestCount(kMatchCommand), 0);
    QVERIFY(!card.isDetailShown());
    card.showMatchWidget(kPartner);
    QTRY_VERIFY_WITH_TIMEOUT(card.isDetailShown(), kWaitMs);
    const int percent = card.form().progressBar->value();
    QVERIFY(percent >= 60 && percent < 100);
    // Only %1 is replaced and the last percent sign stays, so 85 gives "匹配度:85%".
    QCOMPARE(card.form().label_progress->text(), QStringLiteral("匹配度:%1%").arg(percent));
    QCOMPARE(plainOf(card.form().label1), QStringLiteral("TA正在直播「演示直播间」 跟随进房"));
    QVERIFY(!card.form().label2->isHidden() && !card.form().label3->isHidden());
    // Emits the label's own signal by name instead of clicking, as the link's position depends on
    // the font. The connected code runs at once, so the result is compared without waiting.
    QMetaObject::invokeMethod(card.form().label1, "linkActivated", Q_ARG(QString, QStringLiteral("跟随进房")));
    QCOMPARE(entered(), QStringList { QStringLiteral("880001 confirm") });
    // Another line's type enters nothing.
    QMetaObject::invokeMethod(card.form().label2, "linkActivated", Q_ARG(QString, QStringLiteral("x")));
    QCOMPARE(entered().size(), 1);
}

// Must be called before the card asks. The inner handler keeps its own copy of the lines, because
// it runs later on the server's thread, when the caller's list may be gone. The percentage is
// always 85.
void TstChatCards::answerMatchLines(const QVariantList& lines)
{
    m_fixture->server().serverThread().run([this, lines] {
        m_fixture->server().setHandler(kMatchCommand, [lines](const VDevRequest& request) {
            return replyOf(request, { { QStringLiteral("matchPercent"), 85 }, { QStringLiteral("infoList"), lines } });
        });
    });
}

// The rows sit around multiples of 269: 269 / 269 is 1, 300 / 269 is about 1.12 and rounds up to
// 2, 560 / 269 is about 2.08 and rounds up to 3.
void TstChatCards::matchLineHeights_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("lines");
    QTest::newRow("269 px") << 269 << 1;
    QTest::newRow("300 px") << 300 << 2;
    QTest::newRow("560 px") << 560 << 3;
}

// One text line per 269 px of plain text; markup from the server is text;
// a fourth line is dropped, an empty one hidden.
void TstChatCards::matchLineHeights()
{
    QFETCH(int, width);
    QFETCH(int, lines);
    FriendMatchItem card;
    // The text is sized in this label's font, so the font has to be final first.
    card.form().label2->ensurePolished();
    const QFontMetrics metrics(card.form().label2->font());
    QString text;
    // Adds narrow letters until one more would pass the target, which ends just below it in
    // whatever font is installed.
    while (metrics.horizontalAdvance(text + QLatin1Char('i')) <= width)
        text += QLatin1Char('i');
    const int measured = metrics.horizontalAdvance(text);
    const int expected = int(std::ceil(measured / FriendMatchItem::kLineWidth));
    // Guards the row itself: in a font with a wide "i" the text could fall so short of the target
    // that it needs fewer lines than the row expects.
    QVERIFY(measured > width - 5);
    // Content travels percent-encoded and the card decodes it, so the measured text has to be
    // encoded first.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(text));
    // The lines cover four cases in order: a room line without content, which still shows its
    // link, the measured text, an empty line to hide, and one more than the card has labels for.
    answerMatchLines(
        { QVariantMap { { QStringLiteral("type"), 1 },
                        { QStringLiteral("content"), QString() },
                        { QStringLiteral("param"), QStringLiteral("880001") } },
          QVariantMap { { QStringLiteral("type"), 2 }, { QStringLiteral("content"), encoded } },
          QVariantMap { { QStringLiteral("type"), 2 }, { QStringLiteral("content"), QString() } },
          QVariantMap { { QStringLiteral("type"), 2 }, { QStringLiteral("content"), QStringLiteral("4th") } } });
    card.showMatchWidget(kPartner);
    QTRY_VERIFY_WITH_TIMEOUT(card.isDetailShown(), kWaitMs);
    QCOMPARE(card.form().label_progress->text(), QStringLiteral("匹配度:85%"));
    QVERIFY(!card.form().label1->isHidden());
    QCOMPARE(plainOf(card.form().label1).trimmed(), QStringLiteral("跟随进房"));
    // Checks the expected count against the line width constant of the card before the real height
    // is judged by it.
    QCOMPARE(expected, measured <= 269 ? 1 : lines);
    QCOMPARE(card.form().label2->height(), metrics.height() * (measured <= 269 ? 1 : lines));
    QVERIFY(card.form().label3->isHidden());
}

// Closed today: a new reply moves the bar, the box stays shut for this
// friend and user until the next server day.
void TstChatCards::matchCloseForTheDay()
{
    answerMatchLines(
        { QVariantMap { { QStringLiteral("type"), 2 }, { QStringLiteral("content"), QStringLiteral("a") } } });
    {
        // The card lives in its own scope, so the closed state must reach the next one through the
        // stored value and not through the object.
        FriendMatchItem card;
        card.showMatchWidget(kPartner);
        QTRY_VERIFY_WITH_TIMEOUT(card.isDetailShown(), kWaitMs);
        QTest::mouseClick(card.closeButtonWidget(), Qt::LeftButton);
        QVERIFY(!card.isDetailShown());
    }
    // Stored under the friend's id with the server's date, so the day changes by the server's
    // clock, not by that of this machine.
    QCOMPARE(vChatUserIni::value(QStringLiteral("match.ini"), kPartner).toString(), vChatUserIni::serverDate());
    FriendMatchItem again;
    again.showMatchWidget(kPartner);
    // The percentage shows that the reply has been handled; without this wait the box would be
    // shut simply because nothing had arrived yet.
    QTRY_COMPARE_WITH_TIMEOUT(again.form().label_progress->text(), QStringLiteral("匹配度:85%"), kWaitMs);
    QVERIFY(!again.isDetailShown());
    // Another friend's box opens.
    FriendMatchItem other;
    // The close is kept per friend, so an entry for 10002 must not affect 10005.
    other.showMatchWidget(QStringLiteral("10005"));
    QTRY_VERIFY_WITH_TIMEOUT(other.isDetailShown(), kWaitMs);
    // Yesterday's close no longer counts.
    vChatUserIni::setValue(QStringLiteral("match.ini"), kPartner, QStringLiteral("2000-01-01"));
    // The same card asks again and reads the stored date anew: any day other than today's no
    // longer holds the box shut.
    again.showMatchWidget(kPartner);
    QTRY_VERIFY_WITH_TIMEOUT(again.isDetailShown(), kWaitMs);
}

CV_TEST_MAIN(TstChatCards)
#include "tst_chatcards.moc"
