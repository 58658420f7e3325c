/*
 * Takes the red-envelope popups of both skins through their course against a local server: the
 * detail request, the grab with its possible follow and cloak question, the prize page, the thanks
 * line and the separate result popup. A test typically installs a reply with answer(), opens a
 * popup, clicks its real buttons and compares the server's recorded requests with what the widgets
 * show. Follows and chat lines go to a recording double, except in the test on the local server's
 * own envelopes, which drops it. The server, the configuration and the double are built anew for
 * each data row, and the double must go before the server it refers to.
 */
#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "CvWindowShape.h"
#include "CvXStacking.h"
#include "GIFLabel.h"
#include "vBonusCheckWidget.h"
#include "vBonusCheckWidgetTigger.h"
#include "vBonusResult.h"
#include "vBonusResultTigger.h"
#include "vBonusResultUser.h"
#include "VBubbleConfigMgr.h"
#include "vCloakPopup.h"
#include "VDevAccounts.h"
#include "VDevHttpRequest.h"
#include "VDevRedPacketCommands.h"
#include "VDevServer.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VImageCarInfoListMgr.h"
#include "VImageFrameInfoListMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The command names serve three ends: answer() derives the reply's type from them, the handlers
// are installed under them, and the recorded requests are looked up by them.
const QString kDetail = QStringLiteral("RedPacketCmd.getRedPacketDetail");
const QString kOpen = QStringLiteral("RedPacketCmd.openRedPacket");
const QString kCloak = QStringLiteral("UserCmd.updateWarriorCloak");
// The user, the sender and the anchor are three different accounts, so a check can tell whether a
// follow or a mention went to the right one.
const QString kMe = QStringLiteral("10001");
const QString kSender = QStringLiteral("10002");
const QString kAnchor = QStringLiteral("20001");
constexpr int kWaitMs = 15000;

// The arguments of one chat call, kept as passed; atNames runs parallel to atIds.
struct ChatLine
{
    QString text;
    QStringList atIds;
    QStringList atNames;
};

// The popups' follows, each with the grabs the server had before it, and
// their room chat lines.
class BonusLiveDouble : public CvLiveDouble
{
public:
    explicit BonusLiveDouble(const VDevServer& server)
        : m_server(server)
    {
    }

    // Notes how many grabs the server had seen before passing the follow on. A 0 in the list
    // proves that the follow came ahead of the first grab.
    QtPromise::QPromise<void> addFollow(const QString& userId, bool follow) override
    {
        opensAtFollow << m_server.requests(kOpen).size();
        return CvLiveDouble::addFollow(userId, follow);
    }
    QtPromise::QPromise<void> sendRoomChatText(const QString& text, const QStringList& atIds,
                                               const QStringList& atNames) override
    {
        chat << ChatLine { text, atIds, atNames };
        return CvLiveDouble::sendRoomChatText(text, atIds, atNames);
    }
    // Picks the follows out of the base double's call log, whose entries read like "addFollow
    // 20001, true". The anchor and the trailing space keep other calls out.
    QStringList follows() const { return calls.filter(QRegularExpression(QStringLiteral("^addFollow "))); }

    QList<int> opensAtFollow;
    QList<ChatLine> chat;

private:
    // Only a reference: the server has to outlive the double.
    const VDevServer& m_server;
};

// The reply to a detail request. The sender and the wish carry markup on purpose, so that a label
// which rendered it instead of showing it as text would be noticed.
QVariantMap detailFields(const QVariant& canOpen)
{
    QVariantMap fields { { "id", "RP-7" },
                         { "sender", "<b>送红包的人</b>" },
                         { "headUrl", "head/10002.png" },
                         { "anchorId", kAnchor },
                         { "anchor", "演示主播" },
                         { "anchorHeadUrl", "head/20001.png" },
                         { "moral", "<i>恭喜发财</i>" } };
    // An invalid QVariant leaves the field out altogether, which is a different case from sending
    // false.
    if (canOpen.isValid())
        fields.insert("canOpen", canOpen);
    return fields;
}

// The reply to a successful grab. giftType and giftId choose the picture, and awardUrl is set only
// when given, so that the rows can test the path with and without it.
QVariantMap prizeFields(int giftType, const QString& giftId, const QString& awardUrl)
{
    QVariantMap fields { { "succeed", true },
                         { "sender", "<b>送红包的人</b>" },
                         { "headUrl", "head/10002.png" },
                         { "giftName", "小心心" },
                         { "giftId", giftId },
                         { "giftType", giftType },
                         { "value", 66 },
                         { "text", "谢谢老板的红包" },
                         { "senderId", kSender } };
    if (!awardUrl.isEmpty())
        fields.insert("awardUrl", awardUrl);
    return fields;
}

// Picks the setter by the variant's own type: true goes to setBool, 66 to setInt32, and everything
// else is sent as a string. A number for an int32 field must therefore be put into the map as a
// plain int.
void setFields(VProtoBufMessage& message, const QVariantMap& fields)
{
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value().type() == QVariant::Bool)
            message.setBool(it.key(), it.value().toBool());
        else if (it.value().type() == QVariant::Int)
            message.setInt32(it.key(), it.value().toInt());
        else
            message.setString(it.key(), it.value().toString());
    }
}

// The label must exist in the owner, since the result of the search is used unchecked.
QString labelText(const QWidget* owner, const char* name)
{
    return owner->findChild<QLabel*>(QLatin1String(name))->text();
}

// The result popup of a skin, shown with a notice.
std::unique_ptr<vBonusResultPopup> shownResult(const QString& skin, const VProtoMsgPtr& notice)
{
    std::unique_ptr<vBonusResultPopup> popup;
    // Only "2" gets the second skin's class; any other value, such as the "3" of a test below,
    // gets the first one's.
    if (skin == QLatin1String("2"))
        popup = std::make_unique<vBonusResultTigger>();
    else
        popup = std::make_unique<vBonusResult>();
    // This call also shows the popup; neither this function nor its callers call show().
    popup->setResult(notice);
    return popup;
}

QPushButton* button(const QWidget* owner, const char* name)
{
    return owner->findChild<QPushButton*>(QLatin1String(name));
}

// Names the picture after the widget's object name, so a later shot of a widget with the same name
// replaces the earlier one.
void saveShot(QWidget* widget)
{
    const QString folder = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(widget->objectName() + QStringLiteral(".png")));
}

// Answers the cloak question once it shows, by its ok or cancel button.
void answerCloakQuestion(QObject* owner, bool take, QString* asked)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, owner, [timer, take, asked] {
        // The question is created by the popup and not handed out, so it is searched among the
        // top-level windows at each tick; ticks before it shows do nothing.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* question = qobject_cast<vCloakPopup*>(widget);
            if (!question || !question->isVisible())
                continue;
            // Stopped before the click, so that no further tick answers again while the question
            // closes.
            timer->stop();
            *asked = question->findChild<QLabel*>(QStringLiteral("label_text"))->text();
            question->findChild<QPushButton*>(QLatin1String(take ? "pushButton_ok2" : "pushButton_cancel2"))->click();
            return;
        }
    });
    timer->start();
}

} // namespace

class TstBonusGrab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void replySchemas_data();
    void replySchemas();

    void envelopeShown_data();
    void envelopeShown();
    void emptyIdSendsNothing();
    void refusedDetailIsAToast();
    void grabFollowsFirstWhenAsked_data();
    void grabFollowsFirstWhenAsked();
    void soldOut_data();
    void soldOut();
    void prizePictures_data();
    void prizePictures();
    void grabsWhileAsking();
    void cloakQuestion_data();
    void cloakQuestion();
    void resultArrivingBehindTheCloakQuestion();
    void thanks_data();
    void thanks();

    void grabOnTheLocalServer_data();
    void grabOnTheLocalServer();

    void resultRowsFollowTheSkin_data();
    void resultRowsFollowTheSkin();
    void resultTakesClicksOnlyWherePainted_data();
    void resultTakesClicksOnlyWherePainted();

private:
    void answer(const QString& command, int code, const QVariantMap& fields, int delayMs = 0);
    void loadSkin(const QString& skin);
    std::unique_ptr<vBonusCheckPopup> makePopup(int skin);
    std::unique_ptr<vBonusCheckPopup> shownPopup(int skin, const QVariant& canOpen);

    QTemporaryDir m_dir;
    // Declared before the double that refers to it: members are destroyed in reverse order, so the
    // server also goes last when cleanup() has not run.
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<BonusLiveDouble> m_live;
};

void TstBonusGrab::initTestCase()
{
    // Done once for the whole run. The double stands in front of it per test, and the test that
    // drops the double works with this manager.
    VLiveMgr::install();
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TstBonusGrab::init()
{
    m_server = std::make_unique<VDevServer>();
    // Comes before the configuration below, which is built from this server's address.
    QVERIFY(useBuilderServer(*m_server));
    // These commands are answered without a login. The follow command is not among them, so the
    // test that uses the real follow opens a session of its own.
    for (const QString& command : { kDetail, kOpen, kCloak, QStringLiteral("MyCmd.getUserOptList") })
        m_server->setSessionRequired(command, false);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    // Two separate picture roots, so that a recorded path tells which one was used: "/res/" for
    // cars, frames and award pictures, "/kxres/" for medals.
    config->setConfig(QStringLiteral("ImageResServer"), m_server->httpBase() + QStringLiteral("/res/"));
    config->setConfig(QStringLiteral("KxResServer"), m_server->httpBase() + QStringLiteral("/kxres/"));
    config->setConfig(QStringLiteral("userId"), kMe);
    m_live = std::make_unique<BonusLiveDouble>(*m_server);
}

// Windows close while the double and the server still exist, then the double goes before the
// server, and the shared instances are reset at the end, so that no state reaches the next row.
void TstBonusGrab::cleanup()
{
    closeShownWindows();
    m_live.reset();
    m_server.reset();
    VInstanceOwner::resetAll();
}

// Makes the server answer a command from now on, in place of an earlier answer. The reply type is
// the command plus "Reply": "RedPacketCmd.openRedPacket" gives "RedPacketCmd.openRedPacketReply".
// Code 1 is the success case and builds the message; any other code sends only the refusal text.
void TstBonusGrab::answer(const QString& command, int code, const QVariantMap& fields, int delayMs)
{
    const QString type = command.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.')
        + command.section(QLatin1Char('.'), 1) + QStringLiteral("Reply");
    // Set on each call, so an answer without a delay also clears the one an earlier call had set.
    m_server->setReplyDelay(command, delayMs);
    // Captured by value, because the handler runs when a request comes in, long after this
    // function's arguments are gone.
    m_server->setHandler(command, [type, code, fields](const VDevRequest&) {
        VDevReply reply;
        reply.code = code;
        if (code != 1) {
            reply.text = QStringLiteral("红包不存在");
            return reply;
        }
        reply.message = VProtoBufMessage::createByTypeName(type);
        setFields(*reply.message, fields);
        return reply;
    });
}

// Writes a config table of one row, id 386, whose value is the skin, and loads it. A test must
// call it before it builds the result popup.
void TstBonusGrab::loadSkin(const QString& skin)
{
    const QJsonObject row { { QStringLiteral("id"), QStringLiteral("386") }, { QStringLiteral("value"), skin } };
    const QJsonObject table { { QStringLiteral("type"), 0 },
                              { QStringLiteral("name"), QStringLiteral("PublicConfig") },
                              { QStringLiteral("version"), 1 },
                              { QStringLiteral("rows"), QJsonArray { row } } };
    QFile file(QDir(m_dir.path()).filePath(QStringLiteral("PublicConfig.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(table).toJson());
    // Closed before the loader opens the file by its name; otherwise part of the table could still
    // sit in the write buffer.
    file.close();
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(file.fileName()));
}

// Any number but 1 gives the second skin.
std::unique_ptr<vBonusCheckPopup> TstBonusGrab::makePopup(int skin)
{
    if (skin == 1)
        return std::make_unique<vBonusCheckWidget>();
    return std::make_unique<vBonusCheckWidgetTigger>();
}

// Installs the detail reply, opens a popup and waits for it to show. On a timeout the popup is
// destroyed and null comes back, so callers verify the pointer before using it.
std::unique_ptr<vBonusCheckPopup> TstBonusGrab::shownPopup(int skin, const QVariant& canOpen)
{
    answer(kDetail, 1, detailFields(canOpen));
    auto popup = makePopup(skin);
    // Differs from the "RP-7" in the reply on purpose: the detail has to be asked with the id
    // given here, the grab with the id that the detail returned.
    popup->openRedPacketInfo(QStringLiteral("RP-from-box"));
    if (!QTest::qWaitFor([&popup] { return popup->isVisible(); }, kWaitMs))
        return nullptr;
    return popup;
}

// A field the schema lacks cannot be set and reads as its default.
void TstBonusGrab::replySchemas_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariantMap>("fields");
    // canOpen is given here, and awardUrl in the next row, because both builders leave out an
    // optional field that has no value, and it would then go unchecked.
    QTest::newRow("detail") << "RedPacketCmd.getRedPacketDetailReply" << detailFields(false);
    QVariantMap open = prizeFields(9, QStringLiteral("1001"), QStringLiteral("award/x.png"));
    QTest::newRow("open") << "RedPacketCmd.openRedPacketReply" << open;
}

void TstBonusGrab::replySchemas()
{
    QFETCH(QString, type);
    QFETCH(QVariantMap, fields);
    VProtoMsgPtr message = VProtoBufMessage::createByTypeName(type);
    QVERIFY(message);
    setFields(*message, fields);
    // The failure message is the name of the field that the schema lacks.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        QVERIFY2(message->hasField(it.key()), qPrintable(it.key()));
}

// An absent canOpen has to look the same as true. When a follow is needed, skin 1 changes its
// button and adds a hint line, while skin 2 has only a button picture for it.
void TstBonusGrab::envelopeShown_data()
{
    QTest::addColumn<int>("skin");
    QTest::addColumn<QVariant>("canOpen");
    QTest::addColumn<QString>("buttonImage");
    QTest::addColumn<bool>("hint");
    QTest::newRow("skin 1, canOpen absent") << 1 << QVariant() << "bonus_button_2.png" << false;
    QTest::newRow("skin 1, canOpen true") << 1 << QVariant(true) << "bonus_button_2.png" << false;
    QTest::newRow("skin 1, follow first") << 1 << QVariant(false) << "bonus_button_1.png" << true;
    QTest::newRow("skin 2, canOpen absent") << 2 << QVariant() << "bonus_button_2_tigger.png" << false;
    QTest::newRow("skin 2, follow first") << 2 << QVariant(false) << "bonus_gz_tigger.png" << false;
}

void TstBonusGrab::envelopeShown()
{
    QFETCH(int, skin);
    QFETCH(QVariant, canOpen);
    QFETCH(QString, buttonImage);
    QFETCH(bool, hint);
    auto popup = shownPopup(skin, canOpen);
    QVERIFY(popup);
    QCOMPARE(m_server->requests(kDetail).first().message->stringValue(QStringLiteral("redPacketId")),
             QStringLiteral("RP-from-box"));
    QCOMPARE(popup->detail().id, QStringLiteral("RP-7"));
    // Absent counts as allowed: the expected value is true for an invalid variant and the
    // variant's own value otherwise.
    QCOMPARE(popup->detail().canOpen, !canOpen.isValid() || canOpen.toBool());
    // The tags must appear letter by letter, followed by the popup's own words.
    QCOMPARE(labelText(popup.get(), "label_anchor"), QStringLiteral("<b>送红包的人</b>发出的红包"));
    QCOMPARE(labelText(popup.get(), "label_text"), QStringLiteral("<i>恭喜发财</i>"));
    // A QLabel left at its default guesses whether its text is rich, so each label has to be set
    // to plain text. The toast lies inside the popup too, but its labels are not part of the
    // envelope and are left out.
    for (QLabel* label : popup->findChildren<QLabel*>()) {
        if (!popup->toast().isAncestorOf(label))
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }
    QVERIFY(button(popup.get(), "pushButton_open")->styleSheet().contains(buttonImage));
    // The prize page's name sits at the top, the line under it is centred in its height.
    QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("label_name2"))->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("label_4"))->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    auto* focus = popup->findChild<QLabel*>(QStringLiteral("label_focus"));
    // The hint label belongs to skin 1 only; its absence in skin 2 is checked as well.
    QCOMPARE(focus != nullptr, skin == 1);
    if (focus) {
        QCOMPARE(focus->isVisible(), hint);
        if (hint)
            QCOMPARE(focus->text(), QStringLiteral("关注演示主播即可领取"));
    }
    auto* logo = popup->findChild<GIFLabel*>(QStringLiteral("label_logo"));
    // The sender's picture comes over HTTP after the popup is already visible, so it is waited
    // for.
    QTRY_VERIFY_WITH_TIMEOUT(logo->pixmap() && !logo->pixmap()->isNull(), kWaitMs);
    // True for one row of each skin, so each popup is pictured once.
    if (!canOpen.isValid())
        saveShot(popup.get());
}

void TstBonusGrab::emptyIdSendsNothing()
{
    answer(kDetail, 1, detailFields(QVariant()));
    vBonusCheckWidget popup;
    popup.openRedPacketInfo(QString());
    // A second popup's request shows the first one sent nothing.
    vBonusCheckWidgetTigger other;
    other.openRedPacketInfo(QStringLiteral("RP-1"));
    QTRY_VERIFY_WITH_TIMEOUT(other.isVisible(), kWaitMs);
    QCOMPARE(m_server->requests(kDetail).size(), 1);
    QVERIFY(!popup.isVisible());
}

// The toast comes also when the popup is gone before the answer.
void TstBonusGrab::refusedDetailIsAToast()
{
    // Both the spy and the log capture have to stand before the first request, or they could miss
    // what it causes.
    QSignalSpy toasts(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    CvLogCapture log;
    // The delay leaves time to destroy the popup below while its request is still unanswered.
    answer(kDetail, 2001, {}, 200);
    auto popup = std::make_unique<vBonusCheckWidget>();
    popup->openRedPacketInfo(QStringLiteral("RP-1"));
    popup.reset();
    QTRY_COMPARE_WITH_TIMEOUT(toasts.size(), 1, kWaitMs);
    QCOMPARE(toasts.first().first().toString(), QStringLiteral("红包不存在"));
    // The same refusal with a popup that stays alive: it brings a second toast, and the envelope
    // is not shown.
    vBonusCheckWidget shown;
    shown.openRedPacketInfo(QStringLiteral("RP-2"));
    QTRY_COMPARE_WITH_TIMEOUT(toasts.size(), 2, kWaitMs);
    QVERIFY(!shown.isVisible());
    // A refusal already told by a toast must not also turn up in the log under the request's name.
    QVERIFY2(!log.joined().contains(QStringLiteral("RedPacketCmd_getRedPacketDetail")), qPrintable(log.joined()));
}

void TstBonusGrab::grabFollowsFirstWhenAsked_data()
{
    QTest::addColumn<int>("skin");
    QTest::addColumn<QVariant>("canOpen");
    QTest::newRow("skin 1, may open") << 1 << QVariant();
    QTest::newRow("skin 1, follow first") << 1 << QVariant(false);
    QTest::newRow("skin 2, follow first") << 2 << QVariant(false);
}

void TstBonusGrab::grabFollowsFirstWhenAsked()
{
    QFETCH(int, skin);
    QFETCH(QVariant, canOpen);
    auto popup = shownPopup(skin, canOpen);
    QVERIFY(popup);
    // Replaces the open command's answer before the click; 66 in this reply becomes "价值66钻石" on
    // the prize page.
    answer(kOpen, 1, prizeFields(4, QStringLiteral("G100"), QString()));
    button(popup.get(), "pushButton_open")->click();
    // Page 0 is the envelope and page 1 the prize; the page changes only once the reply is in.
    QTRY_COMPARE_WITH_TIMEOUT(popup->findChild<QStackedWidget*>()->currentIndex(), 1, kWaitMs);
    QCOMPARE(m_server->requests(kOpen).size(), 1);
    // The id from the detail reply, not the "RP-from-box" with which the popup was opened.
    QCOMPARE(m_server->requests(kOpen).first().message->stringValue(QStringLiteral("redPacketId")),
             QStringLiteral("RP-7"));
    if (canOpen.isValid()) {
        // The follow goes to the anchor of the room, not to the sender of the envelope.
        QCOMPARE(m_live->follows(), QStringList { QStringLiteral("addFollow %1, true").arg(kAnchor) });
        // One entry, and it is 0: a single follow, made before any grab had reached the server.
        QCOMPARE(m_live->opensAtFollow, QList<int> { 0 });
    } else {
        QVERIFY(m_live->follows().isEmpty());
    }
    QCOMPARE(labelText(popup.get(), "label_gift"), QStringLiteral("小心心"));
    QCOMPARE(labelText(popup.get(), "label_value"), QStringLiteral("价值66钻石"));
    QCOMPARE(labelText(popup.get(), "label_name2"), QStringLiteral("<b>送红包的人</b>"));
    // Only skin 2 takes over the sender's id, which it needs to mention the sender in its thanks;
    // in skin 1 it stays empty although the reply carries it.
    QCOMPARE(popup->openResult().senderId, skin == 2 ? kSender : QString());
}

// An absent succeed has to count as false: the request itself went well, but there is no prize.
void TstBonusGrab::soldOut_data()
{
    QTest::addColumn<int>("skin");
    QTest::addColumn<QVariant>("succeed");
    QTest::addColumn<QString>("image");
    QTest::newRow("skin 1, succeed absent") << 1 << QVariant() << "bonus_button_3.png";
    QTest::newRow("skin 1, succeed false") << 1 << QVariant(false) << "bonus_button_3.png";
    QTest::newRow("skin 2, succeed absent") << 2 << QVariant() << "bonus_yh_tigget.png";
}

void TstBonusGrab::soldOut()
{
    QFETCH(int, skin);
    QFETCH(QVariant, succeed);
    QFETCH(QString, image);
    // canOpen is false here so that skin 1 starts with its follow hint visible; the check at the
    // end then shows that being sold out hides it.
    auto popup = shownPopup(skin, false);
    QVERIFY(popup);
    QVariantMap fields;
    if (succeed.isValid())
        fields.insert(QStringLiteral("succeed"), succeed);
    // A reply with the success code and few or no fields; being sold out is not a refusal and
    // brings no refusal text.
    answer(kOpen, 1, fields);
    QPushButton* open = button(popup.get(), "pushButton_open");
    open->click();
    QTRY_COMPARE_WITH_TIMEOUT(labelText(popup.get(), "label_text"), QStringLiteral("很遗憾红包抢完了！"), kWaitMs);
    QVERIFY(!open->isEnabled());
    QVERIFY(open->styleSheet().contains(image));
    // The popup stays on the envelope page, with the message in place of the wish.
    QCOMPARE(popup->findChild<QStackedWidget*>()->currentIndex(), 0);
    if (auto* focus = popup->findChild<QLabel*>(QStringLiteral("label_focus")))
        QVERIFY(!focus->isVisible());
}

// Each row gives a kind of prize and the end of the picture path that must be asked for. An
// awardUrl wins over the path made from the id, as the gift and medal rows show. Kind 2 has no
// picture, and a bubble is drawn through the style sheet without a request expected here.
void TstBonusGrab::prizePictures_data()
{
    QTest::addColumn<int>("giftType");
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("awardUrl");
    QTest::addColumn<QString>("asked"); // picture path the server is asked for, "" none
    QTest::newRow("car") << 1 << "102"
                         << ""
                         << "/res/app/images/car/car_102.png";
    QTest::newRow("kind 2: nothing") << 2 << "5"
                                     << ""
                                     << "";
    // Only the file name, since the rest of a gift's path is left to the gift table.
    QTest::newRow("gift") << 4 << "G100"
                          << ""
                          << "G100.png";
    QTest::newRow("gift with awardUrl") << 4 << "G100"
                                        << "award/prize_7.png"
                                        << "/res/award/prize_7.png";
    QTest::newRow("bubble") << 5 << "1"
                            << ""
                            << "";
    QTest::newRow("medal") << 8 << "12"
                           << ""
                           << "/kxres/app/images/activity/tags/medal_12_big.png";
    QTest::newRow("medal with awardUrl") << 8 << "12"
                                         << "award/medal.png"
                                         << "/res/award/medal.png";
    QTest::newRow("head frame") << 9 << "1002"
                                << ""
                                << "/res/app/images/frame/frame_1002.png";
}

void TstBonusGrab::prizePictures()
{
    QFETCH(int, giftType);
    QFETCH(QString, giftId);
    QFETCH(QString, awardUrl);
    QFETCH(QString, asked);
    // Cars, gifts, frames and bubbles are looked up in the real tables of the source tree, so they
    // must be loaded before the prize page is filled.
    const QString tables = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
    QVERIFY(VImageCarInfoListMgr::getInstance()->loadImageCarInfoListTable(tables + "ImageCarInfo.json"));
    QVERIFY(VGiftListMgr::getInstance()->loadGiftListTable(tables + "GiftList.json"));
    QVERIFY(VImageFrameInfoListMgr::getInstance()->loadImageFrameInfoListTable(tables + "ImageFrameInfo.json"));
    QVERIFY(VBubbleConfigMgr::getInstance().loadListTable(tables + "BubbleConfig.json"));
    auto popup = shownPopup(1, QVariant());
    QVERIFY(popup);
    answer(kOpen, 1, prizeFields(giftType, giftId, awardUrl));
    button(popup.get(), "pushButton_open")->click();
    QTRY_COMPARE_WITH_TIMEOUT(popup->findChild<QStackedWidget*>()->currentIndex(), 1, kWaitMs);
    auto* image = popup->findChild<QLabel*>(QStringLiteral("label_image"));
    if (!asked.isEmpty()) {
        // Waiting for the picture first makes sure that its request is already in the server's
        // record when the search below runs.
        QTRY_VERIFY_WITH_TIMEOUT(image->pixmap() && !image->pixmap()->isNull(), kWaitMs);
        bool found = false;
        // The record also holds other pictures, such as the heads, so the path is searched for
        // instead of expected at a fixed place.
        for (const VDevHttpRequest& request : m_server->httpRequests())
            found = found || request.path.endsWith(asked);
        QVERIFY2(found, qPrintable(asked));
    } else {
        // Neither kind 2 nor the bubble may leave a pixmap on the label.
        QVERIFY(!image->pixmap() || image->pixmap()->isNull());
    }
    const bool bubble = giftType == 5;
    // Holds in both directions: the bubble row must have this style, and no other kind may have
    // it.
    QCOMPARE(image->styleSheet().contains(QStringLiteral("_thumb_enable")), bubble);
    if (bubble)
        QVERIFY(image->styleSheet().contains(VBubbleConfigMgr::getInstance().getImagePathById(giftId)));
    if (giftType == 4 && awardUrl.isEmpty())
        saveShot(popup.get());
}

// The button stays usable while a grab is asked: each click asks again,
// a refusal is told in the popup.
void TstBonusGrab::grabsWhileAsking()
{
    auto popup = shownPopup(2, QVariant(false));
    QVERIFY(popup);
    // The 300 ms keep the first grab unanswered while the second click follows.
    answer(kOpen, 2002, {}, 300);
    QPushButton* open = button(popup.get(), "pushButton_open");
    open->click();
    QVERIFY(open->isEnabled());
    open->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kOpen).size(), 2, kWaitMs);
    // Nothing remembers the first follow while the grab is open, so the second click sends the
    // follow again as well.
    QCOMPARE(m_live->follows().size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(popup->toast().isVisible(), kWaitMs);
    QVERIFY(open->isEnabled());
    bool told = false;
    // The toast's text label is not addressed by name; any label of it with the refusal's text
    // will do.
    for (QLabel* label : popup->toast().findChildren<QLabel*>())
        told = told || label->text() == QStringLiteral("红包不存在");
    QVERIFY(told);
    QCOMPARE(popup->findChild<QStackedWidget*>()->currentIndex(), 0);
    // The same popup can still succeed after two refusals; the delay is back to none with this
    // call.
    answer(kOpen, 1, prizeFields(2, QStringLiteral("5"), QString()));
    open->click();
    QTRY_COMPARE_WITH_TIMEOUT(popup->findChild<QStackedWidget*>()->currentIndex(), 1, kWaitMs);
    // Two refused grabs and this one.
    QCOMPARE(m_server->requests(kOpen).size(), 3);
}

void TstBonusGrab::cloakQuestion_data()
{
    QTest::addColumn<bool>("take");
    QTest::newRow("keeps the cloak") << false;
    QTest::newRow("takes the envelope") << true;
}

void TstBonusGrab::cloakQuestion()
{
    QFETCH(bool, take);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // The user's data arrives from the server some time after the start, and until then the
    // pointer is null; the cloak can only be set once it is there.
    QTRY_VERIFY_WITH_TIMEOUT(!users->getUserInfo(kMe).isNull(), kWaitMs);
    users->getUserInfo(kMe)->setWarriorCloak(true);
    QVERIFY(users->isMyWarriorCloak());
    auto popup = shownPopup(1, QVariant(false));
    QVERIFY(popup);
    answer(kOpen, 1, prizeFields(2, QStringLiteral("5"), QString()));
    QString asked;
    // Set up before the click below, which blocks until the question has been answered.
    answerCloakQuestion(this, take, &asked);
    button(popup.get(), "pushButton_open")->click();
    // Can be compared at once, as click() has returned only after the question was closed.
    QCOMPARE(asked, QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，领取红包将自动关闭勇士斗篷，是否继续领取红包？"));
    if (!take) {
        // Declined: nothing is sent, also no follow.
        QVERIFY(m_live->follows().isEmpty());
        QCOMPARE(popup->findChild<QStackedWidget*>()->currentIndex(), 0);
        QVERIFY(button(popup.get(), "pushButton_open")->isEnabled());
    } else {
        // Consent leads to three requests, each sent once: the follow, the grab and the one that
        // turns the cloak off.
        QTRY_COMPARE_WITH_TIMEOUT(popup->findChild<QStackedWidget*>()->currentIndex(), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kCloak).size(), 1, kWaitMs);
        QCOMPARE(m_server->requests(kCloak).first().message->boolValue(QStringLiteral("warriorCloak"), true), false);
        QCOMPARE(m_live->follows().size(), 1);
    }
    // Taking gives one grab, declining none. The cloak request has to stay away too when the user
    // declines, since the cloak is then kept.
    QCOMPARE(m_server->requests(kOpen).size(), take ? 1 : 0);
    if (!take)
        QCOMPARE(m_server->requests(kCloak).size(), 0);
}

// A result that arrives while the modal cloak question waits opens behind it:
// the question's buttons stay in sight and answer.
void TstBonusGrab::resultArrivingBehindTheCloakQuestion()
{
    // The order of windows can't be read on every display. The call returns the reason, or an
    // empty text when the check is possible.
    if (!CvXStacking::unavailable().isEmpty())
        QSKIP(qPrintable(CvXStacking::unavailable()));
    vUserInfoManager* users = vUserInfoManager::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(!users->getUserInfo(kMe).isNull(), kWaitMs);
    users->getUserInfo(kMe)->setWarriorCloak(true);
    auto popup = shownPopup(1, QVariant(false));
    QVERIFY(popup);
    VProtoMsgPtr notice = VProtoBufMessage::createByTypeName(QStringLiteral("RedPacketResult.RedPacketNotice"));
    setFields(*notice, { { "type", 1 }, { "totalNum", 10 }, { "totalValue", 500 }, { "sender", "送红包的人" } });
    // Built here but not shown; setResult() in the timer shows it while the question is open.
    vBonusResult result;
    bool behind = false;
    bool answered = false;
    auto* timer = new QTimer(this);
    timer->setInterval(20);
    // Captures the locals by reference. That holds because it runs inside the click below, while
    // this function is still on the stack, and the timer is deleted right after that click.
    connect(timer, &QTimer::timeout, this, [&] {
        auto* question = qobject_cast<vCloakPopup*>(QApplication::activeModalWidget());
        if (!question || !question->isVisible() || !QTest::qWaitForWindowExposed(question))
            return;
        // Stopped before the waits that follow: they process events, and another tick could start
        // the whole step again.
        timer->stop();
        result.setResult(notice);
        // Answered in any case: the question's own loop holds the test.
        behind = QTest::qWaitForWindowExposed(&result)
            && QTest::qWaitFor([&] { return CvXStacking::isAbove(question, &result); }, kWaitMs);
        // Cancel ends the question's loop, so that the click below can return; whether the order
        // was right is judged only afterwards.
        question->findChild<QPushButton*>(QStringLiteral("pushButton_cancel2"))->click();
        answered = true;
    });
    timer->start();
    button(popup.get(), "pushButton_open")->click();
    delete timer;
    // Separates two failures: the question never came up, or it came up and was covered by the
    // result.
    QVERIFY(answered);
    QVERIFY2(behind, "the result lay over the cloak question");
}

// Skin 1 sends the reply's text as it is, even for the user's own envelope. Skin 2 puts "@" and
// the sender's name before it and passes the sender's id, but for an own envelope it offers only a
// "确定" button and sends nothing.
void TstBonusGrab::thanks_data()
{
    QTest::addColumn<int>("skin");
    QTest::addColumn<QString>("me");
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<QString>("line"); // "" no line
    QTest::addColumn<QStringList>("atIds");
    QTest::newRow("skin 1") << 1 << kMe << "感谢老板"
                            << "谢谢老板的红包" << QStringList();
    QTest::newRow("skin 1, own envelope") << 1 << kSender << "感谢老板"
                                          << "谢谢老板的红包" << QStringList();
    QTest::newRow("skin 2") << 2 << kMe << "感谢老板"
                            << "@<b>送红包的人</b> 谢谢老板的红包" << QStringList { kSender };
    QTest::newRow("skin 2, own envelope") << 2 << kSender << "确定"
                                          << "" << QStringList();
}

void TstBonusGrab::thanks()
{
    QFETCH(int, skin);
    QFETCH(QString, me);
    QFETCH(QString, buttonText);
    QFETCH(QString, line);
    QFETCH(QStringList, atIds);
    // Replaces the id set in init() before the popup opens; with kSender here the user becomes the
    // sender of the envelope.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), me);
    auto popup = shownPopup(skin, QVariant());
    QVERIFY(popup);
    answer(kOpen, 1, prizeFields(2, QStringLiteral("5"), QString()));
    button(popup.get(), "pushButton_open")->click();
    QTRY_COMPARE_WITH_TIMEOUT(popup->findChild<QStackedWidget*>()->currentIndex(), 1, kWaitMs);
    QPushButton* send = button(popup.get(), "pushButton_send");
    QCOMPARE(send->text(), buttonText);
    if (skin == 2 && me == kMe)
        saveShot(popup.get());
    send->click();
    // The popup closes within the click itself, so no wait is needed.
    QVERIFY(!popup->isVisible());
    if (line.isEmpty()) {
        QVERIFY(m_live->chat.isEmpty());
        return;
    }
    QCOMPARE(m_live->chat.size(), 1);
    QCOMPARE(m_live->chat.first().text, line);
    QCOMPARE(m_live->chat.first().atIds, atIds);
    // Names and ids go together: both lists hold the sender, or both are empty. The name keeps its
    // markup as plain characters.
    QCOMPARE(m_live->chat.first().atNames,
             atIds.isEmpty() ? QStringList() : QStringList { QStringLiteral("<b>送红包的人</b>") });
}

void TstBonusGrab::grabOnTheLocalServer_data()
{
    QTest::addColumn<int>("skin");
    QTest::newRow("skin 1") << 1;
    QTest::newRow("skin 2") << 2;
}

// The local server's envelope asks for the follow; the live manager's follow
// goes out before the grab, and the second click finds the share taken.
void TstBonusGrab::grabOnTheLocalServer()
{
    QFETCH(int, skin);
    // The live manager's own follow.
    m_live.reset();
    const QString user = QStringLiteral("10005");
    const QString room = QStringLiteral("880001");
    // The real follow command needs a session, unlike the commands excused in init(), so the user
    // is logged in and then placed in the room.
    const VDevAccounts::Session* session = m_server->accounts().openSession(user);
    QVERIFY(session);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session->id);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), user);
    m_server->accounts().setUserRoom(user, room);
    // A plan of one prize makes the outcome certain: whichever share is drawn is the one whose
    // name is checked below.
    VDevRedPacketCommands::setPrizePlan(*m_server, { { 2, QString(), QStringLiteral("蓝钻") } });
    // One envelope that opened a second ago and asks for a follow first. value(0) gives an empty
    // id if nothing was seeded, and the next line catches that.
    const QString id
        = VDevRedPacketCommands::seedRoom(*m_server, room, 1, -1, kSender, QStringLiteral("1"), true).value(0);
    QVERIFY(!id.isEmpty());
    auto popup = makePopup(skin);
    popup->openRedPacketInfo(id);
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kWaitMs);
    QVERIFY(!popup->detail().canOpen);
    if (skin == 1)
        QVERIFY(popup->findChild<QLabel*>(QStringLiteral("label_focus"))->isVisible());
    button(popup.get(), "pushButton_open")->click();
    QTRY_COMPARE_WITH_TIMEOUT(popup->findChild<QStackedWidget*>()->currentIndex(), 1, kWaitMs);
    QStringList order;
    // The server also records the detail and other requests, so only the two commands whose order
    // matters are kept.
    for (const VDevRequest& request : m_server->requests()) {
        if (request.command == QLatin1String("LiveRoomCmd.addFollow") || request.command == kOpen)
            order << request.command;
    }
    QCOMPARE(order, (QStringList { QStringLiteral("LiveRoomCmd.addFollow"), kOpen }));
    QCOMPARE(labelText(popup.get(), "label_gift"), QStringLiteral("蓝钻"));
    // The amount is up to the server, so the label is compared with the popup's own result instead
    // of a fixed number.
    QCOMPARE(labelText(popup.get(), "label_value"), QStringLiteral("价值%1钻石").arg(popup->openResult().value));
    QVERIFY(popup->openResult().value > 0);
    QCOMPARE(button(popup.get(), "pushButton_send")->text(), QStringLiteral("感谢老板"));
}

// The colour is searched for in the style sheet of each name label. Skin 3 has no colour of its
// own and stays with the one set in the form.
void TstBonusGrab::resultRowsFollowTheSkin_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("nameColour");
    QTest::newRow("skin 1") << "1"
                            << "#464444";
    QTest::newRow("skin 2") << "2"
                            << "#FFEFB0";
    QTest::newRow("skin 3: the form's") << "3"
                                        << "#464444;";
}

void TstBonusGrab::resultRowsFollowTheSkin()
{
    QFETCH(QString, skin);
    QFETCH(QString, nameColour);
    // Loaded before the popup exists, because the rows take their colour from this table as they
    // are made.
    loadSkin(skin);
    VProtoMsgPtr notice = VProtoBufMessage::createByTypeName(QStringLiteral("RedPacketResult.RedPacketNotice"));
    setFields(*notice,
              { { "type", 1 },
                { "totalNum", 10 },
                { "totalValue", 500 },
                { "time", 3 },
                { "userNum", 5 },
                { "sender", "送红包的人" },
                { "headUrl", "head/10002.png" },
                { "moral", "恭喜发财" } });
    // Three winners, while userNum above says 5: the rows have to follow the list itself and not
    // the announced number.
    for (int i = 0; i < 3; ++i) {
        VProtoMsgPtr user = notice->addRepeatedMessage(QStringLiteral("userList"));
        setFields(*user,
                  { { "userId", QStringLiteral("1000%1").arg(i) },
                    { "name", QStringLiteral("赢家%1").arg(i) },
                    { "headUrl", QStringLiteral("head/1000%1.png").arg(i) },
                    { "value", 10 + i },
                    { "createTime", "2021-10-05 19:12:12" } });
    }
    const std::unique_ptr<vBonusResultPopup> popup = shownResult(skin, notice);
    // The rows and their pictures are examined on a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(popup.get()));
    const QList<vBonusResultUser*> rows = popup->findChildren<vBonusResultUser*>();
    QCOMPARE(rows.size(), 3);
    for (vBonusResultUser* row : rows) {
        QVERIFY(row->findChild<QLabel*>(QStringLiteral("label_name"))->styleSheet().contains(nameColour));
        auto* logo = row->findChild<GIFLabel*>(QStringLiteral("label_logo"));
        // Each winner's head is loaded separately, so each row is waited for in turn.
        QTRY_VERIFY_WITH_TIMEOUT(logo->pixmap() && !logo->pixmap()->isNull(), kWaitMs);
    }
    QCOMPARE(labelText(rows.first(), "label"), QStringLiteral("奖励价值"));
    auto* logo = popup->findChild<GIFLabel*>(QStringLiteral("label_logo"));
    QTRY_VERIFY_WITH_TIMEOUT(logo->pixmap() && !logo->pixmap()->isNull(), kWaitMs);
    // Skin 3 uses the same popup class as skin 1, so it gets no picture of its own.
    if (skin != QLatin1String("3"))
        saveShot(popup.get());
}

// The points are in the popup's own coordinates and differ because the two skins have different
// layouts.
void TstBonusGrab::resultTakesClicksOnlyWherePainted_data()
{
    QTest::addColumn<QString>("skin");
    // A point between the picture and the close button below it.
    QTest::addColumn<QPoint>("leftOut");
    QTest::newRow("skin 1") << "1" << QPoint(10, 455);
    QTest::newRow("skin 2") << "2" << QPoint(5, 520);
}

// The strip between the picture and the close button passes its clicks on.
void TstBonusGrab::resultTakesClicksOnlyWherePainted()
{
    QFETCH(QString, skin);
    QFETCH(QPoint, leftOut);
    loadSkin(skin);
    VProtoMsgPtr notice = VProtoBufMessage::createByTypeName(QStringLiteral("RedPacketResult.RedPacketNotice"));
    setFields(*notice, { { "type", 1 }, { "totalNum", 10 }, { "time", 3 }, { "sender", "送红包的人" } });
    const std::unique_ptr<vBonusResultPopup> popup = shownResult(skin, notice);
    // Visible straight after setResult(), without waiting for a reply: the popup has all it needs
    // from the notice.
    QVERIFY(popup->isVisible());
    QPushButton* close = button(popup.get(), "pushButton_close");
    // Being inside the popup's rectangle is not enough: the strip is clear, and a click there
    // belongs to the window beneath.
    QVERIFY2(!cvTakesClicksAt(popup.get(), leftOut), "the clear strip above the close button takes its clicks");
    QVERIFY(cvTakesClicksAt(popup.get(), close->geometry().center()));
    // The counter-check: the middle of the picture and the close button must take clicks,
    // otherwise a popup that let everything through would pass too.
    QVERIFY(cvTakesClicksAt(popup.get(), QPoint(popup->width() / 2, 200)));
}

CV_TEST_MAIN(TstBonusGrab)
#include "tst_bonusgrab.moc"
