/*
 * Drives the PK result panel without a server: the tests fill it, start its close countdown, show
 * it, and read back labels, style sheets, timers and signals. A result goes in through
 * toSetType(), or is stored with setResult() and drawn later by applyResult(). How the panel ends
 * is judged by its three closing signals and their order. The current room and its anchor's name
 * are shared state, which resultSetAnchor() fills and cleanup() empties.
 */
#include "CvFakeRoomHost.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "stFightUser.h"
#include "UiDemo.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VPKKillResult.h"
#include "VProtoBufMessage.h"
#include "VRoomPk.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "WidgetFlash.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSignalSpy>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

class TstPkResultPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void form();
    void labelGeometry_data();
    void labelGeometry();
    void formatPkValue_data();
    void formatPkValue();
    void valueTexts_data();
    void valueTexts();
    void places_data();
    void places();
    void avatars_data();
    void avatars();
    void anchorName_data();
    void anchorName();
    void namesShownAsText();
    void codeLooks_data();
    void codeLooks();
    void infoShowsLater();
    void storedResultShowsOnApply();
    void centredOverParent_data();
    void centredOverParent();
    void countdownClosesOnSixthTick_data();
    void countdownClosesOnSixthTick();
    void countdownRunsByItself();
    void closedFromOutside_data();
    void closedFromOutside();
    void closingAnActivePanelSignalsOnce();
    void minimizedParent();
    void panelWritesOnlyItsOwnLines();
    void roomPartForwardsTheEnd();
    void demoPicture();

private:
    // A member, so the animation folders written by initTestCase() last as long as the test object
    // and are removed with it.
    QTemporaryDir m_dir;
    QString m_previousDir;
};

namespace {

// Upper limit for a single wait in milliseconds. It has to stay well above the countdown of about
// six seconds, which countdownRunsByItself() sits through.
constexpr int kWaitMs = 30000;

// The name serves as the id too, so a test can tell users apart with one string. An empty path
// means a user without an avatar.
stFightUser resultUser(const QString& name, int score, const QString& path = QString())
{
    stFightUser user;
    user.userId = name;
    user.userName = name;
    user.score = score;
    user.imagePath = path;
    return user;
}

QLabel* resultLabel(const VPKKillResult& panel, const char* name)
{
    return panel.findChild<QLabel*>(QLatin1String(name));
}

// The container of the text and avatar labels. It is shown and hidden apart from the animation,
// which is its sibling.
QWidget* resultInfo(const VPKKillResult& panel)
{
    return panel.findChild<QWidget*>(QStringLiteral("widget_info"));
}

// The panel's closing signals in the order they came.
class ResultSignals
{
public:
    // All three signals write into one list, which keeps their order relative to each other; a
    // separate QSignalSpy for each would lose it. Using the panel as context ends the connections
    // with the panel.
    explicit ResultSignals(VPKKillResult& panel)
    {
        QObject::connect(&panel, &VPKKillResult::sigPKResultStopForPunishment, &panel,
                         [this] { names << QStringLiteral("punishment"); });
        QObject::connect(&panel, &VPKKillResult::sigClosepkAllWidget, &panel,
                         [this] { names << QStringLiteral("closeAll"); });
        QObject::connect(&panel, &VPKKillResult::sigSetPanelStatusInClosePk, &panel,
                         [this] { names << QStringLiteral("panelStatus"); });
    }
    QStringList names;
};

// The two legal endings. When a punishment follows, only that signal is sent and the PK widgets
// stay; otherwise everything is closed first and the panel status is set second.
QStringList resultEndSignals(bool punishment)
{
    return punishment ? QStringList { QStringLiteral("punishment") }
                      : QStringList { QStringLiteral("closeAll"), QStringLiteral("panelStatus") };
}

void resultTick(VPKKillResult& panel)
{
    // Calls the slot by name, so it needs no access to it, and the panel lives in this thread, so
    // the tick is finished on return. A renamed slot makes the call return false and fails here.
    QVERIFY(QMetaObject::invokeMethod(&panel, "sltRunTimer"));
}

// A filled panel on screen, counting down to its close.
void resultShowCounting(VPKKillResult& panel, bool punishment)
{
    // The flag is set before the countdown starts, so no tick can end the panel without it.
    if (punishment)
        panel.setStopForPunishment();
    panel.toSetType(0, {}, 0);
    panel.startCloseCountdown();
    panel.showUnlessParentMinimized();
    // Waiting for the window runs events, so the countdown may already have ticked by the time
    // this returns. Tests that count ticks start it again.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
}

// Puts the session into a room whose id is also the anchor's user id, then gives the user cache
// that user's name. An empty id leaves the room and adds nobody to the cache.
void resultSetAnchor(const QString& id, const QString& nick)
{
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = id.isEmpty() ? 0 : 1;
    session->inRoom = !id.isEmpty();
    session->liveRoomId = id;
    if (id.isEmpty())
        return;
    const VProtoMsgPtr member
        = VProtoBufMessage::create(QStringLiteral("RoomCmd.proto"), QStringLiteral("OnlineMember"));
    member->setString(QStringLiteral("memberId"), id);
    member->setString(QStringLiteral("nickName"), nick);
    // The panel finds the name by looking up the room's id in this cache, so memberId must equal
    // liveRoomId.
    vUserInfoManager::getInstance()->addMemberInfo(member);
}

} // namespace

void TstPkResultPanel::initTestCase()
{
    // The animations are looked up under "ui/" of the working folder: one
    // frame for each code's animation.
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_dir.isValid());
    m_previousDir = QDir::currentPath();
    // Holds for the whole process, so the relative "ui/" paths below and those the panel builds
    // both resolve inside the temporary folder.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    // The same five names as in codeLooks_data(). Each folder gets a single frame named after it,
    // such as ui/flash/pksldttc/pksldttc_1.png.
    for (const char* name : { "pksldttc", "pkpjdxtc", "pksbdxtc", "pkzsslctc", "pkzssbstc" }) {
        const QString folder = QStringLiteral("ui/flash/%1").arg(QLatin1String(name));
        QVERIFY(QDir().mkpath(folder));
        QImage frame(20, 20, QImage::Format_ARGB32);
        frame.fill(QColor(200, 40, 40));
        QVERIFY(frame.save(QStringLiteral("%1/%2_1.png").arg(folder, QLatin1String(name))));
    }
}

void TstPkResultPanel::cleanup()
{
    VInstanceOwner::resetAll();
    // Leaves the room again, so a later panel does not pick up this case's anchor name.
    resultSetAnchor(QString(), QString());
}

void TstPkResultPanel::form()
{
    VPKKillResult panel;
    QCOMPARE(panel.objectName(), QStringLiteral("VPKKillResult"));
    QCOMPARE(panel.windowTitle(), QStringLiteral("VPKKillResult"));
    QCOMPARE(panel.size(), QSize(525, 490));
    QVERIFY(panel.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The window types are overlapping bit patterns: testFlag(Qt::Tool) would also accept a splash
    // screen, whose bits include those of a tool window. The mask isolates the type for an exact
    // comparison.
    QCOMPARE(int(panel.windowFlags() & Qt::WindowType_Mask), int(Qt::Tool));
    QVERIFY(panel.testAttribute(Qt::WA_TranslucentBackground));
    // Closing must not delete the panel, because the tests, and whoever holds it, still read it
    // afterwards.
    QVERIFY(!panel.testAttribute(Qt::WA_DeleteOnClose));
    auto* flash = panel.findChild<WidgetFlash*>(QStringLiteral("widget_flash"));
    QVERIFY(flash);
    QCOMPARE(flash->geometry(), QRect(0, 0, 525, 490));
    QCOMPARE(resultInfo(panel)->geometry(), QRect(0, 0, 525, 490));
    // The labels lie over the animation.
    QCOMPARE(flash->parentWidget(), resultInfo(panel)->parentWidget());
    // Among siblings the order of children() is the stacking order, later ones on top. The
    // comparison means something only because both widgets have the same parent.
    const QObjectList layers = flash->parentWidget()->children();
    QVERIFY(layers.indexOf(flash) < layers.indexOf(resultInfo(panel)));
    // The value before any countdown. startCloseCountdown() sets it to 5.
    QCOMPARE(panel.closeSeconds(), 6);
    QVERIFY(!panel.stopsForPunishment());
    QCOMPARE(panel.kind(), 0);
    QCOMPARE(panel.infoTimer().interval(), 500);
    QVERIFY(panel.infoTimer().isSingleShot());
    QVERIFY(!panel.countdownTimer().isActive());
    QCOMPARE(resultLabel(panel, "label_title")->text(), QStringLiteral("我方贡献前三"));
    QCOMPARE(resultLabel(panel, "label_secondDesc")->text(), QStringLiteral("最强助攻"));
    QCOMPARE(resultLabel(panel, "label_thirdDesc")->text(), QStringLiteral("最强助攻"));
}

// A font size of 0 marks labels without text, for which font and colour are not checked.
void TstPkResultPanel::labelGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("fontSize");
    QTest::newRow("name") << "label_name" << QRect(172, 213, 180, 18) << 18;
    QTest::newRow("score") << "label_score" << QRect(172, 239, 180, 14) << 14;
    QTest::newRow("title") << "label_title" << QRect(165, 280, 194, 26) << 14;
    // Each avatar is centred in its seat: 60 - 54 leaves 3 pixels a side, so 231 becomes 234 and
    // 316 becomes 319. The second and third seats leave 2 pixels, from 44 - 40. The first frame
    // reaches 13 pixels beyond its seat on each side, 60 + 26 = 86.
    QTest::newRow("first seat") << "label_firstDefault" << QRect(231, 316, 60, 60) << 0;
    QTest::newRow("first logo") << "label_firstLogo" << QRect(234, 319, 54, 54) << 0;
    QTest::newRow("first frame") << "label_first" << QRect(218, 303, 86, 86) << 0;
    QTest::newRow("first name") << "label_firstName" << QRect(231, 393, 60, 12) << 12;
    QTest::newRow("first value") << "label_firstNum" << QRect(231, 407, 60, 10) << 10;
    QTest::newRow("second seat") << "label_secondDefault" << QRect(164, 324, 44, 44) << 0;
    QTest::newRow("second logo") << "label_secondLogo" << QRect(166, 326, 40, 40) << 0;
    QTest::newRow("second badge") << "label_secondDesc" << QRect(159, 356, 54, 20) << 11;
    QTest::newRow("second name") << "label_secondName" << QRect(156, 380, 60, 12) << 12;
    QTest::newRow("second value") << "label_secondNum" << QRect(156, 394, 60, 10) << 10;
    QTest::newRow("third seat") << "label_thirdDefault" << QRect(314, 324, 44, 44) << 0;
    QTest::newRow("third logo") << "label_thirdLogo" << QRect(316, 326, 40, 40) << 0;
    QTest::newRow("third badge") << "label_thirdDesc" << QRect(309, 356, 54, 20) << 11;
    QTest::newRow("third name") << "label_thirdName" << QRect(306, 380, 60, 12) << 12;
    QTest::newRow("third value") << "label_thirdNum" << QRect(306, 394, 60, 10) << 10;
}

void TstPkResultPanel::labelGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(int, fontSize);
    VPKKillResult panel;
    auto* label = panel.findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->parentWidget(), resultInfo(panel));
    QCOMPARE(label->geometry(), geometry);
    // Fonts and colours from a style sheet are applied when a widget is polished, normally at its
    // first show. This panel is not shown, so it is forced here.
    label->ensurePolished();
    if (fontSize > 0) {
        QCOMPARE(label->font().pixelSize(), fontSize);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    }
}

// The returned unit is 0 for a plain number, 1 for ten thousands and 2 for hundred millions.
// Positive values are rounded to one decimal and a trailing zero is dropped: 12345 gives 1.2,
// 56789 gives 5.7 and 99999 gives 10.
void TstPkResultPanel::formatPkValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unit");
    QTest::newRow("0") << 0 << "0" << 0;
    QTest::newRow("9999") << 9999 << "9999" << 0;
    QTest::newRow("10000") << 10000 << "1" << 1;
    QTest::newRow("12345") << 12345 << "1.2" << 1;
    QTest::newRow("56789") << 56789 << "5.7" << 1;
    QTest::newRow("99999") << 99999 << "10" << 1;
    QTest::newRow("12345678") << 12345678 << "1234.6" << 1;
    // The unit is chosen before rounding: 9999.9999 rounds up to 10000 but stays in ten thousands
    // and does not turn into 1 of the next unit.
    QTest::newRow("99999999") << 99999999 << "10000" << 1;
    QTest::newRow("100000000") << 100000000 << "1" << 2;
    QTest::newRow("123456789") << 123456789 << "1.2" << 2;
    QTest::newRow("max") << 2147483647 << "21.5" << 2;
    // The minus sign counts as a character of the first group.
    QTest::newRow("-999") << -999 << "-999" << 0;
    // With its sign -9999 has five characters and so already takes the first unit. Negative values
    // keep two decimals and are cut, not rounded: -0.9999 becomes -0.99.
    QTest::newRow("-9999") << -9999 << "-0.99" << 1;
    QTest::newRow("-12345") << -12345 << "-1.23" << 1;
    // Written as a subtraction because 2147483648 does not fit into an int, so the smallest value
    // has no literal of its own.
    QTest::newRow("min") << int(-2147483647 - 1) << "-21.47" << 2;
}

void TstPkResultPanel::formatPkValue()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(int, unit);
    // Starts with other text to show that the function replaces the string and does not append to
    // it.
    QString out = QStringLiteral("old");
    QCOMPARE(VPKKillResult::formatPkValue(out, value), unit);
    QCOMPARE(out, text);
}

void TstPkResultPanel::valueTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("contributor");
    QTest::newRow("9999") << 9999 << "PK值：9999"
                          << "PK值:9999";
    QTest::newRow("10000") << 10000 << "PK值：1万"
                           << "PK值:1万";
    // The widest text in ten thousands, one below the value that switches to the next unit.
    QTest::newRow("99999999") << 99999999 << "PK值：10000万"
                              << "PK值:10000万";
    QTest::newRow("100000000") << 100000000 << "PK值：1亿"
                               << "PK值:1亿";
    QTest::newRow("0") << 0 << "PK值：0"
                       << "PK值:0";
}

// The anchor's value has a full-width colon, the contributors' an ASCII one.
void TstPkResultPanel::valueTexts()
{
    QFETCH(int, value);
    QFETCH(QString, anchor);
    QFETCH(QString, contributor);
    VPKKillResult panel;
    // One value goes to the anchor and to all three contributors, so the two formats are compared
    // for the same number.
    panel.toSetType(0, { resultUser("a", value), resultUser("b", value), resultUser("c", value) }, value);
    QCOMPARE(resultLabel(panel, "label_score")->text(), anchor);
    for (const char* name : { "label_firstNum", "label_secondNum", "label_thirdNum" })
        QCOMPARE(resultLabel(panel, name)->text(), contributor);
}

void TstPkResultPanel::places_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");
    const QString empty = QStringLiteral("虚位以待");
    // An empty string in values means that the label must be hidden, not that it shows an empty
    // text.
    QTest::newRow("none") << 0 << QStringList { empty, empty, empty } << QStringList { {}, {}, {} };
    QTest::newRow("two") << 2 << QStringList { "u1", "u2", empty } << QStringList { "PK值:100", "PK值:200", {} };
    QTest::newRow("three") << 3 << QStringList { "u1", "u2", "u3" }
                           << QStringList { "PK值:100", "PK值:200", "PK值:300" };
    // Of five contributors only the first three are shown, in the order of the list. The scores
    // rise from place to place, so sorting by score would break the expected names.
    QTest::newRow("five") << 5 << QStringList { "u1", "u2", "u3" }
                          << QStringList { "PK值:100", "PK值:200", "PK值:300" };
}

// Missing places wait for a contributor and show no value; a refill brings
// the values back.
void TstPkResultPanel::places()
{
    QFETCH(int, count);
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    QList<stFightUser> users;
    for (int i = 1; i <= count; ++i)
        users << resultUser(QStringLiteral("u%1").arg(i), i * 100);
    VPKKillResult panel;
    panel.toSetType(1, users, 10);
    const char* nameLabels[] = { "label_firstName", "label_secondName", "label_thirdName" };
    const char* valueLabels[] = { "label_firstNum", "label_secondNum", "label_thirdNum" };
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(resultLabel(panel, nameLabels[i])->text(), names.at(i));
        QLabel* value = resultLabel(panel, valueLabels[i]);
        QCOMPARE(value->isHidden(), values.at(i).isEmpty());
        if (!value->isHidden())
            QCOMPARE(value->text(), values.at(i));
    }
    // Fills the same panel a second time: labels hidden for missing places have to come back.
    panel.toSetType(1, { resultUser("x", 1), resultUser("y", 2), resultUser("z", 3) }, 10);
    for (const char* name : valueLabels)
        QVERIFY(!resultLabel(panel, name)->isHidden());
}

// A path that leads nowhere still gives a picture, the default one. A file that exists but cannot
// be read gives none and is logged, and no path at all gives neither picture nor log line.
void TstPkResultPanel::avatars_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("logged");
    QTest::newRow("picture") << "avatar.png" << true << false;
    QTest::newRow("missing file") << "missing.png" << true << false;
    QTest::newRow("not a picture") << "broken.png" << false << true;
    QTest::newRow("no path") << QString() << false << false;
}

// Each place's avatar is a circle of its size; a missing file shows the
// default avatar, a file that fails the check is logged by place.
void TstPkResultPanel::avatars()
{
    QFETCH(QString, file);
    QFETCH(bool, shown);
    QFETCH(bool, logged);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage picture(100, 100, QImage::Format_ARGB32);
    picture.fill(QColor(30, 120, 220));
    QVERIFY(picture.save(dir.filePath(QStringLiteral("avatar.png"))));
    QFile broken(dir.filePath(QStringLiteral("broken.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Exists and has the ending of a picture, so only its content can give it away.
    broken.write("not a picture");
    broken.close();
    const QString path = file.isEmpty() ? QString() : dir.filePath(file);
    VPKKillResult panel;
    // Capturing starts before the panel is filled, since toSetType() writes the lines checked
    // below.
    CvLogCapture log;
    panel.toSetType(0, { resultUser("a", 1, path), resultUser("b", 2, path), resultUser("c", 3, path) }, 0);
    // Label, side in pixels and log text for each place. The first avatar is larger than the other
    // two.
    const struct
    {
        const char* label;
        int side;
        const char* text;
    } places[] = { { "label_firstLogo", 54, "第一名图片不存在" },
                   { "label_secondLogo", 40, "第二名图片不存在" },
                   { "label_thirdLogo", 40, "第三名图片不存在" } };
    for (const auto& place : places) {
        const QPixmap pixmap = resultLabel(panel, place.label)->pixmap(Qt::ReturnByValue);
        QCOMPARE(!pixmap.isNull(), shown);
        if (shown) {
            QCOMPARE(pixmap.size(), QSize(place.side, place.side));
            // A circle: the corner is clear, the middle is painted.
            const QImage image = pixmap.toImage();
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(place.side / 2, place.side / 2)), 255);
        }
        // The path is part of the expected line, so each place has to name the file it was given.
        QCOMPARE(log.joined().contains(QStringLiteral("%1 %2").arg(QString::fromUtf8(place.text), path)), logged);
    }
    // Only here does the middle have to carry the picture's own colour; for the missing file it
    // belongs to the default avatar. The pixel 27, 27 is the centre of the 54 pixel circle.
    if (file == QLatin1String("avatar.png"))
        QCOMPARE(QColor(resultLabel(panel, "label_firstLogo")->pixmap(Qt::ReturnByValue).toImage().pixel(27, 27)),
                 QColor(30, 120, 220));
}

void TstPkResultPanel::anchorName_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QString>("shown");
    QTest::newRow("anchor") << "10001"
                            << "主播小红"
                            << "主播小红";
    QTest::newRow("no room") << QString() << QString() << QString();
    // Forty wide characters at 18 pixels are far more than the 180 pixel label holds. The expected
    // text stays empty because the place of the cut depends on the font.
    const QString longName = QString(40, QChar(0x7EA2));
    QTest::newRow("long") << "10001" << longName << QString();
}

// The name of the current room's anchor, cut at 180 px.
void TstPkResultPanel::anchorName()
{
    QFETCH(QString, roomId);
    QFETCH(QString, nick);
    QFETCH(QString, shown);
    resultSetAnchor(roomId, nick);
    VPKKillResult panel;
    panel.toSetType(0, {}, 5);
    QLabel* name = resultLabel(panel, "label_name");
    // Picks out the long row, which is checked by its ending and its width instead of an exact
    // text.
    if (nick.size() > 20) {
        QVERIFY(name->text().endsWith(QChar(0x2026)));
        QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= 180);
    } else {
        QCOMPARE(name->text(), shown);
    }
}

// The anchor's and the contributors' names are the users' own text.
void TstPkResultPanel::namesShownAsText()
{
    // Each name opens with a tag that a QLabel in automatic mode could take for rich text. The
    // label must hold it unchanged.
    resultSetAnchor(QStringLiteral("10001"), QStringLiteral("<b>主</b>"));
    VPKKillResult panel;
    panel.toSetType(0, { resultUser("<i>a", 1), resultUser("<u>b", 2), resultUser("<s>c", 3) }, 5);
    const QList<QPair<const char*, QString>> names { { "label_name", "<b>主</b>" },
                                                     { "label_firstName", "<i>a" },
                                                     { "label_secondName", "<u>b" },
                                                     { "label_thirdName", "<s>c" } };
    for (const auto& name : names) {
        QLabel* label = resultLabel(panel, name.first);
        QCOMPARE(label->text(), name.second);
        // With a fixed plain format, the label cannot switch to rich text for a name that looks
        // like markup.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
}

void TstPkResultPanel::codeLooks_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("flash");
    QTest::addColumn<QString>("rim");
    QTest::addColumn<QString>("badge");
    QTest::newRow("win") << 0 << "pksldttc"
                         << "202, 17, 7"
                         << "live_jiesuan_winner_zg_bg.png";
    QTest::newRow("draw") << 1 << "pkpjdxtc"
                          << "48, 233, 149"
                          << "live_jiesuan_draw_zg_bg.png";
    QTest::newRow("loss") << 2 << "pksbdxtc"
                          << "110, 192, 255"
                          << "live_jiesuan_fail_zg_bg.png";
    // The kill codes differ from the plain win and loss only in the animation; rim and badge are
    // the same.
    QTest::newRow("kill win") << 3 << "pkzsslctc"
                              << "202, 17, 7"
                              << "live_jiesuan_winner_zg_bg.png";
    QTest::newRow("kill loss") << 4 << "pkzssbstc"
                               << "110, 192, 255"
                               << "live_jiesuan_fail_zg_bg.png";
    // An empty animation name also tells codeLooks() to expect the log line about an unknown type.
    QTest::newRow("unknown") << 7 << QString() << "202, 17, 7"
                             << "live_jiesuan_winner_zg_bg.png";
}

// Each code's animation, rim colour and badge; an unknown code is logged and
// drawn like a win without an animation.
void TstPkResultPanel::codeLooks()
{
    QFETCH(int, code);
    QFETCH(QString, flash);
    QFETCH(QString, rim);
    QFETCH(QString, badge);
    VPKKillResult panel;
    CvLogCapture log;
    panel.toSetType(code, {}, 0);
    QCOMPARE(log.joined().contains(QStringLiteral("VPKKillResult::toSetType unknown type %1").arg(code)),
             flash.isEmpty());
    auto* view = panel.findChild<WidgetFlash*>(QStringLiteral("widget_flash"));
    // The doubled slash is part of the path the panel builds. The comparison is literal, although
    // the file system would treat both forms alike.
    QCOMPARE(view->currentPath(), flash.isEmpty() ? QString() : QStringLiteral("ui//flash/%1").arg(flash));
    if (!flash.isEmpty())
        QCOMPARE(view->animationName(), flash);
    for (const char* seat : { "label_secondDefault", "label_thirdDefault" }) {
        // The radius of 22 is half of the 44 pixel seat, which makes the rim a circle.
        QCOMPARE(
            resultLabel(panel, seat)->styleSheet(),
            QStringLiteral("#%1 { border: 2px solid rgb(%2); border-radius: 22px; }").arg(QLatin1String(seat), rim));
    }
    for (const char* desc : { "label_secondDesc", "label_thirdDesc" }) {
        QCOMPARE(
            resultLabel(panel, desc)->styleSheet(),
            QStringLiteral("#%1 { border-image: url(:/%2); font-size: 11px; font-family: 微软雅黑; color: rgb(255, "
                           "255, 255); }")
                .arg(QLatin1String(desc), badge));
        QCOMPARE(resultLabel(panel, desc)->text(), QStringLiteral("最强助攻"));
    }
    // The style sheets above match as text even if the picture is missing, so the badge is loaded
    // once for real.
    QVERIFY(!QPixmap(QStringLiteral(":/%1").arg(badge)).isNull());
}

// Texts and avatars appear half a second after the animation started.
void TstPkResultPanel::infoShowsLater()
{
    VPKKillResult panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.toSetType(0, { resultUser("a", 1) }, 1);
    QWidget* info = resultInfo(panel);
    // Filling the panel hides the texts at once, even when it is already on screen, and starts the
    // timer that brings them back.
    QVERIFY(info->isHidden());
    QVERIFY(panel.infoTimer().isActive());
    // The spy can be attached after the start, because no events run between toSetType() and the
    // wait.
    QSignalSpy shown(&panel.infoTimer(), &QTimer::timeout);
    QVERIFY(shown.wait(kWaitMs));
    QVERIFY(info->isVisible());
}

// A kill result stored for later shows nothing until it is applied.
void TstPkResultPanel::storedResultShowsOnApply()
{
    VPKKillResult panel;
    // Stores the code, the users and the anchor's value. Only kind() changes right away; the
    // labels keep the form's initial texts until applyResult().
    panel.setResult(3, { resultUser("a", 10000) }, 56789);
    QVERIFY(!panel.isVisible());
    QVERIFY(!resultInfo(panel)->isHidden());
    QVERIFY(!panel.infoTimer().isActive());
    QCOMPARE(resultLabel(panel, "label_score")->text(), QStringLiteral("PK值：0"));
    QCOMPARE(resultLabel(panel, "label_firstName")->text(), QStringLiteral("用户昵称"));
    QCOMPARE(panel.kind(), 3);
    panel.applyResult();
    QVERIFY(panel.infoTimer().isActive());
    // 56789 is 5.6789 ten thousands and is rounded to 5.7, while the contributor's 10000 is
    // exactly 1.
    QCOMPARE(resultLabel(panel, "label_score")->text(), QStringLiteral("PK值：5.7万"));
    QCOMPARE(resultLabel(panel, "label_firstName")->text(), QStringLiteral("a"));
    QCOMPARE(resultLabel(panel, "label_firstNum")->text(), QStringLiteral("PK值:1万"));
    QCOMPARE(resultLabel(panel, "label_secondName")->text(), QStringLiteral("虚位以待"));
    QCOMPARE(panel.findChild<WidgetFlash*>(QStringLiteral("widget_flash"))->currentPath(),
             QStringLiteral("ui//flash/pkzsslctc"));
    // Applying fills the panel and starts the texts' timer but does not show it; the caller does
    // that separately.
    QVERIFY(!panel.isVisible());
}

// Half of the free space, rounded down: (800 - 525) / 2 = 137.5 gives 137 and (601 - 490) / 2 =
// 55.5 gives 55. Where the parent is smaller, that side is set to 0 and does not go negative, each
// axis on its own: the narrow parent gives 0 across but (700 - 490) / 2 = 105 down.
void TstPkResultPanel::centredOverParent_data()
{
    QTest::addColumn<QSize>("parentSize");
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("larger parent") << QSize(800, 601) << QPoint(137, 55);
    QTest::newRow("smaller parent") << QSize(300, 200) << QPoint(0, 0);
    QTest::newRow("narrow parent") << QSize(400, 700) << QPoint(0, 105);
}

void TstPkResultPanel::centredOverParent()
{
    QFETCH(QSize, parentSize);
    QFETCH(QPoint, corner);
    QWidget parent;
    parent.resize(parentSize);
    // Moved off the screen's origin, so that parent and screen coordinates differ and a mix-up
    // would show.
    parent.move(40, 30);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // The parent owns the panel and deletes it. As a tool window the panel is still top level, so
    // its pos() is a screen position and is compared with a mapped point.
    auto* panel = new VPKKillResult(&parent);
    panel->toSetType(0, {}, 0);
    QCOMPARE(panel->pos(), parent.mapToGlobal(corner));
}

void TstPkResultPanel::countdownClosesOnSixthTick_data()
{
    QTest::addColumn<bool>("punishment");
    QTest::newRow("end of the PK") << false;
    QTest::newRow("punishment follows") << true;
}

// Ticks 1 to 5 count 5 down to 0; the sixth closes with the flag's signals.
void TstPkResultPanel::countdownClosesOnSixthTick()
{
    QFETCH(bool, punishment);
    VPKKillResult panel;
    ResultSignals seen(panel);
    resultShowCounting(panel, punishment);
    // Started again here: no events run between the ticks below, so the
    // panel's own timer waits.
    panel.startCloseCountdown();
    // The start sets the counter to 5, and the five counted ticks bring it to 0.
    QCOMPARE(panel.closeSeconds(), 5);
    QVERIFY(panel.countdownTimer().isActive());
    QCOMPARE(panel.countdownTimer().interval(), 1000);
    // After tick 1 the counter is 4 and after tick 5 it is 0, with the panel still open and
    // silent. Reaching 0 does not close it; the tick that finds it at 0 does.
    for (int tick = 1; tick <= 5; ++tick) {
        resultTick(panel);
        QCOMPARE(panel.closeSeconds(), 5 - tick);
        QVERIFY(panel.isVisible());
        QVERIFY(seen.names.isEmpty());
    }
    resultTick(panel);
    QVERIFY(!panel.isVisible());
    QVERIFY(!panel.countdownTimer().isActive());
    QCOMPARE(seen.names, resultEndSignals(punishment));
    QVERIFY(!panel.findChild<WidgetFlash*>(QStringLiteral("widget_flash"))->isVisible());
}

// The panel's own timer closes it about six seconds after the start.
void TstPkResultPanel::countdownRunsByItself()
{
    VPKKillResult panel;
    ResultSignals seen(panel);
    // Watches the last signal of this ending, so the one before it is already in the list when the
    // wait returns.
    QSignalSpy closed(&panel, &VPKKillResult::sigSetPanelStatusInClosePk);
    panel.toSetType(2, {}, 0);
    panel.startCloseCountdown();
    panel.showUnlessParentMinimized();
    QVERIFY(panel.isVisible());
    QVERIFY(closed.wait(kWaitMs));
    QVERIFY(!panel.isVisible());
    // The closing tick does not count further, so the counter stays at 0.
    QCOMPARE(panel.closeSeconds(), 0);
    QCOMPARE(seen.names, resultEndSignals(false));
}

// punishmentSent differs from punishment only in the last row, where closeResult() overrides the
// flag.
void TstPkResultPanel::closedFromOutside_data()
{
    QTest::addColumn<bool>("punishment");
    QTest::addColumn<bool>("deactivated");
    QTest::addColumn<bool>("punishmentSent");
    QTest::newRow("deactivated, end of the PK") << false << true << false;
    QTest::newRow("deactivated, punishment follows") << true << true << true;
    QTest::newRow("closeResult, end of the PK") << false << false << false;
    QTest::newRow("closeResult, punishment follows") << true << false << false;
}

// Losing activation closes at once with the same signals as the countdown
// (the event still reaches the dialog); closeResult ends the PK even when a
// punishment would follow.
void TstPkResultPanel::closedFromOutside()
{
    QFETCH(bool, punishment);
    QFETCH(bool, deactivated);
    QFETCH(bool, punishmentSent);
    VPKKillResult panel;
    ResultSignals seen(panel);
    resultShowCounting(panel, punishment);
    // Gaining activation must change nothing. The events are sent by hand, so the result does not
    // depend on the window system's focus.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&panel, &activate);
    QVERIFY(panel.isVisible());
    QVERIFY(seen.names.isEmpty());
    if (deactivated) {
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&panel, &deactivate);
    } else {
        panel.closeResult();
    }
    QVERIFY(!panel.isVisible());
    QVERIFY(!panel.countdownTimer().isActive());
    QCOMPARE(seen.names, resultEndSignals(punishmentSent));
}

// Hiding the active panel takes its activation: the end is still sent once.
void TstPkResultPanel::closingAnActivePanelSignalsOnce()
{
    VPKKillResult panel;
    ResultSignals seen(panel);
    panel.toSetType(0, {}, 0);
    panel.startCloseCountdown();
    panel.showUnlessParentMinimized();
    panel.activateWindow();
    // The panel must really be active; otherwise hiding it would take no activation away and the
    // second path to the end would not be tried.
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    panel.closeResult();
    // Waits until the focus has left the window, which lets the deactivation event arrive.
    // Checking earlier could miss a second round of signals.
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow() != panel.windowHandle(), kWaitMs);
    QCOMPARE(seen.names, resultEndSignals(false));
}

// Over a minimised window the panel stays hidden and closes at the first tick.
void TstPkResultPanel::minimizedParent()
{
    QWidget window;
    window.resize(600, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showMinimized();
    QTRY_VERIFY_WITH_TIMEOUT(window.isMinimized(), kWaitMs);
    // Built only once the window is minimised, so the panel meets that state from the start.
    auto* panel = new VPKKillResult(&window);
    ResultSignals seen(*panel);
    panel->toSetType(0, {}, 0);
    panel->startCloseCountdown();
    panel->showUnlessParentMinimized();
    QVERIFY(!panel->isVisible());
    // One tick is enough here although the counter has just been started at 5: a hidden panel does
    // not wait out the countdown.
    resultTick(*panel);
    QCOMPARE(seen.names, resultEndSignals(false));
    QVERIFY(!panel->countdownTimer().isActive());
}

// Filling, storing, counting down, showing and closing write nothing; the
// panel's lines are an unknown code and an unusable avatar (tested above).
void TstPkResultPanel::panelWritesOnlyItsOwnLines()
{
    QWidget window;
    window.resize(600, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Begins after the window is on screen, so only what the panels write is captured.
    CvLogCapture log;
    {
        // Each panel lives in a block of its own, so anything it wrote while being destroyed would
        // be captured as well.
        VPKKillResult kill;
        kill.setResult(3, { resultUser("a", 10000) }, 56789);
        kill.applyResult();
        kill.startCloseCountdown();
        kill.showUnlessParentMinimized();
        kill.closeResult();
    }
    {
        // On the stack and yet with a parent: it is destroyed at the end of the block, before the
        // window, and leaves the window's children by itself, so it is not deleted twice.
        VPKKillResult punished(&window);
        punished.setStopForPunishment();
        punished.toSetType(1, {}, 0);
        punished.startCloseCountdown();
        punished.showUnlessParentMinimized();
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&punished, &deactivate);
    }
    window.showMinimized();
    QTRY_VERIFY_WITH_TIMEOUT(window.isMinimized(), kWaitMs);
    {
        // Runs over the minimised window, which covers the path where the panel is not shown and
        // closes at its first tick.
        VPKKillResult hidden(&window);
        hidden.toSetType(2, {}, 0);
        hidden.startCloseCountdown();
        hidden.showUnlessParentMinimized();
        resultTick(hidden);
    }
    // The animation view's own lines aside.
    QCOMPARE(log.takeLinesWithout({ QStringLiteral("FlashView:") }), QStringList());
}

// The room part hands the panel's end of the PK to the live manager's room
// port, only for the panel it holds.
void TstPkResultPanel::roomPartForwardsTheEnd()
{
    CvLiveDouble live;
    CvFakeRoomHost host;
    VRoomPk pk(host);
    // The port calls expected for one ending, in the order of the panel's signals
    // sigClosepkAllWidget and sigSetPanelStatusInClosePk.
    const QStringList end { QStringLiteral("closePkAllWidget"), QStringLiteral("setPanelStatusInClosePk") };
    // A QPointer, so the test can tell below whether the panel was deleted when the second one
    // took its place.
    QPointer<VPKKillResult> first = pk.newKillResult();
    QCOMPARE(first->parentWidget(), &host.window);
    first->closeResult();
    QCOMPARE(live.calls, end);
    // From here on the room part holds the second panel. The first still exists, but closing it
    // must no longer reach the live manager.
    VPKKillResult* second = pk.newKillResult();
    QVERIFY(first);
    first->closeResult();
    QCOMPARE(live.calls, end);
    second->closeResult();
    // One more round of calls, this time from the second panel.
    QCOMPARE(live.calls, end + end);
}

// A won PK with its three contributors, once the texts are in.
void TstPkResultPanel::demoPicture()
{
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode off");
    VPKKillResult panel;
    // The three contributions add up to the anchor's value: 3200 + 1200 + 600 = 5000.
    panel.toSetType(0, { resultUser("甲", 3200), resultUser("乙", 1200), resultUser("丙", 600) }, 5000);
    // The texts are hidden until this timer fires; a picture taken earlier would show only the
    // animation. The timer is already running, but no events are handled before the wait, so its
    // timeout is not missed.
    QSignalSpy shown(&panel.infoTimer(), &QTimer::timeout);
    panel.show();
    QVERIFY(shown.wait(kWaitMs));
    QVERIFY(UiDemo::save(&panel, QStringLiteral("VPKKillResult")));
}

// The moc output included below needs the complete class, so it comes at the end of the file.
CV_TEST_MAIN(TstPkResultPanel)
#include "tst_pkresultpanel.moc"
