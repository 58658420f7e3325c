// The activity result popups: the red-envelope-rain result list and text
// popup, the headline result list and text popup, the award list and their
// ranking rows, against the local server.
#include "ActivityRainDataModel.h"
#include "ActivityRainRankDelegate.h"
#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "HongBaoRainResultInfo.h"
#include "RedEnvelopeRainDataModel.h"
#include "VActivityDelegate.h"
#include "vActivityTextResult.h"
#include "vActivityWebResult.h"
#include "vBannerDelegate.h"
#include "vBannerResuilt.h"
#include "VDevAccounts.h"
#include "VDevHeadlineResultCommands.h"
#include "VDevRoomEffectCommands.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "vHeadlineTextResult.h"
#include "vHeadlineWebResult.h"
#include "VInstanceOwner.h"
#include "vSignalsMgr.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfo.h"
#include "vUserImageInfoManager.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
const QString kRoom = QStringLiteral("880001");
const QString kOwn = QStringLiteral("10001");
// Upper limit for a single wait, in milliseconds. The waits end as soon as their condition holds,
// so the size of this value costs time only in a failing run.
constexpr int kWaitMs = 30000;
// A close period that a loaded machine still meets long before the wait ends.
constexpr int kShortCloseMs = 200;

QString shotFolder()
{
    // The environment variable wins over the temporary folder. The result of mkpath() is not
    // checked here, because a folder that cannot be created shows up as a failed save in
    // saveShot().
    const QString folder = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

// Returns false when the file cannot be written. The file is named after the class alone, so a
// later shot of the same class replaces the earlier one, as the two rows for each class in
// textPopupsClose() do.
bool saveShot(QWidget* widget, const QString& className)
{
    return widget->grab().save(QDir(shotFolder()).filePath(className + QStringLiteral(".png")));
}

void appendRow(RedEnvelopeRainDataModel& model, const QString& id, const QString& name, const QString& head = {})
{
    // The fields of the row stand in the order id, head path, name, which differs from the order
    // of this function's parameters.
    model.appendData(RedEnvelopeRainData { id, head, name, 0 });
}

// Drags the popup from at by (40, 30) and tells whether it moved.
bool dragsFrom(QWidget* popup, Qt::MouseButton button, const QPoint& at)
{
    // The events go straight to the popup, so its position can be compared as soon as they have
    // been delivered. The move event names the pressed button as held down, which lets a drag
    // handler tell a left drag from a right one.
    const QPoint before = popup->pos();
    QTest::mousePress(popup, button, Qt::NoModifier, at);
    QMouseEvent move(QEvent::MouseMove, at + QPoint(40, 30), popup->mapToGlobal(at + QPoint(40, 30)), Qt::NoButton,
                     button, Qt::NoModifier);
    QApplication::sendEvent(popup, &move);
    QTest::mouseRelease(popup, button, Qt::NoModifier, at + QPoint(40, 30));
    return popup->pos() != before;
}
} // namespace

// Popups are tested against a live double instead of the real live manager. The double hands out
// the fixture's two rankings, so a test can fill a ranking directly and see what a popup or row
// delegate makes of it, or let a server reply fill it and look at the rows.
class TstActivityResults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void textPopupsClose_data();
    void textPopupsClose();
    void textPopupsDrag_data();
    void textPopupsDrag();

    void rainResultForms_data();
    void rainResultForms();
    void rainResultTimedCloses();
    void rainResultThanks_data();
    void rainResultThanks();
    void rainResultPicture();
    void listsDragByTheTopBand_data();
    void listsDragByTheTopBand();

    void rowPainting_data();
    void rowPainting();

    void headlineResult_data();
    void headlineResult();
    void headlineRefusal();
    void headlineRowFetchesAKnownLogo();

    void awardList();
    void awardListNobodyAndRefusal();

private:
    bool startServer();
    // The thanks table entry 103 with text.
    bool setThanksText(const QString& text);
    // Pixels of exactly colour in the rectangle of image.
    static int pixelsOf(const QImage& image, const QRect& rect, const QColor& colour);

    std::unique_ptr<VDevServer> m_server;
    // Parent for the popups that live inside another window. It is created hidden, and a child
    // cannot become visible before its parent, so tests that wait for such a popup call show() on
    // it first.
    std::unique_ptr<QWidget> m_host;
    // Index 0 is the ranking a delegate calls source 1, index 1 is source 2. They are members
    // declared before m_live, so they outlive the double that points to them.
    RedEnvelopeRainDataModel m_rankings[2];
    std::unique_ptr<CvLiveDouble> m_live;
    // Lives as long as the test object, so one folder serves each table that setThanksText()
    // writes.
    QTemporaryDir m_tables;
};

void TstActivityResults::initTestCase()
{
    // The forms' pictures.
    QCOMPARE(cv::resourcesAnchor(), 1);
}

void TstActivityResults::init()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwn);
    // The rankings survive cleanup(), unlike the double and the server, so rows of the previous
    // test have to be removed here.
    m_rankings[0].clear();
    m_rankings[1].clear();
    m_live = std::make_unique<CvLiveDouble>();
    m_live->redEnvelopeRainModels[0] = &m_rankings[0];
    m_live->redEnvelopeRainModels[1] = &m_rankings[1];
    m_host = std::make_unique<QWidget>();
    // The popup positions expected in the tests, such as (492, 332) and (486, 293), hold for a
    // host of this size.
    m_host->resize(1200, 800);
}

void TstActivityResults::cleanup()
{
    // The host goes first and takes its child popups with it. The live double goes last, after the
    // singletons have been reset, so that it is still there for whatever they do on the way down.
    m_host.reset();
    closeShownWindows();
    m_server.reset();
    VInstanceOwner::resetAll();
    m_live.reset();
}

bool TstActivityResults::startServer()
{
    m_server = std::make_unique<VDevServer>();
    if (!useBuilderServerAs(*m_server, kOwn))
        return false;
    // Pictures are served by the same local server under /res/, so picture addresses in replies
    // can be compared with httpBase() plus a path.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            m_server->httpBase() + QStringLiteral("/res/"));
    return true;
}

bool TstActivityResults::setThanksText(const QString& text)
{
    // A complete system configuration table with a single row, since the loader takes a table from
    // a file and not a single value.
    const QJsonObject table { { QStringLiteral("type"), 1 },
                              { QStringLiteral("name"), QStringLiteral("SystemConfig") },
                              { QStringLiteral("version"), 1 },
                              { QStringLiteral("rows"),
                                QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("103") },
                                                           { QStringLiteral("value"), text } } } } };
    // The same file is written on each call; opening it with WriteOnly empties it first, so
    // nothing of a longer earlier text remains.
    QFile file(QDir(m_tables.path()).filePath(QStringLiteral("SystemConfig.json")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(table).toJson());
    // Closing flushes the data, which has to be on disk before the loader opens the file by its
    // name.
    file.close();
    return VSystemConfigMgr::getInstance()->loadListTable(file.fileName());
}

int TstActivityResults::pixelsOf(const QImage& image, const QRect& rect, const QColor& colour)
{
    // Only an exact match counts, alpha included, so blended glyph edges are left out. A text
    // therefore shows up through the solid inner pixels of its strokes, and a check for text asks
    // for more than 0, not for a certain number.
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

// ---- Text popups ----

void TstActivityResults::textPopupsClose_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("byTimer");
    for (const char* name : { "vActivityTextResult", "vHeadlineTextResult" }) {
        // QTest::addRow() formats its name like printf, so the two classes and two ways of closing
        // give four separately named rows.
        QTest::addRow("%s by OK", name) << QString::fromLatin1(name) << false;
        QTest::addRow("%s by the timer", name) << QString::fromLatin1(name) << true;
    }
}

// OK hides at once and stops the timer; the timer hides by itself; closing never deletes.
void TstActivityResults::textPopupsClose()
{
    QFETCH(QString, className);
    QFETCH(bool, byTimer);
    // Both classes are handled through their common base, which offers the timer and the close
    // period, so one set of checks covers them.
    std::unique_ptr<vActivityResultPopup> popup;
    if (className == QLatin1String("vActivityTextResult")) {
        popup = std::make_unique<vActivityTextResult>();
        // Without a parent this popup is a window of its own. The headline popup below gets the
        // host as parent instead, and its position is relative to that.
        QVERIFY(popup->isWindow());
        QCOMPARE(popup->size(), QSize(319, 199));
        QCOMPARE(popup->objectName(), QStringLiteral("activityTextResult"));
    } else {
        popup = std::make_unique<vHeadlineTextResult>(m_host.get());
        m_host->show();
        QCOMPARE(popup->pos(), QPoint(492, 332));
        QCOMPARE(popup->objectName(), QStringLiteral("vHeadlineTextResult"));
    }
    QVERIFY(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Checked while the host is already shown: creating a child must not make it appear by itself.
    QVERIFY(popup->isHidden());
    QCOMPARE(popup->closeTimer().interval(), 29000);
    QVERIFY(popup->closeTimer().isSingleShot());
    // In the OK case 60 seconds keep the timer out of the way, so the click is what hides the
    // popup. In the timer case 200 ms keep the wait short.
    popup->setClosePeriod(byTimer ? kShortCloseMs : 60000);
    popup->startCloseTimer();
    popup->show();
    // grab() paints directly without waiting for the event loop, so the shot is taken while the
    // short timer is still pending.
    QVERIFY(saveShot(popup.get(), className));
    if (byTimer) {
        QTRY_VERIFY_WITH_TIMEOUT(popup->isHidden(), kWaitMs);
    } else {
        auto* ok = popup->findChild<QPushButton*>(QStringLiteral("pushButton_ok"));
        QVERIFY(ok);
        ok->click();
        QVERIFY(popup->isHidden());
    }
    // Holds for both ways of closing: a single-shot timer is inactive once it has fired, and OK
    // has to stop one that is still running.
    QVERIFY(!popup->closeTimer().isActive());
    // Shown again for the next result.
    popup->show();
    QVERIFY(popup->isVisible());
}

void TstActivityResults::textPopupsDrag_data()
{
    QTest::addColumn<bool>("headline");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("moves");
    for (bool headline : { false, true }) {
        const char* name = headline ? "headline" : "rain";
        QTest::addRow("%s top, left", name) << headline << int(Qt::LeftButton) << QPoint(20, 10) << true;
        // Unlike the lists, which drag by their top band only, the text popups also move when
        // pressed far down, here at y 165.
        QTest::addRow("%s bottom edge, left", name) << headline << int(Qt::LeftButton) << QPoint(20, 165) << true;
        QTest::addRow("%s right button", name) << headline << int(Qt::RightButton) << QPoint(20, 10) << false;
    }
}

void TstActivityResults::textPopupsDrag()
{
    QFETCH(bool, headline);
    QFETCH(int, button);
    QFETCH(QPoint, at);
    QFETCH(bool, moves);
    std::unique_ptr<QWidget> popup;
    if (headline)
        popup = std::make_unique<vHeadlineTextResult>();
    else
        popup = std::make_unique<vActivityTextResult>();
    popup->move(300, 300);
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup.get()));
    // The button travelled through the data table as an int and is turned back into the Qt type
    // here.
    QCOMPARE(dragsFrom(popup.get(), Qt::MouseButton(button), at), moves);
}

// ---- The red-envelope-rain result list ----

void TstActivityResults::rainResultForms_data()
{
    QTest::addColumn<bool>("timed");
    QTest::addColumn<int>("rows");
    QTest::newRow("rank form with winners") << false << 2;
    QTest::newRow("rank form, nobody") << false << 0;
    QTest::newRow("timed form with winners") << true << 3;
    QTest::newRow("timed form, nobody") << true << 0;
}

// The rank form binds the first ranking, the timed one the second; an empty
// ranking shows the notice; the line is plain text.
void TstActivityResults::rainResultForms()
{
    QFETCH(bool, timed);
    QFETCH(int, rows);
    // This mapping is what the test is about: the rank form reads ranking 0 and the timed form
    // ranking 1. The other ranking stays empty, so a popup bound to the wrong one would show the
    // notice instead of the winners.
    RedEnvelopeRainDataModel& ranking = m_rankings[timed ? 1 : 0];
    QAbstractItemModelTester tester(&ranking, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int row = 0; row < rows; ++row)
        appendRow(ranking, QString::number(20001 + row), QStringLiteral("<b>用户%1</b>").arg(row + 1));
    vActivityWebResult popup;
    QVERIFY(popup.isWindow());
    QCOMPARE(popup.size(), QSize(319, 493));
    QVERIFY(popup.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Long enough that the timed form is still open when the checks and the screenshot are done.
    // It has to be set before showAwardResult(), which starts the timer.
    popup.setClosePeriod(60000);
    HongBaoRainResultInfo result;
    // Markup in the line, as in the names above, shows whether the text is displayed literally.
    result.text = QStringLiteral("<i>红包雨</i>结果");
    result.userName = QStringLiteral("演示用户");
    if (timed)
        popup.showAwardResult(result);
    else
        popup.showRankResult(result);
    popup.show();
    QCOMPARE(popup.isTimedForm(), timed);
    // Only the timed form closes by itself; the rank form stays until the user closes it.
    QCOMPARE(popup.closeTimer().isActive(), timed);
    // The delegate has to read the same ranking that the view is bound to, or the rows would be
    // painted from entries of the other one.
    QCOMPARE(popup.delegate().source(), timed ? 2 : 1);
    QCOMPARE(popup.listView()->model(), &ranking);
    QCOMPARE(popup.showsNoWinner(), rows == 0);
    auto* pages = popup.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    QCOMPARE(pages->currentWidget()->objectName(),
             rows == 0 ? QStringLiteral("page_no") : QStringLiteral("page_listView"));
    QCOMPARE(popup.shownNames().size(), rows);
    auto* line = popup.findChild<QLabel*>(QStringLiteral("label_text"));
    QCOMPARE(line->text(), result.text);
    QCOMPARE(line->textFormat(), Qt::PlainText);
    auto* main = popup.findChild<QWidget*>(QStringLiteral("widget_main"));
    // The two forms share one widget and differ in the background picture named in the style
    // sheet, so a switch of form has to replace the sheet.
    QVERIFY(main->styleSheet().contains(timed ? QStringLiteral("show_bx.png") : QStringLiteral("noThinks.png")));
    if (rows > 0 && timed)
        QVERIFY(saveShot(&popup, QStringLiteral("vActivityWebResult")));
}

// The timed form closes by itself; a new show restarts the count; the close
// button stops the timer.
void TstActivityResults::rainResultTimedCloses()
{
    vActivityWebResult popup;
    popup.setClosePeriod(kShortCloseMs);
    // An empty result is enough, since the timer does not depend on its contents.
    popup.showAwardResult(HongBaoRainResultInfo());
    popup.show();
    QTRY_VERIFY_WITH_TIMEOUT(popup.isHidden(), kWaitMs);
    // The same popup is used again after it has hidden itself, as happens with a second result.
    // The longer period then leaves the close button as the only thing that can hide it.
    popup.setClosePeriod(60000);
    popup.showAwardResult(HongBaoRainResultInfo());
    popup.show();
    QVERIFY(popup.closeTimer().isActive());
    popup.findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    QVERIFY(popup.isHidden());
    QVERIFY(!popup.closeTimer().isActive());
    // The rank form starts no timer.
    popup.showRankResult(HongBaoRainResultInfo());
    QVERIFY(!popup.closeTimer().isActive());
}

void TstActivityResults::rainResultThanks_data()
{
    QTest::addColumn<bool>("timed");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("sent");
    // The pair of braces marks the place of the winner's name. With userName 小明 the sent line
    // reads 感谢小明送出的礼物，么么哒.
    const QString config = QStringLiteral("感谢{}送出的礼物，么么哒");
    QTest::newRow("timed, the winner's name")
        << true << "小明" << config << QStringList { "感谢小明送出的礼物，么么哒" };
    // An empty name is replaced by the user id, which the test sets to 20001, so the line does not
    // end up with a gap.
    QTest::newRow("timed, no name: the user id")
        << true << "" << config << QStringList { "感谢20001送出的礼物，么么哒" };
    QTest::newRow("timed, every {} replaced") << true << "甲"
                                              << "{}和{}" << QStringList { "甲和甲" };
    QTest::newRow("timed, text without {}") << true << "甲"
                                            << "谢谢" << QStringList { "谢谢" };
    QTest::newRow("rank form sends nothing") << false << "小明" << config << QStringList();
}

void TstActivityResults::rainResultThanks()
{
    QFETCH(bool, timed);
    QFETCH(QString, userName);
    QFETCH(QString, config);
    QFETCH(QStringList, sent);
    // The text has to be loaded before the OK click, which is when the thanks line is built and
    // sent.
    QVERIFY(setThanksText(config));
    vActivityWebResult popup;
    HongBaoRainResultInfo result;
    result.userId = QStringLiteral("20001");
    result.userName = userName;
    if (timed)
        popup.showAwardResult(result);
    else
        popup.showRankResult(result);
    popup.show();
    popup.findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
    QVERIFY(popup.isHidden());
    // The thanks line alone, without mentions.
    QStringList lines;
    for (const QString& text : sent)
        lines << QStringLiteral("sendRoomChatText %1, , ").arg(text);
    // The double records its calls as text. Anchoring the pattern at the start picks out the chat
    // calls alone, so other calls do not matter. For the rank form the expected list is empty,
    // which checks that nothing was sent.
    QCOMPARE(m_live->calls.filter(QRegularExpression(QStringLiteral("^sendRoomChatText "))), lines);
    QVERIFY(!popup.closeTimer().isActive());
}

// The result picture comes through the activity-logo cache.
void TstActivityResults::rainResultPicture()
{
    QVERIFY(startServer());
    vActivityWebResult popup;
    HongBaoRainResultInfo result;
    // The address points to the local server, so the download needs no outside network. It is
    // asynchronous, hence the polling for the pixmap below.
    result.image = m_server->httpBase() + QStringLiteral("/res/pc/activity/logo/rain_result.png");
    popup.showRankResult(result);
    popup.show();
    auto* picture = popup.findChild<QLabel*>(QStringLiteral("label"));
    QTRY_VERIFY_WITH_TIMEOUT(!picture->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
    QVERIFY(picture->hasScaledContents());
}

void TstActivityResults::listsDragByTheTopBand_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");
    for (const char* name : { "vActivityWebResult", "vHeadlineWebResult", "vBannerResuilt" }) {
        // y 85 is the last line that still drags and y 86 the first that does not, so the pair
        // pins the edge of the band for the three lists.
        QTest::addRow("%s y 85", name) << QString::fromLatin1(name) << QPoint(60, 85) << int(Qt::LeftButton) << true;
        QTest::addRow("%s y 86", name) << QString::fromLatin1(name) << QPoint(60, 86) << int(Qt::LeftButton) << false;
        // Pressed at y 20, well inside the band, so the button alone is the reason why nothing
        // moves.
        QTest::addRow("%s right button", name)
            << QString::fromLatin1(name) << QPoint(60, 20) << int(Qt::RightButton) << false;
    }
}

void TstActivityResults::listsDragByTheTopBand()
{
    QFETCH(QString, className);
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(bool, moves);
    std::unique_ptr<QWidget> popup;
    if (className == QLatin1String("vActivityWebResult"))
        popup = std::make_unique<vActivityWebResult>();
    else if (className == QLatin1String("vHeadlineWebResult"))
        popup = std::make_unique<vHeadlineWebResult>();
    else
        popup = std::make_unique<vBannerResuilt>();
    popup->move(300, 200);
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup.get()));
    QCOMPARE(dragsFrom(popup.get(), Qt::MouseButton(button), at), moves);
}

// ---- Ranking rows ----

void TstActivityResults::rowPainting_data()
{
    QTest::addColumn<bool>("banner");
    QTest::addColumn<QColor>("pen");
    QTest::newRow("VActivityDelegate, white") << false << QColor(255, 255, 255);
    // The hexadecimal pairs 23, 0D and 4E are 35, 13 and 78.
    QTest::newRow("vBannerDelegate, #230D4E") << true << QColor(35, 13, 78);
}

// The rank number in the pen's colour, the avatar at (33, 7), the elided
// name; the entry read from the source's ranking; an empty id paints nothing.
void TstActivityResults::rowPainting()
{
    QFETCH(bool, banner);
    QFETCH(QColor, pen);
    QTemporaryDir folder;
    const QString head = folder.filePath(QStringLiteral("head.png"));
    QImage avatar(64, 64, QImage::Format_ARGB32);
    // A green that neither pen uses, so avatar pixels cannot be taken for text.
    avatar.fill(QColor(0, 200, 0));
    QVERIFY(avatar.save(head));
    const QString longName = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW");
    // The entry goes into the second ranking only. The delegate starts with source 1, so the first
    // painting finds no entry and the second, after the switch, does.
    appendRow(m_rankings[1], QStringLiteral("20001"), longName, head);
    std::unique_ptr<VRankRowDelegate> delegate;
    if (banner)
        delegate = std::make_unique<vBannerDelegate>();
    else
        delegate = std::make_unique<VActivityDelegate>();
    QCOMPARE(delegate->source(), 1);
    QCOMPARE(delegate->sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(228, 38));
    // The index is taken from the second ranking in both paintings. The id comes from the index,
    // while name and avatar come from the delegate's source, and only that source changes in
    // between.
    const auto paintRow = [&](int row) {
        QImage image(228, 38, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 228, 38);
        delegate->paint(&painter, option, m_rankings[1].index(row));
        painter.end();
        return image;
    };
    // The first ranking has no entry of the id: only the rank number.
    const QImage bare = paintRow(0);
    QVERIFY(pixelsOf(bare, QRect(16, 10, 12, 16), pen) > 0);
    // The avatar starts at (33, 7), so (45, 19) is a point inside it. It is transparent here and
    // has the picture's green after the switch.
    QCOMPARE(bare.pixelColor(33 + 12, 7 + 12).alpha(), 0);
    QCOMPARE(pixelsOf(bare, QRect(65, 9, 100, 16), pen), 0);
    delegate->useSecondModel();
    const QImage image = paintRow(0);
    QVERIFY(pixelsOf(image, QRect(16, 10, 12, 16), pen) > 0);
    QCOMPARE(image.pixelColor(33 + 12, 7 + 12), QColor(0, 200, 0));
    // The point (45, 37) is on the last line of the row, below the avatar: the 64 x 64 picture has
    // been scaled down rather than painted at full size.
    QCOMPARE(image.pixelColor(33 + 12, 7 + 30).alpha(), 0);
    QVERIFY(pixelsOf(image, QRect(65, 9, 100, 16), pen) > 0);
    // Nothing in the pen's colour from x 160 to the right edge: the long name is cut before it
    // gets there.
    QVERIFY(pixelsOf(image, QRect(160, 0, 68, 38), pen) == 0);
    QVERIFY(ActivityRainRankDelegate::shownName(longName).endsWith(QChar(0x2026)));
}

// ---- The headline result list ----

void TstActivityResults::headlineResult_data()
{
    QTest::addColumn<bool>("awarded");
    QTest::addColumn<QStringList>("winners");
    QTest::addColumn<QPoint>("labelAt");
    QTest::addColumn<QPoint>("closeAt");
    // A trailing exclamation mark tells the server to send that winner without a head picture. The
    // test strips it before it looks for the id.
    QTest::newRow("awarded, one without a head")
        << true << QStringList { "10001", "10010!" } << QPoint(135, 112) << QPoint(292, 31);
    // 10010 wears the warrior cloak: others get no picture of her.
    QTest::newRow("the chat's line") << false << QStringList { "10003" } << QPoint(139, 88) << QPoint(288, 7);
    // Uses the awarded layout. Compared with it, the form for the chat's line puts both the label
    // and the close button 24 pixels higher: 112 to 88 and 31 to 7.
    QTest::newRow("nobody") << true << QStringList() << QPoint(135, 112) << QPoint(292, 31);
}

void TstActivityResults::headlineResult()
{
    QFETCH(bool, awarded);
    QFETCH(QStringList, winners);
    QFETCH(QPoint, labelAt);
    QFETCH(QPoint, closeAt);
    QVERIFY(startServer());
    // Set before the request, as the server's reply is made from this list.
    VDevHeadlineResultCommands::setWinners(*m_server, winners);
    m_host->show();
    // A row of the previous round. The request clears it immediately, which the count of 0 right
    // after the call shows before a reply can have arrived.
    appendRow(m_rankings[1], QStringLiteral("old"), QStringLiteral("上一轮"));
    vHeadlineWebResult popup(m_host.get());
    QCOMPARE(popup.pos(), QPoint(492, 250));
    QVERIFY(popup.isHidden());
    popup.setClosePeriod(60000);
    popup.requestResult(kRoom, awarded);
    QCOMPARE(m_rankings[1].rowCount(), 0);
    QCOMPARE(popup.findChild<QLabel*>(QStringLiteral("label"))->pos(), labelAt);
    QCOMPARE(popup.findChild<QPushButton*>(QStringLiteral("pushButton_close"))->pos(), closeAt);
    // The popup becomes visible only with the reply, so from here on the ranking and the timer can
    // be checked without waiting.
    QTRY_VERIFY_WITH_TIMEOUT(popup.isVisible(), kWaitMs);
    const QList<VDevRequest> asked = m_server->requests(QStringLiteral("HeadLineCmd.getParticipateResultInfo"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().message->stringValue(QStringLiteral("targetId")), kRoom);
    QCOMPARE(asked.first().message->boolValue(QStringLiteral("awarded")), awarded);
    QVERIFY(popup.isTimedForm());
    QVERIFY(popup.closeTimer().isActive());
    QCOMPARE(m_rankings[1].rowCount(), winners.size());
    QCOMPARE(popup.showsNoWinner(), winners.isEmpty());
    QCOMPARE(popup.imageUrl(),
             m_server->httpBase() + QStringLiteral("/res/rn/images/pkv/activity/award/headline_award.png"));
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    for (const QString& winner : winners) {
        // "10010!" becomes "10010"; an id without the mark is used as it stands.
        const QString id = winner.endsWith(QLatin1Char('!')) ? winner.chopped(1) : winner;
        QVERIFY(m_rankings[1].containsId(id));
        const QString url
            = images->getUserImageInfo(id) ? images->getUserImageInfo(id)->getUrl(E_LoadImage_Avatar) : QString();
        // A url has to be known exactly for the winners without the mark. A user the cache has no
        // record of counts as having no url.
        QCOMPARE(url.isEmpty(), winner.endsWith(QLatin1Char('!')));
    }
    auto* picture = popup.findChild<QLabel*>(QStringLiteral("label"));
    QTRY_VERIFY_WITH_TIMEOUT(!picture->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
    if (awarded && !winners.isEmpty())
        QVERIFY(saveShot(&popup, QStringLiteral("vHeadlineWebResult")));
}

// A refusal is a toast; the list stays hidden and empty.
void TstActivityResults::headlineRefusal()
{
    QVERIFY(startServer());
    vHeadlineWebResult popup(m_host.get());
    // The spy is created before the request so that the toast cannot be missed.
    QSignalSpy toasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    popup.requestResult(QStringLiteral("999999"), true);
    QVERIFY(toasts.wait(kWaitMs));
    QCOMPARE(toasts.first().first().toString(), QStringLiteral("房间不存在"));
    QVERIFY(popup.isHidden());
    QCOMPARE(m_rankings[1].rowCount(), 0);
}

// A winner sent without a head picture: the logo address the cache already
// holds for that user is fetched for the row.
void TstActivityResults::headlineRowFetchesAKnownLogo()
{
    QVERIFY(startServer());
    VDevHeadlineResultCommands::setWinners(*m_server, { QStringLiteral("10010!") });
    // The file belongs to user 10001 but is registered for 10010 below, so a request for it shows
    // that the cached address was used and not one made up from the id.
    const QString logo = QStringLiteral("/res/app/logo/user/10001.png");
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    images->setImageUrl(QStringLiteral("10010"), m_server->httpBase() + logo, E_LoadImage_Avatar);
    const QString path = images->getImagePath(QStringLiteral("10010"), E_LoadImage_Avatar);
    // With the file already in the cache no download would be needed, and the request count below
    // would stay at 0.
    QFile::remove(path);
    m_host->show();
    vHeadlineWebResult popup(m_host.get());
    popup.requestResult(kRoom, true);
    QTRY_VERIFY_WITH_TIMEOUT(popup.isVisible(), kWaitMs);
    QCOMPARE(m_rankings[1].rowCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->httpRequests(logo).size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), kWaitMs);
}

// ---- The award list ----

void TstActivityResults::awardList()
{
    QVERIFY(startServer());
    m_host->show();
    vBannerResuilt popup(m_host.get());
    QCOMPARE(popup.size(), QSize(331, 424));
    auto* line = popup.findChild<QLabel*>(QStringLiteral("label_text"));
    // The text the form starts with; the part in braces is only replaced once a result is shown.
    QCOMPARE(line->text(), QStringLiteral("恭喜下列用户获得{xxxxx}"));
    QCOMPARE(line->textFormat(), Qt::PlainText);
    popup.setClosePeriod(60000);
    popup.requestResult(kRoom, QStringLiteral("AC01"));
    QTRY_VERIFY_WITH_TIMEOUT(popup.isVisible(), kWaitMs);
    QCOMPARE(popup.pos(), QPoint(486, 293));
    QCOMPARE(line->text(), QStringLiteral("恭喜下列用户获得幸运奖励 ×1"));
    QCOMPARE(popup.awardNames().size(), 3);
    // This list reads the first ranking, unlike the headline list, which uses the second.
    QCOMPARE(popup.delegate().source(), 1);
    QVERIFY(popup.closeTimer().isActive());
    QCOMPARE(popup.award().awardImage,
             m_server->httpBase() + QStringLiteral("/res/rn/images/qzt/activity/miaomiaowu/award/ac01.png"));
    auto* icon = popup.findChild<QLabel*>(QStringLiteral("label_pic"));
    QTRY_VERIFY_WITH_TIMEOUT(icon->pixmap(Qt::ReturnByValue).size() == QSize(49, 49), kWaitMs);
    auto* picture = popup.findChild<QLabel*>(QStringLiteral("label"));
    QTRY_VERIFY_WITH_TIMEOUT(!picture->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
    QVERIFY(saveShot(&popup, QStringLiteral("vBannerResuilt")));
    // A pushed result with a name as markup replaces the rows and moves the list back.
    popup.move(10, 10);
    // showResult() takes the names from the ranking, so the rows are replaced there before the
    // call. The result passed in carries only the award itself.
    m_rankings[0].clear();
    appendRow(m_rankings[0], QStringLiteral("20009"), QStringLiteral("<b>丙</b>"));
    AwardResultInfo pushed;
    pushed.awardDesc = QStringLiteral("<img src=x>");
    popup.showResult(pushed);
    QCOMPARE(popup.pos(), QPoint(486, 293));
    QCOMPARE(popup.awardNames(), QStringList { QStringLiteral("<b>丙</b>") });
    // Without a count the line ends in the description, and its markup appears as typed because
    // the label shows plain text.
    QCOMPARE(line->text(), QStringLiteral("恭喜下列用户获得<img src=x>"));
    popup.findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    QVERIFY(popup.isHidden());
}

void TstActivityResults::awardListNobodyAndRefusal()
{
    QVERIFY(startServer());
    m_host->show();
    vBannerResuilt popup(m_host.get());
    // Short enough to see the list close by itself further down.
    popup.setClosePeriod(kShortCloseMs);
    popup.requestResult(kRoom, QLatin1String(VDevRoomEffectCommands::kNoWinnerActivity));
    QTRY_VERIFY_WITH_TIMEOUT(popup.isVisible(), kWaitMs);
    QVERIFY(popup.showsNoWinner());
    QCOMPARE(popup.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentWidget()->objectName(),
             QStringLiteral("page_no"));
    // Closes by itself.
    QTRY_VERIFY_WITH_TIMEOUT(popup.isHidden(), kWaitMs);
    // Added after the first round so that there is a row to lose. Unlike the headline list, which
    // clears its ranking when it asks, this one leaves the rows alone when the request is refused.
    appendRow(m_rankings[0], QStringLiteral("20009"), QStringLiteral("丙"));
    QSignalSpy toasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    popup.requestResult(kRoom, QString());
    QVERIFY(toasts.wait(kWaitMs));
    QCOMPARE(toasts.first().first().toString(), QStringLiteral("活动不存在"));
    QVERIFY(popup.isHidden());
    // The ranking keeps its rows.
    QCOMPARE(m_rankings[0].rowCount(), 1);
}

CV_TEST_MAIN(TstActivityResults)
#include "tst_activityresults.moc"
