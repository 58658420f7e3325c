/*
 * Checks the small widgets laid over a video seat: corner pendant, waiting cover, result icon and
 * bomb, and also the user list with its empty-state picture. A test sets a state and then reads
 * back a style sheet, a label or a child's visibility, or grabs the drawn pixels where only the
 * picture tells the result. A plain QWidget takes the place of the video. Only the last test shows
 * it, so the others ask isVisibleTo, which ignores that the parent is hidden.
 */
#include "CvResources.h"
#include "CvTestMain.h"
#include "VInstanceOwner.h"
#include "vMultiAnchorConnectMicCornerPendantWidget.h"
#include "vMultiMicBeatFlowersBombWidget.h"
#include "vMultiMicBeatFlowersResultIconWidget.h"
#include "vMultiMicUserListView.h"
#include "vMultiMicWaitingWidget.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>

#include <memory>

namespace {

// The title's background is the given picture of the pendant folder.
bool titleShows(const vMultiAnchorConnectMicCornerPendantWidget& pendant, const QString& picture)
{
    // Only the beginning of the sheet is compared, so declarations after the picture may change
    // freely. For two, the sheet has to start with the url of two.png in that folder.
    return pendant.titleStyleSheet().startsWith(
        QStringLiteral("background-image: url(:/pk/pk/multiAnchorConnectMic/%1.png);").arg(picture));
}

} // namespace

class TstSeatOverlays : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void picturesAreResources_data();
    void picturesAreResources();
    void titleStyleBySeat_data();
    void titleStyleBySeat();
    void seatBadgeByNumber_data();
    void seatBadgeByNumber();
    void pendantRows();
    void waitingStates_data();
    void waitingStates();
    void resultIconInTheTopRightCorner_data();
    void resultIconInTheTopRightCorner();
    void resultIconWithoutParentStaysPut();
    void coverShownAgainAfterClosing();
    void bombLevels_data();
    void bombLevels();
    void bombProgress_data();
    void bombProgress();
    void bombCounterStartsAtTheLeft();
    void listViewPictureOnlyWhenEmpty();
    void overlaysKeepOutTheVideosBackground();
};

void TstSeatOverlays::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstSeatOverlays::picturesAreResources_data()
{
    QTest::addColumn<QString>("name");
    // One row per picture, named after it, so a failure tells which one cannot be loaded.
    for (const char* name :
         { "one", "two", "three", "ic_haoyouduizhang", "ic_sofa", "ic_blw", "ic_clw", "transparent_bg", "icon_axz",
           "icon_zhadan", "pc_video_render", "bg_progressBar", "ic_bomb_1", "ic_bomb_2", "ic_bomb_3", "ic_qst_06" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TstSeatOverlays::picturesAreResources()
{
    QFETCH(QString, name);
    QCOMPARE(cv::resourcesAnchor(), 1);
    // A pixmap is null both when the path does not exist and when the file cannot be decoded, so
    // this covers either case.
    QVERIFY(!QPixmap(QStringLiteral(":/pk/pk/multiAnchorConnectMic/%1.png").arg(name)).isNull());
}

void TstSeatOverlays::titleStyleBySeat_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("picture");
    QTest::newRow("2") << 2 << QStringLiteral("two");
    QTest::newRow("3") << 3 << QStringLiteral("three");
    QTest::newRow("1") << 1 << QStringLiteral("one");
    // A number without its own picture falls back to the first badge.
    QTest::newRow("other") << 9 << QStringLiteral("one");
}

void TstSeatOverlays::titleStyleBySeat()
{
    QFETCH(int, style);
    QFETCH(QString, picture);
    QWidget video;
    // Declared after its parent, the pendant is destroyed first and leaves the parent's child
    // list. In the other order the parent would delete a stack object.
    vMultiAnchorConnectMicCornerPendantWidget pendant(&video);
    pendant.setTitleStyle(style);
    QVERIFY(titleShows(pendant, picture));
}

void TstSeatOverlays::seatBadgeByNumber_data()
{
    QTest::addColumn<int>("seat");
    QTest::addColumn<QString>("picture");
    QTest::newRow("1") << 1 << QStringLiteral("one");
    // Seat 2 also gets the first badge from setTitle. It shows the second one only once
    // setTitleStyle(2) is called, so the style has to be set after the title.
    QTest::newRow("2") << 2 << QStringLiteral("one");
    QTest::newRow("3 keeps the badge") << 3 << QStringLiteral("three");
    QTest::newRow("0 keeps the badge") << 0 << QStringLiteral("three");
    QTest::newRow("4 keeps the badge") << 4 << QStringLiteral("three");
}

// An index of 1 or 2 puts the first badge on the title, which setTitleStyle
// then sets by seat; other indexes change the text only.
void TstSeatOverlays::seatBadgeByNumber()
{
    QFETCH(int, seat);
    QFETCH(QString, picture);
    QWidget video;
    vMultiAnchorConnectMicCornerPendantWidget pendant(&video);
    // Starting from the third badge makes both outcomes visible: one means that setTitle changed
    // the picture, three that it left it alone.
    pendant.setTitleStyle(3);
    pendant.setTitle(seat, QStringLiteral("10002"), QStringLiteral("主播"));
    QVERIFY(titleShows(pendant, picture));
}

void TstSeatOverlays::pendantRows()
{
    QWidget video;
    auto* pendant = new vMultiAnchorConnectMicCornerPendantWidget(&video);
    QCOMPARE(pendant->parentWidget(), &video);
    // The name contains markup on purpose, as names may hold any characters.
    pendant->setTitle(1, QStringLiteral("10002"), QStringLiteral("<b>主播</b>"));
    pendant->setValue(QStringLiteral("456"));
    pendant->setBombValue(QStringLiteral("10"));
    pendant->setBombVisible(false);
    pendant->setExitVisible(true);
    QCOMPARE(pendant->userId(), QStringLiteral("10002"));
    QCOMPARE(pendant->titleText(), QStringLiteral("<b>主播</b>"));
    // A label left on Qt's automatic format would read this name as rich text and show it in bold
    // without its tags. Plain text shows it as it was typed.
    QCOMPARE(pendant->findChild<QLabel*>(QStringLiteral("label_title"))->textFormat(), Qt::PlainText);
    QCOMPARE(pendant->findChild<QLabel*>(QStringLiteral("label_value"))->text(), QStringLiteral("456"));
    QVERIFY(!pendant->findChild<QWidget*>(QStringLiteral("widget_bombValue"))->isVisibleTo(pendant));
    QVERIFY(pendant->findChild<QPushButton*>(QStringLiteral("pushButton_exit"))->isVisibleTo(pendant));
    // Both switches are turned the other way, so neither check can pass just because of the state
    // the pendant starts in.
    pendant->setBombVisible(true);
    pendant->setExitVisible(false);
    QVERIFY(pendant->findChild<QWidget*>(QStringLiteral("widget_bombValue"))->isVisibleTo(pendant));
    QVERIFY(!pendant->findChild<QPushButton*>(QStringLiteral("pushButton_exit"))->isVisibleTo(pendant));
}

void TstSeatOverlays::waitingStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("text");
    QTest::addColumn<QString>("icon");
    QTest::newRow("waiting") << 0 << true << true
                             << QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_haoyouduizhang.png");
    // State 1 keeps the cover but drops the text; state 2 takes the whole cover away.
    QTest::newRow("sofa") << 1 << true << false << QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_sofa.png");
    QTest::newRow("occupied") << 2 << false << false << QString();
}

void TstSeatOverlays::waitingStates()
{
    QFETCH(int, state);
    QFETCH(bool, shown);
    QFETCH(bool, text);
    QFETCH(QString, icon);
    QWidget video;
    auto* waiting = new vMultiMicWaitingWidget(&video);
    // A new cover is hidden until a state asks for it.
    QVERIFY(!waiting->isVisibleTo(&video));
    waiting->setState(state);
    QCOMPARE(waiting->isVisibleTo(&video), shown);
    // For a hidden cover, text and icon are left unchecked.
    if (!shown)
        return;
    QCOMPARE(waiting->textShown(), text);
    QCOMPARE(waiting->iconPath(), icon);
}

void TstSeatOverlays::resultIconInTheTopRightCorner_data()
{
    QTest::addColumn<bool>("avoided");
    QTest::addColumn<QString>("picture");
    QTest::newRow("avoided") << true << QStringLiteral("ic_blw");
    QTest::newRow("went off") << false << QStringLiteral("ic_clw");
}

void TstSeatOverlays::resultIconInTheTopRightCorner()
{
    QFETCH(bool, avoided);
    QFETCH(QString, picture);
    QWidget video;
    // The parent gets its size before setResult, as the icon's place depends on the parent's
    // width.
    video.resize(370, 231);
    auto* icon = new vMultiMicBeatFlowersResultIconWidget(&video);
    icon->setResult(avoided);
    QCOMPARE(icon->frameStyleSheet(),
             QStringLiteral("border-image: url(:/pk/pk/multiAnchorConnectMic/%1.png);background-color:transparent;")
                 .arg(picture));
    // The right edges meet: x is the parent's 370 less the icon's own width, so an icon 70 px wide
    // would sit at 300, and y is 0.
    QCOMPARE(icon->pos(), QPoint(370 - icon->width(), 0));
    QVERIFY(icon->isVisibleTo(&video));
}

void TstSeatOverlays::resultIconWithoutParentStaysPut()
{
    // Without a parent there is no corner to go to, so setResult must leave the position alone.
    // The icon is then a window of its own, which is why isVisible works here.
    vMultiMicBeatFlowersResultIconWidget icon(nullptr);
    icon.move(40, 30);
    const QPoint before = icon.pos();
    icon.setResult(false);
    QCOMPARE(icon.pos(), before);
    QVERIFY(icon.isVisible());
    QVERIFY(icon.frameStyleSheet().contains(QLatin1String("ic_clw.png")));
}

void TstSeatOverlays::coverShownAgainAfterClosing()
{
    QWidget video;
    auto* waiting = new vMultiMicWaitingWidget(&video);
    waiting->setState(0);
    // Closing must not be final: the same object has to come back for the next state.
    waiting->setState(2);
    QVERIFY(!waiting->isVisibleTo(&video));
    waiting->setState(1);
    QVERIFY(waiting->isVisibleTo(&video));
    // The text was on in state 0 and must be off now, so each state sets the text anew rather than
    // keeping the earlier one.
    QVERIFY(!waiting->textShown());
    QVERIFY(waiting->findChild<QFrame*>(QStringLiteral("frame"))
                ->styleSheet()
                .contains(QLatin1String("pc_video_render.png")));
}

void TstSeatOverlays::bombLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("shown");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("2") << 2 << 2;
    // Valid levels are 0 to 2. The values just outside them, -1 and 3, leave the level at the 1
    // set before.
    QTest::newRow("-1 keeps the picture") << -1 << 1;
    QTest::newRow("3 keeps the picture") << 3 << 1;
}

// Each level shows its own picture; an unknown level keeps the last one.
void TstSeatOverlays::bombLevels()
{
    QFETCH(int, level);
    QFETCH(int, shown);
    vMultiMicBeatFlowersBombWidget bomb;
    bomb.setBombLevel(1);
    bomb.setBombLevel(level);
    QCOMPARE(bomb.bombLevel(), shown);
    // File numbers are one ahead of the levels: level 0 uses ic_bomb_1 and level 2 uses ic_bomb_3.
    const QImage expected
        = QPixmap(QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_bomb_%1.png").arg(shown + 1)).toImage();
    const QPixmap* picture = bomb.findChild<QLabel*>(QStringLiteral("label_icon"))->pixmap();
    // The label returns a null pointer when it has no picture, so this has to be checked before
    // the pointer is used. A null expected image would make the comparison meaningless.
    QVERIFY(picture && !expected.isNull());
    QCOMPARE(picture->toImage(), expected);
}

void TstSeatOverlays::bombProgress_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<int>("shownValue");
    QTest::addColumn<QString>("text");
    QTest::newRow("30 of 100") << qint64(30) << qint64(100) << 30 << QStringLiteral("传递值 30/100");
    QTest::newRow("beyond the maximum fills it")
        << qint64(130) << qint64(100) << 100 << QStringLiteral("传递值 100/100");
    // A progress bar holds int values, so both numbers are cut to 2147483647. 5000000000 of
    // 6000000000 therefore reads as full.
    QTest::newRow("beyond the int range")
        << qint64(5000000000) << qint64(6000000000) << 2147483647 << QStringLiteral("传递值 2147483647/2147483647");
}

void TstSeatOverlays::bombProgress()
{
    QFETCH(qint64, value);
    QFETCH(qint64, maximum);
    QFETCH(int, shownValue);
    QFETCH(QString, text);
    vMultiMicBeatFlowersBombWidget bomb;
    auto* bar = bomb.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QCOMPARE(bar->maximum(), 0);
    // QProgressBar ignores a value above its maximum instead of capping it. 130 of 100 can read
    // 100 only if setProgress limits the value itself.
    bomb.setProgress(value, maximum);
    QCOMPARE(bar->value(), shownValue);
    QCOMPARE(bar->text(), text);
}

// The seconds counter keeps the label's own left alignment: its white text
// begins a few pixels in, not in the middle of the 37 px pill.
void TstSeatOverlays::bombCounterStartsAtTheLeft()
{
    vMultiMicBeatFlowersBombWidget bomb;
    bomb.setCountText(QStringLiteral("1s"));
    auto* counter = bomb.findChild<QLabel*>(QStringLiteral("label_text"));
    QVERIFY(counter);
    // grab draws the label into a pixmap without showing it on screen.
    const QImage image = counter->grab().toImage();
    int firstTextColumn = -1;
    // Inside the 1 px border and the rounded corners.
    for (int x = 2; x < image.width() - 2 && firstTextColumn < 0; ++x) {
        // The scan goes column by column from the left and stops at the first bright pixel, so the
        // result is the left edge of the text.
        for (int y = 4; y < image.height() - 4; ++y) {
            const QColor pixel = image.pixelColor(x, y);
            // All three channels must be above 200, so the dimmer smoothed edges of a letter are
            // passed over.
            if (pixel.red() > 200 && pixel.green() > 200 && pixel.blue() > 200) {
                firstTextColumn = x;
                break;
            }
        }
    }
    // Needs its own check: -1, meaning that nothing was drawn, would also pass the test for less
    // than 8.
    QVERIFY2(firstTextColumn >= 0, "no text drawn");
    // Centred text would fail here: if 1s were 12 px wide, it would begin near column 12 of the
    // 37.
    QVERIFY2(firstTextColumn < 8, qPrintable(QString::number(firstTextColumn)));
}

// The empty-state picture shows only while the list has no rows.
void TstSeatOverlays::listViewPictureOnlyWhenEmpty()
{
    vMultiMicUserListView view;
    view.resize(200, 160);
    // With a plain white background, a centre pixel of another colour shows that the picture was
    // drawn.
    view.setStyleSheet(QStringLiteral("QListView{background:#FFFFFF;border:none;}"));
    QStringListModel model;
    view.setModel(&model);
    // Each call grabs the view again, so it sees the rows and the model of that moment. In a view
    // of 200 by 160 the centre is the pixel at 100, 80.
    const auto centre = [&view] {
        const QImage image = view.grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    const QColor empty = centre();
    QVERIFY2(empty != QColor(Qt::white), qPrintable(empty.name()));
    model.setStringList({ QStringLiteral("10002") });
    QCOMPARE(centre(), QColor(Qt::white));
    // Having no model counts as empty too, and the centre must get exactly its first colour back.
    view.setModel(nullptr);
    QCOMPARE(centre(), empty);
}

// A video styled with a black background: the cover's icon corner and the
// pendant's score row are drawn over the cover and the video, not black.
void TstSeatOverlays::overlaysKeepOutTheVideosBackground()
{
    QWidget video;
    // A sheet without a selector also applies to the children in Qt, so the overlays would turn
    // black unless they set a background of their own.
    video.setStyleSheet(QStringLiteral("background-color:black;"));
    video.resize(370, 231);
    auto* waiting = new vMultiMicWaitingWidget(&video);
    waiting->resize(video.size());
    waiting->setState(0);
    auto* pendant = new vMultiAnchorConnectMicCornerPendantWidget(&video);
    pendant->setValue(QStringLiteral("1200"));
    // Shown before the grab, so the overlays have their final sizes and places when the pixels are
    // read.
    video.show();
    const QImage image = video.grab().toImage();
    // Points are given in the child's own coordinates and mapped to the video, because the single
    // grabbed image covers the whole video.
    const auto at
        = [&](QWidget* widget, const QPoint& point) { return image.pixelColor(widget->mapTo(&video, point)); };
    auto* icon = waiting->findChild<QLabel*>(QStringLiteral("label_icon"));
    const QColor iconCorner = at(icon, QPoint(1, 1));
    QVERIFY2(iconCorner != QColor(Qt::black), qPrintable(iconCorner.name()));
    auto* row = pendant->findChild<QWidget*>(QStringLiteral("widget_value"));
    // The last column of the row at half height, which belongs to the row's background.
    const QColor rowEnd = at(row, QPoint(row->width() - 1, row->height() / 2));
    QVERIFY2(rowEnd != QColor(Qt::black), qPrintable(rowEnd.name()));
}

CV_TEST_MAIN(TstSeatOverlays)
#include "tst_seatoverlays.moc"
