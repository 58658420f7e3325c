// The ingredient lucky bags against the local server: counts and their
// limits stored per bag, cell widths, the info card, the daily tip per server
// day and bag, the downloaded skin of the common bag with its tip texts, the
// bag ids each popup serves, and a bag the server stopped listing.
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "GiftPanelFixture.h"
#include "VDevLuckyBagCommands.h"
#include "vFestivalLuckyBags.h"
#include "vIngredientLuckyBag.h"
#include "vIngredientLuckyBagCell.h"
#include "vLuckyBagPopups.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace GiftPanelFixture;

namespace {

// The order matters to skinFetchesOnlyMissing(), which puts the first seven on disk and expects
// the last three to be fetched. With the tip file a complete skin makes 10 + 1 = 11 requests.
const QStringList kSkinNames { "luckyBagAdd.png",   "luckyBagAddOff.png",    "luckyBagMinu.png", "luckyBagMinuOff.png",
                               "luckyBagWater.png", "luckyBagSun.png",       "luckyBagBg.png",   "luckyBagBtnTip.png",
                               "luckyBagUpUp.png",  "luckyBagGiftItemBg.png" };

// A popup of the family, made with a plain parent.
QWidget* ingredientPopup(const QString& kind, QWidget* parent)
{
    // Kinds other than the four named here, such as "autumn", end at the mid-autumn popup. The
    // parent owns the result, so the tests never delete a popup themselves.
    if (kind == QLatin1String("common"))
        return new vCommonLuckyBagWidget(parent);
    if (kind == QLatin1String("fairy"))
        return new vFairyLuckyBagWidget(parent);
    if (kind == QLatin1String("magic"))
        return new vMagicSecretLuckyBag(parent);
    if (kind == QLatin1String("sunlight"))
        return new vSunlightLuckyBagWidget(parent);
    return new vMidAutumnFestivalLuckWidget(parent);
}

// The mid-autumn popup is reached through its own class and the other four through a shared base,
// so the cast to the former is tried first. The static_cast is unchecked: pass only widgets made
// by ingredientPopup().
vIngredientLuckyBag* bagOf(QWidget* popup)
{
    if (auto* autumn = qobject_cast<vMidAutumnFestivalLuckWidget*>(popup))
        return autumn->bag();
    return static_cast<vIngredientLuckyBagPopup*>(popup)->bag();
}

// Both branches ask for the list of bag ids; only the method names differ between the two kinds of
// popup. The answer arrives later, so callers wait on isListed().
void askIds(QWidget* popup)
{
    if (auto* autumn = qobject_cast<vMidAutumnFestivalLuckWidget*>(popup))
        autumn->requestLuckyBagIds();
    else
        static_cast<vLuckyBagBase*>(popup)->requestData();
}

// Opens a bag whether or not the popup has its id in a list; several tests use this to skip the
// list request.
void openBag(QWidget* popup, const QString& bagId)
{
    if (auto* autumn = qobject_cast<vMidAutumnFestivalLuckWidget*>(popup))
        autumn->showLuckyBag(bagId);
    else
        static_cast<vLuckyBagBase*>(popup)->showForGift(bagId);
}

// Searches the whole tree below the widget, so it works for a popup and for a single cell alike.
// The result is null when no descendant of type T has that name.
template <typename T> T* child(QWidget* popup, const QString& name)
{
    return popup->findChild<T*>(name);
}

// The file name is relative and so refers to the test's temporary working folder. A bag without a
// record gives an empty string, which dailyTipOncePerDay() uses to show that nothing was written.
QString iniDate(const QString& file, const QString& bagId)
{
    QSettings ini(file, QSettings::IniFormat);
    ini.setIniCodec("System");
    return ini.value(QStringLiteral("LuckyId/") + bagId).toString();
}

// Goes to the same key iniDate() reads, for example "LuckyId/A172G02". The settings object is
// local, so its destructor has written the file by the time the function returns.
void writeIniDate(const QString& file, const QString& bagId, const QString& date)
{
    QSettings ini(file, QSettings::IniFormat);
    ini.setIniCodec("System");
    ini.setValue(QStringLiteral("LuckyId/") + bagId, date);
}

} // namespace

class TstIngredientLuckyBag : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void countsAndLimits_data();
    void countsAndLimits();
    void cellWidths_data();
    void cellWidths();
    void infoCardToggles_data();
    void infoCardToggles();
    void dailyTipOncePerDay_data();
    void dailyTipOncePerDay();
    void skinDownloadedOncePerKey();
    void tipWithoutObjectEmptiesTheTexts();
    void skinFetchesOnlyMissing();
    void skinRefusesInvalidKey_data();
    void skinRefusesInvalidKey();
    void skinMissingPictureKeepsDefault();
    void servedBagIds_data();
    void servedBagIds();
    void unlistedBagHides_data();
    void unlistedBagHides();
    void refusedListShowsNothing();
    void panelOpensMidAutumn();
    void formPicturesAreShipped_data();
    void formPicturesAreShipped();

private:
    // With listed set to false the popup is never given the server's id list. It still opens, but
    // a count change would then hide it.
    QWidget* shown(const QString& kind, const QString& bagId, bool listed = true);
    int skinRequests(const QString& key) const;

    Session m_session;
    // The folder the process was started in, restored by cleanup() because the working folder is
    // shared by the whole process.
    QString m_startDir;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Owns each popup made through it. It is never shown itself, so a popup that reports itself
    // visible has to be a window of its own.
    std::unique_ptr<QWidget> m_parent;
};

void TstIngredientLuckyBag::init()
{
    QVERIFY(m_session.start());
    // Remembered before the folder changes. The change in turn has to come before any popup is
    // made, since skins and daily records use relative paths.
    m_startDir = QDir::currentPath();
    // Each test its own working folder: skins and daily records live there.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QVERIFY(loadShippedTables());
    // Skin addresses are built on this setting, so a picture is requested as
    // "/res/pc/luckyBag/A176/luckyBagBg.png"; skinRequests() counts by that path.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            m_session.server->httpBase() + QStringLiteral("/res/"));
    m_parent = std::make_unique<QWidget>();
    cv::resourcesAnchor();
}

void TstIngredientLuckyBag::cleanup()
{
    // Deletes the popups while the server is still running and the working folder still exists.
    m_parent.reset();
    VLiveSession::getInstance()->roomType = 0;
    // Leave the temporary folder before removing it: on some platforms a process's current folder
    // cannot be deleted.
    QDir::setCurrent(m_startDir);
    m_dir.reset();
    m_session.stop();
}

// The popup with the server's list (when listed) and the bag shown.
QWidget* TstIngredientLuckyBag::shown(const QString& kind, const QString& bagId, bool listed)
{
    // Returns null when the list or the popup does not arrive in time, so callers check the result
    // with QVERIFY before using it.
    QWidget* popup = ingredientPopup(kind, m_parent.get());
    if (listed) {
        askIds(popup);
        if (!QTest::qWaitFor([&] { return bagOf(popup)->isListed(bagId); }, kWaitMs))
            return nullptr;
    }
    openBag(popup, bagId);
    // The popup appears only once the server has answered with the bag's gifts, hence a wait
    // instead of a direct check.
    return QTest::qWaitFor([popup] { return popup->isVisible(); }, kWaitMs) ? popup : nullptr;
}

// Counts pictures and the tip file, answered or failed alike. The slash after the key keeps a
// longer key with the same beginning out of the count; each match adds 1 through the bool.
int TstIngredientLuckyBag::skinRequests(const QString& key) const
{
    int count = 0;
    for (const VDevHttpRequest& request : m_session.server->httpRequests())
        count += request.path.startsWith(QStringLiteral("/res/pc/luckyBag/") + key + QLatin1Char('/'));
    return count;
}

void TstIngredientLuckyBag::countsAndLimits_data()
{
    // The columns sun and water stand for the left and the right count. In the mid-autumn rows
    // these are yolk and bean, which is also how the button names are built.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("bag");
    QTest::addColumn<int>("sun");
    QTest::addColumn<int>("water");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("sentSun");
    QTest::addColumn<int>("sentWater");
    // The demo bag A178G01 answers 12 and -1 until the user stores counts.
    QTest::newRow("12 with minus sends 11") << "common"
                                            << "A178G01" << 12 << -1 << "sunlightSubtract" << 11 << -1;
    QTest::newRow("-1 with plus sends 0") << "common"
                                          << "A178G01" << 12 << -1 << "waterAdd" << 12 << 0;
    // Both counts sit on a limit here: at 10 the left plus is disabled, at 0 the right minus is.
    // The row presses the left minus, one of the two buttons still enabled.
    QTest::newRow("10 and 0") << "fairy"
                              << "A176G01" << 10 << 0 << "sunlightSubtract" << 9 << 0;
    QTest::newRow("magic plus") << "magic"
                                << "A176G01" << 3 << 7 << "sunlightAdd" << 4 << 7;
    QTest::newRow("sunlight minus") << "sunlight"
                                    << "A176G01" << 3 << 7 << "waterSubtract" << 3 << 6;
    QTest::newRow("mid-autumn yolk") << "autumn"
                                     << "A172G01" << 0 << 10 << "yolkAdd" << 1 << 10;
    QTest::newRow("mid-autumn bean") << "autumn"
                                     << "A172G01" << 0 << 10 << "beanSubtract" << 0 << 9;
}

// The server's counts are shown as they are, the buttons stop at 0 and 10,
// a press stores the new counts and the up marks follow the server.
void TstIngredientLuckyBag::countsAndLimits()
{
    QFETCH(QString, kind);
    QFETCH(QString, bag);
    QFETCH(int, sun);
    QFETCH(int, water);
    QFETCH(QString, button);
    QFETCH(int, sentSun);
    QFETCH(int, sentWater);
    // A178G01 is left alone because its answer of 12 and -1 lasts only until counts are stored for
    // the user.
    if (bag != QLatin1String("A178G01"))
        VDevLuckyBagCommands::setStoredCounts(*m_session.server, kOwn, bag, { sun, water });
    // The bag has to be in the popup's list: a press on an unlisted one hides the popup, as
    // unlistedBagHides() shows, and the later checks would fail.
    QWidget* popup = shown(kind, bag);
    QVERIFY(popup);
    const QString left = kind == QLatin1String("autumn") ? QStringLiteral("yolk") : QStringLiteral("sunlight");
    const QString right = kind == QLatin1String("autumn") ? QStringLiteral("bean") : QStringLiteral("water");
    QCOMPARE(child<QLabel>(popup, "label_" + left + "Num")->text(), QString::number(sun));
    QCOMPARE(child<QLabel>(popup, "label_" + right + "Num")->text(), QString::number(water));
    // Values outside the range are shown unclamped, but only the way back is open. At 12 plus is
    // disabled and minus enabled, giving 11; at -1 it is the other way round, giving 0.
    QCOMPARE(child<QPushButton>(popup, "pushButton_" + left + "Add")->isEnabled(), sun < 10);
    QCOMPARE(child<QPushButton>(popup, "pushButton_" + left + "Subtract")->isEnabled(), sun > 0);
    QCOMPARE(child<QPushButton>(popup, "pushButton_" + right + "Add")->isEnabled(), water < 10);
    QCOMPARE(child<QPushButton>(popup, "pushButton_" + right + "Subtract")->isEnabled(), water > 0);
    auto* pressed = child<QPushButton>(popup, "pushButton_" + button);
    QVERIFY(pressed->isEnabled());
    // A held button repeats after half a second and then every 300 ms. click() presses and
    // releases at once, so the test sees a single step.
    QVERIFY(pressed->autoRepeat());
    QCOMPARE(pressed->autoRepeatDelay(), 500);
    QCOMPARE(pressed->autoRepeatInterval(), 300);
    // Counted before the press. The wait for lists + 1 then shows that storing new counts makes
    // the popup fetch the gift list again.
    const int lists = m_session.server->requests(QStringLiteral("SpecialLuckyBagCmd.listGiftByLuckBagId")).size();
    pressed->click();
    const VDevLuckyBagCommands::Counts sent { sentSun, sentWater };
    QTRY_COMPARE_WITH_TIMEOUT(VDevLuckyBagCommands::storedCounts(*m_session.server, kOwn, bag), sent, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_session.server->requests(QStringLiteral("SpecialLuckyBagCmd.listGiftByLuckBagId")).size(), lists + 1,
        kWaitMs);
    // Up marks: even places like the left count, odd places the right.
    auto* list = child<QListWidget>(popup, QStringLiteral("listWidget"));
    for (int row = 0; row < list->count(); ++row) {
        // With 11 and -1 the even rows are marked and the odd ones not; with 3 and 6 it is the
        // reverse. Equal counts would mark no row.
        const bool up = row % 2 == 0 ? sentSun > sentWater : sentWater > sentSun;
        QWidget* cell = list->itemWidget(list->item(row));
        // Waits, because the request being counted does not mean its answer has reached the cells.
        // isVisibleTo(cell) tells whether the mark is switched on within its cell, even if the
        // cell is scrolled out of view.
        QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(cell, QStringLiteral("label_up"))->isVisibleTo(cell), up, kWaitMs);
    }
    QCOMPARE(child<QLabel>(popup, "label_" + left + "Num")->text(), QString::number(sentSun));
    QCOMPARE(child<QLabel>(popup, "label_" + right + "Num")->text(), QString::number(sentWater));
}

void TstIngredientLuckyBag::cellWidths_data()
{
    // Three gifts give 64 and five give 39 in the two widening popups; 2 and 6 gifts fall back to
    // 36. Only the common bag's items are not selectable.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("bag");
    QTest::addColumn<int>("gifts");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("selectable");
    QTest::newRow("common, 3 gifts") << "common"
                                     << "A172G01" << 3 << 64 << false;
    QTest::newRow("common, 5 gifts") << "common"
                                     << "A176G01" << 5 << 39 << false;
    QTest::newRow("common, 2 gifts") << "common"
                                     << "A177G01" << 2 << 36 << false;
    QTest::newRow("common, 6 gifts") << "common"
                                     << "A172G03" << 6 << 36 << false;
    QTest::newRow("fairy, 5 gifts") << "fairy"
                                    << "A176G01" << 5 << 39 << true;
    QTest::newRow("fairy, 3 gifts") << "fairy"
                                    << "A172G01" << 3 << 64 << true;
    QTest::newRow("fairy, 2 gifts") << "fairy"
                                    << "A177G01" << 2 << 36 << true;
    QTest::newRow("magic, 5 gifts") << "magic"
                                    << "A176G01" << 5 << 36 << true;
    QTest::newRow("sunlight, 5 gifts") << "sunlight"
                                       << "A176G01" << 5 << 36 << true;
    QTest::newRow("mid-autumn, 3 gifts") << "autumn"
                                         << "A172G01" << 3 << 36 << true;
}

// The common and the fairy bag widen their cells, for exactly 3 or 5 gifts.
void TstIngredientLuckyBag::cellWidths()
{
    QFETCH(QString, kind);
    QFETCH(QString, bag);
    QFETCH(int, gifts);
    QFETCH(int, width);
    QFETCH(bool, selectable);
    // Opened without the id list: the cells come from the gift answer alone, and no count is
    // changed here.
    QWidget* popup = shown(kind, bag, false);
    QVERIFY(popup);
    auto* list = child<QListWidget>(popup, QStringLiteral("listWidget"));
    QCOMPARE(list->count(), gifts);
    // The list that cannot be selected from does not take the keyboard focus either.
    QCOMPARE(list->focusPolicy() == Qt::NoFocus, !selectable);
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        QCOMPARE(item->sizeHint(), QSize(width, 72));
        QCOMPARE(bool(item->flags() & Qt::ItemIsSelectable), selectable);
        QWidget* cell = list->itemWidget(item);
        QVERIFY(cell);
        // The two widening popups set the width on the cell itself as well, even when it is the
        // ordinary 36. In the others the width is found only in the item's size hint and the
        // cell's minimum stays 0.
        if (kind == QLatin1String("common") || kind == QLatin1String("fairy"))
            QCOMPARE(cell->minimumWidth(), width);
        else
            QCOMPARE(cell->minimumWidth(), 0);
        // The item carries the gift id of its cell. infoCardToggles() depends on this to find out
        // which gift the card should name.
        QCOMPARE(item->data(Qt::UserRole).toString(), qobject_cast<vIngredientLuckyBagCell*>(cell)->giftId());
    }
}

void TstIngredientLuckyBag::infoCardToggles_data()
{
    // The first gift's description comes from the shipped gift table for the common, magic and
    // mid-autumn popups. The fairy and the sunlight popup have texts of their own, and the
    // sunlight one leaves the text empty for a gift it has none for.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("bag");
    QTest::addColumn<QString>("firstDesc");
    QTest::newRow("common: the gift table") << "common"
                                            << "A176G01"
                                            << "送给主播的幸运福袋";
    QTest::newRow("fairy: its own text") << "fairy"
                                         << "A176G01"
                                         << "精灵机，无论给它喂<font color=\"#FFF448\">蛋糕还是雪糕</font>，都能孵化";
    QTest::newRow("magic: the gift table") << "magic"
                                           << "A172G03"
                                           << "送给主播的经典之吻";
    QTest::newRow("sunlight: its own text")
        << "sunlight"
        << "A172G03"
        << "拉云拉花，生命力极顽强，<font color=\"#FFF448\">任何环境</font>下都能存活";
    QTest::newRow("sunlight: none for others") << "sunlight"
                                               << "A176G01"
                                               << "";
    QTest::newRow("mid-autumn: the gift table") << "autumn"
                                                << "A172G01"
                                                << "送给主播的中秋礼盒";
}

// One cell opens the card, the same one closes it, another keeps it open.
void TstIngredientLuckyBag::infoCardToggles()
{
    QFETCH(QString, kind);
    QFETCH(QString, bag);
    QFETCH(QString, firstDesc);
    QWidget* popup = shown(kind, bag, false);
    QVERIFY(popup);
    auto* list = child<QListWidget>(popup, QStringLiteral("listWidget"));
    // Presses the button inside the cell instead of selecting the list item, since the common
    // bag's items cannot be selected.
    auto click = [list](int row) {
        child<QPushButton>(list->itemWidget(list->item(row)), QStringLiteral("pushButton_click"))->click();
    };
    auto* card = child<QWidget>(popup, QStringLiteral("widget_giftInfo"));
    QVERIFY(card->isHidden());
    click(0);
    QVERIFY(card->isVisible());
    QCOMPARE(child<QLabel>(popup, QStringLiteral("label_giftDesc"))->text(), firstDesc);
    const QString firstGift = list->item(0)->data(Qt::UserRole).toString();
    // The name is looked up in the gift table for each kind, including those that bring their own
    // description.
    QCOMPARE(child<QLabel>(popup, QStringLiteral("label_giftName"))->text(),
             VGiftListMgr::getInstance()->getGiftInfoById(firstGift).giftName);
    click(0);
    QVERIFY(card->isHidden());
    click(0);
    // The first gift's card is open at this point. Clicking another cell has to change its content
    // without closing it in between.
    click(1);
    QVERIFY(card->isVisible());
    const QString secondGift = list->item(1)->data(Qt::UserRole).toString();
    QCOMPARE(child<QLabel>(popup, QStringLiteral("label_giftName"))->text(),
             VGiftListMgr::getInstance()->getGiftInfoById(secondGift).giftName);
    child<QPushButton>(popup, QStringLiteral("pushButton_infoClose"))->click();
    QVERIFY(card->isHidden());
    // Opens the card again for the cell whose card was just closed by the close button. If that
    // button did not also clear the remembered cell, this click would count as the second one and
    // leave the card hidden.
    click(1);
    popup->close();
    // isHidden() reads the card's own flag. isVisible() would be false merely because the popup is
    // closed and would prove nothing.
    QVERIFY(card->isHidden());
}

void TstIngredientLuckyBag::dailyTipOncePerDay_data()
{
    // The common and the sunlight popup share one record file, the mid-autumn popup has its own.
    // The other file is given today's date beforehand to show that it is not consulted.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("other");
    QTest::newRow("common") << "common"
                            << "luckyToday.ini"
                            << "MidAutumnToday.ini";
    QTest::newRow("sunlight") << "sunlight"
                              << "luckyToday.ini"
                              << "MidAutumnToday.ini";
    QTest::newRow("mid-autumn") << "autumn"
                                << "MidAutumnToday.ini"
                                << "luckyToday.ini";
}

// The tip shows at the first opening of a bag on a server day, once.
void TstIngredientLuckyBag::dailyTipOncePerDay()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QString, other);
    // The day is the one the client knows from the server, not the date of the local clock, so the
    // records have to be compared with this value.
    const QString today = vIngredientLuckyBag::serverToday();
    // The other family's record of the same bag counts for nothing.
    writeIniDate(other, QStringLiteral("A172G02"), today);
    QWidget* popup = shown(kind, QStringLiteral("A172G02"), false);
    QVERIFY(popup);
    auto* tip = child<QWidget>(popup, QStringLiteral("widget_toast"));
    QVERIFY(tip->isVisible());
    // The record is already written while the tip is on screen, so a second opening on the same
    // day finds it.
    QCOMPARE(iniDate(file, QStringLiteral("A172G02")), today);
    // The tip goes away by itself. It has to be gone before the bag is reopened, otherwise the
    // next check would see the first tip.
    QTRY_VERIFY_WITH_TIMEOUT(!tip->isVisible(), kWaitMs);
    openBag(popup, QStringLiteral("A172G02"));
    QVERIFY(tip->isHidden());
    // Another bag has its own record; a record of yesterday shows it again.
    openBag(popup, QStringLiteral("A172G03"));
    // No wait is needed: the tip is switched on during the opening call itself and does not depend
    // on the server's gift answer.
    QVERIFY(tip->isVisible());
    QCOMPARE(iniDate(file, QStringLiteral("A172G03")), today);
    // An older date stands for a previous day; after the reopening it has been replaced by
    // today's.
    writeIniDate(file, QStringLiteral("A172G02"), QStringLiteral("2000-01-01"));
    openBag(popup, QStringLiteral("A172G02"));
    QVERIFY(tip->isVisible());
    QCOMPARE(iniDate(file, QStringLiteral("A172G02")), today);
    // Only the popup's own file gained a record for the second bag; the missing key reads as an
    // empty string.
    QCOMPARE(iniDate(other, QStringLiteral("A172G03")), QString());
}

// All pictures and the tip of a key come once; the skin applies after the
// last picture; the tip's texts stay plain.
void TstIngredientLuckyBag::skinDownloadedOncePerKey()
{
    // Tags are put into both texts on purpose. The raw text is compared further down and the
    // format has to be PlainText, so a user sees the tags as characters.
    VDevLuckyBagCommands::setSkinTip(*m_session.server, QStringLiteral("A176"), QStringLiteral("<b>看看</b>"),
                                     QStringLiteral("调整<i>数量</i>"));
    auto* popup
        = static_cast<vCommonLuckyBagWidget*>(shown(QStringLiteral("common"), QStringLiteral("A176G01"), false));
    QVERIFY(popup);
    // The skin's key is the front part of the gift id: A176G01 gives A176. The path changes as
    // soon as the bag is opened, long before the pictures are there.
    QCOMPARE(popup->skinPath(), QStringLiteral("res/luckyBag/A176/"));
    // Cells take the skin's folder when they are made.
    auto* list = child<QListWidget>(popup, QStringLiteral("listWidget"));
    // A cell refers to the skin's folder from the start, unlike the background, which keeps its
    // old style sheet until the skin is complete.
    QCOMPARE(child<QLabel>(list->itemWidget(list->item(0)), QStringLiteral("label_up"))->styleSheet(),
             QStringLiteral("image: url(res/luckyBag/A176/luckyBagUpUp.png);"));
    auto* bg = child<QWidget>(popup, QStringLiteral("widget_gift"));
    // The new background is the sign that the skin was applied. The files are checked only after
    // it, because until then some may still be on their way.
    QTRY_COMPARE_WITH_TIMEOUT(bg->styleSheet(),
                              QStringLiteral("#widget_gift{border-image: url(res/luckyBag/A176/luckyBagBg.png);}"),
                              kWaitMs);
    for (const QString& name : kSkinNames)
        QVERIFY2(QFileInfo::exists(QStringLiteral("res/luckyBag/A176/") + name), qPrintable(name));
    auto* autoTip = child<QLabel>(popup, QStringLiteral("label_giftToast"));
    auto* btnTip = child<QLabel>(popup, QStringLiteral("label_toast"));
    // The tip is a request of its own and may be answered after the last picture, hence a separate
    // wait. Both texts come from one file, so the second needs none.
    QTRY_COMPARE_WITH_TIMEOUT(autoTip->text(), QStringLiteral("<b>看看</b>"), kWaitMs);
    QCOMPARE(btnTip->text(), QStringLiteral("调整<i>数量</i>"));
    QCOMPARE(autoTip->textFormat(), Qt::PlainText);
    QCOMPARE(btnTip->textFormat(), Qt::PlainText);
    QVERIFY(QFileInfo::exists(QStringLiteral("res/luckyBag/A176/tip")));
    QCOMPARE(skinRequests(QStringLiteral("A176")), kSkinNames.size() + 1);
    // The same key again, another one and back: nothing fetched twice.
    popup->showForGift(QStringLiteral("A176G02"));
    // The opening just before used the same key, A176, and this one changes to A177, whose skin
    // has to be downloaded first.
    popup->showForGift(QStringLiteral("A177G01"));
    QTRY_COMPARE_WITH_TIMEOUT(bg->styleSheet(),
                              QStringLiteral("#widget_gift{border-image: url(res/luckyBag/A177/luckyBagBg.png);}"),
                              kWaitMs);
    popup->showForGift(QStringLiteral("A176G01"));
    // Compared without a wait: with all files on disk the skin is applied inside showForGift().
    // The request count below is still 11.
    QCOMPARE(bg->styleSheet(), QStringLiteral("#widget_gift{border-image: url(res/luckyBag/A176/luckyBagBg.png);}"));
    QCOMPARE(skinRequests(QStringLiteral("A176")), kSkinNames.size() + 1);
}

// A tip that is no JSON object empties both tip texts.
void TstIngredientLuckyBag::tipWithoutObjectEmptiesTheTexts()
{
    // The first key gets proper texts, so that both labels hold something the second key's tip can
    // empty.
    VDevLuckyBagCommands::setSkinTip(*m_session.server, QStringLiteral("A176"), QStringLiteral("看看"),
                                     QStringLiteral("调整"));
    const QString tipPath = QStringLiteral("/res/pc/luckyBag/A177/tip");
    // Replaces the answer for this one path. The body is valid JSON, but an array, so it is the
    // type that is refused and not the syntax.
    m_session.server->setHttpRoute(QStringLiteral("GET"), tipPath, [](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.status = 200;
        reply.contentType = "application/json";
        reply.body = "[\"no object\"]";
        return reply;
    });
    auto* popup = new vCommonLuckyBagWidget(m_parent.get());
    auto* autoTip = child<QLabel>(popup, QStringLiteral("label_giftToast"));
    auto* btnTip = child<QLabel>(popup, QStringLiteral("label_toast"));
    popup->showForGift(QStringLiteral("A176G01"));
    QTRY_COMPARE_WITH_TIMEOUT(autoTip->text(), QStringLiteral("看看"), kWaitMs);
    QCOMPARE(btnTip->text(), QStringLiteral("调整"));
    // Capturing starts after the first skin's texts have arrived and before the second key is
    // opened.
    CvLogCapture log;
    popup->showForGift(QStringLiteral("A177G01"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_session.server->httpRequests(tipPath).isEmpty(), kWaitMs);
    // The request having reached the server does not mean the reply has been handled, so the label
    // is awaited separately.
    QTRY_COMPARE_WITH_TIMEOUT(autoTip->text(), QString(), kWaitMs);
    QCOMPARE(btnTip->text(), QString());
    // Pictures the server does not have, and the tip, fail without a log line.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_session.server->httpRequests(QStringLiteral("/res/pc/luckyBag/A177/luckyBagBg.png")).size() > 0, kWaitMs);
    QVERIFY2(!log.joined().contains(QStringLiteral("vCommonLuckyBagWidget")), qPrintable(log.joined()));
}

// Pictures already on disk are not fetched; with all of them the skin applies at once.
void TstIngredientLuckyBag::skinFetchesOnlyMissing()
{
    // Seven of the ten pictures are put in place. A single "x" is enough as content, because a
    // file counts as present by its existence, not by being a readable picture.
    for (const QString& name : kSkinNames.mid(0, 7))
        QVERIFY(CvTestFiles::writeFile(QStringLiteral("res/luckyBag/A177/") + name, QByteArray("x")));
    for (const QString& name : kSkinNames)
        QVERIFY(CvTestFiles::writeFile(QStringLiteral("res/luckyBag/A172/") + name, QByteArray("x")));
    // This tip has only one of the two texts. The other label has to become empty rather than keep
    // its previous text.
    QVERIFY(CvTestFiles::writeFile(QStringLiteral("res/luckyBag/A172/tip"), QByteArray("{\"autoTip\":\"本地\"}")));
    auto* popup = new vCommonLuckyBagWidget(m_parent.get());
    auto* bg = child<QWidget>(popup, QStringLiteral("widget_gift"));
    popup->showForGift(QStringLiteral("A172G01"));
    // Nothing is missing for A172, so background and tip text are right immediately after the
    // call.
    QCOMPARE(bg->styleSheet(), QStringLiteral("#widget_gift{border-image: url(res/luckyBag/A172/luckyBagBg.png);}"));
    QCOMPARE(child<QLabel>(popup, QStringLiteral("label_giftToast"))->text(), QStringLiteral("本地"));
    QCOMPARE(child<QLabel>(popup, QStringLiteral("label_toast"))->text(), QString());
    popup->showForGift(QStringLiteral("A177G01"));
    QCOMPARE(popup->skinPath(), QStringLiteral("res/luckyBag/A177/"));
    // While A177 is incomplete the previous skin stays on screen, although skinPath() already
    // names the new folder. A half-downloaded skin is never shown.
    QCOMPARE(bg->styleSheet(), QStringLiteral("#widget_gift{border-image: url(res/luckyBag/A172/luckyBagBg.png);}"));
    QTRY_COMPARE_WITH_TIMEOUT(bg->styleSheet(),
                              QStringLiteral("#widget_gift{border-image: url(res/luckyBag/A177/luckyBagBg.png);}"),
                              kWaitMs);
    QStringList expected = kSkinNames.mid(7);
    expected << QStringLiteral("tip");
    // Three missing pictures and the tip make 4 requests; the loop after it checks that they are
    // exactly the expected names.
    QTRY_COMPARE_WITH_TIMEOUT(skinRequests(QStringLiteral("A177")), 4, kWaitMs);
    for (const QString& name : expected)
        QVERIFY2(!m_session.server->httpRequests(QStringLiteral("/res/pc/luckyBag/A177/") + name).isEmpty(),
                 qPrintable(name));
    // Not even the tip is requested when a file for it is already there.
    QCOMPARE(skinRequests(QStringLiteral("A172")), 0);
}

void TstIngredientLuckyBag::skinRefusesInvalidKey_data()
{
    // Each id has a character that is neither letter nor digit in its front part, where the key is
    // taken from. The key goes into a folder path, a web address and a style sheet's url(), and
    // such characters have a meaning of their own there.
    QTest::addColumn<QString>("giftId");
    QTest::newRow("dots") << "../G1";
    QTest::newRow("slash") << "A1/2G";
    QTest::newRow("quote") << "A1)'G01";
    QTest::newRow("blank") << "A1 2G";
}

// A key other than letters and digits keeps the embedded skin and fetches nothing.
void TstIngredientLuckyBag::skinRefusesInvalidKey()
{
    QFETCH(QString, giftId);
    auto* popup = new vCommonLuckyBagWidget(m_parent.get());
    popup->requestData();
    popup->showForGift(giftId);
    // The bag itself still opens; only its skin is refused. Waiting for that also gives a wrongly
    // started download time to be seen.
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kWaitMs);
    // A refused key switches to the embedded 2023Spring pictures. A skin still loading behaves
    // differently and leaves the form's own look, as skinMissingPictureKeepsDefault() shows.
    QCOMPARE(popup->skinPath(), QStringLiteral(":/gift/gift/luckybag/2023Spring/"));
    QCOMPARE(child<QWidget>(popup, QStringLiteral("widget_gift"))->styleSheet(),
             QStringLiteral("#widget_gift{border-image: url(:/gift/gift/luckybag/2023Spring/luckyBagBg.png);}"));
    // The folder must not exist at all, so a refused key creates nothing on disk either.
    QVERIFY(!QFileInfo::exists(QStringLiteral("res/luckyBag")));
    for (const VDevHttpRequest& request : m_session.server->httpRequests())
        QVERIFY2(!request.path.contains(QStringLiteral("luckyBag")), qPrintable(request.path));
}

// A picture the server does not have leaves the skin unapplied, also once
// its failed download has been answered.
void TstIngredientLuckyBag::skinMissingPictureKeepsDefault()
{
    CvLogCapture log;
    // One picture and the tip are missing on the server, so the case covers a failed picture and a
    // failed tip together.
    VDevLuckyBagCommands::setMissingSkinFiles(*m_session.server, QStringLiteral("A176"), { "luckyBagSun.png", "tip" });
    auto* popup
        = static_cast<vCommonLuckyBagWidget*>(shown(QStringLiteral("common"), QStringLiteral("A176G01"), false));
    QVERIFY(popup);
    // Failed requests count as well, so the total is the full 11 even though two of them bring no
    // file.
    QTRY_COMPARE_WITH_TIMEOUT(skinRequests(QStringLiteral("A176")), kSkinNames.size() + 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(QStringLiteral("res/luckyBag/A176/luckyBagBg.png")), kWaitMs);
    // Every other picture is stored; the skin waits for the missing one.
    for (const QString& name : kSkinNames) {
        if (name != QLatin1String("luckyBagSun.png"))
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(QStringLiteral("res/luckyBag/A176/") + name), kWaitMs);
    }
    // This is the picture set in the form. One missing file is enough to hold back the whole skin,
    // though the other nine are on disk.
    QCOMPARE(child<QWidget>(popup, QStringLiteral("widget_gift"))->styleSheet(),
             QStringLiteral("#widget_gift{border-image: url(:/gift/gift/fairyBg.png);}"));
    QVERIFY(!QFileInfo::exists(QStringLiteral("res/luckyBag/A176/tip")));
    // A tip that could not be fetched leaves the form's text in place, whereas one that arrives
    // but is no object empties it.
    QCOMPARE(child<QLabel>(popup, QStringLiteral("label_giftToast"))->text(), QStringLiteral("点击可查看年度礼物属性"));
    // The missing picture's download has ended; a count press is answered
    // after the popup handled that end (the bag is not listed here, so the
    // answer hides the popup).
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("res/luckyBag/A176/luckyBagSun.png")), kWaitMs);
    auto* add = child<QPushButton>(popup, QStringLiteral("pushButton_sunlightAdd"));
    // Either button will do, since any count change brings the answer the test waits for. Minus is
    // used when the count is at its upper limit and plus is disabled.
    auto* press = add->isEnabled() ? add : child<QPushButton>(popup, QStringLiteral("pushButton_sunlightSubtract"));
    press->click();
    QTRY_VERIFY_WITH_TIMEOUT(popup->isHidden(), kWaitMs);
    // Repeated after the failed download was handled: treating a failure as the end of loading
    // would have switched the background by now.
    QCOMPARE(child<QWidget>(popup, QStringLiteral("widget_gift"))->styleSheet(),
             QStringLiteral("#widget_gift{border-image: url(:/gift/gift/fairyBg.png);}"));
    QCOMPARE(
        child<QPushButton>(popup, QStringLiteral("pushButton_sunlightAdd"))->styleSheet(),
        QStringLiteral("QPushButton{border-image: url(:/gift/gift/fairyAdd.png);}QPushButton:!enabled{border-image: "
                       "url(:/gift/gift/fairyAddDisable.png);}"));
}

void TstIngredientLuckyBag::servedBagIds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QStringList>("refused");
    // A172G04 is absent from the mid-autumn ids despite its similar name. That makes it a bag the
    // three fixed-look popups have to accept, while they refuse its neighbours.
    const QStringList autumnIds { "A172G01", "A172G02", "A172G03", "A172G05", "A172G06", "A172G07" };
    // The common bag serves the mid-autumn ids too. In the refused column, "X1" is not listed and
    // "a172g04" differs from a listed id only in case.
    QTest::newRow("common") << "common" << (QStringList { "A172G04", "A176G01" } + autumnIds)
                            << QStringList { "X1", "a172g04" };
    for (const char* kind : { "fairy", "magic", "sunlight" })
        QTest::newRow(kind) << kind << QStringList { "A172G04", "A176G01" }
                            << (autumnIds + QStringList { "X1", "a172g04" });
}

// Before the server's list nothing is served; then the listed ids, the three
// fixed-look bags without the mid-autumn ids.
void TstIngredientLuckyBag::servedBagIds()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, accepted);
    QFETCH(QStringList, refused);
    VDevLuckyBagCommands::setListedBags(*m_session.server,
                                        VDevLuckyBagCommands::demoBagIds() << QStringLiteral("A172G04"));
    // The direct cast is valid because the rows leave out "autumn", the one kind openBag() has to
    // treat through its own class.
    auto* popup = static_cast<vLuckyBagBase*>(ingredientPopup(kind, m_parent.get()));
    for (const QString& id : accepted)
        QVERIFY(!popup->containsGift(id));
    popup->requestData();
    // The ids arrive in one answer, so finding one of them means the others are there as well and
    // can be checked without a wait.
    QTRY_VERIFY_WITH_TIMEOUT(bagOf(popup)->isListed(QStringLiteral("A172G04")), kWaitMs);
    for (const QString& id : accepted)
        QVERIFY2(popup->containsGift(id), qPrintable(id));
    for (const QString& id : refused)
        QVERIFY2(!popup->containsGift(id), qPrintable(id));
}

void TstIngredientLuckyBag::unlistedBagHides_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("bag");
    // Decides whether the popup gets a list and then loses the bag from it, or never has a list.
    // Both have to end in the same way.
    QTest::addColumn<bool>("askFirst");
    QTest::newRow("common, dropped from the list") << "common"
                                                   << "A176G01" << true;
    QTest::newRow("mid-autumn before any list") << "autumn"
                                                << "A172G05" << false;
    QTest::newRow("mid-autumn, dropped from the list") << "autumn"
                                                       << "A172G05" << true;
}

// A count change for a bag the popup's list no longer holds hides the popup.
void TstIngredientLuckyBag::unlistedBagHides()
{
    QFETCH(QString, kind);
    QFETCH(QString, bag);
    QFETCH(bool, askFirst);
    QWidget* popup = shown(kind, bag, askFirst);
    QVERIFY(popup);
    if (askFirst) {
        QStringList listed = VDevLuckyBagCommands::demoBagIds();
        listed.removeAll(bag);
        VDevLuckyBagCommands::setListedBags(*m_session.server, listed);
        // The server's change is not noticed by itself; the popup has to ask again before its list
        // drops the bag.
        askIds(popup);
        QTRY_VERIFY_WITH_TIMEOUT(!bagOf(popup)->isListed(bag), kWaitMs);
    }
    // Losing its place in the list does not close an open popup. Only the count change below does.
    QVERIFY(popup->isVisible());
    const QString left = kind == QLatin1String("autumn") ? QStringLiteral("yolk") : QStringLiteral("sunlight");
    child<QPushButton>(popup, "pushButton_" + left + "Subtract")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isVisible(), kWaitMs);
    // The press is stored before the popup goes away: the left count went from 5 to 4, the right
    // one stayed at 5.
    QCOMPARE(VDevLuckyBagCommands::storedCounts(*m_session.server, kOwn, bag), VDevLuckyBagCommands::Counts(4, 5));
}

// A refused gift list leaves the popup hidden and its list as it was.
void TstIngredientLuckyBag::refusedListShowsNothing()
{
    VDevLuckyBagCommands::setListFault(*m_session.server, VDevLuckyBagCommands::kListRefused);
    auto* popup = new vSunlightLuckyBagWidget(m_parent.get());
    popup->showForGift(QStringLiteral("A176G01"));
    // Makes sure the refused request was sent first, so that the id list asked for next is
    // answered behind it.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_session.server->requests(QStringLiteral("SpecialLuckyBagCmd.listGiftByLuckBagId")).size(), 1, kWaitMs);
    // A later answer on the same line comes after the refusal.
    popup->requestData();
    QTRY_VERIFY_WITH_TIMEOUT(popup->bag()->isListed(QStringLiteral("A176G01")), kWaitMs);
    QVERIFY(!popup->isVisible());
    // The later answer has arrived, so the refusal has been dealt with too, and these checks need
    // no wait: no gifts were added and the count label kept its text.
    QCOMPARE(child<QListWidget>(popup, QStringLiteral("listWidget"))->count(), 0);
    QCOMPARE(child<QLabel>(popup, QStringLiteral("label_sunlightNum"))->text(), QStringLiteral("10"));
}

// The gift panel opens the mid-autumn popup for "A172G01" 6 px above its frame.
void TstIngredientLuckyBag::panelOpensMidAutumn()
{
    m_session.enterRoom({ kOwn, QStringLiteral("20001") }, { QStringLiteral("20001") });
    vGiftPanel* panel = openPanel();
    QVERIFY(panel);
    // The panel creates this popup itself, so it is looked up by type among the panel's children
    // instead of being made by the test.
    auto* popup = panel->findChild<vMidAutumnFestivalLuckWidget*>();
    QVERIFY(popup);
    panel->sltGiftClicked(QStringLiteral("A172G01"));
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kWaitMs);
    auto* frame = panel->findChild<QFrame*>(QStringLiteral("frame"));
    const QPoint frameTop = frame->mapToGlobal(QPoint());
    // The popup's bottom edge is 6 px above the frame, and it is centred on it: a popup 300 px
    // wide over a frame of 400 starts 50 px to the right of the frame's left edge.
    QCOMPARE(popup->pos().y() + popup->height() + 6, frameTop.y());
    QCOMPARE(popup->pos().x(), frameTop.x() + (frame->width() - popup->width()) / 2);
    QCOMPARE(child<QListWidget>(popup, QStringLiteral("listWidget"))->count(), 3);
    // A bag outside the mid-autumn ids must not be served by this popup, and choosing it closes
    // the one that is open. The check comes straight after the call.
    panel->sltGiftClicked(QStringLiteral("A172G04"));
    QVERIFY(!popup->isVisible());
}

void TstIngredientLuckyBag::formPicturesAreShipped_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : { "common", "fairy", "magic", "sunlight", "autumn" })
        QTest::newRow(kind) << kind;
}

// Every embedded picture the popup and its cells name is in the resource tree.
void TstIngredientLuckyBag::formPicturesAreShipped()
{
    QFETCH(QString, kind);
    // The common bag keeps its embedded skin for a key it refuses.
    const bool common = kind == QLatin1String("common");
    QWidget* popup = shown(kind, common ? QStringLiteral("A1/2G01") : QStringLiteral("A172G03"), false);
    QVERIFY(popup);
    // Matches only addresses beginning with ":/", which are embedded resources; a file in a
    // downloaded skin's folder is not caught.
    static const QRegularExpression address(QStringLiteral("url\\((:/[^)]+)\\)"));
    int named = 0;
    // The search includes the widgets inside the gift cells, which is why the popup is shown with
    // its gifts first. The popup itself is not among its own children and is added separately.
    QList<QWidget*> widgets = popup->findChildren<QWidget*>();
    widgets << popup;
    for (QWidget* w : widgets) {
        auto it = address.globalMatch(w->styleSheet());
        while (it.hasNext()) {
            const QString path = it.next().captured(1);
            // The embedded skin has no help-button picture.
            if (path.endsWith(QLatin1String("2023Spring/luckyBagBtnTip.png")))
                continue;
            ++named;
            // QPixmap is null for a path that is not in the resources as well as for data it
            // cannot read.
            QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
        }
    }
    // Keeps the test from passing with nothing checked, for instance if the style sheets were
    // written in a form the expression no longer matches.
    QVERIFY(named >= 8);
}

CV_TEST_MAIN(TstIngredientLuckyBag)
#include "tst_ingredientluckybag.moc"
