// The collection-value lucky bags against the local server: the bar of a
// collection value, which page a bag shows, the refresh after sends, the
// bag's page, the Qixi background and the mid-autumn rules.
#include "BagCmd.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "GiftPanelFixture.h"
#include "KxServerResponse.h"
#include "VDevEconomy.h"
#include "VDevLuckyBagProgressCommands.h"
#include "VDevServerThread.h"
#include "vLoveSeasonLuckyBagWidget.h"
#include "vMidAutmnFestivalSpecialWidget.h"
#include "vTanabataLuckBagWidget.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <memory>

using namespace GiftPanelFixture;

namespace {
// These names serve both to count what a popup asked the server and to choose which reply a fault
// applies to.
const QString kProgressCmd = QStringLiteral("SpecialLuckyBagCmd.getProgressByLuckyBagId");
const QString kDescCmd = QStringLiteral("SpecialLuckyBagCmd.listGiftDescByLuckyBagId");
const QString kH5 = QStringLiteral("http://h5.test/h5/");

// Tests hold the popups by their common base, so one body can run for all of them. Any kind other
// than "love" and "mid" gives the Qixi popup.
std::unique_ptr<vCollectionLuckyBagBase> collectionPopup(const QString& kind)
{
    if (kind == QLatin1String("love"))
        return std::make_unique<vLoveSeasonLuckyBagWidget>();
    if (kind == QLatin1String("mid"))
        return std::make_unique<vMidAutmnFestivalSpecialWidget>();
    return std::make_unique<vTanabataLuckBagWidget>();
}
} // namespace

// Runs the three lucky-bag popups against a local server whose thresholds, progress, contents and
// faults each test sets before the popup asks. Replies arrive through the event loop, so tests
// wait for a visible change, mostly the popup appearing, before they look at its widgets. Most
// tests start from a popup that already holds the server's bag ids, because opening a bag depends
// on that list. The session also records the web pages opened and the requests received, which
// lets tests prove that something was not asked or opened.
class TstCollectionLuckyBag : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void progressBar_data();
    void progressBar();
    void contentsOnly();
    void collectionPageLast();
    void sendsWithinASecond();
    void sendGrowsProgress();
    void contentWidths_data();
    void contentWidths();
    void bagPage_data();
    void bagPage();
    void qixiBackground_data();
    void qixiBackground();
    void qixiRulesName();
    void midAutumnRules();
    void gates();
    void formPictures();
    void emptyReplies_data();
    void emptyReplies();

private:
    // A popup with the server's ids.
    std::unique_ptr<vCollectionLuckyBagBase> readyPopup(const QString& kind);

    // Started in init() and stopped in cleanup(), which Qt Test calls around every data row, not
    // just around every test function.
    Session m_session;
};

// A failed check here makes Qt Test skip the test body, so the tests can use the server and the
// gift tables without checking them again.
void TstCollectionLuckyBag::init()
{
    QVERIFY(m_session.start());
    QVERIFY(loadShippedTables());
}

void TstCollectionLuckyBag::cleanup()
{
    m_session.stop();
}

// Asks for the bag ids and runs the event loop until they are in. Without them showLuckyBag()
// hides the popup and sends nothing, as gates() shows.
std::unique_ptr<vCollectionLuckyBagBase> TstCollectionLuckyBag::readyPopup(const QString& kind)
{
    std::unique_ptr<vCollectionLuckyBagBase> popup = collectionPopup(kind);
    popup->requestLuckyBagIds();
    // Only a warning on timeout: QVERIFY returns without a value, which a function returning a
    // popup cannot do. The caller's own checks then fail.
    if (!QTest::qWaitFor([&popup] { return !popup->serverLuckyIds().isEmpty(); }, kWaitMs))
        qWarning() << "no lucky-bag ids from the server";
    return popup;
}

// With a threshold the bar is full 100 past it: 1100 for a threshold of 1000. Small progress is
// lifted so that it can be seen, 1 giving 131. From 100 on, the bar gains about 10 for every 13 of
// progress: 100 gives 231, 500 gives 538 and 1100 gives 1000. Without a threshold the maximum is
// 100, and the bar is either empty or full.
void TstCollectionLuckyBag::progressBar_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("bag");
    QTest::addColumn<qint64>("threshold");
    QTest::addColumn<qint64>("progress");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::newRow("first unit") << "love"
                                << "A173G04" << qint64(1000) << qint64(1) << 1000 << 131;
    QTest::newRow("50") << "love"
                        << "A173G04" << qint64(1000) << qint64(50) << 1000 << 180;
    QTest::newRow("100") << "love"
                         << "A173G04" << qint64(1000) << qint64(100) << 1000 << 231;
    QTest::newRow("500") << "love"
                         << "A173G04" << qint64(1000) << qint64(500) << 1000 << 538;
    QTest::newRow("full") << "love"
                          << "A173G04" << qint64(1000) << qint64(1100) << 1000 << 1000;
    // 1769 is out of the bar's range: the bar keeps the form's value.
    QTest::newRow("beyond full") << "love"
                                 << "A173G08" << qint64(1000) << qint64(2100) << 1000 << 24;
    QTest::newRow("no threshold, nothing") << "love"
                                           << "A173G04" << qint64(0) << qint64(0) << 100 << 0;
    QTest::newRow("no threshold, some") << "love"
                                        << "A173G04" << qint64(0) << qint64(50) << 100 << 100;
    QTest::newRow("mid-autumn 100") << "mid"
                                    << "A172G04" << qint64(1000) << qint64(100) << 1000 << 231;
    QTest::newRow("mid-autumn no threshold") << "mid"
                                             << "A172G08" << qint64(0) << qint64(50) << 100 << 100;
    QTest::newRow("qixi 100") << "qixi"
                              << "A176G01" << qint64(1000) << qint64(100) << 1000 << 231;
    QTest::newRow("qixi no threshold") << "qixi"
                                       << "A176G03" << qint64(0) << qint64(0) << 100 << 0;
}

// The bar of a progress reply; the two later popups log it.
void TstCollectionLuckyBag::progressBar()
{
    QFETCH(QString, kind);
    QFETCH(QString, bag);
    QFETCH(qint64, threshold);
    QFETCH(qint64, progress);
    QFETCH(int, maximum);
    QFETCH(int, value);
    // Both values have to be on the server before requestProgress(), since the reply carries what
    // is stored at that moment.
    VDevLuckyBagProgressCommands::setThreshold(*m_session.server, bag, threshold);
    VDevLuckyBagProgressCommands::setProgress(*m_session.server, kOwn, bag, progress);
    std::unique_ptr<vCollectionLuckyBagBase> popup = readyPopup(kind);
    // Capturing starts after the ids are in, so the log holds only what the progress request
    // brings.
    CvLogCapture log;
    popup->requestProgress(bag);
    // The progress reply shows the popup, so visibility tells that the bar has been set.
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kWaitMs);
    auto* bar = popup->findChild<QProgressBar*>(QStringLiteral("progressBar_proGift"));
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), maximum);
    QCOMPARE(bar->value(), value);
    // QProgressBar ignores a value outside its range, so the bar alone cannot show the computed
    // one. For 2100 the function itself is asked, and it has to give more than 1000.
    if (progress > threshold + 100 && threshold > 0)
        QVERIFY(vCollectionLuckyBagBase::progressValue(threshold, progress) > maximum);
    const QString line
        = QStringLiteral("进度条值 ： %1  真正的值： %2  总值 ：  %3").arg(value).arg(progress).arg(threshold);
    // The line must be there for the mid-autumn and Qixi popups and must be absent for the
    // love-season one. It names the bar's value first, then the real progress and the threshold.
    QCOMPARE(log.joined().contains(line), kind != QLatin1String("love"));
}

// A bag without a collection value: one contents request, the contents page.
void TstCollectionLuckyBag::contentsOnly()
{
    std::unique_ptr<vCollectionLuckyBagBase> popup = readyPopup(QStringLiteral("love"));
    m_session.server->clearRequests();
    // Shown beforehand so that the hiding can be seen: showLuckyBag() hides the popup at once, and
    // the contents reply brings it back.
    popup->show();
    popup->showLuckyBag(QStringLiteral("A173G02"));
    QVERIFY(!popup->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kWaitMs);
    QCOMPARE(m_session.server->requests(kDescCmd).size(), 1);
    QCOMPARE(m_session.server->requests(kProgressCmd).size(), 0);
    auto* stack = popup->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_normal"));
    QVERIFY(popup->findChild<QWidget*>(QStringLiteral("widget"))->styleSheet().contains("loveSeason_normal.png"));
    QCOMPARE(popup->findChild<QListWidget*>(QStringLiteral("listWidget"))->count(), 4);
    QCOMPARE(popup->currentLuckyId(), QStringLiteral("A173G02"));
}

// A bag with a value: contents then progress, so the collection page stays.
void TstCollectionLuckyBag::collectionPageLast()
{
    VDevLuckyBagProgressCommands::setProgress(*m_session.server, kOwn, QStringLiteral("A173G04"), 100);
    std::unique_ptr<vCollectionLuckyBagBase> popup = readyPopup(QStringLiteral("love"));
    // Drops the id request made by readyPopup(), leaving only what opening the bag sends.
    m_session.server->clearRequests();
    popup->showLuckyBag(QStringLiteral("A173G04"));
    auto* stack = popup->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    // Waits for the page and not for visibility: the contents reply already shows the popup, on
    // the normal page, before the progress reply switches it.
    QTRY_COMPARE_WITH_TIMEOUT(stack->currentWidget()->objectName(), QStringLiteral("page_collection"), kWaitMs);
    QVERIFY(popup->isVisible());
    // The list is in order of arrival. Other commands are filtered out, so only the order of these
    // two matters.
    const QList<VDevRequest> all = m_session.server->requests();
    QStringList order;
    for (const VDevRequest& request : all) {
        if (request.command == kDescCmd || request.command == kProgressCmd)
            order << request.command;
    }
    QCOMPARE(order, (QStringList { kDescCmd, kProgressCmd }));
    QVERIFY(popup->findChild<QWidget*>(QStringLiteral("widget"))->styleSheet().contains("loveSeason_pro.png"));
    QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("label_proName"))->text(), QStringLiteral("缤纷甜心"));
    QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("label_proNum"))->text(), QStringLiteral("13140蓝钻"));
    // The other gift is the last content that is not the guaranteed one.
    QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("label_normalName"))->text(), QStringLiteral("爱心气球"));
    QVERIFY(popup->findChild<QWidget*>(QStringLiteral("widget_quest"))->isVisibleTo(popup.get()));
}

// Two sends within a second: one refresh, one second after the first, for the last id.
void TstCollectionLuckyBag::sendsWithinASecond()
{
    std::unique_ptr<vCollectionLuckyBagBase> popup = readyPopup(QStringLiteral("love"));
    m_session.server->clearRequests();
    // An id that is not one of the popup's bags starts no countdown.
    popup->startCountdown(QStringLiteral("B000"));
    QVERIFY(!popup->isCounting());
    popup->startCountdown(QStringLiteral("A173G08"));
    // The second call replaces the id to refresh but leaves the running countdown alone, so a
    // steady run of sends cannot put the refresh off for ever.
    popup->startCountdown(QStringLiteral("A173G04"));
    QVERIFY(popup->isCounting());
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kWaitMs);
    QVERIFY(!popup->isCounting());
    const QList<VDevRequest> requests = m_session.server->requests(kProgressCmd);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().message->stringValue(QStringLiteral("luckyBagId")), QStringLiteral("A173G04"));
    // A bag without a value: the refresh only hides the popup.
    popup->startCountdown(QStringLiteral("A173G02"));
    // The popup is still visible from the refresh before, so this waits for a real change. The
    // request count below staying at 1 shows that nothing was asked.
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), kWaitMs);
    QCOMPARE(m_session.server->requests(kProgressCmd).size(), 1);
}

// The server counts every bag sent; a full value starts again after the next one.
void TstCollectionLuckyBag::sendGrowsProgress()
{
    VDevServer& server = *m_session.server;
    // Room and balance are set on the server's own thread, where its state lives, before the first
    // gift is sent.
    server.serverThread().run([&server] {
        server.accounts().setUserRoom(kOwn, kRoom);
        VDevEconomy::of(server).setDiamond(kOwn, 100000);
    });
    const QString bag = QStringLiteral("A173G04");
    // Sends once and waits for the answer. The state is 0 before sending, -1 while under way, 1
    // when accepted and 2 when refused or failed. Either positive value ends the wait, so true
    // means answered, and the progress checked afterwards tells what the send did.
    const auto send = [](const QString& giftId, int count) {
        return QTest::qWaitFor(
            [done = std::make_shared<int>(0), giftId, count] {
                // qWaitFor calls this again and again; moving the state off 0 first keeps it from
                // sending twice. The state is shared with the reply handlers because a late reply
                // may come after the wait has given up and this lambda is gone.
                if (*done == 0) {
                    *done = -1;
                    BagCmd_sendGiftNew(QStringLiteral("20001"), giftId, count, kRoom, 1, QString())
                        .then([done](const KxServerResponse& reply) { *done = reply.code == 1 ? 1 : 2; })
                        .fail([done] { *done = 2; });
                }
                return *done > 0;
            },
            kWaitMs);
    };
    // Progress counts bags and not sends: one send of three adds 3.
    QVERIFY(send(bag, 3));
    QCOMPARE(VDevLuckyBagProgressCommands::progressOf(server, kOwn, bag), qint64(3));
    VDevLuckyBagProgressCommands::setProgress(server, kOwn, bag, 1100);
    // From 1100 one more bag leads to 0, neither to 1101 nor to 1.
    QVERIFY(send(bag, 1));
    QCOMPARE(VDevLuckyBagProgressCommands::progressOf(server, kOwn, bag), qint64(0));
    // An ordinary gift gathers no progress.
    QVERIFY(send(QStringLiteral("G01"), 1));
    QCOMPARE(VDevLuckyBagProgressCommands::progressOf(server, kOwn, QStringLiteral("G01")), qint64(0));
}

// Few gifts get wide cells and margins, many get narrow ones, and the popups switch at different
// counts. Love-season is narrow at 4, while Qixi keeps the wide margin and 60-pixel cells at 4,
// with a smaller hint, and is narrow at 5. An empty love-season list takes the narrow margin; its
// hint and cell width are never compared, as there are no items.
void TstCollectionLuckyBag::contentWidths_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("hint");
    QTest::addColumn<int>("cellWidth");
    QTest::newRow("love 3") << "love" << 3 << 18 << 80 << 60;
    QTest::newRow("love 4") << "love" << 4 << 1 << 46 << 50;
    QTest::newRow("love 0") << "love" << 0 << 1 << 46 << 0;
    QTest::newRow("qixi 3") << "qixi" << 3 << 18 << 80 << 60;
    QTest::newRow("qixi 4") << "qixi" << 4 << 18 << 60 << 60;
    QTest::newRow("qixi 5") << "qixi" << 5 << 1 << 46 << 50;
}

void TstCollectionLuckyBag::contentWidths()
{
    QFETCH(QString, kind);
    QFETCH(int, count);
    QFETCH(int, margin);
    QFETCH(int, hint);
    QFETCH(int, cellWidth);
    // Each popup gets a bag from its own series.
    const QString bag = kind == QLatin1String("love") ? QStringLiteral("A173G02") : QStringLiteral("A176G01");
    QStringList gifts { "A173C01", "A173C02", "A173C03", "A173C04", "A173C05" };
    // Takes the first gifts of the list; a count of 0 gives an empty list, and the popup is still
    // expected to appear.
    VDevLuckyBagProgressCommands::setContents(*m_session.server, bag, gifts.mid(0, count));
    std::unique_ptr<vCollectionLuckyBagBase> popup = readyPopup(kind);
    popup->requestGiftDesc(bag);
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kWaitMs);
    auto* list = popup->findChild<QListWidget*>(QStringLiteral("listWidget"));
    QCOMPARE(list->count(), count);
    QCOMPARE(list->contentsMargins(), QMargins(margin, 2, margin, 2));
    for (int i = 0; i < list->count(); ++i) {
        // The hint sizes the list's item and the width below belongs to the widget inside it; the
        // two differ, as 80 and 60 for three gifts.
        QCOMPARE(list->item(i)->sizeHint(), QSize(hint, 50));
        // Items keep the server's order and carry the gift id as their user data.
        QCOMPARE(list->item(i)->data(Qt::UserRole).toString(), gifts.at(i));
        QCOMPARE(list->itemWidget(list->item(i))->width(), cellWidth);
    }
}

// A relative address is appended to the H5 base. One starting with "@" also ends up in the path,
// behind the base's slash, so its host name is never taken as the host. A bag without an address
// opens nothing.
void TstCollectionLuckyBag::bagPage_data()
{
    QTest::addColumn<QString>("bag");
    QTest::addColumn<QString>("opened");
    QTest::newRow("relative") << "A173G01" << kH5 + "2023/loveSeason/index.html";
    QTest::newRow("http") << "A173G02" << kH5 + "2023/loveSeason/rule.html";
    // Not "http": resolved against the H5 server, where it names a page of it.
    QTest::newRow("HTTP") << "A173G03" << kH5 + "2023/loveSeason/rule.html";
    QTest::newRow("@other.host") << "A173G06" << kH5 + "@other.host/x";
    QTest::newRow("empty") << "A173G05"
                           << "";
}

// The question mark on the contents page opens the bag's page, only on the H5 server.
void TstCollectionLuckyBag::bagPage()
{
    QFETCH(QString, bag);
    QFETCH(QString, opened);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), kH5);
    std::unique_ptr<vCollectionLuckyBagBase> popup = readyPopup(QStringLiteral("love"));
    popup->showLuckyBag(bag);
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kWaitMs);
    // The question mark is shown only for a bag that has a page. click() works on a hidden button
    // too, so the empty row also proves that the handler itself opens nothing.
    QCOMPARE(popup->findChild<QWidget*>(QStringLiteral("widget_quest"))->isVisibleTo(popup.get()), !opened.isEmpty());
    popup->findChild<QPushButton*>(QStringLiteral("pushButton_quest"))->click();
    QCOMPARE(m_session.live.opened, opened.isEmpty() ? QStringList() : QStringList { opened });
    // On the contents page the question mark leads to the web page and leaves the rules closed.
    QVERIFY(!popup->findChild<QWidget*>(QStringLiteral("widget_prompt"))->isVisibleTo(popup.get()));
}

// Two contents replies make two fetches, even when the first has already stored the picture. An
// answer that is not a picture is fetched again but never kept, and a bag without a tab icon asks
// for nothing.
void TstCollectionLuckyBag::qixiBackground_data()
{
    QTest::addColumn<QString>("bag");
    QTest::addColumn<QString>("pictures");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("fetches");
    QTest::newRow("picture") << "A176G01"
                             << "/res/" << true << 2;
    QTest::newRow("no picture: not stored") << "A176G02"
                                            << "/res/test/notimage/" << false << 2;
    QTest::newRow("no tab icon") << "A176G03"
                                 << "/res/" << false << 0;
}

// The Qixi background is fetched at each contents reply and stored only as a picture.
void TstCollectionLuckyBag::qixiBackground()
{
    QFETCH(QString, bag);
    QFETCH(QString, pictures);
    QFETCH(bool, stored);
    QFETCH(int, fetches);
    // The path after the server's base decides what is served: the usual pictures, or answers that
    // are no image.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), m_session.server->httpBase() + pictures);
    const QString path = VGiftListMgr::getInstance()->getGiftShowTabIconPathById(bag);
    // A file left by an earlier run would make the stored check pass or fail for the wrong reason.
    QFile::remove(path);
    std::unique_ptr<vCollectionLuckyBagBase> popup = readyPopup(QStringLiteral("qixi"));
    auto* bar = popup->findChild<QWidget*>(QStringLiteral("widget"));
    for (int round = 0; round < 2; ++round) {
        // Cleared in each round, so that a style sheet appearing marks the end of this round and
        // not of the one before.
        bar->setStyleSheet(QString());
        popup->requestGiftDesc(bag);
        QTRY_VERIFY_WITH_TIMEOUT(!bar->styleSheet().isEmpty(), kWaitMs);
    }
    // The file name uses the bag id in lower case: A176G01 is asked for as tab_a176g01.png.
    QCOMPARE(m_session.server
                 ->httpRequests(pictures + QStringLiteral("app/images/gift/tab/") + QStringLiteral("tab_")
                                + bag.toLower() + QStringLiteral(".png"))
                 .size(),
             fetches);
    QCOMPARE(QFile::exists(path), stored);
    if (stored)
        QVERIFY(!QImage(path).isNull());
    // Without a stored picture the popup falls back to the embedded background.
    const QString shown = stored ? path : QStringLiteral(":/gift/gift/tanabata_luckbag_bg.png");
    QCOMPARE(bar->styleSheet(), QStringLiteral("#widget{\timage: url(%1);}").arg(shown));
    QFile::remove(path);
}

// The rules name the guaranteed gift as its label shows it.
void TstCollectionLuckyBag::qixiRulesName()
{
    std::unique_ptr<vCollectionLuckyBagBase> popup = readyPopup(QStringLiteral("qixi"));
    auto* rules = popup->findChild<QLabel*>(QStringLiteral("label"));
    // Until a progress reply arrives, the rules carry a fixed gift name.
    QVERIFY(rules->text().contains(QStringLiteral("【云鹊轻罗舞】")));
    popup->requestProgress(QStringLiteral("A176G01"));
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kWaitMs);
    const QString name = popup->findChild<QLabel*>(QStringLiteral("label_proName"))->text();
    // The label shortens a long name to an ellipsis, and the rules take over that shortened text
    // in both places. Searching for the full name would find nothing.
    QVERIFY(name.endsWith(QChar(0x2026)));
    QCOMPARE(rules->text().count(QStringLiteral("【%1】").arg(name)), 2);
    QCOMPARE(popup->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentWidget()->objectName(),
             QStringLiteral("page_collection"));
    // On the collection page the question mark shows the rules.
    popup->findChild<QPushButton*>(QStringLiteral("pushButton_quest"))->click();
    QVERIFY(popup->findChild<QWidget*>(QStringLiteral("widget_prompt"))->isVisibleTo(popup.get()));
    QVERIFY(m_session.live.opened.isEmpty());
}

// The mid-autumn question mark always shows the rules; the close button hides them.
void TstCollectionLuckyBag::midAutumnRules()
{
    // With a web server configured, the empty list of opened pages below comes from the popup's
    // own choice and not from a missing setting.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), kH5);
    std::unique_ptr<vCollectionLuckyBagBase> popup = readyPopup(QStringLiteral("mid"));
    popup->showLuckyBag(QStringLiteral("A172G04"));
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kWaitMs);
    auto* prompt = popup->findChild<QWidget*>(QStringLiteral("widget_prompt"));
    QVERIFY(!prompt->isVisibleTo(popup.get()));
    popup->findChild<QPushButton*>(QStringLiteral("pushButton_quest"))->click();
    QVERIFY(prompt->isVisibleTo(popup.get()));
    QVERIFY(popup->findChild<QLabel*>(QStringLiteral("label"))->text().contains(QStringLiteral("【圣光星使】")));
    QVERIFY(m_session.live.opened.isEmpty());
    // The close button puts away the rules.
    popup->findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    QVERIFY(!prompt->isVisibleTo(popup.get()));
}

// Which ids each popup takes, before and after the server's list.
void TstCollectionLuckyBag::gates()
{
    vMidAutmnFestivalSpecialWidget mid;
    vTanabataLuckBagWidget qixi;
    vLoveSeasonLuckyBagWidget love;
    // Mid-autumn and love-season know their ids from the start. Qixi knows none until the server's
    // list arrives.
    QVERIFY(mid.containsLuckyId(QStringLiteral("A172G08")));
    QVERIFY(!mid.containsLuckyId(QStringLiteral("A173G04")));
    QVERIFY(love.containsLuckyId(QStringLiteral("A173G04")));
    QVERIFY(!qixi.containsLuckyId(QStringLiteral("A176G01")));
    m_session.server->clearRequests();
    // Knowing an id is not enough to open it. Before the list is in, showLuckyBag() hides the
    // popup and sends nothing, which the request count further down confirms.
    mid.show();
    mid.showLuckyBag(QStringLiteral("A172G04"));
    love.showLuckyBag(QStringLiteral("A173G04"));
    QVERIFY(!mid.isVisible());
    VDevLuckyBagProgressCommands::setOfferedBags(*m_session.server, { "A173G01", "A172G08", "A176G01" });
    // The casts give the braced list a single element type, which the loop needs.
    for (vCollectionLuckyBagBase* popup :
         { static_cast<vCollectionLuckyBagBase*>(&mid), static_cast<vCollectionLuckyBagBase*>(&qixi),
           static_cast<vCollectionLuckyBagBase*>(&love) })
        popup->requestLuckyBagIds();
    QTRY_VERIFY_WITH_TIMEOUT(qixi.containsLuckyId(QStringLiteral("A176G01")), kWaitMs);
    // Each popup keeps the whole offered list, other series included, hence three ids here.
    QTRY_COMPARE_WITH_TIMEOUT(love.serverLuckyIds().size(), 3, kWaitMs);
    QVERIFY(!qixi.containsLuckyId(QStringLiteral("A173G04")));
    QCOMPARE(m_session.server->requests(kDescCmd).size(), 0);
    // An id the server stopped offering hides the popup and asks nothing.
    love.show();
    // A love-season id, but not among the three offered ones.
    love.showLuckyBag(QStringLiteral("A173G04"));
    QVERIFY(!love.isVisible());
    mid.showLuckyBag(QStringLiteral("A172G04"));
    QCOMPARE(m_session.server->requests(kDescCmd).size(), 0);
    // A refused progress reply changes nothing; the contents reply after it shows the popup.
    VDevLuckyBagProgressCommands::setFault(*m_session.server, kProgressCmd, VDevLuckyBagProgressCommands::Refused);
    // Progress is asked for first, so when the contents reply shows the popup the refusal has been
    // handled as well. The bar's 5400 and 700 and the gift name below are then the form's own
    // values, untouched.
    mid.requestProgress(QStringLiteral("A172G08"));
    mid.requestGiftDesc(QStringLiteral("A172G08"));
    QTRY_VERIFY_WITH_TIMEOUT(mid.isVisible(), kWaitMs);
    auto* bar = mid.findChild<QProgressBar*>(QStringLiteral("progressBar_proGift"));
    QCOMPARE(bar->maximum(), 5400);
    QCOMPARE(bar->value(), 700);
    QCOMPARE(mid.findChild<QLabel*>(QStringLiteral("label_proName"))->text(), QStringLiteral("测试礼物八个字..."));
}

// Every picture the three forms name is one of the embedded resources.
void TstCollectionLuckyBag::formPictures()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    // A missing resource loads as a null image, and the name is printed on failure. Names have to
    // match the embedded files letter for letter, "colse" included.
    for (const char* name :
         { "lucky_close", "colse", "loveSeason_normal", "loveSeason_pro", "lhzs_wenhao", "tanabata_jindu",
           "moonFestivalSpecialBg", "moonFestivalRightIcon", "tanabata_luckbag_bg", "luckybag/2023Spring/bagProgress" })
        QVERIFY2(!QImage(QStringLiteral(":/gift/gift/%1.png").arg(QLatin1String(name))).isNull(), name);
}

void TstCollectionLuckyBag::emptyReplies_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("bag");
    QTest::addColumn<bool>("logged");
    QTest::newRow("love logs") << "love"
                               << "A173G02" << true;
    QTest::newRow("qixi is silent") << "qixi"
                                    << "A176G01" << false;
}

// A contents reply without a message changes nothing; only the love-season popup logs it.
void TstCollectionLuckyBag::emptyReplies()
{
    QFETCH(QString, kind);
    QFETCH(QString, bag);
    QFETCH(bool, logged);
    std::unique_ptr<vCollectionLuckyBagBase> popup = readyPopup(kind);
    VDevLuckyBagProgressCommands::setFault(*m_session.server, kDescCmd, VDevLuckyBagProgressCommands::NoMessage);
    // Starts after the ids are in, so an error line found later belongs to the contents reply.
    CvLogCapture log;
    popup->requestGiftDesc(bag);
    // Answers keep their order: once the ids are back, so is the contents reply.
    VDevLuckyBagProgressCommands::setOfferedBags(*m_session.server, { bag, "A999G01" });
    // An ignored reply leaves no visible sign to wait for, so a second request serves as the
    // marker. A999G01 is put on the offered list just for this, and its arrival means the contents
    // reply has been dealt with.
    popup->requestLuckyBagIds();
    QTRY_VERIFY_WITH_TIMEOUT(popup->serverLuckyIds().contains(QStringLiteral("A999G01")), kWaitMs);
    QCOMPARE(log.joined().contains(QStringLiteral("error: SpecialLuckyBagCmd_listGiftDescByLuckyBagId pbMsg is null")),
             logged);
    // The popup was never shown, so an ignored reply leaves it hidden and its list empty.
    QVERIFY(!popup->isVisible());
    QCOMPARE(popup->findChild<QListWidget*>(QStringLiteral("listWidget"))->count(), 0);
}

CV_TEST_MAIN(TstCollectionLuckyBag)
#include "tst_collectionluckybag.moc"
