/*
 * Drives two Qt widgets, the gift card popup and the PK guard strip, through real mouse events and
 * timers, then checks their labels, positions, signals and pixels. The set-up slot must run first:
 * it fills the gift, config and system-config tables and draws the gift pictures, and later slots
 * reach that shared data through singletons. Popup tests call showTips directly or press a gift
 * cell, then poll for the picture, which arrives asynchronously. Strip tests build a small shown
 * area, push lines, and follow the hold and slide cycle through signal spies.
 */
#include "CvResources.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "GiftCellTables.h"
#include "vGiftItem.h"
#include "VGlobalConfig.h"
#include "vPKGuardGiftTips.h"
#include "vPKGuardTips.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfoManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMetaMethod>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// An upper bound only: each wait ends as soon as its condition or signal is met, so a passing run
// does not spend this time.
constexpr int kWaitMs = 30000;
// The shortest wait a 1000 ms timer may end early by (coarse timers: 5 %).
constexpr int kSecondAtLeastMs = 900;
const QString kTipsIcon = QStringLiteral(":/gift/gift/gift_tips.png");

// Searches nested children too and gives null when no label has that object name. Callers
// dereference the result directly, so these names must stay in step with the widgets.
QLabel* label(const QWidget& widget, const char* name)
{
    return widget.findChild<QLabel*>(QLatin1String(name));
}

bool samePicture(const QPixmap& shown, const QString& path)
{
    // The null check matters because a missing file also loads as a null image, and two null
    // images compare equal.
    return !shown.isNull() && shown.toImage() == QPixmap(path).toImage();
}

bool loadSystemConfig(const QTemporaryDir& folder, const QString& id, const QString& value)
{
    const QJsonArray rows { QJsonObject {
        { "id", id }, { "name", "" }, { "value", value }, { "type", "" }, { "remark", "" } } };
    const QString path = QDir(folder.path()).filePath("SystemConfig.json");
    // The load runs only if the write succeeded, so false covers both failures.
    return GiftCellTables::writeTable(path, 1, "SystemConfig", rows)
        && VSystemConfigMgr::getInstance()->loadListTable(path);
}

QString saveShot(const QImage& shot, const QString& name)
{
    // With CV_BINARY_DIR unset the folder becomes "/screens" at the file system root.
    const QString folder = qEnvironmentVariable("CV_BINARY_DIR") + "/screens";
    QDir().mkpath(folder);
    const QString path = folder + "/" + name;
    // The result of mkpath is not read; a folder that could not be made shows up here as a failed
    // save and an empty path.
    return shot.save(path) ? path : QString();
}

// Counts the hide events of one widget.
class HideCounter : public QObject
{
public:
    // The filter does not own the widget, and hides that happened before construction are not
    // counted.
    explicit HideCounter(QWidget* widget) { widget->installEventFilter(this); }
    int hides = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        hides += event->type() == QEvent::Hide ? 1 : 0;
        // Returning false lets the event go on to the widget, so counting does not change its
        // behaviour.
        return false;
    }
};
} // namespace

// QtTest runs the private slots in declaration order and pairs each "_data" slot with its test.
// The helper struct and makeStrip sit in a plain private section, so they are not taken for tests.
class TstGuardGiftTips : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void giftTexts_data();
    void giftTexts();
    void emptyIdDoesNothing();
    void hiddenIconStaysHidden();
    void pictureAfterDeletion();
    void placedLeftOfTheButton();
    void pressesHide_data();
    void pressesHide();
    void ownButtonRefills();
    void giftTipsScreenshot();

    void stripTwoEntries();
    void stripRestsWhereASlideWasPushed();
    void stripGuardNotice();
    void stripScreenshot();

private:
    // A shown area with the strip in it at (9, 60).
    struct Strip
    {
        QWidget area;
        // Owned by area as its child, so destroying the Strip deletes it; this pointer must not be
        // deleted separately.
        vPKGuardTips* tips = nullptr;
        // Found by type beneath tips rather than created here, and null if the strip has no such
        // animation.
        QPropertyAnimation* animation = nullptr;
    };
    static std::unique_ptr<Strip> makeStrip();

    // Kept as a member because the folder and its tables are removed when this object is
    // destroyed.
    QTemporaryDir m_folder;
};

// A failed check here makes QtTest skip the remaining tests, which rely on these tables and
// pictures. The descriptions differ from the texts expected for the special gifts, so a rule that
// fell through to the description would be noticed.
void TstGuardGiftTips::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_folder.isValid());
    // Picture addresses need an image server; the cached files are used.
    VGlobalConfig::getInstance()->setConfig("ImageResServer", "http://127.0.0.1:9/");
    QJsonArray gifts;
    gifts.append(GiftCellTables::giftRow("lhspk", { { "name", "靓号卡碎片" }, { "description", "碎片的介绍" } }));
    gifts.append(GiftCellTables::giftRow("fdzlx", { { "name", "福袋助力箱" }, { "description", "箱子的介绍" } }));
    gifts.append(GiftCellTables::giftRow("A191G11", { { "name", "幸运礼物" }, { "description", "活动礼物的介绍" } }));
    gifts.append(GiftCellTables::giftRow("LOVE1", { { "name", "真爱一" }, { "description", "真爱的介绍" } }));
    gifts.append(GiftCellTables::giftRow("OVE2", { { "name", "片段" }, { "description", "片段的介绍" } }));
    gifts.append(GiftCellTables::giftRow("love1", { { "name", "小写" }, { "description", "小写的介绍" } }));
    gifts.append(
        GiftCellTables::giftRow("G1", { { "name", "<b>玫瑰</b>" }, { "description", "送给<i>主播</i>的玫瑰" } }));
    QVERIFY(GiftCellTables::loadGifts(m_folder, gifts));
    // The list is chosen to pin down the matching: "OVE2" is no entry of its own but occurs inside
    // "LOVE22", and still counts as listed, while "love1" differs in case from "LOVE1" and does
    // not.
    QVERIFY(GiftCellTables::loadConfig(m_folder, { { "536", "LOVE1,LOVE22" } }));
    // The value 10 is the number that the expected lhspk text carries.
    QVERIFY(loadSystemConfig(m_folder, "156", "10"));
    // "NOPE" has no row and no picture here, which is what the unknown-gift case needs.
    for (const char* id : { "lhspk", "fdzlx", "A191G11", "LOVE1", "OVE2", "love1", "G1" })
        QVERIFY(GiftCellTables::drawGiftImage(id, QColor("#FF7AA2")));
}

void TstGuardGiftTips::giftTexts_data()
{
    // The order and types of the columns must match the values streamed into each row and the
    // QFETCH calls in giftTexts.
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("iconShown");
    QTest::addColumn<bool>("picture");
    QTest::newRow("pretty-number fragments") << "lhspk"
                                             << "靓号卡碎片"
                                             << "需要10个靓号卡碎片合成靓号卡" << true << true;
    QTest::newRow("boost box") << "fdzlx"
                               << "福袋助力箱"
                               << "使用助力箱后将可获得一个年度福袋区间，48小时后可再次使用" << true << true;
    QTest::newRow("event gift") << "A191G11"
                                << "幸运礼物"
                                << "活动期间送出可得今日福袋幸运数字提示" << false << true;
    QTest::newRow("listed gift") << "LOVE1"
                                 << "真爱一"
                                 << "礼物tip：送出可为主播真爱定格" << false << true;
    QTest::newRow("part of a listed id") << "OVE2"
                                         << "片段"
                                         << "礼物tip：送出可为主播真爱定格" << false << true;
    QTest::newRow("listed id in other case") << "love1"
                                             << "小写"
                                             << "小写的介绍" << true << true;
    QTest::newRow("description as plain text") << "G1"
                                               << "<b>玫瑰</b>"
                                               << "送给<i>主播</i>的玫瑰" << true << true;
    // An unknown id still opens the popup, with both texts empty; it is not treated like an empty
    // id.
    QTest::newRow("unknown gift") << "NOPE"
                                  << ""
                                  << "" << true << false;
}

// The text of each gift, first rule that matches; name and text as plain text.
void TstGuardGiftTips::giftTexts()
{
    QFETCH(QString, giftId);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, iconShown);
    QFETCH(bool, picture);
    // Each row needs a fresh popup: after an event or listed gift the tips icon stays hidden, so a
    // reused one would fail the next row that expects it.
    vPKGuardGiftTips tips;
    QCOMPARE(tips.objectName(), QStringLiteral("vPKGuardGift"));
    QCOMPARE(tips.windowType(), Qt::Tool);
    QVERIFY(tips.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(tips.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(tips.testAttribute(Qt::WA_TranslucentBackground));
    tips.showTips(giftId);
    QVERIFY(tips.isVisible());
    QCOMPARE(label(tips, "label_name")->text(), name);
    QCOMPARE(label(tips, "label_text")->text(), text);
    QCOMPARE(label(tips, "label_name")->textFormat(), Qt::PlainText);
    QCOMPARE(label(tips, "label_text")->textFormat(), Qt::PlainText);
    // isHidden reads the label's own hidden state, so the result does not depend on whether its
    // window is on screen.
    QCOMPARE(label(tips, "label")->isHidden(), !iconShown);
    // The icon's picture is checked in rows that hide it as well, since hiding leaves the pixmap
    // in place.
    QVERIFY(samePicture(label(tips, "label")->pixmap(Qt::ReturnByValue), kTipsIcon));
    QLabel* image = label(tips, "label_image");
    if (picture) {
        const QString path = VGiftListMgr::getInstance()->getGiftImagePathById(giftId);
        QTRY_VERIFY_WITH_TIMEOUT(samePicture(image->pixmap(Qt::ReturnByValue), path), kWaitMs);
    } else {
        // The empty address settles at once; a later request settles after it.
        bool settled = false;
        vUserImageInfoManager::getInstance()->requestImage(QString(), QString(), true).then([&settled] {
            settled = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(settled, kWaitMs);
        // Checked only after the wait, because right after showTips the label could be empty
        // merely because the request was still pending.
        QVERIFY(image->pixmap(Qt::ReturnByValue).isNull());
    }
}

void TstGuardGiftTips::emptyIdDoesNothing()
{
    vPKGuardGiftTips tips;
    tips.showTips(QString());
    QVERIFY(tips.isHidden());
    // These are the placeholder texts the labels hold before the first fill, so an unchanged text
    // shows that nothing was written.
    QCOMPARE(label(tips, "label_name")->text(), QStringLiteral("名称"));
    QCOMPARE(label(tips, "label_text")->text(), QStringLiteral("介绍"));
    // A filled popup keeps what it shows.
    tips.showTips(QStringLiteral("lhspk"));
    tips.showTips(QString());
    QCOMPARE(label(tips, "label_name")->text(), QStringLiteral("靓号卡碎片"));
}

// Once an event rule has hidden the tips icon it stays hidden.
void TstGuardGiftTips::hiddenIconStaysHidden()
{
    vPKGuardGiftTips tips;
    tips.showTips(QStringLiteral("A191G11"));
    QVERIFY(label(tips, "label")->isHidden());
    // The same popup is used on purpose: the text follows the new gift while the icon keeps the
    // state the earlier one left.
    tips.showTips(QStringLiteral("lhspk"));
    QCOMPARE(label(tips, "label_text")->text(), QStringLiteral("需要10个靓号卡碎片合成靓号卡"));
    QVERIFY(label(tips, "label")->isHidden());
    // The picture of the earlier gift does not stay.
    QTRY_VERIFY_WITH_TIMEOUT(samePicture(label(tips, "label_image")->pixmap(Qt::ReturnByValue),
                                         VGiftListMgr::getInstance()->getGiftImagePathById("lhspk")),
                             kWaitMs);
}

// The picture continuation finds the popup gone and does nothing.
void TstGuardGiftTips::pictureAfterDeletion()
{
    // Held by pointer so it can be destroyed in mid-request. The event loop is not run between
    // showTips and reset, so queued work for the picture is still outstanding when the popup goes.
    auto tips = std::make_unique<vPKGuardGiftTips>();
    const QPointer<QLabel> image = label(*tips, "label_image");
    tips->showTips(QStringLiteral("lhspk"));
    tips.reset();
    // The guarded pointer clears itself once the label is deleted, which confirms that the popup
    // took its child with it.
    QVERIFY(image.isNull());
    // A later popup still gets its picture: the continuation of the first ran out.
    vPKGuardGiftTips next;
    next.showTips(QStringLiteral("G1"));
    QTRY_VERIFY_WITH_TIMEOUT(samePicture(label(next, "label_image")->pixmap(Qt::ReturnByValue),
                                         VGiftListMgr::getInstance()->getGiftImagePathById("G1")),
                             kWaitMs);
}

// The gift cell puts the card level with its top, 12 px to its left.
void TstGuardGiftTips::placedLeftOfTheButton()
{
    QWidget grid;
    grid.resize(700, 140);
    auto* cell = new vGiftItem(&grid);
    cell->setGift("lhspk", 0);
    cell->enablePressTips();
    // An x of 400 leaves room on the left: the card needs 245 + 12 = 257 px, so it starts at x =
    // 143 in grid coordinates.
    cell->move(400, 20);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTest::mousePress(cell, Qt::LeftButton);
    QTest::mouseRelease(cell, Qt::LeftButton);
    vPKGuardGiftTips* tips = cell->tipsPopup();
    QVERIFY(tips);
    QVERIFY(tips->isVisible());
    QCOMPARE(tips->size(), QSize(245, 100));
    // Read after the press, in global coordinates, because the popup is a window of its own and
    // its position is not relative to the grid.
    const QPoint origin = cell->mapToGlobal(QPoint(0, 0));
    QCOMPARE(tips->x(), origin.x() - 245 - 12);
    QCOMPARE(tips->y(), origin.y());
    QCOMPARE(label(*tips, "label_text")->text(), QStringLiteral("需要10个靓号卡碎片合成靓号卡"));
}

void TstGuardGiftTips::pressesHide_data()
{
    QTest::addColumn<QString>("target");
    // Stored as int and cast back to Qt::MouseButton in pressesHide.
    QTest::addColumn<int>("button");
    QTest::newRow("left press on another window") << "other" << int(Qt::LeftButton);
    QTest::newRow("right press on another window") << "other" << int(Qt::RightButton);
    QTest::newRow("press on the card itself") << "card" << int(Qt::LeftButton);
    QTest::newRow("press on the card's text") << "text" << int(Qt::LeftButton);
}

// Any mouse press in the application hides the card, and still arrives.
void TstGuardGiftTips::pressesHide()
{
    QFETCH(QString, target);
    QFETCH(int, button);
    vPKGuardGiftTips tips;
    QPushButton other(QStringLiteral("别处"));
    // Moved away from the card so that the two windows do not share a place.
    other.move(600, 400);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    tips.showTips(QStringLiteral("G1"));
    QVERIFY(QTest::qWaitForWindowExposed(&tips));
    // Keys and moves leave it alone.
    QTest::keyClick(&other, Qt::Key_A);
    QTest::mouseMove(&other);
    QVERIFY(tips.isVisible());
    QWidget* widget = target == "other" ? static_cast<QWidget*>(&other)
        : target == "card"              ? static_cast<QWidget*>(&tips)
                                        : label(tips, "label_text");
    QSignalSpy pressed(&other, &QPushButton::pressed);
    QTest::mousePress(widget, Qt::MouseButton(button));
    // Checked before the release, so it is the press itself that must hide the card.
    QVERIFY(tips.isHidden());
    // A push button emits pressed for the left button only, so one signal is expected for a left
    // press on the other window and none for the right press or for presses on the card. The count
    // of 1 shows that hiding the card does not swallow the event.
    QCOMPARE(pressed.count(), widget == &other && button == Qt::LeftButton ? 1 : 0);
    // Completes the press so that no button is left held for the next row.
    QTest::mouseRelease(widget, Qt::MouseButton(button));
}

// A press on the gift's own button hides the card, then the click refills and shows it.
void TstGuardGiftTips::ownButtonRefills()
{
    QWidget grid;
    grid.resize(700, 140);
    auto* cell = new vGiftItem(&grid);
    cell->setGift("fdzlx", 0);
    cell->enablePressTips();
    cell->move(400, 20);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QTest::mouseClick(cell, Qt::LeftButton);
    vPKGuardGiftTips* tips = cell->tipsPopup();
    QVERIFY(tips && tips->isVisible());
    // Installed after the first click, so only hides caused by the second click count.
    HideCounter counter(tips);
    // A stale text is planted so that the second click must really refill the card; otherwise the
    // old text would already match.
    label(*tips, "label_text")->setText(QStringLiteral("旧的"));
    QTest::mouseClick(cell, Qt::LeftButton);
    // Visibility alone would also pass if the card had stayed open throughout. The one hide event
    // proves that the press closed it before the click showed it again.
    QCOMPARE(counter.hides, 1);
    QVERIFY(tips->isVisible());
    QCOMPARE(label(*tips, "label_text")->text(),
             QStringLiteral("使用助力箱后将可获得一个年度福袋区间，48小时后可再次使用"));
}

void TstGuardGiftTips::giftTipsScreenshot()
{
    vPKGuardGiftTips tips;
    tips.move(200, 200);
    tips.showTips(QStringLiteral("lhspk"));
    QVERIFY(QTest::qWaitForWindowExposed(&tips));
    const QString path = VGiftListMgr::getInstance()->getGiftImagePathById("lhspk");
    // The picture must have arrived before the grab, or the pixel check on it would read an empty
    // label.
    QTRY_VERIFY_WITH_TIMEOUT(samePicture(label(tips, "label_image")->pixmap(Qt::ReturnByValue), path), kWaitMs);
    const QImage shot = tips.grab().toImage();
    // A grab is sized in device pixels, so this equality assumes a device pixel ratio of 1.
    QCOMPARE(shot.size(), QSize(245, 100));
    // The light card inside its rounded corners, the picture on the left.
    QCOMPARE(shot.pixelColor(120, 8).name(), QStringLiteral("#f7f7f7"));
    // The point (35, 47) lies 19 px in from (16, 28), and its colour is the one initTestCase drew
    // the gift pictures with.
    QCOMPARE(shot.pixelColor(16 + 19, 28 + 19).name(), QStringLiteral("#ff7aa2"));
    QVERIFY(!saveShot(shot, "guardgifttips-lhspk.png").isEmpty());
}

// ---- The PK guard strip ----

std::unique_ptr<TstGuardGiftTips::Strip> TstGuardGiftTips::makeStrip()
{
    auto strip = std::make_unique<Strip>();
    strip->area.setObjectName(QStringLiteral("stripArea"));
    // The selector names this one widget, so the background is not passed on to the strip and its
    // labels.
    strip->area.setStyleSheet(QStringLiteral("QWidget#stripArea { background: #24213A; }"));
    strip->area.resize(240, 120);
    strip->tips = new vPKGuardTips(&strip->area);
    strip->tips->move(9, 60);
    // Hidden explicitly before the area is shown, since showing a parent also shows children that
    // were not hidden.
    strip->tips->hide();
    strip->animation = strip->tips->findChild<QPropertyAnimation*>();
    strip->area.show();
    return strip;
}

// Two entries: each a second at the resting place, then a one-second slide
// straight up by the strip's height and 20 px; then the strip hides.
void TstGuardGiftTips::stripTwoEntries()
{
    const auto strip = makeStrip();
    vPKGuardTips* tips = strip->tips;
    QPropertyAnimation* animation = strip->animation;
    QVERIFY(animation);
    QCOMPARE(tips->objectName(), QStringLiteral("vPKGuardTips"));
    QCOMPARE(tips->height(), 35);
    QCOMPARE(label(*tips, "label")->geometry(), QRect(0, 0, 34, 34));
    QCOMPARE(label(*tips, "label_2")->geometry(), QRect(16, 6, 146, 24));
    QSignalSpy hidden(tips, &vPKGuardTips::sigPkGuardTipsHide);
    QSignalSpy slid(animation, &QAbstractAnimation::finished);
    QSignalSpy states(animation, &QAbstractAnimation::stateChanged);
    QElapsedTimer clock;
    // Started before the first push, so the measured time covers the whole hold.
    clock.start();
    tips->showTips(QStringLiteral("pkProp_blood_60_10"), QStringLiteral("回血道具生效"));
    tips->showTips(QStringLiteral("pkProp_shield"), QStringLiteral("护盾生效"));
    QCOMPARE(tips->shownText(), QStringLiteral("回血道具生效"));
    QVERIFY(tips->isVisible());
    QCOMPARE(tips->pos(), QPoint(9, 60));
    QCOMPARE(tips->origin(), QPoint(9, 60));
    QCOMPARE(label(*tips, "label")->styleSheet(), QStringLiteral("border-image:url(:/gift/gift/pk_bonus_ico.png);"));
    QVERIFY(label(*tips, "label_2")->styleSheet().contains(":/gift/gift/pk_bonus_bg.png"));

    // One second on show, then the slide.
    QVERIFY(states.wait(kWaitMs));
    QVERIFY(clock.elapsed() >= kSecondAtLeastMs);
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    QCOMPARE(animation->duration(), 1000);
    QCOMPARE(animation->startValue().toPoint(), QPoint(9, 60));
    // With a height of 35 the slide ends at y = 60 - 35 - 20 = 5.
    QCOMPARE(animation->endValue().toPoint(), QPoint(9, 60 - 35 - 20));
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::Linear);
    // The second condition covers a slide that finished between two polls: the strip is then back
    // at y = 60 and the first condition alone would miss it.
    QTRY_VERIFY_WITH_TIMEOUT(tips->y() < 60 || slid.count() > 0, kWaitMs);
    QCOMPARE(tips->x(), 9);

    // The second entry at the resting place, a second again.
    QVERIFY(slid.wait(kWaitMs));
    clock.restart();
    QCOMPARE(tips->shownText(), QStringLiteral("护盾生效"));
    QCOMPARE(tips->pos(), QPoint(9, 60));
    QVERIFY(tips->isVisible());
    QCOMPARE(label(*tips, "label")->styleSheet(), QStringLiteral("border-image:url(:/gift/gift/pk_bigBonus_ico.png);"));
    // An entry stays at the head of the queue while it is on show and leaves when its slide ends,
    // so the current line is still listed here.
    QCOMPARE(tips->queuedGiftIds(), QStringList { "pkProp_shield" });
    QCOMPARE(hidden.count(), 0);
    // The first slide is over, so the next state change is the start of the second one.
    states.clear();
    QVERIFY(states.wait(kWaitMs));
    QVERIFY(clock.elapsed() >= kSecondAtLeastMs);

    QVERIFY(hidden.wait(kWaitMs));
    // One slide for each entry: the last line slides out too before the strip hides.
    QCOMPARE(slid.count(), 2);
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(hidden.at(0).at(0).toBool(), true);
    QVERIFY(tips->isHidden());
    QCOMPARE(tips->pos(), QPoint(9, 60));
    QVERIFY(tips->queuedGiftIds().isEmpty());
}

// A push during a slide makes the place the strip has reached its resting
// place: the later lines show there and the strip ends there.
void TstGuardGiftTips::stripRestsWhereASlideWasPushed()
{
    const auto strip = makeStrip();
    vPKGuardTips* tips = strip->tips;
    QPropertyAnimation* animation = strip->animation;
    QSignalSpy hidden(tips, &vPKGuardTips::sigPkGuardTipsHide);
    QSignalSpy slid(animation, &QAbstractAnimation::finished);
    QStringList shown;
    QList<QPoint> places;
    // This must run after the strip's own handling of finished, so that it records the next line
    // rather than the one that just left. The visibility test drops the final slide, after which
    // the strip is hidden; three slides therefore give two records.
    connect(animation, &QAbstractAnimation::finished, tips, [&] {
        if (tips->isVisible()) {
            shown << tips->shownText();
            places << tips->pos();
        }
    });
    // Pushes while the first line slides out, one a duplicate of it.
    QPoint originDuringSlide;
    QStringList queueDuringSlide;
    int pushes = 0;
    connect(animation, &QVariantAnimation::valueChanged, tips, [&](const QVariant& value) {
        const int y = value.toPoint().y();
        // Lets through one push below y = 50 and one below y = 30, both within the first slide
        // from 60 to 5. For example, y = 49 triggers the first push, y = 40 is skipped, and y = 29
        // triggers the second.
        if (slid.count() > 0 || (pushes == 0 && y >= 60 - 10) || (pushes == 1 && y >= 60 - 30) || pushes > 1)
            return;
        // The counter is raised before the strip is called, so each branch runs once.
        if (pushes++ == 0) {
            tips->showTips(QStringLiteral("b"), QStringLiteral("二"));
            // The line "a" is still queued while it slides out, so this repeated id is dropped and
            // its text does not appear among the shown lines.
            tips->showTips(QStringLiteral("a"), QStringLiteral("again"));
            return;
        }
        tips->showTips(QStringLiteral("c"), QStringLiteral("三"));
        // Read right after the push, because each push during the slide moves the resting place
        // and the last one decides where later lines appear.
        originDuringSlide = tips->origin();
        queueDuringSlide = tips->queuedGiftIds();
    });
    tips->showTips(QStringLiteral("a"), QStringLiteral("一"));
    QVERIFY(hidden.wait(kWaitMs));
    QCOMPARE(pushes, 2);
    QCOMPARE(originDuringSlide.x(), 9);
    QVERIFY2(originDuringSlide.y() < 60 - 30, qPrintable(QString::number(originDuringSlide.y())));
    QCOMPARE(queueDuringSlide, (QStringList { "a", "b", "c" }));
    // One slide each for "a", "b" and "c"; the duplicate added none.
    QCOMPARE(slid.count(), 3);
    QCOMPARE(shown, (QStringList { "二", "三" }));
    QCOMPARE(places, (QList<QPoint> { originDuringSlide, originDuringSlide }));
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(tips->pos(), originDuringSlide);
    QVERIFY(tips->isHidden());

    // The next PK's line starts from that place.
    tips->showTips(QStringLiteral("d"), QStringLiteral("四"));
    QCOMPARE(tips->pos(), originDuringSlide);
    QVERIFY(hidden.wait(kWaitMs));
    QCOMPARE(tips->pos(), originDuringSlide);
}

// The guard notice: shown and hidden at any time, neither moving the strip
// nor touching the cycle, which paints over it and ends hidden.
void TstGuardGiftTips::stripGuardNotice()
{
    const auto strip = makeStrip();
    vPKGuardTips* tips = strip->tips;
    // The strip's own meta-object: its signal, then its two private slots.
    const QMetaObject* meta = tips->metaObject();
    QStringList members;
    // Starting at methodOffset leaves out the inherited methods. The list is exact and in moc's
    // order, so adding, renaming or reordering a signal, slot or invokable method of the strip
    // changes it.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        members << QString::fromLatin1(meta->method(i).methodSignature());
    QCOMPARE(members, (QStringList { "sigPkGuardTipsHide(bool)", "sltTimeout()", "sltAnimationOut()" }));
    QSignalSpy hidden(tips, &vPKGuardTips::sigPkGuardTipsHide);
    QSignalSpy slid(strip->animation, &QAbstractAnimation::finished);
    tips->showGuardTips(true);
    QVERIFY(tips->isVisible());
    QCOMPARE(tips->shownText(), QStringLiteral("神秘人携带守护符"));
    QCOMPARE(label(*tips, "label")->styleSheet(), QStringLiteral("border-image: url(:/gift/gift/pk_guard_ico.png);"));
    QVERIFY(label(*tips, "label_2")->styleSheet().contains(":/gift/gift/pk_guard_bg.png"));
    QVERIFY(tips->queuedGiftIds().isEmpty());
    QCOMPARE(tips->pos(), QPoint(9, 60));
    tips->showGuardTips(false);
    QVERIFY(tips->isHidden());
    // Hiding the notice sends no signal; the signal belongs to the end of a cycle.
    QCOMPARE(hidden.count(), 0);

    tips->showTips(QStringLiteral("a"), QStringLiteral("一"));
    tips->showTips(QStringLiteral("b"), QStringLiteral("二"));
    tips->showGuardTips(true);
    QCOMPARE(tips->shownText(), QStringLiteral("神秘人携带守护符"));
    QCOMPARE(tips->queuedGiftIds(), (QStringList { "a", "b" }));
    // This hides the strip while "a" is still in its hold. The cycle runs on unseen, and the end
    // of that slide brings the strip back with "b".
    tips->showGuardTips(false);
    QVERIFY(tips->isHidden());
    // The next line shows the strip again; the end still tells the window.
    QVERIFY(slid.wait(kWaitMs));
    QVERIFY(tips->isVisible());
    QCOMPARE(tips->shownText(), QStringLiteral("二"));
    QVERIFY(hidden.wait(kWaitMs));
    // The hide by the notice added nothing, so the single signal comes from the end of the queue.
    QCOMPARE(hidden.count(), 1);
    QVERIFY(tips->isHidden());
}

// The strip with two entries, each line grabbed at its resting place.
void TstGuardGiftTips::stripScreenshot()
{
    const auto strip = makeStrip();
    vPKGuardTips* tips = strip->tips;
    QVERIFY(QTest::qWaitForWindowExposed(&strip->area));
    QSignalSpy slid(strip->animation, &QAbstractAnimation::finished);
    QSignalSpy hidden(tips, &vPKGuardTips::sigPkGuardTipsHide);
    tips->showTips(QStringLiteral("pkProp_blood_60_10"), QStringLiteral("神秘人使用回血卡"));
    tips->showTips(QStringLiteral("pkProp_double"), QStringLiteral("神秘人使用加成卡"));
    // Two area-sized halves, 240 by 240 in all. The pixels start uninitialised, so both grabs have
    // to cover the whole image.
    QImage shot(strip->area.width(), 2 * strip->area.height(), QImage::Format_ARGB32);
    QPainter painter(&shot);
    // Grabbed directly after the pushes, while the first line is still in its one-second hold.
    const QImage first = strip->area.grab().toImage();
    painter.drawImage(0, 0, first);
    // When the slide ends the second line is already in place, so the next grab shows it at rest.
    QVERIFY(slid.wait(kWaitMs));
    const QImage second = strip->area.grab().toImage();
    painter.drawImage(0, strip->area.height(), second);
    // The painter has to let go of the image before it is saved.
    painter.end();
    // The icons differ and lie over the left end of the text's background.
    QVERIFY(first.pixelColor(9 + 17, 60 + 17) != second.pixelColor(9 + 17, 60 + 17));
    // In strip coordinates this is (80, 8), right of the icon and inside the text label, so its
    // background must have covered the area's colour.
    QVERIFY(first.pixelColor(9 + 80, 60 + 8) != QColor("#24213A"));
    QVERIFY(!saveShot(shot, "pkguardtips-two-entries.png").isEmpty());
    // Lets the second entry finish its cycle before the strip is destroyed.
    QVERIFY(hidden.wait(kWaitMs));
}

// The class with Q_OBJECT is defined in a source file, so its generated moc code is included
// below, where the class is already known.
CV_TEST_MAIN(TstGuardGiftTips)
#include "tst_guardgifttips.moc"
