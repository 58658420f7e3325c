// The guard widgets on their own, their live-manager hooks set by the test:
// the medal rule of the badge and the rows, the contribution texts, the
// painted rows by kind, row clicks, the purchase prompts' texts and buttons,
// the card's durations and expiry, the panel's name rules and the help
// window's dragging.
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "FansInfo.h"
#include "kxUtility.h"
#include "VCfgPaths.h"
#include "VFansClubName.h"
#include "VFansConfigMgr.h"
#include "VFansGroupDelegate.h"
#include "VFansModel.h"
#include "VGuardMedal.h"
#include "VGuardPrompt.h"
#include "VGuardPromptDone.h"
#include "VGuardPromptFail.h"
#include "VGuardsHelp.h"
#include "VGuardsSuggest.h"
#include "VGuardsWidget.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VMedalMgr.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// CV_SOURCE_DIR has to be an absolute path here: init() moves the current directory into a
// temporary folder before it loads the tables.
QString shippedTable(const char* name)
{
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/") + QLatin1String(name);
}

// Compares channel by channel and leaves alpha out. With the default of 40, (220, 0, 0) and (250,
// 30, 10) are near, while a difference of 41 in a single channel is enough to part two colours.
bool near(const QColor& a, const QColor& b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

QString colourText(const QColor& c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Null when the name or the type does not match; the callers use the result without a check, so
// the names must follow the forms.
template <class T> T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

// Creates the folders on the way, since the medal cache does not exist in a test's fresh folder.
// QVERIFY leaves only this function when saving fails; the test goes on, marked as failed.
void writeSolid(const QString& path, const QColor& colour, const QSize& size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

// Delivers the event at once and with exactly the buttons given, which lets a test hold several
// buttons during a move. The global position is worked out at the time of the call, so after a
// drag the same local point lies elsewhere on the screen.
void sendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

// No server and no login: the widgets get their data from m_live and are told to read it by
// guardsNum(). As m_live lives through the whole run, init() has to bring it back to its start
// values for each test.
class TstGuardWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void medalRule_data();
    void medalRule();
    void badgeKeepsItsPictureWithoutFile();
    void contributionTexts_data();
    void contributionTexts();
    void paintedRows_data();
    void paintedRows();
    void rowClicks_data();
    void rowClicks();
    void promptTexts_data();
    void promptTexts();
    void resultPromptButtons();
    void cardDurations_data();
    void cardDurations();
    void cardShowsTheMonthsPriceFromTheStart();
    void cardNoteShowsWhole();
    void cardExpiry_data();
    void cardExpiry();
    void cardRefreshFollowsItsAnchor();
    void cardDragsByItsTitle_data();
    void cardDragsByItsTitle();
    void panelNameEditor_data();
    void panelNameEditor();
    void panelGuardData_data();
    void panelGuardData();
    void panelPressStaysOnThePanel();
    void panelExistGuardsHidesTheAreaOnly();
    void helpDragsByItsHeader_data();
    void helpDragsByItsHeader();

private:
    // The live manager's guard count push.
    void guardsNum(int flag);

    // The current directory while a test runs; the files it writes go with it.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Taken once before the first init(), which changes the directory, so that cleanup() can go
    // back to it.
    QString m_previousFolder;
    // The live manager's double: the room's anchor (self: the user), its
    // guard data, and the names checked (none refused).
    struct GuardDouble : CvLiveDouble
    {
        bool self = false;
        // The names handed to the check, in order. They are noted when the call is made and not
        // when the promise is handled, so a test can compare them right after a click.
        QStringList checked;
        // isSelf may be null; the anchor's id is then given without the flag.
        QString currentAnchorId(bool* isSelf) override
        {
            if (isSelf)
                *isSelf = self;
            return anchorId;
        }
        // Gives a copy, so a change to guard shows in a widget only when it asks again, as after
        // guardsNum().
        FansGroupData guardData() override { return guard; }
        QtPromise::QPromise<bool> checkSensitiveWord(const QString& text, int) override
        {
            checked.append(text);
            return QtPromise::resolve(false);
        }
    };
    GuardDouble m_live;
};

void TstGuardWidgets::initTestCase()
{
    cv::resourcesAnchor();
    m_previousFolder = QDir::currentPath();
}

void TstGuardWidgets::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    // A new, empty folder for each test and data row. Without it the shouhu_202.png that
    // medalRule() writes for 180 days could still be there when badgeKeepsItsPictureWithoutFile()
    // needs it to be missing.
    QVERIFY(QDir::setCurrent(m_folder->path()));
    m_live.anchorId = QStringLiteral("10002");
    m_live.self = false;
    // Default data has no guard, no members and no anchor of its own. The list of calls is not
    // reset here; rowClicks() clears it itself.
    m_live.guard = FansGroupData();
    m_live.checked.clear();
    // The tables are loaded again for each test because cleanup() resets the managers that hold
    // them.
    QVERIFY(VMedalMgr::getInstance()->loadMedalTable(shippedTable("Medal.json")));
    QVERIFY(VFansConfigMgr::getInstance()->loadListTable(shippedTable("FansConfig.json")));
}

void TstGuardWidgets::cleanup()
{
    // The directory is left before the folder is removed: Windows does not delete a directory that
    // is the current one of a process.
    VInstanceOwner::resetAll();
    QDir::setCurrent(m_previousFolder);
    m_folder.reset();
}

// The receivers live in the same thread, so they have run when this returns and the tests check
// the widgets without waiting. Set m_live.guard first, then call this.
void TstGuardWidgets::guardsNum(int flag)
{
    emit VLiveSession::getInstance()->sigUpdateGuardsNum(flag);
}

void TstGuardWidgets::medalRule_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QColor>("end");
    QTest::addColumn<bool>("outlined");
    QTest::newRow("30") << 30 << "201" << QColor(84, 74, 255) << QColor(140, 5, 255) << false;
    // 0 and 90 days give the same medal as 30: the next one is shown from 180 days in this table.
    QTest::newRow("0") << 0 << "201" << QColor(84, 74, 255) << QColor(140, 5, 255) << false;
    QTest::newRow("90") << 90 << "201" << QColor(84, 74, 255) << QColor(140, 5, 255) << false;
    QTest::newRow("180") << 180 << "202" << QColor(126, 0, 255) << QColor(252, 72, 171) << false;
    QTest::newRow("360") << 360 << "203" << QColor(255, 5, 107) << QColor(255, 104, 198) << false;
    // The lifetime guard counts as 36000 days; it is the one medal with an outline.
    QTest::newRow("36000") << 36000 << "480" << QColor(138, 15, 174) << QColor(234, 13, 86) << true;
}

// The rule, the badge's pill and picture from the medal table's file.
void TstGuardWidgets::medalRule()
{
    QFETCH(int, days);
    QFETCH(QString, id);
    QFETCH(QColor, start);
    QFETCH(QColor, end);
    QFETCH(bool, outlined);
    const VGuardMedal& medal = guardMedalOf(days);
    QCOMPARE(medal.id, id);
    QCOMPARE(medal.start, start);
    QCOMPARE(medal.end, end);
    QCOMPARE(medal.outlined, outlined);
    const QString picture = VMedalMgr::getInstance()->getShouHuMedalImagePathById(id);
    // The picture's name is built from the medal's id: 180 days give id 202 and so shouhu_202.png
    // in the medal cache.
    QCOMPARE(picture, VCfgPaths::cacheFile(QStringLiteral("medal"), QStringLiteral("shouhu_%1.png").arg(id)));
    // Written before the badge is made, since setGuardDays() looks for the file at once. The fill
    // is one plain colour, so the pixel checked below is the same wherever it lies in the picture.
    writeSolid(picture, QColor(0, 200, 0), QSize(40, 36));
    VFansClubName badge;
    badge.setGuardDays(days);
    const QString style = child<QWidget>(&badge, "widget_container")->styleSheet();
    // The text ends with the comma after blue, so the alpha value is left open. For 30 days it
    // looks for "stop:0 rgba(84, 74, 255,".
    QVERIFY2(
        style.contains(QStringLiteral("stop:0 rgba(%1, %2, %3,").arg(start.red()).arg(start.green()).arg(start.blue())),
        qPrintable(style));
    // Checked in both directions: the gold border must be there for the outlined medal and must be
    // missing for the others.
    QCOMPARE(style.contains(QStringLiteral("border: 1px solid rgba(250, 212, 2, 1)")), outlined);
    const QImage shown = child<QLabel>(&badge, "label_pic")->pixmap()->toImage();
    QCOMPARE(shown.pixelColor(5, 5), QColor(0, 200, 0));
}

void TstGuardWidgets::badgeKeepsItsPictureWithoutFile()
{
    VFansClubName badge;
    // The badge has a picture from its form before any days are set; this is the one that has to
    // survive.
    const QImage before = child<QLabel>(&badge, "label_pic")->pixmap()->toImage();
    QVERIFY(!before.isNull());
    CvLogCapture log;
    badge.setGuardDays(180);
    // With no file for medal 202 the old picture stays and is not replaced by an empty one; the
    // log names the file that was missing.
    QCOMPARE(child<QLabel>(&badge, "label_pic")->pixmap()->toImage(), before);
    QVERIFY(log.joined().contains(QStringLiteral("守护团图片不存在")));
    QVERIFY(log.joined().contains(QStringLiteral("shouhu_202.png")));
    // Group names are free text, so the label must show the tags as characters and not read them
    // as markup.
    badge.setName(QStringLiteral("<b>星</b>"));
    QCOMPARE(child<QLabel>(&badge, "label_text")->textFormat(), Qt::PlainText);
}

void TstGuardWidgets::contributionTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "贡献0人气";
    QTest::newRow("9999") << 9999 << "贡献9999人气";
    // From 10000 on the number is given in units of 万, and a zero after the point is dropped: 1
    // and not 1.0.
    QTest::newRow("10000") << 10000 << "贡献1万人气";
    // 12345 / 10000 = 1.2345, shown with one decimal as 1.2.
    QTest::newRow("12345") << 12345 << "贡献1.2万人气";
    QTest::newRow("123456") << 123456 << "贡献12.3万人气";
    // The unit is chosen by the value before rounding: 9999.9999 rounds up to 10000 but still
    // stands in 万 and does not become 1亿.
    QTest::newRow("99999999") << 99999999 << "贡献10000万人气";
    QTest::newRow("123456789") << 123456789 << "贡献1.2亿人气";
    // The largest 32-bit int: 2147483647 / 100000000 = 21.47, rounded to 21.5.
    QTest::newRow("2147483647") << 2147483647 << "贡献21.5亿人气";
    // Below zero the result has two decimals, -1.2345 giving -1.23. The row fixes this text so
    // that a change to the formatting is noticed.
    QTest::newRow("-12345") << -12345 << "贡献-1.23万人气";
}

void TstGuardWidgets::contributionTexts()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(VFansGroupDelegate::contributionText(value), text);
}

void TstGuardWidgets::paintedRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("kind"); // 0 plain with an avatar, 1 cloaked, 2 no avatar file
    QTest::addColumn<int>("days");
    // The rows pair each position with a kind and a number of days, so the four between them cover
    // the three markers, the row without one, the three ways to fill the avatar's place and the
    // four medals.
    QTest::newRow("first, plain, a month") << 0 << 0 << 30;
    QTest::newRow("second, cloaked, half a year") << 1 << 1 << 180;
    QTest::newRow("third, no avatar, a year") << 2 << 2 << 360;
    QTest::newRow("fourth, plain, lifetime") << 3 << 0 << 36000;
}

// Rank marker for the first three rows, the badge's gradient (with the gold
// outline of the lifetime medal), and the avatar or the cloak's logo.
void TstGuardWidgets::paintedRows()
{
    QFETCH(int, row);
    QFETCH(int, kind);
    QFETCH(int, days);
    const QString head = QDir::current().filePath(QStringLiteral("head.png"));
    writeSolid(head, QColor(220, 0, 0), QSize(64, 64));
    VFansModel model;
    // The model is filled with four rows whichever is painted, and just the tested one differs.
    // The rank comes from the index, so the row has to stand at its real place.
    for (int i = 0; i < 4; ++i) {
        FansInfo info;
        info.userId = QString::number(20001 + i);
        info.nickName = QStringLiteral("守护者");
        info.contribute = 9999;
        info.buyFansMaxDay = i == row ? days : 30;
        // The missing file is a relative name in the test's folder, where nothing but head.png was
        // written.
        info.headPath = i == row && kind == 2 ? QStringLiteral("missing.png") : head;
        info.userIsWarriorCloak = i == row && kind == 1;
        model.appendData(info);
    }
    QImage image(340, 54, QImage::Format_ARGB32);
    // White is the background for the checks below: a spot the delegate does not paint stays
    // white.
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    // The same rectangle for each row, so the pixels to look at do not move with the index. Its
    // size is the one sizeHint() gives.
    option.rect = QRect(0, 0, 340, 54);
    VFansGroupDelegate delegate;
    delegate.paint(&painter, option, model.index(row));
    // Ends the painting before the image is read.
    painter.end();
    // A point inside the rank marker. Rows 0 to 2 must have painted something there, row 3 must
    // have left it white.
    const QColor marker = image.pixelColor(12, 38);
    QVERIFY2(row < 3 ? !near(marker, Qt::white, 10) : near(marker, Qt::white, 10), qPrintable(colourText(marker)));
    const VGuardMedal& medal = guardMedalOf(days);
    // A point towards the right end of the badge, so it is compared with the gradient's end
    // colour; the tolerance of 60 allows for the part of the gradient still to come.
    const QColor badge = image.pixelColor(118, 32);
    QVERIFY2(near(badge, medal.end, 60), qPrintable(colourText(badge)));
    // A point on the badge's edge: near the gold for the lifetime medal, and not near it for the
    // others.
    const QColor outline = image.pixelColor(100, 22);
    QCOMPARE(near(outline, guardMedalOutline(), 70), medal.outlined);
    // Stays white for kind 2: without an avatar file nothing is painted in the avatar's place.
    QColor avatar = Qt::white;
    if (kind == 0)
        avatar = QColor(220, 0, 0);
    // The logo's colour is not written down here but taken from the middle of the same picture,
    // scaled by the same helper to 32 x 32. A new logo therefore needs no change in the test.
    if (kind == 1)
        avatar = kxUtility::generatePixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_logo.png")),
                                           QSize(32, 32), 32)
                     .toImage()
                     .pixelColor(16, 16);
    QVERIFY2(near(image.pixelColor(48, 30), avatar, 12), qPrintable(colourText(image.pixelColor(48, 30))));
}

void TstGuardWidgets::rowClicks_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("cloaked");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<bool>("cloakShown");
    QTest::addColumn<bool>("cardShown");
    QTest::newRow("release on a cloaked row")
        << "20001" << true << int(QEvent::MouseButtonRelease) << QPoint(200, 20) << true << true << false;
    QTest::newRow("release on a plain row")
        << "20001" << false << int(QEvent::MouseButtonRelease) << QPoint(200, 20) << true << false << true;
    // A press is consumed but opens nothing; the popup and the card wait for the release.
    QTest::newRow("press on a cloaked row")
        << "20001" << true << int(QEvent::MouseButtonPress) << QPoint(200, 20) << true << false << false;
    QTest::newRow("press on a plain row")
        << "20001" << false << int(QEvent::MouseButtonPress) << QPoint(200, 20) << true << false << false;
    // x 345 lies inside the option's rectangle, which is 350 wide, but beyond the row's own width
    // of 340. The click is still consumed, yet no card opens.
    QTest::newRow("release beside the row")
        << "20001" << false << int(QEvent::MouseButtonRelease) << QPoint(345, 20) << true << false << false;
    // Without a user id the event is not consumed, even though the row is cloaked.
    QTest::newRow("a row without user") << "" << true << int(QEvent::MouseButtonRelease) << QPoint(200, 20) << false
                                        << false << false;
}

void TstGuardWidgets::rowClicks()
{
    QFETCH(QString, userId);
    QFETCH(bool, cloaked);
    QFETCH(int, eventType);
    QFETCH(QPoint, pos);
    QFETCH(bool, consumed);
    QFETCH(bool, cloakShown);
    QFETCH(bool, cardShown);
    VFansModel model;
    FansInfo info;
    info.userId = userId;
    info.userIsWarriorCloak = cloaked;
    model.appendData(info);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 350, 54);
    VFansGroupDelegate delegate;
    // The button that changed is the left one, and none is held, as in a real release.
    QMouseEvent event(QEvent::Type(eventType), pos, pos, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // m_live outlasts the single test, so the calls of earlier rows would otherwise count here.
    m_live.calls.clear();
    QCOMPARE(delegate.editorEvent(&event, &model, option, model.index(0)), consumed);
    QCOMPARE(m_live.calls.contains(QStringLiteral("showCloakPopup")), cloakShown);
    // Compared as a whole list, so a second card for one click would fail too. The text carries
    // the user's id and the flag true.
    const QStringList cards = m_live.calls.filter(QStringLiteral("showUserInfoPanel"));
    QCOMPARE(cards,
             cardShown ? QStringList { QStringLiteral("showUserInfoPanel ") + userId + QStringLiteral(", true") }
                       : QStringList());
    // The row's width is 340 even where the option offers 350.
    QCOMPARE(delegate.sizeHint(option, model.index(0)), QSize(340, 54));
}

void TstGuardWidgets::promptTexts_data()
{
    QTest::addColumn<bool>("renew");
    QTest::addColumn<QString>("guardId");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    // The name holds tags and an entity, so both kinds of characters are tested: "<b>" has to
    // become "&lt;b&gt;" and the "&amp;" inside it "&amp;amp;". The reader then sees the name just
    // as it was typed.
    const QString name = QStringLiteral("<b>A&amp;B</b>").toHtmlEscaped();
    QTest::newRow("first month") << false << "1" << 30
                                 << QStringLiteral("确认购买<font color=\"#9950FF\">%1</font>的守护").arg(name)
                                 << "成为TA的守护天使30天？";
    QTest::newRow("renewed half year") << true << "2" << 180
                                       << QStringLiteral("确定续费<font color=\"#9950FF\">%1</font>的守护").arg(name)
                                       << "成为TA的守护天使180天？";
    // Guard id 4 decides the text; the 360 days passed with it do not appear.
    QTest::newRow("lifetime, whatever its days")
        << false << "4" << 360 << QStringLiteral("确认购买<font color=\"#9950FF\">%1</font>的守护").arg(name)
        << "成为TA的守护天使一生？";
}

// The anchor's name is escaped inside the coloured line; each fill enables OK.
void TstGuardWidgets::promptTexts()
{
    QFETCH(bool, renew);
    QFETCH(QString, guardId);
    QFETCH(int, days);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    VGuardPrompt prompt;
    // Turned off by hand first, so that finding it on afterwards proves that the fill did it.
    child<QPushButton>(&prompt, "pushButton_ok")->setEnabled(false);
    QVERIFY(prompt.setGuardInfo(QStringLiteral("10002"), QStringLiteral("<b>A&amp;B</b>"), days, guardId, renew));
    QCOMPARE(child<QLabel>(&prompt, "label_line1")->text(), line1);
    QCOMPARE(child<QLabel>(&prompt, "label_line2")->text(), line2);
    QVERIFY(child<QPushButton>(&prompt, "pushButton_ok")->isEnabled());
    QCOMPARE(prompt.isRenew(), renew);
    QCOMPARE(prompt.guardId(), guardId);
    // A widget that was not shown counts as hidden, so without this line the check after the click
    // would prove nothing.
    prompt.show();
    child<QPushButton>(&prompt, "pushButton_cancel")->click();
    QVERIFY(prompt.isHidden());
}

void TstGuardWidgets::resultPromptButtons()
{
    VGuardPromptFail fail;
    QSignalSpy recharge(&fail, &VGuardPromptFail::sigPromptChongzhi);
    // Both ways out hide the prompt without asking for a recharge; the count of 0 after the loop
    // covers the two.
    for (const char* name : { "pushButton_cancel", "pushButton_close" }) {
        fail.show();
        child<QPushButton>(&fail, name)->click();
        QVERIFY(fail.isHidden());
    }
    QCOMPARE(recharge.count(), 0);
    fail.show();
    // The check runs inside the signal, so it proves the order: the prompt is already hidden when
    // the recharge window is asked for.
    connect(&fail, &VGuardPromptFail::sigPromptChongzhi, this, [&fail] { QVERIFY(fail.isHidden()); });
    child<QPushButton>(&fail, "pushButton_ok")->click();
    QCOMPARE(recharge.count(), 1);
    QCOMPARE(child<QLabel>(&fail, "label_titlename")->text(), QStringLiteral("提示"));

    VGuardPromptSuccess success;
    VGuardPromptRenew renewed;
    // The list's type is spelled out because the two pointers have different classes and share
    // only their base.
    for (VGuardPromptDone* done : std::initializer_list<VGuardPromptDone*> { &success, &renewed }) {
        QSignalSpy close(done, &VGuardPromptDone::sigCloseGuardsSuggest);
        done->show();
        child<QPushButton>(done, "pushButton_close")->click();
        child<QPushButton>(done, "pushButton_ok")->click();
        // Close and OK send the same signal, one each. The prompt stays visible after both: hiding
        // is left to the card that receives the signal.
        QCOMPARE(close.count(), 2);
        QVERIFY(done->isVisible());
    }
    QCOMPARE(child<QLabel>(&success, "label_guardtext")->text(), QStringLiteral("恭喜你，成功加入守护团！"));
    QCOMPARE(child<QLabel>(&renewed, "label_guardtext")->text(), QStringLiteral("恭喜你，续费成功"));
}

void TstGuardWidgets::cardDurations_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("guardId");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("multiplier");
    QTest::addColumn<QString>("intimacy");
    // The index is not the radio button's number: 0 selects radioButton_ktsc2 and guard id 2,
    // while the month has index 1 and guard id 1.
    QTest::newRow("0: six months") << 0 << "radioButton_ktsc2"
                                   << "2" << 180 << "x150%"
                                   << "4500亲密度";
    QTest::newRow("2: twelve months") << 2 << "radioButton_ktsc3"
                                      << "3" << 360 << "x200%"
                                      << "6800亲密度";
    // The lifetime choice has the same days and texts as the twelve months; the guard id is what
    // sets them apart.
    QTest::newRow("3: lifetime") << 3 << "radioButton_ktsc4"
                                 << "4" << 360 << "x200%"
                                 << "6800亲密度";
}

// The index, its button, id, days, texts and the table's price.
void TstGuardWidgets::cardDurations()
{
    QFETCH(int, index);
    QFETCH(QString, radio);
    QFETCH(QString, guardId);
    QFETCH(int, days);
    QFETCH(QString, multiplier);
    QFETCH(QString, intimacy);
    VGuardsSuggest card;
    card.selectDuration(index);
    QVERIFY(card.findChild<QRadioButton*>(radio)->isChecked());
    QCOMPARE(card.selectedDuration(), index);
    QCOMPARE(card.guardId(), guardId);
    QCOMPARE(card.guardDays(), days);
    QCOMPARE(child<QLabel>(&card, "label_2")->text(), multiplier);
    QCOMPARE(child<QLabel>(&card, "label_3")->text(), intimacy);
    // The price is compared with the loaded table and not with a number here, so new prices in the
    // table need no change in the test.
    QCOMPARE(child<QLabel>(&card, "label_gjnum")->text(), VFansConfigMgr::getInstance()->getInfoById(guardId).price);
    // An unknown id could give an empty price on both sides, and the comparison above would then
    // pass.
    QVERIFY(!child<QLabel>(&card, "label_gjnum")->text().isEmpty());
    // Back to the month: its own texts and price.
    card.selectDuration(1);
    QCOMPARE(card.guardId(), QStringLiteral("1"));
    QCOMPARE(card.guardDays(), 30);
    QCOMPARE(child<QLabel>(&card, "label_2")->text(), QStringLiteral("x120%"));
    QCOMPARE(child<QLabel>(&card, "label_gjnum")->text(), VFansConfigMgr::getInstance()->getInfoById("1").price);
}

// The note under the durations shows to its end, beside the join button.
void TstGuardWidgets::cardNoteShowsWhole()
{
    VGuardsSuggest card;
    card.show();
    // The sizes are read after the window is up, when the layout has given the labels their final
    // place.
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    const QLabel* note = child<QLabel>(&card, "label_ktz");
    // The text's width in the label's own font must fit the label's inner width, or its end would
    // be cut off.
    QVERIFY(note->fontMetrics().horizontalAdvance(note->text()) <= note->contentsRect().width());
    // Both positions are relative to the parent widget, so this holds as long as the note and the
    // button have the same parent.
    QVERIFY(note->geometry().right() < child<QPushButton>(&card, "pushButton_join")->x());
}

// The month is the card's first choice: its table price shows from the start
// (not the form's "19800"), and again after a close; an index outside 0-3 or
// the month again changes nothing.
void TstGuardWidgets::cardShowsTheMonthsPriceFromTheStart()
{
    const QString month = VFansConfigMgr::getInstance()->getInfoById(QStringLiteral("1")).price;
    // Makes sure the test can tell the two apart: if the table's price were the form's number, a
    // card that was not filled would pass.
    QVERIFY(!month.isEmpty() && month != QLatin1String("19800"));
    VGuardsSuggest card;
    // 1 is the choice already made, -1 and 4 lie just outside the range on either side.
    for (int index : { 1, -1, 4 }) {
        card.selectDuration(index);
        QCOMPARE(card.selectedDuration(), 1);
        QCOMPARE(child<QLabel>(&card, "label_gjnum")->text(), month);
        QCOMPARE(child<QLabel>(&card, "label_2")->text(), QStringLiteral("x120%"));
        QCOMPARE(child<QLabel>(&card, "label_3")->text(), QStringLiteral("3000亲密度"));
    }
    // A choice other than the month is made first, so that the values after close() show a reset
    // and not just the start state.
    card.selectDuration(3);
    card.close();
    QCOMPARE(card.selectedDuration(), 1);
    QCOMPARE(card.guardId(), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(&card, "label_gjnum")->text(), month);
}

void TstGuardWidgets::cardExpiry_data()
{
    QTest::addColumn<qint64>("expiry");
    QTest::addColumn<bool>("renews");
    QTest::newRow("none") << qint64(0) << false;
    QTest::newRow("negative") << qint64(-5) << false;
    // The time is built as local time and shown as a local date, so the expected day does not
    // depend on the time zone of the machine.
    QTest::newRow("past") << QDateTime(QDate(2020, 12, 12), QTime(8, 0)).toMSecsSinceEpoch() << true;
    QTest::newRow("future") << QDateTime(QDate(2031, 1, 2), QTime(8, 0)).toMSecsSinceEpoch() << true;
}

// Any expiry above 0, past or not, shows its date and renews.
void TstGuardWidgets::cardExpiry()
{
    QFETCH(qint64, expiry);
    QFETCH(bool, renews);
    // The card takes count and expiry only from data of its own anchor, so the two ids must agree;
    // otherwise it would show 0 members.
    m_live.guard.liveUserId = m_live.anchorId;
    m_live.guard.fansGroupCount = 7;
    m_live.guard.myOvertime = expiry;
    VGuardsSuggest card;
    QVERIFY(card.setOpenInfo());
    QCOMPARE(child<QLabel>(&card, "label_anchornum")->text(), QStringLiteral("成员：7"));
    // With a membership the button has no text at all; the renewal is shown by label_xufei and the
    // date.
    QCOMPARE(child<QPushButton>(&card, "pushButton_join")->text(), renews ? QString() : QStringLiteral("立即加入"));
    // isHidden() and not isVisible(): the card is not shown in this test, so its children are not
    // visible in either case, while the hidden flag still tells what the card has set.
    QCOMPARE(!child<QLabel>(&card, "label_xufei")->isHidden(), renews);
    // Month and day come without leading zeros: 2 January 2031 is "2031-1-2".
    QCOMPARE(child<QLabel>(&card, "label_xufeitime")->text(),
             renews ? QStringLiteral("到期时间：") + QDateTime::fromMSecsSinceEpoch(expiry).toString("yyyy-M-d")
                    : QString());
    child<QPushButton>(&card, "pushButton_join")->click();
    auto* prompt = card.findChild<VGuardPrompt*>();
    QVERIFY(!prompt->isHidden());
    QCOMPARE(prompt->isRenew(), renews);
    QCOMPARE(prompt->anchorId(), m_live.anchorId);
    // Closing resets the card; the same anchor is filled anew.
    card.close();
    QVERIFY(card.anchorId().isEmpty());
    QVERIFY(prompt->isHidden());
    // The log tells the two paths apart, since setOpenInfo() returns true on both. The first call
    // after the close fills the card and logs "begin"; the second finds the same anchor and logs
    // "anchor exist".
    CvLogCapture log;
    QVERIFY(card.setOpenInfo());
    QVERIFY(log.joined().contains(QStringLiteral("VGuardsSuggest::setOpenInfo begin")));
    QVERIFY(card.setOpenInfo());
    QVERIFY(log.joined().contains(QStringLiteral("VGuardsSuggest::setOpenInfo anchor exist")));
}

// Data of another anchor: count 0 until the data of the card's anchor comes;
// the name and service line are the id's, escaped, without a user record.
void TstGuardWidgets::cardRefreshFollowsItsAnchor()
{
    // An id with tags in it stands in for a name, as the card shows the id when it has no user
    // record. The name label holds it as it is, the service line has it escaped before its own
    // markup.
    m_live.anchorId = QStringLiteral("<i>9</i>");
    m_live.guard.liveUserId = QStringLiteral("10006");
    m_live.guard.fansGroupCount = 3;
    m_live.guard.myOvertime = 0;
    VGuardsSuggest card;
    CvLogCapture log;
    QVERIFY(card.setOpenInfo());
    QVERIFY(log.joined().contains(QStringLiteral("VGuardsSuggest::setOpenInfo anchor not same")));
    QCOMPARE(child<QLabel>(&card, "label_anchornum")->text(), QStringLiteral("成员：0"));
    QCOMPARE(child<QLabel>(&card, "label_anchorname")->text(), m_live.anchorId);
    QVERIFY(child<QLabel>(&card, "label_ktfwname")->text().startsWith(QStringLiteral("&lt;i&gt;9&lt;/i&gt;")));
    // A push alone changes nothing while the data still belongs to anchor 10006: the card compares
    // the ids at each refresh, not just when it opens.
    guardsNum(0);
    QCOMPARE(child<QLabel>(&card, "label_anchornum")->text(), QStringLiteral("成员：0"));
    // From here the data is the card's own, so the next push brings both the count of 4 and the
    // renewal part.
    m_live.guard.liveUserId = m_live.anchorId;
    m_live.guard.fansGroupCount = 4;
    m_live.guard.myOvertime = QDateTime(QDate(2031, 1, 2), QTime(8, 0)).toMSecsSinceEpoch();
    guardsNum(0);
    QCOMPARE(child<QLabel>(&card, "label_anchornum")->text(), QStringLiteral("成员：4"));
    QVERIFY(!child<QLabel>(&card, "label_xufei")->isHidden());
    // Without an anchor the card refuses to open; false tells the caller not to show it. A new
    // card is used because the first one already has its anchor.
    m_live.anchorId.clear();
    CvLogCapture empty;
    VGuardsSuggest other;
    QVERIFY(!other.setOpenInfo());
    QVERIFY(empty.joined().contains(QStringLiteral("VGuardsSuggest::setOpenInfo anchor empty when entering room")));
}

void TstGuardWidgets::cardDragsByItsTitle_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("drags");
    QTest::newRow("title, left") << 20 << int(Qt::LeftButton) << int(Qt::LeftButton) << true;
    // The strip reaches down to y 48; the next row starts at 49, below it.
    QTest::newRow("title's last row") << 48 << int(Qt::LeftButton) << int(Qt::LeftButton) << true;
    QTest::newRow("below the title") << 49 << int(Qt::LeftButton) << int(Qt::LeftButton) << false;
    QTest::newRow("left among others held")
        << 20 << int(Qt::LeftButton) << int(Qt::LeftButton | Qt::RightButton) << true;
    QTest::newRow("right button") << 20 << int(Qt::RightButton) << int(Qt::RightButton) << false;
}

// A left press on the title strip drags the card while the left button is
// held, also among other buttons.
void TstGuardWidgets::cardDragsByItsTitle()
{
    QFETCH(int, y);
    QFETCH(int, button);
    QFETCH(int, held);
    QFETCH(bool, drags);
    VGuardsSuggest card;
    card.move(100, 100);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // Read after the window is up and not taken as (100, 100), since the window system may have
    // placed it elsewhere.
    const QPoint before = card.pos();
    const Qt::MouseButton pressed = Qt::MouseButton(button);
    sendMouse(&card, QEvent::MouseButtonPress, QPoint(300, y), pressed, pressed);
    // Both events are sent with positions local to the card: from (300, y) to (330, y + 20) is a
    // way of 30 and 20, which the card must follow exactly.
    sendMouse(&card, QEvent::MouseMove, QPoint(330, y + 20), Qt::NoButton, Qt::MouseButtons(held));
    QCOMPARE(card.pos(), drags ? before + QPoint(30, 20) : before);
    sendMouse(&card, QEvent::MouseButtonRelease, QPoint(330, y + 20), pressed, Qt::NoButton);
    // The left button is reported as held, but there was a release before. A card that looked only
    // at the held buttons would move on here.
    sendMouse(&card, QEvent::MouseMove, QPoint(360, y + 40), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(card.pos(), drags ? before + QPoint(30, 20) : before);
}

void TstGuardWidgets::panelNameEditor_data()
{
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<bool>("self");
    QTest::addColumn<bool>("editing");
    QTest::newRow("the own live") << false << true << true;
    QTest::newRow("in a room") << true << true << false;
    QTest::newRow("another anchor's") << false << false << false;
}

// The editor only for the user's own group outside a room; at most two
// characters; an unchanged name sends nothing, any other text (empty or
// blank too) goes to the check.
void TstGuardWidgets::panelNameEditor()
{
    QFETCH(bool, inRoom);
    QFETCH(bool, self);
    QFETCH(bool, editing);
    VLiveSession::getInstance()->inRoom = inRoom;
    m_live.self = self;
    m_live.guard.fansGroupName = QStringLiteral("星河");
    VGuardsWidget panel;
    // The panel reads the guard data when the push comes, so the name is there only after this
    // call.
    guardsNum(1);
    panel.show();
    auto* name = child<QLabel>(&panel, "nameLabel");
    auto* edit = child<QLineEdit>(&panel, "nameEdit");
    QCOMPARE(name->text(), QStringLiteral("星河"));
    QCOMPARE(edit->maxLength(), 2);
    // The click on the name is what opens the editor; in a room, or for another anchor's group, it
    // must do nothing.
    QTest::mouseClick(name, Qt::LeftButton);
    QCOMPARE(edit->isVisible(), editing);
    if (!editing)
        return;
    QCOMPARE(edit->text(), QStringLiteral("星河"));
    QVERIFY(panel.focusWidget() != edit); // shown, not focused
    const QStringList changed { QString(), QStringLiteral("  ") };
    // The unchanged name comes first, then the empty and the blank one. The check list compared
    // after the loop holds just the last two, so the first was not sent.
    for (const QString& text : QStringList { QStringLiteral("星河") } + changed) {
        QTest::mouseClick(name, Qt::LeftButton);
        edit->setText(text);
        // A click on the panel's background ends the edit: the editor is hidden and its text taken
        // over.
        QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(300, 300));
        QVERIFY(edit->isHidden());
    }
    QCOMPARE(m_live.checked, changed);
    QTest::mouseClick(name, Qt::LeftButton);
    edit->clear();
    edit->insert(QStringLiteral("守护团")); // as typed: cut to the editor's length
    QCOMPARE(edit->text(), QStringLiteral("守护"));
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(300, 300));
    // The shortened text is the one that goes to the check, not the three characters typed.
    QCOMPARE(m_live.checked, changed + QStringList { QStringLiteral("守护") });
    // A reload drops an edit in progress.
    QTest::mouseClick(name, Qt::LeftButton);
    QVERIFY(edit->isVisible());
    guardsNum(1);
    QVERIFY(edit->isHidden());
    VLiveSession::getInstance()->inRoom = false;
}

void TstGuardWidgets::panelGuardData_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<qint64>("expiry");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::newRow("reload, no guard") << 1 << qint64(0) << "开通守护"
                                      << "新名";
    // An expiry of 1 ms lies far in the past and still counts as a guard: the button asks whether
    // the value is above 0, not whether it is still to come.
    QTest::newRow("reload, a guard") << 1 << qint64(1) << "查看守护"
                                     << "新名";
    // Flag 0 brings the new count and button but leaves the name, so the old one must still be
    // there although the data holds another.
    QTest::newRow("a new guard: count and button only") << 0 << qint64(5) << "查看守护"
                                                        << "旧名";
}

void TstGuardWidgets::panelGuardData()
{
    QFETCH(int, flag);
    QFETCH(qint64, expiry);
    QFETCH(QString, button);
    QFETCH(QString, name);
    VGuardsWidget panel;
    m_live.guard.fansGroupName = QStringLiteral("旧名");
    // The first push gives the panel the old name. The data then changes, and the second push
    // shows which parts its flag renews.
    guardsNum(1);
    m_live.guard.fansGroupName = QStringLiteral("新名");
    m_live.guard.fansGroupCount = 153;
    m_live.guard.myOvertime = expiry;
    guardsNum(flag);
    QCOMPARE(child<QLabel>(&panel, "label_fansNum")->text(), QStringLiteral("153"));
    QCOMPARE(child<QPushButton>(&panel, "pushButton_defaulticon")->text(), button);
    QCOMPARE(child<QLabel>(&panel, "nameLabel")->text(), name);
    QCOMPARE(panel.groupName(), name);
    panel.showOpenGuard();
    // The panel is not shown in this test, so the hidden flag is asked and not the visibility.
    QVERIFY(!panel.openGuardArea()->isHidden());
    panel.sltExistGuards();
    QVERIFY(panel.openGuardArea()->isHidden());
    // The indicator moves sideways only; its y stays 0.
    panel.moveIndicator(57);
    QCOMPARE(panel.indicator()->pos(), QPoint(57, 0));
}

// A press on the panel's own background ends an edit and goes no further:
// the window beneath sees no press.
void TstGuardWidgets::panelPressStaysOnThePanel()
{
    // Qt passes a press that a widget ignores on to its parent, so a count above 0 here would mean
    // that the panel had let one through.
    struct Owner : QWidget
    {
        int presses = 0;
        void mousePressEvent(QMouseEvent* event) override
        {
            ++presses;
            QWidget::mousePressEvent(event);
        }
    };
    Owner owner;
    owner.resize(400, 700);
    VLiveSession::getInstance()->inRoom = false;
    m_live.self = true;
    m_live.guard.fansGroupName = QStringLiteral("星河");
    // Made with new because the owner deletes its children; the owner itself is local to the test.
    auto* panel = new VGuardsWidget(&owner);
    guardsNum(1);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    auto* edit = child<QLineEdit>(panel, "nameEdit");
    QTest::mouseClick(child<QLabel>(panel, "nameLabel"), Qt::LeftButton);
    QVERIFY(edit->isVisible());
    edit->setText(QStringLiteral("月光"));
    // This press ends the edit and sends the new name to the check; the next one finds no editor
    // open. Neither may reach the owner.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(300, 300));
    QVERIFY(edit->isHidden());
    QCOMPARE(m_live.checked, QStringList { QStringLiteral("月光") });
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(300, 300));
    QCOMPARE(owner.presses, 0);
}

void TstGuardWidgets::panelExistGuardsHidesTheAreaOnly()
{
    VGuardsWidget panel;
    // The panel is shown here, so the area's real visibility can be checked and not just its
    // hidden flag.
    panel.show();
    panel.showOpenGuard();
    QVERIFY(panel.openGuardArea()->isVisible());
    CvLogCapture log;
    panel.sltExistGuards();
    QVERIFY(panel.openGuardArea()->isHidden());
    // The capture starts after showOpenGuard(), so the empty log speaks for the slot alone.
    QCOMPARE(log.joined(), QString());
}

void TstGuardWidgets::helpDragsByItsHeader_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("drags");
    QTest::addColumn<int>("held"); // the buttons held while moving
    // The strip that drags goes from y 1 to y 47; the rows 0 and 48 just outside it do not start a
    // drag.
    QTest::newRow("y 0") << 0 << int(Qt::LeftButton) << false << int(Qt::LeftButton);
    QTest::newRow("y 1") << 1 << int(Qt::LeftButton) << true << int(Qt::LeftButton);
    QTest::newRow("y 47") << 47 << int(Qt::LeftButton) << true << int(Qt::LeftButton);
    QTest::newRow("y 48") << 48 << int(Qt::LeftButton) << false << int(Qt::LeftButton);
    // The press was made with the right button, so the left one reported during the move does not
    // start a drag either: the press alone decides.
    QTest::newRow("right button") << 20 << int(Qt::RightButton) << false << int(Qt::LeftButton);
    QTest::newRow("left among others") << 20 << int(Qt::LeftButton) << true << int(Qt::LeftButton | Qt::RightButton);
}

void TstGuardWidgets::helpDragsByItsHeader()
{
    QFETCH(int, y);
    QFETCH(int, button);
    QFETCH(bool, drags);
    QFETCH(int, held);
    VGuardsHelp help;
    QCOMPARE(help.size(), QSize(477, 656));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    QCOMPARE(help.minimumSize(), help.maximumSize());
    help.move(100, 100);
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    // The drag is measured from where the window really came up.
    const QPoint before = help.pos();
    const Qt::MouseButton pressed = Qt::MouseButton(button);
    sendMouse(&help, QEvent::MouseButtonPress, QPoint(200, y), pressed, pressed);
    QCOMPARE(help.isDragging(), drags);
    sendMouse(&help, QEvent::MouseMove, QPoint(230, y + 20), Qt::NoButton, Qt::MouseButtons(held));
    QCOMPARE(help.pos(), drags ? before + QPoint(30, 20) : before);
    sendMouse(&help, QEvent::MouseButtonRelease, QPoint(230, y + 20), pressed, Qt::NoButton);
    // Holds for the rows without a drag too, where the release has nothing to end.
    QVERIFY(!help.isDragging());
    child<QPushButton>(&help, "pushButton_close")->click();
    QVERIFY(help.isHidden());
}

// As the class with Q_OBJECT stands in this .cpp, the moc output has to follow it.
CV_TEST_MAIN(TstGuardWidgets)

#include "tst_guardwidgets.moc"
