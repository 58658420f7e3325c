// The gift manager's catalogues against the local server: gift boxes and the
// gift-box tab, week-star and trump titles, the level-locked gift list and
// gift lists by type.
#include "AuthorityGiftInfo.h"
#include "CvTestMain.h"
#include "GiftBoxInfo.h"
#include "GiftSessionServer.h"
#include "PromiseOutcome.h"
#include "VDevBagCommands.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QVariantList>

#include <memory>

namespace {

// Upper bound for one wait, not a fixed pause: a wait ends as soon as its condition holds. It has
// to stay well above the 1000 ms reply delay and the 1000 ms time-out that two of the tests set.
constexpr int kCatalogueWaitMs = 30000;
// A noble 3: the noble gifts up to level 3 are open to him.
const QString kCatalogueUser = QStringLiteral("10010");
const QString kGiftBoxTab = QStringLiteral("MyCmd.getGiftBoxTabInfo");
const QString kWeekStarList = QStringLiteral("BagCmd.getWeekStarGiftList");
const QString kAuthorityList = QStringLiteral("ResourceCmd.getAuthorityGiftList");
const QString kGiftListByType = QStringLiteral("MyCmd.getGiftListByType");
// Compared with the popup text character for character, so it must equal what the server sends
// with a refusal.
const QString kRefusedText = QStringLiteral("数据加载失败，请稍后再试");
// The ids the title rows look at.
const QStringList kTitleIds { "G01", "G02", "G05", "G06", "G08", "G10" };

// Flattens a box into one string, so that a single QCOMPARE covers the box with its gifts and a
// mismatch prints readably. A box priced 1000 that holds G01 and G09 gives
// "name|id|1000|G01:name|G09:name"; a box with nothing in it gives "||0".
QString catalogueBoxLine(const GiftBoxInfo& box)
{
    QString line = QStringLiteral("%1|%2|%3").arg(box.giftName, box.giftId).arg(box.price);
    for (const GiftBaseInfo& gift : box.giftBoxGiftInfos)
        line += QStringLiteral("|%1:%2").arg(gift.giftId, gift.giftName);
    return line;
}

// Keeps the order of the boxes, so comparing the lines checks the order as well as the content.
QStringList catalogueBoxLines(const QVector<GiftBoxInfo>& boxes)
{
    QStringList lines;
    for (const GiftBoxInfo& box : boxes)
        lines << catalogueBoxLine(box);
    return lines;
}

// Fields in order: id, lock state, level type, level limit, radio, releasing noble id, tag. A
// whole radio prints without decimals: N06 reads "locked|2|6|2|6", where the second 2 is the
// radio.
QStringList catalogueAuthorityLines(const QList<AuthorityGiftInfo>& gifts)
{
    QStringList lines;
    for (const AuthorityGiftInfo& gift : gifts)
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                     .arg(gift.giftId)
                     .arg(gift.isLock ? QStringLiteral("locked") : QStringLiteral("open"))
                     .arg(gift.levelType)
                     .arg(gift.levelLimit)
                     .arg(gift.giftRadio)
                     .arg(gift.releaseLockNobleId)
                     .arg(gift.tagName);
    return lines;
}

// What the list must look like for the noble 3 user. The limit itself counts as open: N01 (1) and
// N03 (3) are open, N06 (6) is locked.
const QStringList kDemoAuthority { QStringLiteral("N01|open|2|1|1.2|1|游侠"), QStringLiteral("N03|open|2|3|1.5|3|男爵"),
                                   QStringLiteral("N06|locked|2|6|2|6|国王") };

// "G01:1" entries: gift id and title flag.
QHash<QString, bool> catalogueTitles(const QStringList& entries)
{
    // Inserting an id twice overwrites, so the last entry wins. Anything but "1" after the colon
    // gives false, so "G06:" is untitled here, whereas a reply without the flag means titled.
    QHash<QString, bool> titles;
    for (const QString& entry : entries)
        titles.insert(entry.section(QLatin1Char(':'), 0, 0), entry.section(QLatin1Char(':'), 1) == QLatin1String("1"));
    return titles;
}

// Reply entries "giftId" and "isTitle"; "G06:" has no "isTitle".
QJsonArray catalogueTitleEntries(const QStringList& entries)
{
    // An array, unlike the hash above, keeps order and duplicates. The rows that send one id twice
    // depend on that.
    QJsonArray gifts;
    for (const QString& entry : entries) {
        QJsonObject gift { { QStringLiteral("giftId"), entry.section(QLatin1Char(':'), 0, 0) } };
        const QString title = entry.section(QLatin1Char(':'), 1);
        // Three cases: "G05:1" sends true, "G05:0" sends false, and "G06:" leaves the key out
        // altogether.
        if (!title.isEmpty())
            gift.insert(QStringLiteral("isTitle"), title == QLatin1String("1"));
        gifts.append(gift);
    }
    return gifts;
}

} // namespace

// Each test function, and each data row of one, runs between its own init() and cleanup(), so no
// row sees the titles, boxes or faults of another. A test typically sets how the server answers,
// calls the manager, waits for the outcome and then compares the manager's state, its signals and
// the number of requests the server recorded. Where nothing is expected to happen, drained() gives
// the point at which that can be checked.
class TstGiftCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void giftBoxesLoaded();
    void giftBoxTabAbsentKeepsFlag();
    void giftBoxFailureChangesNothing_data();
    void giftBoxFailureChangesNothing();
    void titles_data();
    void titles();
    void emptyIdTitles();
    void authorityOneLoadAtATime();
    void authorityReplies_data();
    void authorityReplies();
    void authorityTransportFailure();
    void giftListByType_data();
    void giftListByType();

private:
    bool loadGiftBoxes();
    bool loadAuthority();
    // Every reply sent so far has reached its continuations.
    bool drained();

    // Made in init() before the session starts on it, and released in cleanup() before the shared
    // instances are reset.
    std::unique_ptr<VDevServer> m_server;
};

void TstGiftCatalogue::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(startGiftSession(*m_server, kCatalogueUser));
    // The manager asks for the week-star titles as it is made: let that settle first.
    vGiftManager* gifts = vGiftManager::getInstance();
    // The spy can only be attached once the manager exists, so this counts on the reply being
    // handled inside wait(), which runs the event loop. The signal comes only when the titles
    // change, so the server's own list has to differ from the titles a new manager starts with.
    QSignalSpy weekStar(gifts, &vGiftManager::sigUpdateWeekStarTag);
    QVERIFY(weekStar.wait(kCatalogueWaitMs));
    // Request counts in the tests start from zero here. Without this the start-up request would
    // already satisfy the wait for a week-star request in titles().
    m_server->clearRequests();
}

void TstGiftCatalogue::cleanup()
{
    m_server.reset();
    // The next init() relies on getInstance() making a new manager, since only a new one sends the
    // start-up request it waits for.
    VInstanceOwner::resetAll();
}

// Succeeds only if the load announces itself, which an empty reply does too. A refused load or one
// without a message would run into the time limit and return false, so tests of those call
// updateGiftBoxs() directly.
bool TstGiftCatalogue::loadGiftBoxes()
{
    // The spy is local and made before the call, so each load counts just its own signal.
    QSignalSpy loaded(vGiftManager::getInstance(), &vGiftManager::sigGiftBoxInfoUpdate);
    vGiftManager::getInstance()->updateGiftBoxs();
    return loaded.wait(kCatalogueWaitMs) && loaded.count() == 1;
}

// True means the load settled without rejection, not that the list changed: a refused reply
// resolves as well. Callers compare the list themselves.
bool TstGiftCatalogue::loadAuthority()
{
    const auto outcome = trackVoid(vGiftManager::getInstance()->loadAuthorityGiftList());
    return QTest::qWaitFor([&] { return outcome->settled; }, kCatalogueWaitMs) && !outcome->rejected;
}

// A signal that must not come cannot be waited for. This sends one more week-star request and
// waits for its answer; by then the answers to earlier requests have been handled, and a signal
// count of 0 means something.
bool TstGiftCatalogue::drained()
{
    // Replies come back in the order they were asked for.
    const auto outcome = trackVoid(vGiftManager::getInstance()->updateWeekStarTag());
    return QTest::qWaitFor([&] { return outcome->settled; }, kCatalogueWaitMs);
}

void TstGiftCatalogue::giftBoxesLoaded()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    // Checked before the load, so that the opposite values further down are known to come from it.
    QVERIFY(gifts->isGiftBoxInfoStale());
    QVERIFY(!gifts->isPanelFlag());
    QVERIFY(loadGiftBoxes());
    QCOMPARE(catalogueBoxLines(gifts->getGiftBoxInfos()),
             (QStringList { QStringLiteral("幸运福袋|A125G07|1000|G01:棒棒糖|G09:跑车"),
                            QStringLiteral("中秋礼盒|A163G07|880|G02:玫瑰|G12:火箭"),
                            QStringLiteral("团圆礼盒|A163G08|1880|G03:么么哒|G07:比心|G08:钻戒") }));
    QVERIFY(gifts->isPanelFlag());
    QVERIFY(!gifts->isGiftBoxInfoStale());
    QCOMPARE(catalogueBoxLine(gifts->getGiftBoxInfo(QStringLiteral("A163G08"))),
             QStringLiteral("团圆礼盒|A163G08|1880|G03:么么哒|G07:比心|G08:钻戒"));
    // An id that is not loaded, and an empty id, both give a blank box: no name, no id, price 0
    // and no gifts.
    QCOMPARE(catalogueBoxLine(gifts->getGiftBoxInfo(QStringLiteral("A125G10"))), QStringLiteral("||0"));
    QCOMPARE(catalogueBoxLine(gifts->getGiftBoxInfo(QString())), QStringLiteral("||0"));
}

// A reply without "showTab" leaves the tab flag as it was, false or true.
void TstGiftCatalogue::giftBoxTabAbsentKeepsFlag()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    // Three loads in a row: an empty reply leaves the flag false, a full one raises it, and a
    // second empty one leaves it true.
    VDevBagCommands::setFault(*m_server, kGiftBoxTab, VDevBagCommands::Empty);
    QVERIFY(loadGiftBoxes());
    QVERIFY(!gifts->isPanelFlag());
    VDevBagCommands::setFault(*m_server, kGiftBoxTab, VDevBagCommands::NoFault);
    QVERIFY(loadGiftBoxes());
    QVERIFY(gifts->isPanelFlag());
    QCOMPARE(gifts->getGiftBoxInfos().size(), 3);
    VDevBagCommands::setFault(*m_server, kGiftBoxTab, VDevBagCommands::Empty);
    QVERIFY(loadGiftBoxes());
    QVERIFY(gifts->isPanelFlag());
    // The boxes are replaced even though the flag is not: an empty reply counts as a successful
    // load of no boxes.
    QVERIFY(gifts->getGiftBoxInfos().isEmpty());
}

void TstGiftCatalogue::giftBoxFailureChangesNothing_data()
{
    // The fault travels as an int, which needs no metatype registration for the enum, and is cast
    // back where it is used.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QStringList>("popups");
    QTest::newRow("refused") << int(VDevBagCommands::Refused) << QStringList { kRefusedText };
    QTest::newRow("no message") << int(VDevBagCommands::NoMessage) << QStringList {};
}

// A failed load or a reply without message keeps the old boxes and the tab
// flag, and announces nothing; a refusal shows the server's text.
void TstGiftCatalogue::giftBoxFailureChangesNothing()
{
    QFETCH(int, fault);
    QFETCH(QStringList, popups);
    vGiftManager* gifts = vGiftManager::getInstance();
    QVERIFY(loadGiftBoxes());
    const QStringList before = catalogueBoxLines(gifts->getGiftBoxInfos());
    // Guards the comparison below: with no boxes loaded beforehand, "unchanged" would prove
    // nothing.
    QCOMPARE(before.size(), 3);
    VDevBagCommands::setFault(*m_server, kGiftBoxTab, VDevBagCommands::Fault(fault));
    // Both spies start after the first, good load, so its signal is not counted.
    QSignalSpy shown(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    QSignalSpy loaded(gifts, &vGiftManager::sigGiftBoxInfoUpdate);
    gifts->updateGiftBoxs();
    // One request from loadGiftBoxes() and one from the failing call. This shows only that the
    // server received it; drained() then waits until the reply has been handled.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kGiftBoxTab).size(), 2, kCatalogueWaitMs);
    QVERIFY(drained());
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(catalogueBoxLines(gifts->getGiftBoxInfos()), before);
    QVERIFY(gifts->isPanelFlag());
    QStringList texts;
    for (const QList<QVariant>& popup : shown)
        texts << popup.first().toString();
    // Comparing whole lists also checks the number of popups: exactly one for a refusal, none for
    // a reply without a message.
    QCOMPARE(texts, popups);
}

void TstGiftCatalogue::titles_data()
{
    QTest::addColumn<bool>("trump");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("answer");
    // Entries must follow the order of kTitleIds, because the test collects them in that order.
    // That is why "G02:0" stands before "G06:1" although the reply names G06 first.
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("emitted");
    QTest::newRow("week star: empty list keeps the titles")
        << false << QStringList { "G01:1" } << QStringList {} << QStringList { "G01:1" } << 0;
    // The reply lists the same entries in reverse, so the comparison must not depend on order.
    QTest::newRow("week star: an equal list changes nothing")
        << false << QStringList { "G01:1", "G02:0" } << QStringList { "G02:0", "G01:1" }
        << QStringList { "G01:1", "G02:0" } << 0;
    // G01 is missing from the result as well: the new list replaces the old titles and is not
    // merged into them.
    QTest::newRow("week star: a later entry of an id wins")
        << false << QStringList { "G01:1" } << QStringList { "G05:0", "G05:1" } << QStringList { "G05:1" } << 1;
    QTest::newRow("week star: no title flag means titled")
        << false << QStringList {} << QStringList { "G06:", "G02:0" } << QStringList { "G02:0", "G06:1" } << 1;
    // The two kinds differ here: an empty week-star list is ignored, an empty trump list clears
    // the titles and signals it.
    QTest::newRow("trump: empty list clears the titles")
        << true << QStringList { "G08:1" } << QStringList {} << QStringList {} << 1;
    QTest::newRow("trump: an equal list changes nothing")
        << true << QStringList { "G08:1", "G10:0" } << QStringList { "G10:0", "G08:1" }
        << QStringList { "G08:1", "G10:0" } << 0;
    QTest::newRow("trump: a later entry of an id wins")
        << true << QStringList {} << QStringList { "G10:1", "G10:0" } << QStringList { "G10:0" } << 1;
}

// The title maps are replaced whole, and only when they change.
void TstGiftCatalogue::titles()
{
    QFETCH(bool, trump);
    QFETCH(QStringList, before);
    QFETCH(QStringList, answer);
    QFETCH(QStringList, after);
    QFETCH(int, emitted);
    vGiftManager* gifts = vGiftManager::getInstance();
    const QJsonArray entries = catalogueTitleEntries(answer);
    if (trump) {
        gifts->setTrumpGifts(catalogueTitles(before));
        VDevBagCommands::setTrumpGifts(*m_server, entries);
    } else {
        gifts->setWeekStarGifts(catalogueTitles(before));
        // The week-star family answers its own demo list; this row needs its own.
        m_server->setHandler(kWeekStarList, [entries](const VDevRequest& request) {
            // The handler holds its own copy of the entries, since it stays in the server after
            // this function's locals are gone.
            return replyOf(request, { { QStringLiteral("weekStarGifts"), entries.toVariantList() } });
        });
    }
    // Attached after the titles are set up, so that only the update under test is counted.
    QSignalSpy changed(gifts, trump ? &vGiftManager::sigUpdateTrumpTag : &vGiftManager::sigUpdateWeekStarTag);
    if (trump)
        gifts->updateTrumpTag();
    else
        gifts->updateWeekStarTag();
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_server->requests(trump ? QStringLiteral("BagCmd.getTrumpGiftList") : kWeekStarList).isEmpty(),
        kCatalogueWaitMs);
    // In the week-star rows this asks for the same list a second time. An equal list changes
    // nothing, so the expected count stays at 1 at most.
    QVERIFY(drained());
    QCOMPARE(changed.count(), emitted);
    QStringList held;
    for (const QString& giftId : kTitleIds) {
        // Ids the manager does not hold are skipped, while held ones without a title show as ":0".
        // Only ids in kTitleIds are looked at, so a new row must use those or extend that list.
        if (trump ? gifts->isTrumpGift(giftId) : gifts->isWeekStarGift(giftId))
            held << giftId
                    + (((trump ? gifts->isTrumpTitle(giftId) : gifts->isWeekStarTitle(giftId))) ? QStringLiteral(":1")
                                                                                                : QStringLiteral(":0"));
    }
    QCOMPARE(held, after);
}

// Only the trump query takes an empty id.
void TstGiftCatalogue::emptyIdTitles()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    // Both maps really hold an entry under the empty id, so the different answers come from the
    // queries and not from missing data.
    gifts->setWeekStarGifts({ { QString(), true } });
    gifts->setTrumpGifts({ { QString(), true } });
    QVERIFY(!gifts->isWeekStarGift(QString()));
    QVERIFY(!gifts->isWeekStarTitle(QString()));
    QVERIFY(gifts->isTrumpGift(QString()));
    QVERIFY(gifts->isTrumpTitle(QString()));
    QVERIFY(!gifts->isTrumpGift(QStringLiteral("G01")));
}

// A call while a load runs resolves at once and sends nothing; once the load
// settled a call sends again.
void TstGiftCatalogue::authorityOneLoadAtATime()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    // The delay keeps the first load running while the second call is made.
    m_server->setReplyDelay(kAuthorityList, 1000);
    const auto first = trackVoid(gifts->loadAuthorityGiftList());
    const auto second = trackVoid(gifts->loadAuthorityGiftList());
    QTRY_VERIFY_WITH_TIMEOUT(second->settled, kCatalogueWaitMs);
    QVERIFY(!second->rejected);
    QTRY_VERIFY_WITH_TIMEOUT(first->settled, kCatalogueWaitMs);
    QVERIFY(!first->rejected);
    QCOMPARE(m_server->requests(kAuthorityList).size(), 1);
    QCOMPARE(catalogueAuthorityLines(gifts->getAuthorityGiftList()), kDemoAuthority);
    m_server->setReplyDelay(kAuthorityList, 0);
    QVERIFY(loadAuthority());
    // The count going from 1 to 2 shows that the settled load no longer blocks new ones.
    QCOMPARE(m_server->requests(kAuthorityList).size(), 2);
}

void TstGiftCatalogue::authorityReplies_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("refused keeps the list") << int(VDevBagCommands::Refused) << kDemoAuthority;
    // Differs from the gift boxes, where a reply without a message keeps the old data.
    QTest::newRow("no message empties it") << int(VDevBagCommands::NoMessage) << QStringList {};
    QTest::newRow("an empty list empties it") << int(VDevBagCommands::Empty) << QStringList {};
}

// Any reply resolves the load; only code 1 replaces the list.
void TstGiftCatalogue::authorityReplies()
{
    QFETCH(int, fault);
    QFETCH(QStringList, after);
    // Fills the list first, so that a kept list and an emptied one can be told apart.
    QVERIFY(loadAuthority());
    QCOMPARE(catalogueAuthorityLines(vGiftManager::getInstance()->getAuthorityGiftList()), kDemoAuthority);
    VDevBagCommands::setFault(*m_server, kAuthorityList, VDevBagCommands::Fault(fault));
    QVERIFY(loadAuthority());
    QCOMPARE(catalogueAuthorityLines(vGiftManager::getInstance()->getAuthorityGiftList()), after);
    // One request per load: the second result comes from the faulted reply and not from a call
    // that sent nothing.
    QCOMPARE(m_server->requests(kAuthorityList).size(), 2);
}

// A request that gets no answer (the channel's time-out) settles the load,
// keeps the list, and the next call sends.
void TstGiftCatalogue::authorityTransportFailure()
{
    QVERIFY(loadAuthority());
    // Makes the unanswered request give up after 1000 ms, far inside the 30000 ms this test is
    // willing to wait.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("1000"));
    m_server->setSilent(kAuthorityList, true);
    const auto lost = trackVoid(vGiftManager::getInstance()->loadAuthorityGiftList());
    QTRY_VERIFY_WITH_TIMEOUT(lost->settled, kCatalogueWaitMs);
    // A time-out resolves just as a reply does, so a caller cannot tell from the outcome that the
    // list was not refreshed.
    QVERIFY(!lost->rejected);
    QCOMPARE(catalogueAuthorityLines(vGiftManager::getInstance()->getAuthorityGiftList()), kDemoAuthority);
    m_server->setSilent(kAuthorityList, false);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("30000"));
    QVERIFY(loadAuthority());
    // The first load, the unanswered one and the last one; a silent request is still recorded by
    // the server.
    QCOMPARE(m_server->requests(kAuthorityList).size(), 3);
    QCOMPARE(catalogueAuthorityLines(vGiftManager::getInstance()->getAuthorityGiftList()), kDemoAuthority);
}

void TstGiftCatalogue::giftListByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<QStringList>("giftIds");
    QTest::addColumn<QStringList>("popups");
    QTest::newRow("greetings, one kept off")
        << 3 << int(VDevBagCommands::NoFault) << true << QStringList { "F01", "F02", "F04" } << QStringList {};
    QTest::newRow("activity gifts") << 1 << int(VDevBagCommands::NoFault) << true
                                    << QStringList { "A172G01", "A172G02", "A181G08" } << QStringList {};
    // A type without gifts gives no signal, the same as a failed load, so a listener cannot tell
    // the two apart.
    QTest::newRow("a type without gifts")
        << 9 << int(VDevBagCommands::NoFault) << false << QStringList {} << QStringList {};
    QTest::newRow("no message") << 3 << int(VDevBagCommands::NoMessage) << false << QStringList {} << QStringList {};
    QTest::newRow("refused") << 3 << int(VDevBagCommands::Refused) << false << QStringList {} << QStringList {};
}

// The shown ids of a type; the reply code is not looked at, so a refusal
// (a reply without a message) emits nothing and shows nothing.
void TstGiftCatalogue::giftListByType()
{
    QFETCH(int, type);
    QFETCH(int, fault);
    QFETCH(bool, emitted);
    QFETCH(QStringList, giftIds);
    QFETCH(QStringList, popups);
    VDevBagCommands::setFault(*m_server, kGiftListByType, VDevBagCommands::Fault(fault));
    vGiftManager* gifts = vGiftManager::getInstance();
    QSignalSpy listed(gifts, &vGiftManager::sigGiftUpdateByType);
    QSignalSpy shown(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    gifts->loadGiftListByType(type);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kGiftListByType).size(), 1, kCatalogueWaitMs);
    // The cast is needed because QCOMPARE wants the same type on both sides.
    QCOMPARE(m_server->requests(kGiftListByType).first().message->intValue(QStringLiteral("type")), qint64(type));
    QVERIFY(drained());
    QCOMPARE(listed.count(), emitted ? 1 : 0);
    // The signal's arguments may only be read when one was recorded, as first() on an empty spy is
    // invalid. They are the gift ids, then the type asked for.
    if (emitted) {
        QCOMPARE(listed.first().at(0).toStringList(), giftIds);
        QCOMPARE(listed.first().at(1).toInt(), type);
    }
    QStringList texts;
    for (const QList<QVariant>& popup : shown)
        texts << popup.first().toString();
    QCOMPARE(texts, popups);
}

// The moc output has to be included below because the Q_OBJECT class is declared in this .cpp and
// not in a header.
CV_TEST_MAIN(TstGiftCatalogue)
#include "tst_giftcatalogue.moc"
