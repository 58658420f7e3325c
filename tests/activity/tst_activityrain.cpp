/*
 * Exercises the activity-rain ranking model, its row delegate, the award and miss popups and the
 * manager that joins them. The model tests work on local objects; the manager tests send
 * getRainAwardDetail to a server started by the fixture and follow the reply into the shared
 * ranking, the stored detail and the popup. Those shared objects are reached through singletons,
 * so what one test leaves in them must be gone before the next, which cleanup() takes care of.
 * Tests that need replies or pictures have to call startServer() first, since it also stores the
 * base from which the expected skin addresses are built.
 */
#include "ActivityRainDataModel.h"
#include "ActivityRainRankDelegate.h"
#include "BuilderCheck.h"
#include "CvLogCapture.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "KxPromiseError.h"
#include "vActivityRainMissWidget.h"
#include "vActivityRainObtainWidget.h"
#include "vActivityRainSkin.h"
#include "vActivityWebResultManager.h"
#include "VDevActivityRainCommands.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLiveSession.h"
#include "VRoomPort.h"
#include "vUserImageInfoManager.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {

constexpr int kWaitMs = 20000;

ActivityRainRankEntry rankEntry(const QString& userId, const QString& nickName, const QString& headPath = {})
{
    ActivityRainRankEntry entry;
    entry.userId = userId;
    entry.nickName = nickName;
    entry.headPath = headPath;
    return entry;
}

// Asks the room port on each call instead of keeping the pointer, because cleanup() resets the
// singletons between tests. Number 1 is the ranking that getActivityRainModel() returns, as
// liveManagerOwnsTheRankings() checks.
ActivityRainDataModel* firstRanking()
{
    return VLiveSession::room().activityRainModel(1);
}

// Pixels of the area whose colour is near the given one.
int pixelsNear(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    // bottom() and right() are the last row and column inside a QRect, hence <=. QRect(14, 8, 20,
    // 22) covers x 14 to 33 and y 8 to 29.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Glyph edges are blended with the background, so a tolerance is used instead of
            // equality: against pure red a pixel (200, 0, 0) differs by 55 and counts, while (190,
            // 0, 0) differs by 65 and does not. The alpha test drops mostly transparent pixels
            // whatever their colour.
            if (pixel.alpha() > 128 && qAbs(pixel.red() - colour.red()) < 60
                && qAbs(pixel.green() - colour.green()) < 60 && qAbs(pixel.blue() - colour.blue()) < 60)
                ++count;
        }
    }
    return count;
}

// The size of the picture the widget's window brush holds (empty for none).
QSize backgroundSize(const QWidget* widget)
{
    // A brush without a texture gives a null pixmap of size 0 x 0, so callers can poll this until
    // a picture has been set. Only the Active colour group is read.
    return widget->palette().brush(QPalette::Active, QPalette::Window).texture().size();
}

} // namespace

// One object serves the whole run. QtTest calls init() before and cleanup() after each test
// function and each row of its _data() table, so members keep their values between tests unless
// cleanup() resets them.
class TstActivityRain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modelRowsAndRoles();
    void clearWhileAViewShowsIt();
    void liveManagerOwnsTheRankings();

    void delegateColours_data();
    void delegateColours();
    void delegatePaintsNumberAvatarAndName_data();
    void delegatePaintsNumberAvatarAndName();
    void longNicknameIsElided();

    void detailFillsRankingAndShowsPopup();
    void emptyRankingShowsTheNobodyPage();
    void refusedDetailShowsNothing_data();
    void refusedDetailShowsNothing();
    void absentPicturesStayEmpty();
    void awardLabelKeptWithoutAwardName();
    void popupClosesByTimerAndButton();
    void onlyTheTopBandDrags_data();
    void onlyTheTopBandDrags();
    void olderSkinArrivalIsDropped();
    void olderMissSkinArrivalIsDropped();
    void skinValueAlwaysAFileName_data();
    void skinValueAlwaysAFileName();

private:
    bool startServer();
    QString skinAddress(const QString& file) const;
    // Downloads the picture into the cache (so that a later request of it settles at once).
    bool cachePicture(const QString& address);
    // An address whose download certainly goes to the server.
    QString uncachedAddress(const QString& file) const;

    // Null in tests that do not call startServer(). The fixture owns it rather than the test, so a
    // test that leaves early on a failed check still has its server shut down by cleanup().
    std::unique_ptr<VDevServer> m_server;
    // Picture base address, ending in the slash that skinAddress() relies on. Only startServer()
    // writes it, so skinAddress() is meaningful after that call.
    QString m_imageBase;
};

void TstActivityRain::initTestCase()
{
    VLiveMgr::install();
}

void TstActivityRain::init()
{
    PCInfo& room = VGlobalConfig::getInstance()->getPCInfo();
    // Width 1000, height 700 and top left corner (100, 50). The popup position expected in
    // detailFillsRankingAndShowsPopup() is worked out from these four numbers.
    room = PCInfo { 1000, 700, 100, 50 };
}

// Takes down the windows first, then the server, then the singletons, so that a window being
// closed can still reach what it was using. QtTest runs this after a failed test too.
void TstActivityRain::cleanup()
{
    closeShownWindows();
    m_server.reset();
    VInstanceOwner::resetAll();
}

bool TstActivityRain::startServer()
{
    m_server = std::make_unique<VDevServer>();
    if (!useBuilderServer(*m_server))
        return false;
    m_server->setSessionRequired(QStringLiteral("ActivityRainCmd.getRainAwardDetail"), false);
    QJsonObject cfg;
    // The picture base is taken from the configuration the server fills in for a client and is
    // then stored globally, so the addresses under test and those skinAddress() expects share one
    // base.
    m_server->fillClientConfig(cfg);
    m_imageBase = cfg.value(QStringLiteral("ImageResServer")).toString();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), m_imageBase);
    return true;
}

QString TstActivityRain::skinAddress(const QString& file) const
{
    return m_imageBase + QStringLiteral("pc/activityRainSkin/") + file;
}

bool TstActivityRain::cachePicture(const QString& address)
{
    // Set from the callback, while qWaitFor() keeps the event loop running. A request that is not
    // fulfilled within kWaitMs gives false; the value handed to the callback is ignored.
    bool done = false;
    vUserImageInfoManager::getInstance()->requestTempImage(address).then([&done](const QString&) { done = true; });
    return QTest::qWaitFor([&done] { return done; }, kWaitMs);
}

QString TstActivityRain::uncachedAddress(const QString& file) const
{
    const QString address = skinAddress(file);
    // Removing the cached file makes the next request download it again. The file may be absent
    // already, so the result of remove() is not looked at.
    QFile::remove(vUserImageInfoManager::getInstance()->getTempImagePath(address));
    return address;
}

// ---- Model ----

void TstActivityRain::modelRowsAndRoles()
{
    ActivityRainDataModel model;
    // Attached before the first row so that it checks the model's signals and indexes on every
    // insertion and reports a violation as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.appendData(rankEntry("u1", "first"));
    model.appendData(rankEntry("u2", "second"));
    model.appendData(rankEntry("u1", "again"));
    QCOMPARE(inserted.count(), 3);
    QCOMPARE(model.rowCount(), 3);
    // The same id twice: two rows, both the later entry.
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("u1"));
    QCOMPARE(model.data(model.index(2, 0)).toString(), QStringLiteral("u1"));
    // Rows list ids, while entries are looked up by id. After the third append rows 0 and 2 both
    // say u1, and the lookup gives "again", not "first".
    QCOMPARE(model.entry("u1").nickName, QStringLiteral("again"));
    // entry() returns an entry even for an unknown id; the empty userId is what tells the caller
    // that nothing was found.
    QVERIFY(model.entry("none").userId.isEmpty());
    // data() without a role uses Qt::DisplayRole, which carries the user id. The other roles tried
    // here must stay invalid, so that a view gets no tooltip or edit text from the model.
    for (int role : { int(Qt::EditRole), int(Qt::ToolTipRole), int(Qt::UserRole) })
        QVERIFY(!model.data(model.index(1, 0), role).isValid());
    QVERIFY(!model.index(3, 0).isValid());
    QVERIFY(!model.data(QModelIndex()).isValid());
}

// The popup's view keeps the ranking while it is cleared and refilled.
void TstActivityRain::clearWhileAViewShowsIt()
{
    ActivityRainDataModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QListView view;
    ActivityRainRankDelegate delegate;
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    view.resize(228, 178);
    view.show();
    for (const char* id : { "a", "b", "c" })
        model.appendData(rankEntry(id, id));
    // A current index on the last row gives the reset something to invalidate: a view that kept it
    // would point at row 2 of an empty model.
    view.setCurrentIndex(model.index(2, 0));
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clear();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!view.currentIndex().isValid());
    // The lookup by id has to be emptied together with the rows, or entries of the previous
    // ranking would still be found.
    QVERIFY(model.entry("c").userId.isEmpty());
    model.appendData(rankEntry("d", "d"));
    QCOMPARE(view.model()->rowCount(), 1);
    QVERIFY(!view.grab().isNull());
}

void TstActivityRain::liveManagerOwnsTheRankings()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QVERIFY(live->getActivityRainModel());
    QVERIFY(live->getActivityRainModel() != live->getActivityRainModel2());
    VRoomPort& room = VLiveSession::room();
    QCOMPARE(room.activityRainModel(1), live->getActivityRainModel());
    QCOMPARE(room.activityRainModel(2), live->getActivityRainModel2());
    // 1 and 2 name a ranking, while 0 and 3, just outside that range, give null, so a caller has
    // to check the result.
    QVERIFY(!room.activityRainModel(3));
    QVERIFY(!room.activityRainModel(0));
    QCOMPARE(room.redEnvelopeRainModel(1), live->getRedEnvelopeRainModel());
    QCOMPARE(room.redEnvelopeRainModel(2), live->getRedEnvelopeRainModel2());
    QVERIFY(!room.redEnvelopeRainModel(3));
}

// ---- Delegate ----

void TstActivityRain::delegateColours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("hex") << "#FFD36B" << QColor(0xFF, 0xD3, 0x6B);
    QTest::newRow("name") << "white" << QColor(Qt::white);
    // Text that is no colour gives an invalid QColor, which equals a default-constructed one and
    // is not the same as black.
    QTest::newRow("empty") << "" << QColor();
    QTest::newRow("not a colour") << "gold-ish" << QColor();
}

void TstActivityRain::delegateColours()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    ActivityRainRankDelegate delegate;
    QCOMPARE(delegate.type(), 1);
    QVERIFY(!delegate.rankFontColor().isValid());
    delegate.setRankFontColor(text);
    delegate.setUserNameColor(text);
    QCOMPARE(delegate.rankFontColor(), colour);
    QCOMPARE(delegate.userNameColor(), colour);
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(228, 38));
}

void TstActivityRain::delegatePaintsNumberAvatarAndName_data()
{
    QTest::addColumn<bool>("avatarFile");
    QTest::addColumn<int>("row");
    QTest::newRow("avatar downloaded") << true << 0;
    QTest::newRow("avatar not there yet") << false << 0;
    QTest::newRow("row beyond the model") << true << 5;
}

void TstActivityRain::delegatePaintsNumberAvatarAndName()
{
    QFETCH(bool, avatarFile);
    QFETCH(int, row);
    const QString head
        = QDir::temp().filePath(QStringLiteral("cv_rain_head_%1.png").arg(QCoreApplication::applicationPid()));
    // A file left by an earlier run with the same process id would let the missing-avatar case
    // find a picture.
    QFile::remove(head);
    if (avatarFile) {
        QImage picture(64, 64, QImage::Format_ARGB32);
        picture.fill(QColor(0, 0, 255));
        QVERIFY(picture.save(head));
    }
    ActivityRainDataModel* ranking = firstRanking();
    ranking->appendData(rankEntry("u9", "WWWW", head));
    ActivityRainRankDelegate delegate;
    delegate.setRankFontColor(QStringLiteral("#FF0000"));
    delegate.setUserNameColor(QStringLiteral("#00FF00"));
    // Painting rows of another model reads the live manager's entry of the key.
    ActivityRainDataModel keys;
    // Same id as in the live ranking but another name and no head path, so a blue avatar in the
    // image shows that the entry came from the live ranking.
    keys.appendData(rankEntry("u9", "ignored"));
    QImage image(228, 38, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    // For row 5 of this one-row model index() returns an invalid QModelIndex, and paint() must
    // then leave the image untouched.
    delegate.paint(&painter, option, keys.index(row, 0));
    painter.end();
    QFile::remove(head);
    const bool painted = row == 0;
    QCOMPARE(pixelsNear(image, QRect(14, 8, 20, 22), Qt::red) > 0, painted);
    // The square holds 20 x 20 = 400 pixels. More than 100 near blue are asked for, so a few stray
    // pixels do not pass as an avatar.
    QCOMPARE(pixelsNear(image, QRect(40, 9, 20, 20), Qt::blue) > 100, painted && avatarFile);
    QCOMPARE(pixelsNear(image, QRect(70, 8, 100, 24), Qt::green) > 0, painted);
    if (!painted)
        QCOMPARE(image, [] {
            QImage empty(228, 38, QImage::Format_ARGB32);
            empty.fill(Qt::transparent);
            return empty;
        }());
}

void TstActivityRain::longNicknameIsElided()
{
    // Long enough that the name has to be cut. The checks ask for a final ellipsis (U+2026) and a
    // shorter text rather than an exact length, which would depend on the font.
    const QString longName = QString(40, QChar(0x5E78));
    const QString shown = ActivityRainRankDelegate::shownName(longName);
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(shown.size() < longName.size());
    QCOMPARE(ActivityRainRankDelegate::shownName(QStringLiteral("Ann")), QStringLiteral("Ann"));
}

// ---- Manager and award popup ----

void TstActivityRain::detailFillsRankingAndShowsPopup()
{
    QVERIFY(startServer());
    // A leftover row: the count of 5 further down shows that the fill replaces the ranking, since
    // appending to it would give 6.
    firstRanking()->appendData(rankEntry("old", "old"));
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    bool done = false;
    // The callback runs after the reply was handled, so once done is true the ranking, the stored
    // detail and the popup are checked without further waiting. Only the pictures are still on
    // their way.
    results->requestRainAwardDetail(QStringLiteral("AR1001"), 1).then([&done] { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);

    const QList<VDevRequest> sent = m_server->requests(QStringLiteral("ActivityRainCmd.getRainAwardDetail"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().message->stringValue(QStringLiteral("rainId")), QStringLiteral("AR1001"));
    QVERIFY(sent.first().message->hasField(QStringLiteral("awarded")));
    QVERIFY(!sent.first().message->boolValue(QStringLiteral("awarded")));

    ActivityRainDataModel* ranking = firstRanking();
    QCOMPARE(ranking->rowCount(), 5);
    QCOMPARE(ranking->data(ranking->index(0, 0)).toString(), QStringLiteral("10010"));
    const ActivityRainRankEntry first = ranking->entry(QStringLiteral("10010"));
    QCOMPARE(first.awardName, QStringLiteral("幸运礼盒"));
    // The ranking entry keeps the bare file name, whereas the stored detail below holds the full
    // skin address of the same picture.
    QCOMPARE(first.awardImage, QStringLiteral("a150_award.png"));
    QCOMPARE(first.headPath,
             vUserImageInfoManager::getInstance()->getImagePath(QStringLiteral("10010"), E_LoadImage_Avatar));
    QVERIFY(!first.headPath.isEmpty());
    QVERIFY(VLiveMgr::getInstance()->getActivityRainModel2()->rowCount() == 0);

    const RainAwardDetail detail = results->rainAwardDetail(1);
    QCOMPARE(detail.rainId, QStringLiteral("AR1001"));
    QCOMPARE(detail.awardImage, skinAddress("a150_award.png"));
    QCOMPARE(detail.successBg, skinAddress("a150_success_bg.png"));
    QCOMPARE(detail.buttonIcon, skinAddress("a150_button.png"));
    QCOMPARE(detail.turnOffIcon, skinAddress("a150_close.png"));
    QCOMPARE(detail.rankFontColor, QStringLiteral("#FFD36B"));
    QCOMPARE(detail.anchorId, QStringLiteral("10002"));

    vActivityRainObtainWidget* popup = results->rainObtainWidget();
    QVERIFY(popup->isVisible());
    // Centred in the room rectangle of init() with integer division: (1000 - 319) / 2 = 340, plus
    // 100 is 440; (700 - 527) / 2 = 86, plus 50 is 136.
    QCOMPARE(popup->pos(), QPoint((1000 - 319) / 2 + 100, (700 - 527) / 2 + 50));
    QVERIFY(popup->closeTimer().isActive());
    QCOMPARE(popup->closeTimer().interval(), 29000);
    QVERIFY(popup->findChild<QPushButton*>("pushButton_close")->isHidden());
    QCOMPARE(popup->findChild<QStackedWidget*>("stackedWidget")->currentWidget()->objectName(),
             QStringLiteral("page_listView"));
    QCOMPARE(popup->findChild<QListView*>("listView")->model(), ranking);
    QCOMPARE(popup->findChild<QLabel*>("label_rewardName")->text(), QStringLiteral("幸运礼盒*1"));
    QCOMPARE(popup->delegate().rankFontColor(), QColor(0xFF, 0xD3, 0x6B));
    // The skin's pictures arrive: background, icon and the OK button's size.
    QWidget* skin = popup->findChild<QWidget*>("widget");
    QTRY_COMPARE_WITH_TIMEOUT(backgroundSize(skin), QSize(319, 527), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!popup->findChild<QLabel*>("label_rewardIcon")->pixmap(Qt::ReturnByValue).isNull(),
                             kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(popup->findChild<QPushButton*>("pushButton_OK")->size(), QSize(110, 32), kWaitMs);
    QVERIFY(!results->rainMissWidget()->isVisible());
}

void TstActivityRain::emptyRankingShowsTheNobodyPage()
{
    QVERIFY(startServer());
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    bool done = false;
    // This request fills the ranking, so the zero rows after the second one show that a rain
    // without winners clears the previous list.
    results->requestRainAwardDetail(QStringLiteral("AR1001"), 1).then([&done] { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
    // Without this the second wait would succeed at once on the first request's result.
    done = false;
    results->requestRainAwardDetail(QStringLiteral("AR1002"), 1).then([&done] { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
    QCOMPARE(firstRanking()->rowCount(), 0);
    vActivityRainObtainWidget* popup = results->rainObtainWidget();
    QVERIFY(popup->isVisible());
    const QStackedWidget* pages = popup->findChild<QStackedWidget*>("stackedWidget");
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("page_no"));
    QCOMPARE(popup->findChild<QLabel*>("label_default")->text(), QStringLiteral("本场无人抢夺噢～"));
}

void TstActivityRain::refusedDetailShowsNothing_data()
{
    QTest::addColumn<QString>("rainId");
    QTest::addColumn<int>("code");
    QTest::newRow("unknown rain") << "AR9999" << VDevActivityRainCommands::kUnknownRain;
    QTest::newRow("no rain") << "" << VDevActivityRainCommands::kUnknownRain;
}

void TstActivityRain::refusedDetailShowsNothing()
{
    QFETCH(QString, rainId);
    QFETCH(int, code);
    QVERIFY(startServer());
    // A refusal must not clear the ranking: this row is expected to survive.
    firstRanking()->appendData(rankEntry("kept", "kept"));
    int failure = 0;
    CvLogCapture log;
    vActivityWebResultManager::getInstance()->requestRainAwardDetail(rainId, 1).fail(
        [&failure](const KxPromiseError& error) { failure = error.code(); });
    QTRY_COMPARE_WITH_TIMEOUT(failure, code, kWaitMs);
    // Nothing is shown or logged.
    QVERIFY2(!log.joined().contains(QStringLiteral("requestRainAwardDetail")), qPrintable(log.joined()));
    QVERIFY(!vActivityWebResultManager::getInstance()->rainObtainWidget()->isVisible());
    QCOMPARE(firstRanking()->rowCount(), 1);
}

// A detail without picture fields keeps them empty; a present one gets the
// skin folder in front.
void TstActivityRain::absentPicturesStayEmpty()
{
    QVERIFY(startServer());
    m_server->setHandler(QStringLiteral("ActivityRainCmd.getRainAwardDetail"), [](const VDevRequest& request) {
        return replyOf(request,
                       { { QStringLiteral("rainId"), QStringLiteral("AR1001") },
                         { QStringLiteral("awardName"), QStringLiteral("幸运礼盒") },
                         { QStringLiteral("successBg"), QStringLiteral("a150_success_bg.png") } });
    });
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    bool done = false;
    results->requestRainAwardDetail(QStringLiteral("AR1001"), 1).then([&done] { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
    const RainAwardDetail detail = results->rainAwardDetail(1);
    QCOMPARE(detail.awardName, QStringLiteral("幸运礼盒"));
    QCOMPARE(detail.successBg, skinAddress("a150_success_bg.png"));
    // Putting the folder in front of an absent value would give the address of the folder itself,
    // so an empty value has to stay empty. A null and an empty QString compare equal here.
    QCOMPARE(detail.awardImage, QString());
    QCOMPARE(detail.turnOffIcon, QString());
    QCOMPARE(detail.buttonIcon, QString());
}

// An empty award name leaves the label of the previous show; an empty
// award time leaves the text ending in "*".
void TstActivityRain::awardLabelKeptWithoutAwardName()
{
    vActivityRainObtainWidget popup;
    RainAwardDetail detail;
    detail.awardName = QStringLiteral("幸运礼盒");
    detail.awardFontColor = QStringLiteral("#FFE27A");
    popup.setAwardDetail(detail);
    const QLabel* label = popup.findChild<QLabel*>("label_rewardName");
    QCOMPARE(label->text(), QStringLiteral("幸运礼盒*"));
    // A popup without focus is drawn with the Inactive colour group, so the award colour has to be
    // set there as well.
    QCOMPARE(label->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(0xFF, 0xE2, 0x7A));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // A default detail has an empty award name, so the label must not change to a lone star.
    popup.setAwardDetail(RainAwardDetail());
    QCOMPARE(label->text(), QStringLiteral("幸运礼盒*"));
}

void TstActivityRain::popupClosesByTimerAndButton()
{
    vActivityRainObtainWidget popup;
    popup.setAwardDetail(RainAwardDetail());
    popup.startCloseTimer();
    QCOMPARE(popup.closeTimer().interval(), 29000);
    QVERIFY(popup.closeTimer().isSingleShot());
    popup.setClosePeriod(50);
    popup.show();
    popup.startCloseTimer();
    QTRY_VERIFY_WITH_TIMEOUT(!popup.isVisible(), kWaitMs);
    QVERIFY(!popup.closeTimer().isActive());

    // Ten minutes, far more than the test takes, so the click and not the timer is what hides the
    // popup.
    popup.setClosePeriod(600000);
    popup.show();
    popup.startCloseTimer();
    QTest::mouseClick(popup.findChild<QPushButton*>("pushButton_OK"), Qt::LeftButton);
    QVERIFY(!popup.isVisible());
}

void TstActivityRain::onlyTheTopBandDrags_data()
{
    QTest::addColumn<bool>("award");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("moves");
    // In the award popup y 40 lies in the dragging band and y 86 lies below it. The miss popup has
    // no such limit, so y 100 drags it.
    QTest::newRow("award popup, top band") << true << 40 << true;
    QTest::newRow("award popup, below the band") << true << 86 << false;
    QTest::newRow("miss popup, anywhere") << false << 100 << true;
}

void TstActivityRain::onlyTheTopBandDrags()
{
    QFETCH(bool, award);
    QFETCH(int, y);
    QFETCH(bool, moves);
    std::unique_ptr<QWidget> popup;
    if (award)
        popup = std::make_unique<vActivityRainObtainWidget>();
    else
        popup = std::make_unique<vActivityRainMissWidget>();
    popup->move(200, 200);
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup.get()));
    const QPoint start = popup->pos();
    const QPoint press(20, y);
    // The events are built by hand to control each field: during a drag the move event has no
    // button of its own but lists the left one as held down.
    QMouseEvent down(QEvent::MouseButtonPress, press, popup->mapToGlobal(press), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(popup.get(), &down);
    const QPoint to = press + QPoint(30, 20);
    QMouseEvent move(QEvent::MouseMove, to, popup->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(popup.get(), &move);
    QMouseEvent up(QEvent::MouseButtonRelease, to, popup->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(popup.get(), &up);
    // A window manager may apply the move late, so the new position is polled. The unchanged one
    // is compared right away, as there is nothing to wait for.
    if (moves)
        QTRY_COMPARE(popup->pos(), start + QPoint(30, 20));
    else
        QCOMPARE(popup->pos(), start);
}

// Two fills: the first one's background is still downloading when the
// second one's (cached) picture is applied; the first's late arrival must
// not replace it.
void TstActivityRain::olderSkinArrivalIsDropped()
{
    QVERIFY(startServer());
    const QString newer = skinAddress("a150_success_bg.png");
    // With this picture in the cache the second fill can finish while the first one is still
    // downloading.
    QVERIFY(cachePicture(newer));
    const QString older = uncachedAddress("late_fail.png");
    vActivityRainObtainWidget popup;
    RainAwardDetail first;
    first.successBg = older;
    popup.setAwardDetail(first);
    RainAwardDetail second;
    second.successBg = newer;
    popup.setAwardDetail(second);
    QWidget* skin = popup.findChild<QWidget*>("widget");
    QTRY_COMPARE_WITH_TIMEOUT(backgroundSize(skin), QSize(319, 527), kWaitMs);
    // The older picture has arrived by the time a request after it settles.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(vUserImageInfoManager::getInstance()->getTempImagePath(older)), kWaitMs);
    QVERIFY(cachePicture(older));
    // The first size check passes as soon as the newer picture is applied. This repeat, made after
    // the older one has arrived, is the one that would catch a late replacement.
    QCOMPARE(backgroundSize(skin), QSize(319, 527));
}

void TstActivityRain::olderMissSkinArrivalIsDropped()
{
    QVERIFY(startServer());
    QVERIFY(cachePicture(skinAddress("a150_success_bg.png")));
    const QString older = uncachedAddress("late_fail.png");
    vActivityRainMissWidget popup;
    popup.setSkin(QStringLiteral("late_fail.png"));
    popup.setSkin(QStringLiteral("a150_success_bg.png"));
    QWidget* skin = popup.findChild<QWidget*>("widget");
    // The award background fitted into the miss popup keeps its aspect ratio.
    const QSize fitted = QSize(319, 527).scaled(319, 201, Qt::KeepAspectRatio);
    // Height is the limit: 201 x 319 / 527 gives 121 in integer arithmetic, so a picture of 121 x
    // 201 is expected and the frame is not filled in width.
    QTRY_COMPARE_WITH_TIMEOUT(backgroundSize(skin), fitted, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(vUserImageInfoManager::getInstance()->getTempImagePath(older)), kWaitMs);
    QVERIFY(cachePicture(older));
    QCOMPARE(backgroundSize(skin), fitted);
}

CV_TEST_MAIN(TstActivityRain)
// The received value is always a file name under the skin folder of the
// picture server, whatever it looks like.
void TstActivityRain::skinValueAlwaysAFileName_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain name") << "a150_award.png";
    // An address is not recognised as one: it lands behind the skin folder like any other name,
    // and the picture server stays the one that is asked.
    QTest::newRow("already an address") << "http://pics.example/a.png";
    QTest::newRow("with a folder") << "skins/a150_award.png";
}

void TstActivityRain::skinValueAlwaysAFileName()
{
    QFETCH(QString, value);
    // No server is needed, because only the address is built. The base has to end in a slash,
    // since the skin folder is appended to it directly.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://img.cv.test/"));
    QCOMPARE(vActivityRainSkin::skinAddress(value), QStringLiteral("http://img.cv.test/pc/activityRainSkin/") + value);
}

#include "tst_activityrain.moc"
