// The gift-box strip against the local server: its model kept in step with
// the gift manager's boxes, the lucky-bag mode over the lucky-bag model, the
// background pictures (stored only when they decode), the help page of a
// lucky bag (pages of the H5 server only) and the count-down badge of timed
// package goods.
#include "BuilderCheck.h"
#include "CountDownLabel.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "GiftBaseInfo.h"
#include "VDevLuckyBagInfoCommands.h"
#include "VDevRoomEffectCommands.h"
#include "VDevServer.h"
#include "vGfitBoxHelperPanel.h"
#include "vGiftBoxDelegate.h"
#include "vGiftBoxModel.h"
#include "vGiftBoxPanel.h"
#include "VGiftListMgr.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vLuckyBagModel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <memory>

namespace {

// An upper bound, not a delay: the waits return as soon as their signal or condition comes, so a
// long limit costs time just when a test fails.
constexpr int kGiftBoxWaitMs = 30000;
const QString kGiftBoxA = QStringLiteral("A125G07");
const QString kGiftBoxB = QStringLiteral("A163G07");
const QString kLuckyBag = QStringLiteral("A125G09");
// refreshes() counts this text in the captured log, so it has to match the logged line letter for
// letter.
const QString kRefreshLine = QStringLiteral("vGiftManager::updateBagGoodsInfo not built yet");

// Runs what a finished download set going: its queued continuations and the
// decoding and writing jobs they start, a few rounds deep.
void settleDownloadWork()
{
    // processEvents() delivers queued continuations, which may start pool jobs; waitForDone()
    // waits for those jobs, which may queue continuations again. Checks that nothing was stored
    // need this, or they would pass just because the writing had not happened yet.
    for (int round = 0; round < 6; ++round) {
        QCoreApplication::processEvents();
        QThreadPool::globalInstance()->waitForDone();
    }
    // Delivers what the jobs of the last round queued.
    QCoreApplication::processEvents();
}

// Boxes as the tab command answers them: "boxId:gift,gift;boxId:gift".
QVariantList giftBoxList(const QString& text)
{
    // A gift id that is not listed here gets an empty name, since QHash::value() returns a default
    // string for it.
    static const QHash<QString, QString> names { { QStringLiteral("G01"), QStringLiteral("棒棒糖") },
                                                 { QStringLiteral("G02"), QStringLiteral("玫瑰") },
                                                 { QStringLiteral("G05"), QStringLiteral("荧光棒") },
                                                 { QStringLiteral("G09"), QStringLiteral("跑车") },
                                                 { QStringLiteral("G12"), QStringLiteral("火箭") } };
    QVariantList boxes;
    // Skipping empty parts makes an empty text an empty list, which is how a test asks for a
    // server without boxes.
    for (const QString& box : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QVariantList gifts;
        // section(':', 1) is what follows the first colon. "A125G07:G01,G09" becomes box A125G07
        // with the gifts G01 and G09; a box without a colon gets an empty gift list.
        for (const QString& giftId : box.section(QLatin1Char(':'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            gifts << QVariantMap { { QStringLiteral("giftId"), giftId },
                                   { QStringLiteral("giftName"), names.value(giftId) } };
        boxes << QVariantMap { { QStringLiteral("giftId"), box.section(QLatin1Char(':'), 0, 0) },
                               { QStringLiteral("giftName"), QStringLiteral("礼盒") },
                               { QStringLiteral("price"), 1000 },
                               { QStringLiteral("giftBoxGiftInfos"), gifts } };
    }
    return boxes;
}

// "key/giftId" of every row, in row order.
QStringList giftBoxRows(const QAbstractItemModel* model)
{
    // Reads through index and roles alone, so the same function serves the source model and the
    // filtered model of the view.
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        rows << index.data(GiftBaseKeyRole).toString() + QLatin1Char('/')
                + index.data(GiftBaseInfoRole).value<GiftBaseInfo>().giftId;
    }
    return rows;
}

QHash<QString, QStandardItem*> giftBoxItems(const QStandardItemModel* model)
{
    // Keyed by the row text so that item pointers from before and after a refresh can be matched
    // by content and not by position. Two rows with the same text would share one entry, the later
    // row's.
    QHash<QString, QStandardItem*> items;
    const QStringList rows = giftBoxRows(model);
    for (int row = 0; row < rows.size(); ++row)
        items.insert(rows.at(row), model->item(row, 0));
    return items;
}

QByteArray giftBoxPng(const QColor& colour, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before the shape is drawn; the corners
    // outside the rounded shape stay transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(QPen(colour.lighter(150), 3));
    // The 3 px pen reaches 1.5 px beyond the outline, so an inset of 2 px keeps the border inside
    // the picture.
    painter.drawRoundedRect(QRectF(image.rect()).adjusted(2, 2, -2, -2), size.height() / 3.0, size.height() / 3.0);
    // The painter has to let go of the image before it is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool isPictureFile(const QString& path)
{
    // A missing file and one that does not decode both give a null image, so this can be polled
    // while a download is still running.
    return !QImage(path).isNull();
}

QString tabPath(const QString& giftId)
{
    // The path comes from the gift manager's table, so it is of use once loadGiftTable() has run,
    // which init() sees to.
    return VGiftListMgr::getInstance()->getGiftShowTabIconPathById(giftId);
}

// One call of the browser hook.
struct OpenedPage
{
    QString url;
    // Both flags start as true, the opposite of what the help page must pass, so a false seen in a
    // test was really handed over.
    bool isHalf = true;
    bool isToastVisible = true;
};

// The live manager's double; it keeps the pages opened.
struct PageDouble : CvLiveDouble
{
    // Keeps a reference to the caller's list, which has to outlive the double. The pages stay
    // readable after the double is gone.
    explicit PageDouble(QList<OpenedPage>& pages)
        : pages(pages)
    {
    }
    void openBrowser(const QString& url, bool half, bool toastVisible) override
    {
        // The base still records the call as it does for the other hooks; the list adds the
        // arguments.
        CvLiveDouble::openBrowser(url, half, toastVisible);
        pages.append({ url, half, toastVisible });
    }
    QList<OpenedPage>& pages;
};

} // namespace

// Each test function and data row runs in a temporary working directory of its own, against its
// own local server and with newly loaded tables. Pictures are therefore absent until a test writes
// or downloads them, and request counts start at zero.
class TstGiftBoxPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void boxRebuildKeepsRowsAndPicture_data();
    void boxRebuildKeepsRowsAndPicture();
    void backgroundsAreDownloaded();
    void picturesStoredAfterThePanelWent();
    void boxWithoutPictureLogsNothing();
    void lateDownloadForAnotherBoxAppliesNothing();
    void luckyBagModeThroughTheModel();
    void errorPageIsNeverStored_data();
    void errorPageIsNeverStored();
    void luckyBagHelpAddress_data();
    void luckyBagHelpAddress();
    void giftBoxHelpPopup();
    void livePort();
    void dragScrolls_data();
    void dragScrolls();
    void deactivationIsSignalled();
    void countDownTexts_data();
    void countDownTexts();
    void countDownRefreshesAtZero_data();
    void countDownRefreshesAtZero();
    void stripScreenshot();

private:
    // changes maps a gift id to the fields to replace in its row; without it the table is loaded
    // as shipped.
    bool loadGiftTable(const QHash<QString, QJsonObject>& changes = {});
    // True once the manager has signalled the new boxes, false when the wait runs out.
    bool loadGiftBoxes(const QString& boxes);
    void writeGiftImages(const QStringList& giftIds);
    int refreshes(const CvLogCapture& log) const;

    // Held by pointer so that init() can make a new directory per test: a picture stored by one
    // test must not spare the next one its download.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_startDir;
    std::unique_ptr<VDevServer> m_server;
    QList<OpenedPage> m_opened;
    // Declared after m_opened, which it refers to, so it is also destroyed before it.
    std::unique_ptr<PageDouble> m_live;
};

void TstGiftBoxPanel::init()
{
    // Taken before the directory changes, for cleanup() to return to.
    m_startDir = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Picture paths such as res/gift/tabBgImg/ are relative to the working directory, so this
    // sends them into the temporary directory.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    // Answered without a session, so loadGiftBoxes() needs no login first.
    m_server->setSessionRequired(QStringLiteral("MyCmd.getGiftBoxTabInfo"), false);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    // The address ends in a slash and the path of the shared lucky-bag picture begins with one,
    // which is why its requests show up under "/res//rn/".
    config->setConfig(QStringLiteral("ImageResServer"), m_server->httpBase() + QStringLiteral("/res/"));
    config->setConfig(QStringLiteral("H5WebServer"), m_server->httpBase() + QStringLiteral("/h5/"));
    QVERIFY(loadGiftTable());
    m_opened.clear();
    m_live = std::make_unique<PageDouble>(m_opened);
}

void TstGiftBoxPanel::cleanup()
{
    // The order matters: the double goes while the live manager is still there, the instances are
    // reset next, and the working directory is left before it is removed, since some systems
    // refuse to delete a directory in use.
    m_live.reset();
    m_server.reset();
    VInstanceOwner::resetAll();
    QDir::setCurrent(m_startDir);
    m_dir.reset();
}

// The shipped gift table with some fields of some rows changed.
bool TstGiftBoxPanel::loadGiftTable(const QHash<QString, QJsonObject>& changes)
{
    // CV_SOURCE_DIR has to name the source tree. The shipped file is just read; the changed table
    // is written into the temporary directory and loaded from there.
    const QString shipped = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/GiftList.json");
    QJsonObject table = QJsonDocument::fromJson(CvTestFiles::readAll(shipped)).object();
    QJsonArray rows = table.value(QStringLiteral("rows")).toArray();
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        // An id without changes gives an empty object here, so its row passes through the inner
        // loop untouched.
        const QJsonObject change = changes.value(row.value(QStringLiteral("id")).toString());
        for (auto it = change.begin(); it != change.end(); ++it)
            row.insert(it.key(), it.value());
        // at() gave a copy of the row, so the changed copy has to be put back into the array; the
        // same holds for the array and the table below.
        rows[i] = row;
    }
    // A table that could not be read or parsed ends up without rows, and is reported here before
    // it replaces the loaded one.
    if (rows.isEmpty())
        return false;
    table.insert(QStringLiteral("rows"), rows);
    const QString path = m_dir->filePath(QStringLiteral("GiftList.json"));
    return CvTestFiles::writeFile(path, QJsonDocument(table).toJson())
        && VGiftListMgr::getInstance()->loadGiftListTable(path);
}

// The server answers these boxes; the gift manager loads them.
bool TstGiftBoxPanel::loadGiftBoxes(const QString& boxes)
{
    VDevRoomEffectCommands::setGiftBoxTab(*m_server, giftBoxList(boxes));
    // Set up before the request. wait() sees signals emitted while it runs, which fits because the
    // answer arrives through the event loop.
    QSignalSpy loaded(vGiftManager::getInstance(), &vGiftManager::sigGiftBoxInfoUpdate);
    vGiftManager::getInstance()->updateGiftBoxs();
    return loaded.wait(kGiftBoxWaitMs);
}

void TstGiftBoxPanel::writeGiftImages(const QStringList& giftIds)
{
    int hue = 0;
    for (const QString& giftId : giftIds) {
        const QString path = VGiftListMgr::getInstance()->getGiftImagePathById(giftId);
        // QVERIFY2 returns without a value on failure, so this helper has to be void; the message
        // names the path that could not be written.
        QVERIFY2(CvTestFiles::writeFile(path, giftBoxPng(QColor::fromHsv(hue, 180, 230), QSize(72, 72))),
                 qPrintable(path));
        // Steps the hue so that neighbouring pictures differ in colour: 0, 67, 134 and so on,
        // wrapping at 360.
        hue = (hue + 67) % 360;
    }
}

// Package refreshes asked so far: the manager's stand-in logs them, the built
// manager sends them.
int TstGiftBoxPanel::refreshes(const CvLogCapture& log) const
{
    // Adding both counts keeps the tests valid whichever way the manager acts. The capture must
    // have been started before the refreshes that are to be counted.
    return log.joined().count(kRefreshLine) + m_server->requests(QStringLiteral("BagCmd.listProp")).size();
}

void TstGiftBoxPanel::boxRebuildKeepsRowsAndPicture_data()
{
    QTest::addColumn<QString>("refresh");
    QTest::addColumn<QStringList>("rows");
    // inserted and removed count signals, not rows. Rows go one at a time, so the two adjacent
    // rows of a dropped box make two rowsRemoved signals.
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    const QString first = QStringLiteral("A125G07:G01,G09;A163G07:G02,G12,G01");
    QTest::newRow("same list") << first
                               << QStringList { "A125G07/G01", "A125G07/G09", "A163G07/G02", "A163G07/G12",
                                                "A163G07/G01" }
                               << 0 << 0;
    // G05 takes the place of G01: one row in, one out, and the new row must stand before G09 and
    // not at the end.
    QTest::newRow("a gift dropped, one added in front")
        << QStringLiteral("A125G07:G05,G09;A163G07:G02,G12,G01")
        << QStringList { "A125G07/G05", "A125G07/G09", "A163G07/G02", "A163G07/G12", "A163G07/G01" } << 1 << 1;
    QTest::newRow("a box added at the end")
        << first + QStringLiteral(";A125G10:G09")
        << QStringList { "A125G07/G01", "A125G07/G09", "A163G07/G02", "A163G07/G12", "A163G07/G01", "A125G10/G09" } << 1
        << 0;
    QTest::newRow("the shown box gone") << QStringLiteral("A163G07:G02,G12,G01")
                                        << QStringList { "A163G07/G02", "A163G07/G12", "A163G07/G01" } << 0 << 2;
    // An empty list is a valid answer: the five rows of the first list go, one signal for each.
    QTest::newRow("no boxes") << QString() << QStringList() << 0 << 5;
}

// A refresh of the boxes keeps the rows it still lists (the same items, no
// change raised) and the pictures already decoded; gone rows go, new ones
// come in at their place in the list.
void TstGiftBoxPanel::boxRebuildKeepsRowsAndPicture()
{
    QFETCH(QString, refresh);
    QFETCH(QStringList, rows);
    QFETCH(int, inserted);
    QFETCH(int, removed);
    writeGiftImages({ QStringLiteral("G01"), QStringLiteral("G09") });
    // With the tab picture already on disk the strip can set its background at once, without a
    // download.
    QVERIFY(CvTestFiles::writeFile(tabPath(kGiftBoxA), giftBoxPng(QColor(150, 40, 200), QSize(359, 56))));
    // Loaded before the panel exists, so the rows checked below come from what the model reads
    // when it is built.
    QVERIFY(loadGiftBoxes(QStringLiteral("A125G07:G01,G09;A163G07:G02,G12,G01")));

    vGiftBoxPanel panel;
    auto* model = panel.findChild<vGiftBoxModel*>();
    auto* view = panel.findChild<QListView*>(QStringLiteral("listView"));
    auto* delegate = panel.findChild<vGiftBoxDelegate*>();
    QVERIFY(model && view && delegate);
    // The testers check the model rules on each change and report a breach as a test failure; one
    // watches the source model, the other the view's filtered model.
    QAbstractItemModelTester modelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester viewTester(view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    panel.showContents(kGiftBoxA, QStringLiteral("幸运福袋"), 2);
    QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("label_name"))->text(), QStringLiteral("幸运福袋"));
    QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("label_num"))->text(), QStringLiteral("2款礼物"));
    // The model holds the five rows of both boxes; the view's model lets through the two of the
    // box shown.
    QCOMPARE(giftBoxRows(view->model()), (QStringList { "A125G07/G01", "A125G07/G09" }));
    QVERIFY(view->styleSheet().contains(tabPath(kGiftBoxA)));
    // Pictures are decoded in the background, so the first call may still give null and the check
    // is repeated.
    QTRY_VERIFY_WITH_TIMEOUT(!delegate->giftPixmap(QStringLiteral("G09")).isNull(), kGiftBoxWaitMs);
    // The file is 72 x 72, the picture handed out is half that size each way.
    QCOMPARE(delegate->giftPixmap(QStringLiteral("G09")).size(), QSize(36, 36));
    // These pointers are compared later but not followed, so items that the refresh deletes do no
    // harm here.
    const QHash<QString, QStandardItem*> before = giftBoxItems(model);
    const QString background = view->styleSheet();
    // Decoded once: the file may go, the picture stays.
    QVERIFY(QFile::remove(VGiftListMgr::getInstance()->getGiftImagePathById(QStringLiteral("G09"))));

    // The spies start after the first fill, so their counts belong to the refresh alone.
    QSignalSpy insertedRows(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removedRows(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    QVERIFY(loadGiftBoxes(refresh));
    QCOMPARE(giftBoxRows(model), rows);
    QCOMPARE(insertedRows.count(), inserted);
    QCOMPARE(removedRows.count(), removed);
    // A kept row must not be written again, not even with equal data; together with the absent
    // reset this shows that the model is edited in place.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(reset.count(), 0);
    const QHash<QString, QStandardItem*> after = giftBoxItems(model);
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // Rows that came in with the refresh have no earlier item to compare with.
        if (before.contains(it.key()))
            QVERIFY2(before.value(it.key()) == it.value(), qPrintable(it.key()));
    }
    QStringList shown;
    // Expected rows of the shown box. With "the shown box gone" and "no boxes" this list stays
    // empty, while the background is still expected to remain.
    for (const QString& row : rows)
        if (row.startsWith(kGiftBoxA + QLatin1Char('/')))
            shown << row;
    QCOMPARE(giftBoxRows(view->model()), shown);
    // The file was removed before the refresh, so the picture can come just from what the delegate
    // keeps, even where the new list has no G09 any more.
    QVERIFY(!delegate->giftPixmap(QStringLiteral("G09")).isNull());
    QCOMPARE(view->styleSheet(), background);
}

// The tab background of a box and the shared lucky-bag picture come from the
// picture server and are kept as the pictures they are.
void TstGiftBoxPanel::backgroundsAreDownloaded()
{
    QVERIFY(!QFile::exists(tabPath(kGiftBoxA)));
    vGiftBoxPanel panel;
    auto* view = panel.findChild<QListView*>(QStringLiteral("listView"));
    QSignalSpy finished(&panel, &vGiftBoxPanel::sigDownloadFinished);
    panel.showContents(kGiftBoxA, QStringLiteral("幸运福袋"), 2);
    // No event loop has run since showContents(), so the answer cannot have arrived and the strip
    // is still bare.
    QVERIFY(!panel.hasTabBackground());
    QVERIFY(view->styleSheet().isEmpty());
    QVERIFY(finished.wait(kGiftBoxWaitMs));
    // The signal carries the id of the box the picture belongs to, not that of the box on show.
    QCOMPARE(finished.takeFirst().value(0).toString(), kGiftBoxA);
    QVERIFY(panel.hasTabBackground());
    QVERIFY(isPictureFile(tabPath(kGiftBoxA)));
    QVERIFY(view->styleSheet().contains(QStringLiteral("border-image: url(%1) stretch;").arg(tabPath(kGiftBoxA))));
    // One request, with the id in lower case in the file name.
    QCOMPARE(m_server->httpRequests(QStringLiteral("/res/app/images/gift/tab/tab_a125g07.png")).size(), 1);

    // The double slash is part of the address: the file name is the hash of this exact text, so
    // tidying up the slash would change both the request and the stored name.
    const QString address = m_server->httpBase() + QStringLiteral("/res//rn/images/tpx/gift/lukey_bg@3x.png");
    // The name is the upper-case hex MD5 of the address, 32 characters without a file extension.
    const QString name
        = QString::fromLatin1(QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
    QCOMPARE(panel.luckyBagImagePath(), QStringLiteral("res/gift/tabBgImg/") + name);
    // The signal waited for above was for the tab picture; the shared picture is a separate
    // download and is polled for.
    QTRY_VERIFY_WITH_TIMEOUT(isPictureFile(panel.luckyBagImagePath()), kGiftBoxWaitMs);
    QCOMPARE(m_server->httpRequests(QStringLiteral("/res//rn/images/tpx/gift/lukey_bg@3x.png")).size(), 1);
}

// A download that ends after the user opened another box leaves that box's
// background; the picture is kept for the next time.
void TstGiftBoxPanel::lateDownloadForAnotherBoxAppliesNothing()
{
    // Box B has its picture on disk, so A's tab picture is the one that still has to come.
    QVERIFY(CvTestFiles::writeFile(tabPath(kGiftBoxB), giftBoxPng(QColor(30, 120, 220), QSize(359, 56))));
    vGiftBoxPanel panel;
    auto* view = panel.findChild<QListView*>(QStringLiteral("listView"));
    QSignalSpy finished(&panel, &vGiftBoxPanel::sigDownloadFinished);
    // Both calls run without an event loop turn between them, so A's answer cannot arrive before B
    // is on show.
    panel.showContents(kGiftBoxA, QStringLiteral("幸运福袋"), 2);
    panel.showContents(kGiftBoxB, QStringLiteral("中秋礼盒"), 3);
    const QString shown = view->styleSheet();
    QVERIFY(shown.contains(tabPath(kGiftBoxB)));
    QVERIFY(finished.wait(kGiftBoxWaitMs));
    // The signal is sent for A although B is on show: storing the picture and applying it are
    // separate steps.
    QCOMPARE(finished.takeFirst().value(0).toString(), kGiftBoxA);
    QCOMPARE(view->styleSheet(), shown);
    QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("label_name"))->text(), QStringLiteral("中秋礼盒"));
    QVERIFY(isPictureFile(tabPath(kGiftBoxA)));
    // Opening A again takes the stored file, which the request count of 1 confirms.
    panel.showContents(kGiftBoxA, QStringLiteral("幸运福袋"), 2);
    QVERIFY(view->styleSheet().contains(tabPath(kGiftBoxA)));
    QCOMPARE(m_server->httpRequests(QStringLiteral("/res/app/images/gift/tab/tab_a125g07.png")).size(), 1);
    QVERIFY(m_server->httpRequests(QStringLiteral("/res/app/images/gift/tab/tab_a163g07.png")).isEmpty());
}

// Lucky-bag mode shows the lucky-bag model's rows of the bag, its two fixed
// texts and its background (the shared one when the bag has none); setting
// the same mode again keeps the decoded pictures, another mode drops them.
void TstGiftBoxPanel::luckyBagModeThroughTheModel()
{
    writeGiftImages({ QStringLiteral("G01"), QStringLiteral("G09"), QStringLiteral("G12") });
    vGiftBoxPanel panel;
    auto* view = panel.findChild<QListView*>(QStringLiteral("listView"));
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(view->model());
    auto* delegate = panel.findChild<vGiftBoxDelegate*>();
    QVERIFY(proxy && delegate);
    // The lucky-bag model is not there from the start; the first switch to mode 1 creates it.
    QVERIFY(!panel.findChild<vLuckyBagModel*>());
    QAbstractItemModelTester viewTester(proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);

    panel.setMode(1);
    auto* bags = panel.findChild<vLuckyBagModel*>();
    QVERIFY(bags);
    // As a child of the panel the model is found by findChild() and deleted together with the
    // panel.
    QCOMPARE(bags->parent(), &panel);
    QCOMPARE(proxy->sourceModel(), bags);
    QAbstractItemModelTester bagTester(bags, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Rows of two bags are mixed on purpose: the filter has to pick the first and third and keep
    // their order.
    bags->appendRow(makeGiftBaseItem(kLuckyBag, GiftBaseInfo { QStringLiteral("棒棒糖"), QStringLiteral("G01") }));
    bags->appendRow(
        makeGiftBaseItem(QStringLiteral("A125G10"), GiftBaseInfo { QStringLiteral("火箭"), QStringLiteral("G12") }));
    bags->appendRow(makeGiftBaseItem(kLuckyBag, GiftBaseInfo { QStringLiteral("跑车"), QStringLiteral("G09") }));

    // The bag's own answer adds nothing here: the rows above are the test's.
    VDevLuckyBagInfoCommands::setContents(*m_server, kLuckyBag, {});
    // L01 is opened further down and gets an empty answer as well, so the row counts at the end
    // still hold.
    VDevLuckyBagInfoCommands::setContents(*m_server, QStringLiteral("L01"), {});
    QSignalSpy finished(&panel, &vGiftBoxPanel::sigDownloadFinished);
    // Name and count are passed empty and 0, because this mode shows its own two texts in their
    // place.
    panel.showContents(kLuckyBag, QString(), 0);
    QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("label_name"))->text(), QStringLiteral("可能拆出"));
    QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("label_num"))->text(), QStringLiteral("直接打赏"));
    QCOMPARE(giftBoxRows(proxy), (QStringList { "A125G09/G01", "A125G09/G09" }));
    QVERIFY(finished.wait(kGiftBoxWaitMs));
    QVERIFY(view->styleSheet().contains(tabPath(kLuckyBag)));
    // The model asked the server for the bag.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(QStringLiteral("MyCmd.getLuckyBagInfo")).size(), 1, kGiftBoxWaitMs);

    // A gift without a tab picture shows the shared lucky-bag picture.
    QTRY_VERIFY_WITH_TIMEOUT(isPictureFile(panel.luckyBagImagePath()), kGiftBoxWaitMs);
    panel.setMode(1);
    panel.showContents(QStringLiteral("L01"), QString(), 0);
    QVERIFY(view->styleSheet().contains(QStringLiteral("url(%1)").arg(panel.luckyBagImagePath())));
    // No row was appended for L01, so the filter lets nothing through, while the source model
    // keeps its three rows.
    QCOMPARE(giftBoxRows(proxy), QStringList());

    panel.showContents(kLuckyBag, QString(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!delegate->giftPixmap(QStringLiteral("G01")).isNull(), kGiftBoxWaitMs);
    // With the file gone a dropped picture cannot be decoded again, so null and non-null now tell
    // dropped from kept.
    QVERIFY(QFile::remove(VGiftListMgr::getInstance()->getGiftImagePathById(QStringLiteral("G01"))));
    panel.setMode(1);
    QVERIFY(!delegate->giftPixmap(QStringLiteral("G01")).isNull());
    // A real change of mode swaps the source model back and empties the delegate's pictures.
    panel.setMode(0);
    QCOMPARE(proxy->sourceModel(), panel.findChild<vGiftBoxModel*>());
    QVERIFY(delegate->giftPixmap(QStringLiteral("G01")).isNull());
    panel.setMode(1);
    // The same model object comes back with its three rows: leaving the mode does not delete or
    // clear it.
    QCOMPARE(proxy->sourceModel(), bags);
    QCOMPARE(bags->rowCount(), 3);
}

// A download that ends after its panel went still stores its picture: the
// next panel finds it without asking again.
void TstGiftBoxPanel::picturesStoredAfterThePanelWent()
{
    // Held by pointer so that the panel can be destroyed in the middle of the test.
    auto panel = std::make_unique<vGiftBoxPanel>();
    // Read now, since the panel cannot be asked once it is gone.
    const QString luckyBagPath = panel->luckyBagImagePath();
    panel->showContents(kGiftBoxA, QStringLiteral("幸运福袋"), 2);
    // No event loop has run since the downloads were started, so both are still open when the
    // panel goes.
    panel.reset();
    QTRY_VERIFY_WITH_TIMEOUT(isPictureFile(tabPath(kGiftBoxA)), kGiftBoxWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(isPictureFile(luckyBagPath), kGiftBoxWaitMs);
}

// A box the gift table lacks has no picture to fetch: the strip keeps its
// background and writes no line.
void TstGiftBoxPanel::boxWithoutPictureLogsNothing()
{
    vGiftBoxPanel panel;
    auto* view = panel.findChild<QListView*>(QStringLiteral("listView"));
    CvLogCapture log;
    // X999G99 is not in the gift table, so there is no address to ask and no file to look for.
    panel.showContents(QStringLiteral("X999G99"), QStringLiteral("礼盒"), 0);
    QVERIFY(!panel.hasTabBackground());
    QVERIFY(view->styleSheet().isEmpty());
    QCOMPARE(log.joined().count(QStringLiteral("vGiftBoxPanel")), 0);
}

void TstGiftBoxPanel::errorPageIsNeverStored_data()
{
    // The value is a path segment under /res/test/ on the local server, which picks the kind of
    // bad answer given.
    QTest::addColumn<QString>("failure");
    QTest::newRow("text served as a picture") << QStringLiteral("notimage");
    QTest::newRow("empty body") << QStringLiteral("empty");
    QTest::newRow("not found") << QStringLiteral("missing");
    QTest::newRow("cut in mid-body") << QStringLiteral("cut");
}

// Whatever the picture server answers instead of a picture, neither the tab
// background nor the shared lucky-bag picture is stored, and the strip keeps
// what it showed.
void TstGiftBoxPanel::errorPageIsNeverStored()
{
    QFETCH(QString, failure);
    // Set before the panel is built, so that both picture addresses lead to the failing answers.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            m_server->httpBase() + QStringLiteral("/res/test/%1/").arg(failure));
    QStringList answered;
    // The panel sends no sigDownloadFinished for a failed picture, so the end of the downloads is
    // watched on the shared network manager.
    QNetworkAccessManager* network = VHttpComm::getInstance()->getNetworkManager();
    const QMetaObject::Connection watch
        = connect(network, &QNetworkAccessManager::finished, this,
                  [&answered](QNetworkReply* reply) { answered << reply->url().path(); });
    vGiftBoxPanel panel;
    auto* view = panel.findChild<QListView*>(QStringLiteral("listView"));
    QSignalSpy finished(&panel, &vGiftBoxPanel::sigDownloadFinished);
    panel.showContents(kGiftBoxA, QStringLiteral("幸运福袋"), 2);
    // The lucky-bag picture and the tab picture, both answered.
    const auto isAnswered = [&answered](const QString& name) {
        // Compares the end of the path, since the front part differs from row to row.
        return std::any_of(answered.cbegin(), answered.cend(),
                           [&name](const QString& path) { return path.endsWith(name); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(isAnswered(QStringLiteral("/tab_a125g07.png"))
                                 && isAnswered(QStringLiteral("/lukey_bg@3x.png")),
                             kGiftBoxWaitMs);
    // The slot writes into a local list, so it is disconnected once both answers are in.
    disconnect(watch);
    // finished() just says that the reply has ended; decoding and storing could still follow, so
    // that work is run to its end before looking for files.
    settleDownloadWork();
    // Exactly one request also means that a failed picture is not asked for again.
    QCOMPARE(
        m_server->httpRequests(QStringLiteral("/res/test/%1/app/images/gift/tab/tab_a125g07.png").arg(failure)).size(),
        1);
    QVERIFY(!QFile::exists(tabPath(kGiftBoxA)));
    QVERIFY(!QFile::exists(panel.luckyBagImagePath()));
    QVERIFY(!panel.hasTabBackground());
    QVERIFY(view->styleSheet().isEmpty());
    QCOMPARE(finished.count(), 0);
    // Hidden files are listed too, so a partly written temporary file would show up as well. A
    // folder that was not created gives an empty list.
    for (const QString& folder : { QFileInfo(tabPath(kGiftBoxA)).path(), QStringLiteral("res/gift/tabBgImg") })
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TstGiftBoxPanel::luckyBagHelpAddress_data()
{
    // "%o" is the local server's origin.
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("descUrl");
    QTest::addColumn<QString>("opened");
    // Ends in a slash; the rows that pass a bare "%o" do not, and test how the address is joined
    // then.
    const QString h5 = QStringLiteral("%o/h5/");
    QTest::newRow("relative") << h5 << "gift/luckybag.html"
                              << "%o/h5/gift/luckybag.html";
    QTest::newRow("relative with a query") << h5 << "gift/luckybag.html?id=3"
                                           << "%o/h5/gift/luckybag.html?id=3";
    // An empty description address opens the configured server address itself.
    QTest::newRow("none: the H5 server") << h5 << ""
                                         << "%o/h5/";
    QTest::newRow("http on the H5 server") << h5 << "%o/h5/gift/a.html"
                                           << "%o/h5/gift/a.html";
    // The scheme is compared without regard to case and comes out in lower case.
    QTest::newRow("HTTP on the H5 server") << h5 << "HTTP://127.0.0.1:%p/h5/gift/a.html"
                                           << "%o/h5/gift/a.html";
    QTest::newRow("http elsewhere") << h5 << "http://other.host/x"
                                    << "";
    QTest::newRow("HTTP elsewhere") << h5 << "HTTP://other.host/x"
                                    << "";
    // Same host and port, but outside /h5/: the folder of the configured address counts as well as
    // the server.
    QTest::newRow("http outside the H5 folder") << h5 << "%o/admin/x.html"
                                                << "";
    // Another scheme is another server, even on the same host and port.
    QTest::newRow("https on the H5 host") << h5 << "https://127.0.0.1:%p/h5/gift/a.html"
                                          << "";
    QTest::newRow("@ stays a path") << h5 << "@other.host/x"
                                    << "%o/h5/@other.host/x";
    QTest::newRow("@ after an address without slash") << "%o"
                                                      << "@other.host/x"
                                                      << "%o/@other.host/x";
    // Without the slash the text would run on from the port and be read as part of the server
    // name.
    QTest::newRow(". after an address without slash") << "%o"
                                                      << ".other.host/x"
                                                      << "%o/.other.host/x";
    // Two leading slashes keep the scheme and name a new host, so this is not a path on the H5
    // server.
    QTest::newRow("network path") << h5 << "//other.host/x"
                                  << "";
    // Resolved against /h5/ this becomes /admin.html, which lies above the folder.
    QTest::newRow("up out of the folder") << h5 << "../admin.html"
                                          << "";
}

// The lucky bag's description page opens only as a page of the H5 server,
// with both flags false; every other address is logged and dropped.
void TstGiftBoxPanel::luckyBagHelpAddress()
{
    QFETCH(QString, server);
    QFETCH(QString, descUrl);
    QFETCH(QString, opened);
    // Takes the text by value because replace() edits in place; "%p" is for rows that spell out
    // the scheme and host themselves.
    const auto fill = [this](QString text) {
        return text.replace(QStringLiteral("%o"), m_server->httpBase())
            .replace(QStringLiteral("%p"), QString::number(m_server->port()));
    };
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), fill(server));
    // Replaces just descUrl in the lucky bag's row, so the other fields stay as shipped.
    QVERIFY(loadGiftTable({ { kLuckyBag, QJsonObject { { QStringLiteral("descUrl"), fill(descUrl) } } } }));
    vGiftBoxPanel panel;
    panel.setMode(1);
    panel.showContents(kLuckyBag, QString(), 0);
    // Started right before the click, so a "dropped" line found below was written by the click.
    CvLogCapture log;
    panel.findChild<QPushButton*>(QStringLiteral("pushButton_help"))->click();
    QVERIFY(!panel.findChild<vGfitBoxHelperPanel*>());
    // An empty expectation stands for a refused address: no page may be opened and the log has to
    // say so.
    if (opened.isEmpty()) {
        QCOMPARE(m_opened.size(), 0);
        QVERIFY2(log.joined().contains(QStringLiteral("dropped")), qPrintable(log.joined()));
        return;
    }
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.at(0).url, fill(opened));
    // Parsing the host apart from the text comparison shows that "@" or a leading dot did not turn
    // into part of the server name.
    QCOMPARE(QUrl(m_opened.at(0).url).host(), QStringLiteral("127.0.0.1"));
    QVERIFY(!m_opened.at(0).isHalf);
    QVERIFY(!m_opened.at(0).isToastVisible);
}

// In gift-box mode the help button shows the help popup right above the
// strip's right end, and opens no page.
void TstGiftBoxPanel::giftBoxHelpPopup()
{
    vGiftBoxPanel panel;
    // Leaves room above the strip for the popup, which is 122 px high and stands 6 px away.
    panel.move(400, 300);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.showContents(kGiftBoxA, QStringLiteral("幸运福袋"), 2);
    panel.findChild<QPushButton*>(QStringLiteral("pushButton_help"))->click();
    QPointer<vGfitBoxHelperPanel> help = panel.findChild<vGfitBoxHelperPanel*>();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->size(), QSize(167, 122));
    // topRight().x() is the strip's last column: 400 + 359 - 1 = 758 for a strip 359 px wide, so
    // the popup covers the columns 591 to 757.
    QCOMPARE(help->geometry().right() + 1, panel.geometry().topRight().x());
    // With the strip's top at 300 the popup's last line is 293 and, being 122 px high, its first
    // line is 172.
    QCOMPARE(help->geometry().bottom() + 1, panel.geometry().top() - 6);
    const QString text = help->findChild<QLabel*>(QStringLiteral("label"))->text();
    // Each part is looked for within the text, so markup or line breaks between the parts do not
    // matter.
    for (const char* part : { "礼盒价值", "礼盒价值与所标注的价格一致", "礼盒特效",
                              "打赏礼物会逐个播放所包含礼物的特效，并可能附加额外的礼盒特效" })
        QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    QVERIFY(m_opened.isEmpty());
    help->close();
    panel.findChild<QPushButton*>(QStringLiteral("pushButton_help"))->click();
    // The popup is reused: the second click shows the same object again, which the guarded pointer
    // still reaches.
    QCOMPARE(panel.findChildren<vGfitBoxHelperPanel*>().size(), 1);
    QVERIFY(help->isVisible());
    help->close();
}

// The help page reaches the live manager's browser signal.
void TstGiftBoxPanel::livePort()
{
    QVERIFY(loadGiftTable(
        { { kLuckyBag, QJsonObject { { QStringLiteral("descUrl"), QStringLiteral("gift/luckybag.html") } } } }));
    vGiftBoxPanel panel;
    panel.setMode(1);
    panel.showContents(kLuckyBag, QString(), 0);
    auto* help = panel.findChild<QPushButton*>(QStringLiteral("pushButton_help"));

    // With the double gone the click goes through to VLiveMgr. The reset in cleanup() then finds
    // an empty pointer, which does nothing.
    m_live.reset();
    QSignalSpy opened(VLiveMgr::getInstance(), &VLiveMgr::sigOpenBrowser);
    help->click();
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).value(0).toString(), m_server->httpBase() + QStringLiteral("/h5/gift/luckybag.html"));
    QCOMPARE(opened.at(0).value(1).toBool(), false);
    QCOMPARE(opened.at(0).value(2).toBool(), false);
}

void TstGiftBoxPanel::dragScrolls_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("scrolled");
    // Dragging the content to the left moves the scroll value up, so dx and scrolled have opposite
    // signs.
    QTest::newRow("left drag to the left") << int(Qt::LeftButton) << -60 << 60;
    QTest::newRow("left drag to the right") << int(Qt::LeftButton) << 25 << -25;
    QTest::newRow("right drag") << int(Qt::RightButton) << -60 << 0;
    QTest::newRow("middle drag") << int(Qt::MiddleButton) << -60 << 0;
}

// The strip follows a drag with the left button; every press is taken by the
// strip, whatever the button.
void TstGiftBoxPanel::dragScrolls()
{
    QFETCH(int, button);
    QFETCH(int, dx);
    QFETCH(int, scrolled);
    // Eight gifts, some of them repeated, make the content wider than the strip; with little
    // content there would be nothing to scroll.
    QVERIFY(loadGiftBoxes(QStringLiteral("A125G07:G01,G09,G02,G12,G05,G01,G09,G02")));
    vGiftBoxPanel panel;
    panel.showContents(kGiftBoxA, QStringLiteral("幸运福袋"), 8);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto* view = panel.findChild<QListView*>(QStringLiteral("listView"));
    QScrollBar* bar = view->horizontalScrollBar();
    // The view lays out its cells and sets the scroll range in its own time, so the range is
    // polled before a value is set.
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 100, kGiftBoxWaitMs);
    // Starts away from 0 so that the value can also go down: the drag to the right takes 25 off
    // it.
    bar->setValue(60);
    const int start = bar->value();
    QWidget* viewport = view->viewport();
    // Sends the event straight to the viewport and returns whether it was accepted, which a press
    // has to be for each button.
    const auto send = [viewport](QEvent::Type type, const QPoint& at, Qt::MouseButton pressed, Qt::MouseButtons held) {
        QMouseEvent event(type, viewport->mapFromGlobal(at), at, pressed, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
        return event.isAccepted();
    };
    const auto drag = [&send, viewport](Qt::MouseButton with, int by) {
        const QPoint from = viewport->mapToGlobal(QPoint(180, 28));
        QVERIFY(send(QEvent::MouseButtonPress, from, with, with));
        // A move names no pressed button and carries the held one in the button set, as Qt's own
        // move events do. The two moves end at dx in total: for -60 they stand at -30 and then
        // -60.
        send(QEvent::MouseMove, from + QPoint(by / 2, 0), Qt::NoButton, with);
        send(QEvent::MouseMove, from + QPoint(by, 0), Qt::NoButton, with);
        send(QEvent::MouseButtonRelease, from + QPoint(by, 0), with, Qt::NoButton);
    };
    drag(Qt::MouseButton(button), dx);
    // A left drag after it: its queued step comes after any step of the first.
    drag(Qt::LeftButton, -10);
    // Expected values from a start of 60: 130 after the left drag by -60, 45 after the one by 25,
    // and 70 after a right or middle drag, which adds nothing to the second drag's 10.
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), start + scrolled + 10, kGiftBoxWaitMs);
}

// Losing activation reaches the gift panel as a signal on the next turn.
void TstGiftBoxPanel::deactivationIsSignalled()
{
    vGiftBoxPanel panel;
    QSignalSpy deactivated(&panel, &vGiftBoxPanel::sigWindowDeactive);
    QEvent event(QEvent::WindowDeactivate);
    QApplication::sendEvent(&panel, &event);
    // sendEvent() has returned and the signal is not out yet, so it is queued and not sent from
    // inside the event handler.
    QCOMPARE(deactivated.count(), 0);
    QVERIFY(deactivated.wait(kGiftBoxWaitMs));
    QCOMPARE(deactivated.count(), 1);
}

void TstGiftBoxPanel::countDownTexts_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // The text after one step, that is for seconds - 2: from 60 the badge goes to 58 and so below
    // one minute.
    QTest::addColumn<QString>("nextText");
    QTest::newRow("59 s") << qint64(59) << "不足1分钟"
                          << "不足1分钟";
    QTest::newRow("60 s") << qint64(60) << "1分"
                          << "不足1分钟";
    QTest::newRow("3599 s") << qint64(3599) << "59分"
                            << "59分";
    // 3600 s is one hour and 0 minutes; 3598 s is 59 minutes and 58 seconds, and the seconds are
    // cut off, not rounded.
    QTest::newRow("3600 s") << qint64(3600) << "1时0分"
                            << "59分";
    QTest::newRow("86399 s") << qint64(86399) << "23时59分"
                             << "23时59分";
    QTest::newRow("86400 s") << qint64(86400) << "24时0分"
                             << "23时59分";
    QTest::newRow("a day and 30 minutes") << qint64(88200) << "24时0分"
                                          << "24时0分";
    // The form with days starts here: 90000 s is 25 hours, shown as one day and one hour. One step
    // earlier, at 89998 s, the badge still shows the hour form.
    QTest::newRow("90000 s") << qint64(90000) << "1天1时"
                             << "24时0分";
    QTest::newRow("172800 s") << qint64(172800) << "2天0时"
                              << "1天23时";
    // 1893456000 / 86400 is exactly 21915 days, so one step of 2 s drops it to 21914 days and 23
    // hours.
    QTest::newRow("a timed gift's years") << qint64(1893456000) << "21915天0时"
                                          << "21914天23时";
}

// The badge's text at once and after one 2-second step; no refresh while
// time is left.
void TstGiftBoxPanel::countDownTexts()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QFETCH(QString, nextText);
    CvLogCapture log;
    // The status is handed on as a property of the label and has no effect on the text.
    for (int status : { 0, 1 }) {
        CountDownLabel badge(seconds, status);
        auto* label = badge.findChild<QLabel*>(QStringLiteral("label_CountDownLabel"));
        QVERIFY(label);
        QCOMPARE(label->property("status").toInt(), status);
        QCOMPARE(label->text(), text);
        QVERIFY(badge.isCounting());
        // Called directly in place of waiting for the timer. No event loop runs here, so the
        // badge's own timer cannot add a step.
        badge.sltCountDown();
        QCOMPARE(label->text(), nextText);
        QVERIFY(badge.isCounting());
    }
    QCOMPARE(refreshes(log), 0);
}

void TstGiftBoxPanel::countDownRefreshesAtZero_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<bool>("atOnce");
    QTest::newRow("ended") << qint64(0) << true;
    QTest::newRow("past") << qint64(-5) << true;
    // 2 s is one step, so the first request is due after that step and not at construction.
    QTest::newRow("one step left") << qint64(2) << false;
}

// At zero the badge asks for fresh package goods, and again on every step
// while it lives; its count keeps running.
void TstGiftBoxPanel::countDownRefreshesAtZero()
{
    QFETCH(qint64, seconds);
    QFETCH(bool, atOnce);
    // Started before the badge, because with 0 or fewer seconds the badge asks at once.
    CvLogCapture log;
    CountDownLabel badge(seconds, 0);
    auto* label = badge.findChild<QLabel*>(QStringLiteral("label_CountDownLabel"));
    QCOMPARE(label->text(), QStringLiteral("不足1分钟"));
    // The manager's reload reaches the server a moment later.
    if (atOnce)
        QTRY_COMPARE_WITH_TIMEOUT(refreshes(log), 1, kGiftBoxWaitMs);
    else
        QCOMPARE(refreshes(log), 0);
    QTRY_VERIFY_WITH_TIMEOUT(refreshes(log) >= 1, kGiftBoxWaitMs);
    // Reaching zero does not stop the count; the repeated requests below depend on that.
    QVERIFY(badge.isCounting());
    // The badge's own 2-second steps ask again.
    QTRY_VERIFY_WITH_TIMEOUT(refreshes(log) >= 3, kGiftBoxWaitMs);
    QVERIFY(badge.isCounting());
    QCOMPARE(label->text(), QStringLiteral("不足1分钟"));
}

// The strip as it shows a box: the screenshot is looked at, the test checks
// that the background, the pictures and the labels are drawn.
void TstGiftBoxPanel::stripScreenshot()
{
    writeGiftImages({ QStringLiteral("G01"), QStringLiteral("G09"), QStringLiteral("G02"), QStringLiteral("G12"),
                      QStringLiteral("G05") });
    QVERIFY(loadGiftBoxes(QStringLiteral("A125G07:G01,G09,G02,G12,G05,G01")));
    vGiftBoxPanel panel;
    QSignalSpy finished(&panel, &vGiftBoxPanel::sigDownloadFinished);
    panel.showContents(kGiftBoxA, QStringLiteral("幸运福袋"), 5);
    // The tab picture has to be in before the grab, or the strip would be drawn without its
    // background.
    QVERIFY(finished.wait(kGiftBoxWaitMs));
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto* delegate = panel.findChild<vGiftBoxDelegate*>();
    // Also waited for before the grab: a cell whose picture is not decoded yet has none to draw.
    for (const char* giftId : { "G01", "G09", "G02", "G12" })
        QTRY_VERIFY_WITH_TIMEOUT(!delegate->giftPixmap(QLatin1String(giftId)).isNull(), kGiftBoxWaitMs);
    QCOMPARE(cv::resourcesAnchor(), 1);
    const QIcon help = panel.findChild<QPushButton*>(QStringLiteral("pushButton_help"))->icon();
    QVERIFY(!help.pixmap(QSize(14, 14)).isNull());
    const QImage shot = panel.grab().toImage();
    QCOMPARE(shot.size(), QSize(359, 56));
    // Without the variable the pictures go to the system's temporary folder, not to the test's own
    // directory, so they are still there after cleanup().
    const QString folder = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(shot.save(folder + QStringLiteral("/gift_giftboxpanel.png")));
    // The lucky-bag look over the shared picture.
    QTRY_VERIFY_WITH_TIMEOUT(isPictureFile(panel.luckyBagImagePath()), kGiftBoxWaitMs);
    // The mode comes first, since it creates the model that the next line looks up.
    panel.setMode(1);
    panel.findChild<vLuckyBagModel*>()->appendRow(
        makeGiftBaseItem(QStringLiteral("L01"), GiftBaseInfo { QStringLiteral("跑车"), QStringLiteral("G09") }));
    // L01 has no tab picture, so the strip falls back on the shared one waited for above.
    panel.showContents(QStringLiteral("L01"), QString(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!delegate->giftPixmap(QStringLiteral("G09")).isNull(), kGiftBoxWaitMs);
    QVERIFY(panel.grab().save(folder + QStringLiteral("/gift_giftboxpanel_luckybag.png")));
    // The background under the labels, a gift picture in the first cell.
    QVERIFY(qAlpha(shot.pixel(4, 50)) > 0);
    // Reads the first grab, taken in gift-box mode. The point (115, 20) lies on G01, which was
    // written first and so has hue 0 with a saturation of 180.
    const QColor firstGift = shot.pixelColor(90 + 25, 20);
    QVERIFY2(firstGift.saturation() > 100, qPrintable(firstGift.name()));
    // The help mark is drawn in white over the background.
    const QColor mark = shot.pixelColor(347, 11);
    // Lightness runs from 0 to 255, so more than 200 is close to white.
    QVERIFY2(mark.lightness() > 200, qPrintable(mark.name()));
}

// The Q_OBJECT class is defined in this .cpp, so its moc file has to be included here as well.
CV_TEST_MAIN(TstGiftBoxPanel)
#include "tst_giftboxpanel.moc"
