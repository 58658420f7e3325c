// Brothers-group red envelopes after the send, against the local server: its
// shares, states and refusals, the chat card with its content checks and
// decisions, the four open-result windows and the result details.
#include "BroGroupCmd.h"
#include "BroGroupFixture.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "KxServerResponse.h"
#include "MyMessageBox.h"
#include "PromiseOutcome.h"
#include "UiDemo.h"
#include "VDevRedEnvelopeCommands.h"
#include "VDevReply.h"
#include "VDevWallet.h"
#include "VProtoBufMessage.h"
#include "vRedEnvelopeBrothersMessageItem.h"
#include "vRedEnvelopeDetailItem.h"
#include "vRedEnvelopeOpenResultDialogs.h"
#include "vRedEnvelopeResultDetailWidget.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include <atomic>

namespace {

// A member besides the leader and kMember, for tests in which different users take the shares.
const QString kThird = QStringLiteral("10003");
// Counted as a difference in cardDecisions(), since openAs() sends the same command during the
// preparation.
const QString kOpen = QStringLiteral("BroGroupCmd.openRedEnvelope");
const QString kInfo = QStringLiteral("BroGroupCmd.getRedEnvelopeInfo");

// Lists the visible top-level widgets of type T. qobject_cast also accepts subclasses, so asking
// for vRedEnvelopeOpenResultWidget finds the diamond, gift, lock and text windows.
template <class T> QList<T*> shownOf()
{
    QList<T*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* typed = qobject_cast<T*>(widget); typed && typed->isVisible())
            found.append(typed);
    }
    return found;
}

QString labelText(QWidget* parent, const char* name)
{
    auto* label = child<QLabel>(parent, name);
    return label ? label->text() : QStringLiteral("<none>");
}

// The avatar label shows its downloaded picture.
bool avatarShown(QWidget* parent, const char* name)
{
    // pixmap() gives a null pointer for a label without a picture, so the pointer is tested before
    // the picture behind it.
    auto* label = child<QLabel>(parent, name);
    return label && label->pixmap() && !label->pixmap()->isNull();
}

// A filled record of a diamond share, which the tests alter field by field. Its avatar address is
// one that the local server answers, so avatarShown() can become true.
stBroRedEnvelopeInfo sampleInfo()
{
    stBroRedEnvelopeInfo info;
    info.redEnvelopeId = QStringLiteral("RE1");
    info.category = 1;
    info.moral = QStringLiteral("兄弟同心，红包拿来");
    info.nickName = QStringLiteral("阿飞");
    info.userId = QStringLiteral("10002");
    info.headUrl = QStringLiteral("avatar/10002");
    info.amount = 5555;
    info.type = 1;
    return info;
}

} // namespace

// Tests three layers: the server's commands called through promises, windows fed by hand with a
// record, and the chat card that joins the two. sendAs() and openAs() log in as the given user and
// leave that session active, so a test logs in again as its viewer before it goes on. The server
// takes its time from m_now, which lets a test expire an envelope without waiting. Replies come
// through the event loop, so results are polled with a timeout.
class TstRedEnvelopes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void serverShares();
    void serverStates_data();
    void serverStates();
    void openResultTexts_data();
    void openResultTexts();
    void giftResultLoadsCover();
    void lockAndTextResults();
    void resultButtonsKeepArrow();
    void outsideTextsStayText();
    void detailLinkOpensDetails();
    void resultDetails_data();
    void resultDetails();
    void detailRowNames_data();
    void detailRowNames();
    void wideRowScrolls();
    void cardContent_data();
    void cardContent();
    void cardDecisions_data();
    void cardDecisions();
    void cardOpenFailureKeepsCard();
    void messageLessDetailsReadAsDefaults();
    void messageLessStatusRefreshesCard();
    void refusedDetailsLoggedAfterTheDialog();

private:
    // An envelope of the leader's group; its id, "" when refused.
    QString sendAs(const QString& user, int kind, int total, int count);
    std::shared_ptr<PromiseOutcome<KxServerResponse>> openAs(const QString& user, const QString& id);
    // A card of the envelope for the session's user, its details read.
    vRedEnvelopeBrothersMessageItem* cardOf(const QString& id, int kind);

    BroGroupFixture m_fixture;
    // The server's time in milliseconds since the epoch. Atomic, so that the clock callback may
    // read it on another thread while a test moves it on.
    std::atomic<qint64> m_now { 0 };
    // Lets cardOf() notice a card that was deleted while it waited, and keeps cleanup() from
    // deleting one twice.
    QPointer<vRedEnvelopeBrothersMessageItem> m_card;
};

void TstRedEnvelopes::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
}

void TstRedEnvelopes::init()
{
    QVERIFY(m_fixture.start());
    // Put back to the present because an earlier test may have moved it by a whole day, and done
    // before the clock is handed over.
    m_now = QDateTime::currentMSecsSinceEpoch();
    // The callback captures this object, which outlives the server: cleanup() stops the server
    // after each test.
    VDevRedEnvelopeCommands::setClock(m_fixture.server(), [this] { return m_now.load(); });
}

void TstRedEnvelopes::cleanup()
{
    // The card and the open windows go while the server still runs; the instances are reset last.
    delete m_card;
    closeShownWindows();
    m_fixture.stop();
    VInstanceOwner::resetAll();
}

QString TstRedEnvelopes::sendAs(const QString& user, int kind, int total, int count)
{
    if (!m_fixture.loginAs(user))
        return QString();
    // The envelopes sent here cost 20 or 30 beans, so 50000 keeps the balance from being the cause
    // of a refusal.
    VDevWallet::setBalance(m_fixture.server(), user, VDevWallet::Balance { 50000, 0 });
    auto sent = trackPromise(BroGroupCmd_sendRedEnvelope(BroGroupFixture::kGroup, QStringLiteral("兄弟同心"),
                                                         QString::number(kind), total, count));
    // The value is read only once the promise has settled, and the message is tested on its own
    // because an answer with code 1 may come without one. Callers see a timeout, a refusal and a
    // missing message alike as an empty id.
    if (!QTest::qWaitFor([&] { return sent->settled; }, BroGroupFixture::kWaitMs) || sent->value.code != 1
        || !sent->value.pbMsg)
        return QString();
    return sent->value.pbMsg->stringValue(QStringLiteral("redEnvelopeId"));
}

// Opens the envelope as the given user and returns the outcome. That user stays logged in
// afterwards.
std::shared_ptr<PromiseOutcome<KxServerResponse>> TstRedEnvelopes::openAs(const QString& user, const QString& id)
{
    m_fixture.loginAs(user);
    auto opened = trackPromise(BroGroupCmd_openRedEnvelope(id));
    // A timeout is turned into code -1, so a caller's comparison with the expected code fails with
    // a clear number.
    if (!QTest::qWaitFor([&] { return opened->settled; }, BroGroupFixture::kWaitMs))
        opened->value.code = -1;
    return opened;
}

vRedEnvelopeBrothersMessageItem* TstRedEnvelopes::cardOf(const QString& id, int kind)
{
    m_card = new vRedEnvelopeBrothersMessageItem;
    // The kind is written as a bare JSON number, as the card refuses a text there. The two strings
    // go into one arg() call, which fills both places in a single pass.
    m_card->setMessage(QStringLiteral("{\"orderId\":\"%1\",\"userId\":\"%2\",\"type\":%3}")
                           .arg(id, BroGroupFixture::kLeader)
                           .arg(kind));
    // The nickname is empty in a new card and comes with the details reply, so it is the sign that
    // they were read. A reply without a nickname would run into the timeout.
    if (!QTest::qWaitFor([this] { return !m_card || !m_card->data().nickName.isEmpty(); }, BroGroupFixture::kWaitMs))
        return nullptr;
    return m_card;
}

void TstRedEnvelopes::serverShares()
{
    const QString id = sendAs(BroGroupFixture::kLeader, 2, 30, 3);
    QVERIFY(!id.isEmpty());
    int sum = 0;
    // The leader opens last, so the third share, the gift, falls to him.
    QStringList order { BroGroupFixture::kMember, kThird, BroGroupFixture::kLeader };
    for (const QString& user : order) {
        const double before = VDevWallet::balance(m_fixture.server(), user).diamonds;
        auto opened = openAs(user, id);
        QCOMPARE(opened->value.code, 1);
        QCOMPARE(opened->value.pbMsg->intValue(QStringLiteral("state")), 3);
        const VProtoMsgPtr grab = opened->value.pbMsg->getMutableMessage(QStringLiteral("detail"));
        QCOMPARE(grab->stringValue(QStringLiteral("userId")), user);
        const int amount = int(grab->intValue(QStringLiteral("amount")));
        QVERIFY(amount >= 1);
        sum += amount;
        // Holds for the gift share too: its amount is paid in blue diamonds like the others.
        QCOMPARE(VDevWallet::balance(m_fixture.server(), user).diamonds, before + amount);
        // Every third share of a show-off envelope is a gift.
        const bool gift = user == BroGroupFixture::kLeader;
        QCOMPARE(grab->intValue(QStringLiteral("type")), gift ? 2 : 1);
        QCOMPARE(grab->stringValue(QStringLiteral("giftName")).isEmpty(), !gift);
    }
    // The split is free, but the three shares must add up to the total: 30 beans at 100 blue
    // diamonds each make 3000.
    QCOMPARE(sum, 30 * 100);

    // A second open gives the same share again and pays nothing more.
    const double before = VDevWallet::balance(m_fixture.server(), BroGroupFixture::kMember).diamonds;
    auto again = openAs(BroGroupFixture::kMember, id);
    QCOMPARE(again->value.pbMsg->intValue(QStringLiteral("state")), 3);
    // kMember was the first to open, so the first recorded grab is the one that must come back.
    QCOMPARE(again->value.pbMsg->getMutableMessage(QStringLiteral("detail"))->intValue(QStringLiteral("amount")),
             qint64(VDevRedEnvelopeCommands::grabs(m_fixture.server(), id).first().amount));
    QCOMPARE(VDevWallet::balance(m_fixture.server(), BroGroupFixture::kMember).diamonds, before);
    // Still three grabs, so the repeated open was not booked as a fourth.
    QCOMPARE(VDevRedEnvelopeCommands::grabs(m_fixture.server(), id).size(), 3);

    auto status = trackPromise(BroGroupCmd_getRedEnvelopeStatus(id));
    QTRY_VERIFY_WITH_TIMEOUT(status->settled, BroGroupFixture::kWaitMs);
    // The session is still kMember's from the last openAs(), and the answer names the envelope
    // that this user has opened.
    QCOMPARE(status->value.pbMsg->getRepeatedString(QStringLiteral("datas")), QStringList { id });
}

// "taken" is the number of shares gone before the user's turn, "laterMs" moves the server's clock,
// and "state" is what the open has to answer: 2 for gone, 3 for a share held, 4 for expired.
void TstRedEnvelopes::serverStates_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("taken");
    QTest::addColumn<qint64>("laterMs");
    QTest::addColumn<bool>("knownId");
    QTest::addColumn<int>("openCode");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("canOpen");
    const QString member = BroGroupFixture::kMember;
    const qint64 day = VDevRedEnvelopeCommands::kValidMs;
    QTest::newRow("open") << member << 0 << qint64(0) << true << 1 << 3 << true;
    // The envelope has two shares, so two earlier opens leave none.
    QTest::newRow("gone") << member << 2 << qint64(0) << true << 1 << 2 << true;
    // This row and the next fix the boundary: one millisecond before kValidMs the envelope still
    // opens, at exactly kValidMs it has expired.
    QTest::newRow("just before the day ends") << member << 0 << day - 1 << true << 1 << 3 << true;
    QTest::newRow("expired") << member << 0 << day << true << 1 << 4 << true;
    // An outsider can read the details, which say that he cannot open, and the open itself is
    // refused.
    QTest::newRow("outsider") << QString(BroGroupFixture::kOutsider) << 0 << qint64(0) << true
                              << VDevRedEnvelopeCommands::kNotEntitled << 1 << false;
    // The state of this row is not compared: the details are checked by their code, and the test
    // returns after the refused open.
    QTest::newRow("unknown id") << member << 0 << qint64(0) << false << VDevRedEnvelopeCommands::kUnknownEnvelope << 0
                                << false;
}

void TstRedEnvelopes::serverStates()
{
    QFETCH(QString, user);
    QFETCH(int, taken);
    QFETCH(qint64, laterMs);
    QFETCH(bool, knownId);
    QFETCH(int, openCode);
    QFETCH(int, state);
    QFETCH(bool, canOpen);
    const QString sent = sendAs(BroGroupFixture::kLeader, 1, 20, 2);
    QVERIFY(!sent.isEmpty());
    // The shares are taken by the leader and the third member, so kMember holds none when his turn
    // comes.
    const QStringList others { BroGroupFixture::kLeader, kThird };
    for (int i = 0; i < taken; ++i)
        QCOMPARE(openAs(others.at(i), sent)->value.code, 1);
    // Moved after the earlier opens and before the user's requests, so the shares are taken while
    // the envelope is still valid.
    m_now += laterMs;
    const QString id = knownId ? sent : QStringLiteral("RE999");

    QVERIFY(m_fixture.loginAs(user));
    auto detail = trackPromise(BroGroupCmd_getRedEnvelopeDetail(id));
    QTRY_VERIFY_WITH_TIMEOUT(detail->settled, BroGroupFixture::kWaitMs);
    if (knownId) {
        // The second argument is the value for an absent field. With true there, a false has to be
        // written in the reply.
        QCOMPARE(detail->value.pbMsg->boolValue(QStringLiteral("canOpen"), true), canOpen);
        // The details are read before the user opens, so where the open will answer 3 they still
        // say 1. States 2 and 4 read the same in both.
        QCOMPARE(detail->value.pbMsg->intValue(QStringLiteral("state")), state == 3 ? 1 : state);
    } else {
        QCOMPARE(detail->value.code, VDevRedEnvelopeCommands::kUnknownEnvelope);
    }
    const double before = VDevWallet::balance(m_fixture.server(), user).diamonds;
    auto opened = openAs(user, id);
    QCOMPARE(opened->value.code, openCode);
    if (openCode != 1) {
        QCOMPARE(VDevWallet::balance(m_fixture.server(), user).diamonds, before);
        return;
    }
    QCOMPARE(opened->value.pbMsg->intValue(QStringLiteral("state")), state);
    // Only a taken share pays and carries a grab.
    QCOMPARE(opened->value.pbMsg->hasField(QStringLiteral("detail")), state == 3);
    // Compares two flags: the balance must grow for state 3, and must not grow when the envelope
    // is gone or expired.
    QCOMPARE(VDevWallet::balance(m_fixture.server(), user).diamonds > before, state == 3);
}

// The exchange text is the amount divided by 100. The rows follow its number format around six
// significant digits and around a million.
void TstRedEnvelopes::openResultTexts_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("exchange");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("picture");
    QTest::newRow("member") << 5555 << 1 << "(相当于55.55晶豆)"
                            << "成员版"
                            << "hbtc_cy.png";
    QTest::newRow("555") << 555 << 3 << "(相当于5.55晶豆)"
                         << "全世界版"
                         << "hbtc_qsj.png";
    // 1234567 / 100 is 12345.67, which in six significant digits reads 12345.7.
    QTest::newRow("six significant digits") << 1234567 << 1 << "(相当于12345.7晶豆)"
                                            << "成员版"
                                            << "hbtc_cy.png";
    // 999999.99 would round up to a million in six digits, so the text has to keep both decimals.
    QTest::newRow("rounds up to a million") << 99999999 << 1 << "(相当于999999.99晶豆)"
                                            << "成员版"
                                            << "hbtc_cy.png";
    // Has to be written out as 1000000, not in the exponent form 1e+06.
    QTest::newRow("a million beans") << 100000000 << 2 << "(相当于1000000晶豆)"
                                     << "炫耀版"
                                     << "hbtc_xy.png";
    // 1234567.89 has seven digits before the point, more than six significant digits can hold, so
    // it is written in full.
    QTest::newRow("more than six digits") << 123456789 << 1 << "(相当于1234567.89晶豆)"
                                          << "成员版"
                                          << "hbtc_cy.png";
    // Kind 7 has neither a name nor a picture, and an amount of 0 still prints its exchange line.
    QTest::newRow("unknown kind") << 0 << 7 << "(相当于0晶豆)"
                                  << ""
                                  << "";
}

void TstRedEnvelopes::openResultTexts()
{
    QFETCH(int, amount);
    QFETCH(int, category);
    QFETCH(QString, exchange);
    QFETCH(QString, kind);
    QFETCH(QString, picture);
    stBroRedEnvelopeInfo info = sampleInfo();
    info.amount = amount;
    info.category = category;
    // On the heap because closing the window deletes it; a window on the stack would be destroyed
    // twice.
    auto* dialog = new vRedEnvelopeOpenResultDiamond;
    dialog->setData(info);
    QCOMPARE(labelText(dialog, "label_money"), QString::number(amount));
    QCOMPARE(labelText(dialog, "label_moneyUnit"), QStringLiteral("蓝钻"));
    QCOMPARE(labelText(dialog, "label_exchange"), exchange);
    QCOMPARE(labelText(dialog, "label_type"), kind);
    QCOMPARE(labelText(dialog, "label_name"), QStringLiteral("阿飞的红包"));
    QCOMPARE(labelText(dialog, "label_greeting"), info.moral);
    const QString style = child<QFrame>(dialog, "frame")->styleSheet();
    // The unknown kind names no picture, so its frame must carry no border-image at all.
    QCOMPARE(style.contains(QStringLiteral("border-image")), !picture.isEmpty());
    QVERIFY(style.contains(picture));
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(dialog->isModal());
    QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
    QTRY_VERIFY_WITH_TIMEOUT(avatarShown(dialog, "label_portrait"), BroGroupFixture::kWaitMs);
    if (QTest::currentDataTag() == QByteArray("member"))
        UiDemo::save(dialog, QStringLiteral("fans-envelope-result-diamond"));
    // Turns null once the closed window has been deleted; the plain pointer must not be used after
    // the click.
    QPointer<vRedEnvelopeOpenResultDiamond> guard(dialog);
    dialog->show();
    child<QPushButton>(dialog, "pushButton_close")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!guard, BroGroupFixture::kWaitMs);
}

void TstRedEnvelopes::giftResultLoadsCover()
{
    stBroRedEnvelopeInfo info = sampleInfo();
    info.type = 2;
    // A value of 0 must still be printed in both value lines and not leave them empty.
    info.amount = 0;
    info.category = 2;
    info.giftName = QStringLiteral("棒棒糖");
    info.giftCover = QStringLiteral("app/images/gift/G01.png");
    auto* dialog = new vRedEnvelopeOpenResultGift;
    QPointer<vRedEnvelopeOpenResultGift> guard(dialog);
    dialog->setData(info);
    QCOMPARE(labelText(dialog, "label_money"), QStringLiteral("价值0蓝钻"));
    QCOMPARE(labelText(dialog, "label_exchange"), QStringLiteral("(相当于0晶豆)"));
    QCOMPARE(labelText(dialog, "label_giftName"), QStringLiteral("棒棒糖"));
    // isHidden() reads the button's own state, so it also works while the window is not shown,
    // when isVisible() would be false.
    QVERIFY(!child<QPushButton>(dialog, "pushButton_detail")->isHidden());
    // The share's cover replaces the placeholder once fetched.
    auto* disc = child<QLabel>(dialog, "label_giftImg");
    // The cover is set through the style sheet, so the path of the fetched file in it is the sign
    // that it has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(disc->styleSheet().contains(QStringLiteral("res/gift/")), BroGroupFixture::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(avatarShown(dialog, "label_portrait"), BroGroupFixture::kWaitMs);
    UiDemo::save(dialog, QStringLiteral("fans-envelope-result-gift"));
    // This window is not closed by the test, so delete-on-close does not apply and it is deleted
    // by hand.
    delete guard;
}

void TstRedEnvelopes::lockAndTextResults()
{
    stBroRedEnvelopeInfo info = sampleInfo();
    // Category 1 would read 成员版, so the name expected below cannot come from the record.
    info.category = 1;
    auto* lock = new vRedEnvelopeOpenResultLock;
    lock->setData(info);
    // The lock window names the show-off kind whatever the record says.
    QCOMPARE(labelText(lock, "label_type"), QStringLiteral("炫耀版"));
    QCOMPARE(labelText(lock, "label_text"), QStringLiteral("仅限本兄弟群成员可领取"));
    // The lock window has no details button at all, so the lookup has to give null.
    QVERIFY(!child<QPushButton>(lock, "pushButton_detail"));
    QVERIFY(child<QFrame>(lock, "frame")->styleSheet().contains(QStringLiteral("hbtc_yss.png")));
    QTRY_VERIFY_WITH_TIMEOUT(avatarShown(lock, "label_portrait"), BroGroupFixture::kWaitMs);
    UiDemo::save(lock, QStringLiteral("fans-envelope-result-lock"));
    delete lock;

    // State 4 is expired and 2 is gone. State 1 has no message, so its text stays empty.
    const QList<QPair<int, QString>> states { { 4, QStringLiteral("超过24小时不能抢啦") },
                                              { 2, QStringLiteral("手慢没了") },
                                              { 1, QString() } };
    for (const auto& [state, text] : states) {
        info.state = state;
        auto* dialog = new vRedEnvelopeOpenResultText;
        dialog->setData(info);
        QCOMPARE(labelText(dialog, "label_text"), text);
        QCOMPARE(labelText(dialog, "label_type"), QStringLiteral("成员版"));
        QTRY_VERIFY_WITH_TIMEOUT(avatarShown(dialog, "label_portrait"), BroGroupFixture::kWaitMs);
        if (state == 4)
            UiDemo::save(dialog, QStringLiteral("fans-envelope-result-text"));
        delete dialog;
    }
}

// The close and detail buttons of every result window keep the arrow cursor.
void TstRedEnvelopes::resultButtonsKeepArrow()
{
    const QList<QWidget*> dialogs { new vRedEnvelopeOpenResultDiamond, new vRedEnvelopeOpenResultGift,
                                    new vRedEnvelopeOpenResultLock, new vRedEnvelopeOpenResultText };
    for (QWidget* dialog : dialogs) {
        // Searches for whatever buttons a window has, because the lock window lacks the details
        // button.
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            QVERIFY2(!button->testAttribute(Qt::WA_SetCursor),
                     qPrintable(dialog->objectName() + QLatin1Char(' ') + button->objectName()));
    }
    // The windows have no parent, so nothing else would free them.
    qDeleteAll(dialogs);
}

// Names and greetings come from other users. With QLabel's default format, a text that looks like
// markup would be rendered, so both labels must be set to plain text.
void TstRedEnvelopes::outsideTextsStayText()
{
    stBroRedEnvelopeInfo info = sampleInfo();
    info.nickName = QString();
    info.moral = QStringLiteral("<img src=\"/etc/passwd\">");
    auto* dialog = new vRedEnvelopeOpenResultText;
    dialog->setData(info);
    // An empty nickname leaves just the ending of the sentence.
    QCOMPARE(labelText(dialog, "label_name"), QStringLiteral("的红包"));
    QCOMPARE(child<QLabel>(dialog, "label_greeting")->textFormat(), Qt::PlainText);
    QCOMPARE(child<QLabel>(dialog, "label_name")->textFormat(), Qt::PlainText);
    delete dialog;
}

// The details button has to close the result window and open the details window for the same
// envelope.
void TstRedEnvelopes::detailLinkOpensDetails()
{
    const QString id = sendAs(BroGroupFixture::kLeader, 1, 20, 2);
    QVERIFY(!id.isEmpty());
    stBroRedEnvelopeInfo info = sampleInfo();
    // Replaces the sample's RE1 by the envelope just sent, so the request checked at the end shows
    // that the id was passed on.
    info.redEnvelopeId = id;
    auto* dialog = new vRedEnvelopeOpenResultDiamond;
    QPointer<vRedEnvelopeOpenResultDiamond> guard(dialog);
    dialog->setData(info);
    dialog->show();
    child<QPushButton>(dialog, "pushButton_detail")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!guard, BroGroupFixture::kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(shownOf<vRedEnvelopeResultDetailWidget>().size(), 1, BroGroupFixture::kWaitMs);
    // The details window may show before its request reaches the server.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.server().requests(kInfo).size(), 1, BroGroupFixture::kWaitMs);
    const QList<VDevRequest> asked = m_fixture.server().requests(kInfo);
    QCOMPARE(asked.first().message->stringValue(QStringLiteral("redEnvelopeId")), id);
}

// In the expected text %1 stands for the seconds until the envelope was empty and %2 for the
// diamonds taken so far. The test fills them in, since the split is not known beforehand.
void TstRedEnvelopes::resultDetails_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<int>("taken");
    QTest::addColumn<QString>("remain");
    QTest::addColumn<bool>("finished");
    // 30 晶豆 in three shares, the third a gift.
    QTest::newRow("all taken") << kThird << 3 << "3个红包共3000蓝钻，%1秒被抢光了" << true;
    // The sender sees the sum taken out of 3000; the next row shows that others get counts without
    // a sum.
    QTest::newRow("sender, some left") << QString(BroGroupFixture::kLeader) << 2 << "已领取2/3个，共%2/3000蓝钻"
                                       << false;
    // Two diamond shares and one gift make up the three; after one open two are left.
    QTest::newRow("others, some left") << kThird << 1 << "2个红包，1个礼物，还有2个未领取" << false;
}

void TstRedEnvelopes::resultDetails()
{
    QFETCH(QString, viewer);
    QFETCH(int, taken);
    QFETCH(QString, remain);
    QFETCH(bool, finished);
    const QString id = sendAs(BroGroupFixture::kLeader, 2, 30, 3);
    QVERIFY(!id.isEmpty());
    const QStringList order { BroGroupFixture::kMember, kThird, BroGroupFixture::kLeader };
    int received = 0;
    for (int i = 0; i < taken; ++i) {
        // Seven seconds pass before each open, so the third one empties the envelope 21 seconds
        // after the send.
        m_now += 7000;
        auto opened = openAs(order.at(i), id);
        // Adds up the amounts answered to the opens, which is the sum the sender's text has to
        // show.
        received += int(
            opened->value.pbMsg->getMutableMessage(QStringLiteral("detail"))->intValue(QStringLiteral("amount")));
    }
    QVERIFY(m_fixture.loginAs(viewer));
    auto* dialog = new vRedEnvelopeResultDetailWidget;
    QPointer<vRedEnvelopeResultDetailWidget> guard(dialog);
    dialog->requestInfo(id);
    // The rows are built from the reply, so their number tells when the window has been filled.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->findChildren<vRedEnvelopeDetailItem*>().size(), taken, BroGroupFixture::kWaitMs);
    QString expected = remain;
    expected.replace(QStringLiteral("%1"), QString::number(taken * 7))
        .replace(QStringLiteral("%2"), QString::number(received));
    QCOMPARE(labelText(dialog, "label_remain"), expected);
    QCOMPARE(labelText(dialog, "label_beans"), QStringLiteral("30"));
    QCOMPARE(labelText(dialog, "label_beansUnit"), QStringLiteral("晶豆"));
    QCOMPARE(labelText(dialog, "label_exchangeValue"), QStringLiteral("(价值3000蓝钻)"));
    QVERIFY(labelText(dialog, "label_title").endsWith(QStringLiteral(" 的红包")));
    QCOMPARE(labelText(dialog, "label_greeting"), QStringLiteral("兄弟同心"));
    // The rows keep the server's order; the luckiest is marked only when all are taken.
    const QList<vRedEnvelopeDetailItem*> rows = dialog->findChildren<vRedEnvelopeDetailItem*>();
    int marks = 0;
    for (vRedEnvelopeDetailItem* row : rows)
        marks += row->findChildren<QLabel*>(QStringLiteral("label_bestLuck")).size();
    QCOMPARE(marks, finished ? 1 : 0);
    // Tells the rows apart by the labels they have: label_amount for diamonds, label_giftName for
    // a gift.
    const QStringList amounts = [&] {
        QStringList texts;
        for (vRedEnvelopeDetailItem* row : rows) {
            auto* diamonds = row->findChild<QLabel*>(QStringLiteral("label_amount"));
            auto* gift = row->findChild<QLabel*>(QStringLiteral("label_giftName"));
            texts.append(diamonds ? QStringLiteral("diamonds") : gift ? gift->text() : QString());
        }
        return texts;
    }();
    QCOMPARE(amounts.size(), taken);
    QCOMPARE(amounts.first(), QStringLiteral("diamonds"));
    // The gift is the third share, so it appears only when three were taken, and then in the last
    // row.
    if (taken == 3)
        QCOMPARE(amounts.last(), QStringLiteral("棒棒糖"));
    QTRY_VERIFY_WITH_TIMEOUT(avatarShown(dialog, "label_sendPorotrait"), BroGroupFixture::kWaitMs);
    if (finished)
        UiDemo::save(dialog, QStringLiteral("fans-envelope-details"));
    if (viewer == BroGroupFixture::kLeader)
        UiDemo::save(dialog, QStringLiteral("fans-envelope-details-sender"));
    dialog->show();
    child<QPushButton>(dialog, "pushButton_close")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!guard, BroGroupFixture::kWaitMs);
}

// The rows also vary the type: 1 is counted in diamonds, while 0 and 2 both take the gift layout.
void TstRedEnvelopes::detailRowNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("type");
    // The longest name shown whole; one character more brings the cut to five characters and three
    // dots.
    QTest::newRow("five characters") << "一二三四五"
                                     << "一二三四五" << 1;
    QTest::newRow("six characters") << "一二三四五六"
                                    << "一二三四五..." << 0;
    // Markup counts as plain characters: of the eight in "<b>x</b>" the first five, "<b>x<",
    // remain.
    QTest::newRow("markup") << "<b>x</b>"
                            << "<b>x<..." << 2;
}

void TstRedEnvelopes::detailRowNames()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(int, type);
    stBroRedEnvelopeDetail detail;
    detail.nickName = name;
    detail.type = type;
    detail.amount = 88;
    detail.giftName = QStringLiteral("玫瑰");
    // Built in local time, so the expected 09:05 does not depend on the time zone of the machine.
    detail.logTime = QDateTime(QDate(2026, 1, 2), QTime(9, 5)).toMSecsSinceEpoch();
    vRedEnvelopeDetailItem row;
    row.setFinished(false);
    row.setData(detail);
    QCOMPARE(labelText(&row, "label_name"), shown);
    QCOMPARE(child<QLabel>(&row, "label_name")->textFormat(), Qt::PlainText);
    QCOMPARE(labelText(&row, "label_time"), QStringLiteral("09:05"));
    // Only type 1 is counted in blue diamonds; any other is a gift.
    QCOMPARE(labelText(&row, "label_amount"), type == 1 ? QStringLiteral("88蓝钻") : QStringLiteral("<none>"));
    QCOMPARE(labelText(&row, "label_giftValue"), type == 1 ? QStringLiteral("<none>") : QStringLiteral("价值88蓝钻"));
}

// A row wider than the list is scrolled to, not cut off.
void TstRedEnvelopes::wideRowScrolls()
{
    vRedEnvelopeResultDetailWidget dialog;
    // The row is put into the list by hand, so the test needs no server reply.
    auto* rows = new QVBoxLayout(child<QFrame>(&dialog, "frame_container"));
    stBroRedEnvelopeDetail detail;
    detail.type = 2;
    // Forty wide characters make the gift name, and with it the row, wider than the window.
    detail.giftName = QString(40, QChar(0x82B1));
    auto* row = new vRedEnvelopeDetailItem;
    row->setData(detail);
    rows->addWidget(row);
    dialog.show();
    QScrollBar* bar = child<QScrollArea>(&dialog, "scrollArea")->horizontalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), BroGroupFixture::kWaitMs);
    // A maximum above 0 means that there is something to scroll to.
    QVERIFY(bar->maximum() > 0);
}

// Rows with "parses" false expect the card as it was built: the kind text 成员版, and no id or
// sender, even when the content held a valid one.
void TstRedEnvelopes::cardContent_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("sender");
    QTest::newRow("show-off") << R"({"orderId":"RE5","userId":"10002","type":2})" << true << "炫耀版"
                              << "RE5"
                              << "10002";
    // An unknown kind is no parse error: the ids are taken over and the kind text stays empty.
    QTest::newRow("unknown kind") << R"({"orderId":"RE5","userId":"10002","type":7})" << true << ""
                                  << "RE5"
                                  << "10002";
    // A missing order id is no error either; the id stays empty and the card still sends its
    // requests.
    QTest::newRow("no order id") << R"({"userId":"10002","type":3})" << true << "全世界版"
                                 << ""
                                 << "10002";
    // Numbers, flags and null read as their text, as the ids of other writers may come.
    QTest::newRow("numeric ids") << R"({"orderId":123456,"userId":10002,"type":2})" << true << "炫耀版"
                                 << "123456"
                                 << "10002";
    QTest::newRow("null order id, flag user id") << R"({"orderId":null,"userId":true,"type":1})" << true << "成员版"
                                                 << ""
                                                 << "true";
    // A fractional kind is cut to its whole part.
    QTest::newRow("type a fraction") << R"({"orderId":"RE5","type":2.5})" << true << "炫耀版"
                                     << "RE5"
                                     << "";
    // One bad field refuses the whole content, so the valid order id is dropped with it.
    QTest::newRow("user id an object") << R"({"orderId":"RE5","userId":{"a":1},"type":1})" << false << "成员版"
                                       << ""
                                       << "";
    QTest::newRow("type a text") << R"({"orderId":"RE5","userId":"10002","type":"x"})" << false << "成员版"
                                 << ""
                                 << "";
    // 1e12 is a number but does not fit an int.
    QTest::newRow("type too large") << R"({"orderId":"RE5","type":1e12})" << false << "成员版"
                                    << ""
                                    << "";
    QTest::newRow("order id an array") << R"({"orderId":["RE5"],"type":1})" << false << "成员版"
                                       << ""
                                       << "";
    // The card wants an object at the top, so an array around a valid one is refused.
    QTest::newRow("an array") << R"([{"orderId":"RE5"}])" << false << "成员版"
                              << ""
                              << "";
    QTest::newRow("no JSON") << "22#RE5" << false << "成员版"
                             << ""
                             << "";
}

void TstRedEnvelopes::cardContent()
{
    QFETCH(QString, content);
    QFETCH(bool, parses);
    QFETCH(QString, kind);
    QFETCH(QString, id);
    QFETCH(QString, sender);
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kMember));
    m_card = new vRedEnvelopeBrothersMessageItem;
    m_card->setMessage(content);
    QCOMPARE(labelText(m_card, "label_type"), kind);
    QCOMPARE(m_card->data().redEnvelopeId, id);
    QCOMPARE(m_card->data().userId, sender);
    auto* frame = child<QFrame>(m_card, "frame");
    if (!parses) {
        // As built: every part shown, no kind picture, nothing asked.
        QVERIFY(!frame->property("RedEnvelopeCategory").isValid());
        QVERIFY(!child<QFrame>(m_card, "frame_mask")->isHidden());
        // Commands are answered in order: once a later one is, the card's would have been.
        auto marker = trackPromise(BroGroupCmd_getRedEnvelopeStatus(QStringLiteral("RE0")));
        QTRY_VERIFY_WITH_TIMEOUT(marker->settled, BroGroupFixture::kWaitMs);
        QCOMPARE(m_fixture.requestCount(QStringLiteral("BroGroupCmd.getRedEnvelopeDetail")), 0);
        // The one status request is the marker's own, so the card has sent none.
        QCOMPARE(m_fixture.requestCount(QStringLiteral("BroGroupCmd.getRedEnvelopeStatus")), 1);
        return;
    }
    // Set from the parsed content; for refused content the property does not exist.
    QCOMPARE(frame->property("RedEnvelopeCategory").toString(), QString::number(m_card->data().category));
    QVERIFY(child<QFrame>(m_card, "frame_mask")->isHidden());
    QVERIFY(!child<QLabel>(m_card, "label_open")->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.requestCount(QStringLiteral("BroGroupCmd.getRedEnvelopeDetail")), 1,
                              BroGroupFixture::kWaitMs);
    // Not waited for: the status request has to be in by the time the details request is.
    QCOMPARE(m_fixture.requestCount(QStringLiteral("BroGroupCmd.getRedEnvelopeStatus")), 1);
}

// "window" is the class expected after a press on the card. "opens" counts the open commands which
// that press causes: 0 where the card decides from what it already knows.
void TstRedEnvelopes::cardDecisions_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("takenBefore");
    QTest::addColumn<bool>("viewerTookOne");
    QTest::addColumn<qint64>("laterMs");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("opens");
    QTest::addColumn<QString>("text");
    const QString member = BroGroupFixture::kMember;
    const QString outsider = BroGroupFixture::kOutsider;
    const qint64 day = VDevRedEnvelopeCommands::kValidMs;
    // An outsider gets the lock window for a show-off envelope without a command to the server.
    QTest::newRow("show-off for an outsider")
        << outsider << 2 << 0 << false << qint64(0) << "vRedEnvelopeOpenResultLock" << 0 << "";
    QTest::newRow("gone") << member << 1 << 2 << false << qint64(0) << "vRedEnvelopeOpenResultText" << 0 << "手慢没了";
    QTest::newRow("expired") << member << 1 << 0 << false << day << "vRedEnvelopeOpenResultText" << 0
                             << "超过24小时不能抢啦";
    // The viewer's share is known already, so it is shown again without another open.
    QTest::newRow("taken before") << member << 1 << 0 << true << qint64(0) << "vRedEnvelopeOpenResultDiamond" << 0
                                  << "";
    QTest::newRow("open") << member << 1 << 0 << false << qint64(0) << "vRedEnvelopeOpenResultDiamond" << 1 << "";
    // Two of the three shares are gone, so the viewer gets the third one, the gift.
    QTest::newRow("open, a gift share") << member << 2 << 2 << false << qint64(0) << "vRedEnvelopeOpenResultGift" << 1
                                        << "";
}

void TstRedEnvelopes::cardDecisions()
{
    QFETCH(QString, viewer);
    QFETCH(int, kind);
    QFETCH(int, takenBefore);
    QFETCH(bool, viewerTookOne);
    QFETCH(qint64, laterMs);
    QFETCH(QString, window);
    QFETCH(int, opens);
    QFETCH(QString, text);
    // The "gone" row needs an envelope of two shares, so that two opens empty it. The other rows
    // get three, which leaves one for the viewer even after two were taken.
    const int count = takenBefore == 2 && kind == 1 ? 2 : 3;
    const QString id = sendAs(BroGroupFixture::kLeader, kind, 30, count);
    QVERIFY(!id.isEmpty());
    const QStringList others { BroGroupFixture::kLeader, kThird };
    for (int i = 0; i < takenBefore; ++i)
        QCOMPARE(openAs(others.at(i), id)->value.code, 1);
    if (viewerTookOne)
        QCOMPARE(openAs(viewer, id)->value.code, 1);
    m_now += laterMs;
    // The preparation has sent open commands of its own, which must not count for the press.
    const int opensBefore = m_fixture.requestCount(kOpen);
    QVERIFY(m_fixture.loginAs(viewer));
    vRedEnvelopeBrothersMessageItem* card = cardOf(id, kind);
    QVERIFY(card);
    // The opened state comes from the status reply, which cardOf() does not wait for. A press
    // before it could be decided on the state of a new card.
    QTRY_COMPARE_WITH_TIMEOUT(card->isOpened(), viewerTookOne, BroGroupFixture::kWaitMs);
    QTest::mouseClick(card, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(shownOf<vRedEnvelopeOpenResultWidget>().size(), 1, BroGroupFixture::kWaitMs);
    vRedEnvelopeOpenResultWidget* shown = shownOf<vRedEnvelopeOpenResultWidget>().first();
    // The base class was enough to find the window; its class name tells which of the four it is.
    QCOMPARE(QString::fromLatin1(shown->metaObject()->className()), window);
    QCOMPARE(m_fixture.requestCount(kOpen) - opensBefore, opens);
    QCOMPARE(shown->data().redEnvelopeId, id);
    QCOMPARE(shown->data().nickName.isEmpty(), false);
    if (!text.isEmpty())
        QCOMPARE(labelText(shown, "label_text"), text);
    if (opens == 1 || viewerTookOne) {
        // The own share of the record, and the card turns to its opened look.
        QCOMPARE(shown->data().userId, viewer);
        QVERIFY(shown->data().amount > 0);
        QTRY_VERIFY_WITH_TIMEOUT(card->isOpened(), BroGroupFixture::kWaitMs);
        // The opened look is the reverse of a new card's: the mask is shown and the open label
        // hidden.
        QVERIFY(!child<QFrame>(card, "frame_mask")->isHidden());
        QVERIFY(child<QLabel>(card, "label_open")->isHidden());
        if (opens == 1 && kind == 1)
            UiDemo::save(card, QStringLiteral("fans-envelope-card-opened"));
    }
    if (QTest::currentDataTag() == QByteArray("show-off for an outsider"))
        UiDemo::save(card, QStringLiteral("fans-envelope-card"));
}

// A refused open has to show the error box and leave the card as it was: not opened, with no
// amount and no result window.
void TstRedEnvelopes::cardOpenFailureKeepsCard()
{
    // A members-only envelope for an outsider: the server refuses the open.
    const QString id = sendAs(BroGroupFixture::kLeader, 1, 20, 2);
    QVERIFY(!id.isEmpty());
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kOutsider));
    vRedEnvelopeBrothersMessageItem* card = cardOf(id, 1);
    QVERIFY(card);
    // The details already say that this user cannot open, yet for kind 1 the card still sends the
    // command. For kind 2 it shows the lock window instead.
    QVERIFY(!card->canOpen());
    card->sltClicked();
    QTRY_COMPARE_WITH_TIMEOUT(shownOf<MyMessageBox>().size(), 1, BroGroupFixture::kWaitMs);
    QCOMPARE(shownOf<MyMessageBox>().first()->text(), QStringLiteral("打开兄弟团红包失败"));
    QVERIFY(shownOf<vRedEnvelopeOpenResultWidget>().isEmpty());
    QCOMPARE(m_fixture.requestCount(kOpen), 1);
    QVERIFY(!card->isOpened());
    QCOMPARE(card->data().amount, 0);
}

// A code-1 answer without a message is a success whose fields are absent:
// "canOpen" reads true, the strings empty.
void TstRedEnvelopes::messageLessDetailsReadAsDefaults()
{
    const QString id = sendAs(BroGroupFixture::kLeader, 2, 20, 2);
    QVERIFY(!id.isEmpty());
    // For an outsider the server's own details would say that he cannot open, so a true below
    // comes from the absent field.
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kOutsider));
    m_fixture.server().setHandler(QStringLiteral("BroGroupCmd.getRedEnvelopeDetail"), [](const VDevRequest&) {
        VDevReply reply;
        reply.withoutMessage = true;
        return reply;
    });
    // cardOf() would not do here: it waits for a nickname, which this reply leaves empty.
    vRedEnvelopeBrothersMessageItem card;
    // A new card reads false, so the later change shows that the reply was processed.
    QVERIFY(!card.canOpen());
    card.setMessage(
        QStringLiteral("{\"orderId\":\"%1\",\"userId\":\"%2\",\"type\":2}").arg(id, BroGroupFixture::kLeader));
    QTRY_VERIFY_WITH_TIMEOUT(card.canOpen(), BroGroupFixture::kWaitMs);
    QVERIFY(card.data().nickName.isEmpty());
}

// A code-1 status answer without a message still refreshes the card: after
// an open it shows the avatar of the record, now the user's own share.
void TstRedEnvelopes::messageLessStatusRefreshesCard()
{
    const QString id = sendAs(BroGroupFixture::kLeader, 1, 30, 3);
    QVERIFY(!id.isEmpty());
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kMember));
    m_fixture.server().setHandler(QStringLiteral("BroGroupCmd.getRedEnvelopeStatus"), [](const VDevRequest&) {
        VDevReply reply;
        reply.withoutMessage = true;
        return reply;
    });
    vRedEnvelopeBrothersMessageItem* card = cardOf(id, 1);
    QVERIFY(card);
    auto* portrait = child<QLabel>(card, "label_portrait");
    // The centre pixel stands for the whole avatar: it lies inside the disc, away from its
    // transparent corners. An invalid colour means that no picture is there yet.
    const auto centre = [portrait] {
        const QPixmap shown = portrait->pixmap(Qt::ReturnByValue);
        return shown.isNull() ? QColor() : shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2);
    };
    QTRY_VERIFY_WITH_TIMEOUT(centre().isValid(), BroGroupFixture::kWaitMs);
    // The sender's avatar colour, kept to notice the change to the user's own picture after the
    // open.
    const QColor sender = centre();
    const int statusBefore = m_fixture.requestCount(QStringLiteral("BroGroupCmd.getRedEnvelopeStatus"));
    card->sltClicked();
    QTRY_COMPARE_WITH_TIMEOUT(shownOf<vRedEnvelopeOpenResultWidget>().size(), 1, BroGroupFixture::kWaitMs);
    // The open has replaced the sender in the record by the user who took the share.
    QCOMPARE(card->data().userId, BroGroupFixture::kMember);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.requestCount(QStringLiteral("BroGroupCmd.getRedEnvelopeStatus")),
                              statusBefore + 1, BroGroupFixture::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(centre().isValid() && centre() != sender, BroGroupFixture::kWaitMs);
    // The status answer without a message names no envelope, so the card is not marked as opened
    // although the share was taken.
    QVERIFY(!card->isOpened());
}

// The refusal of the details is logged also when the dialog went meanwhile.
void TstRedEnvelopes::refusedDetailsLoggedAfterTheDialog()
{
    CvLogCapture log;
    auto dialog = std::make_unique<vRedEnvelopeResultDetailWidget>();
    dialog->requestInfo(QStringLiteral("RE-none"));
    // Destroyed before the event loop can bring the reply, so the log line has to be written
    // without the dialog.
    dialog.reset();
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("获取红包详情信息失败")), BroGroupFixture::kWaitMs);
}

CV_TEST_MAIN(TstRedEnvelopes)
#include "tst_redenvelopes.moc"
