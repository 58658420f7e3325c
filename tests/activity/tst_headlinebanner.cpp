// The headline pill of the room window and its scrolling label, against the
// local server.
#include "BuilderCheck.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "VDevHeadlineComponent.h"
#include "VDevPushBuilder.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "vHeadLineBanner.h"
#include "VInstanceOwner.h"
#include "vTextMarquee.h"

#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

Q_DECLARE_METATYPE(VDevHeadlineComponent::Mode)

namespace {
const QString kRoom = QStringLiteral("880001");
const QString kOwn = QStringLiteral("10001");
const QString kComponent = QStringLiteral("HeadLineCmd.getRoomComponent");
constexpr int kWaitMs = 30000;

QString pill(const char* from, const char* to, const char* radius = "border-radius: 10px;")
{
    return QStringLiteral("%1background-color: qlineargradient(spread:pad, x1:0, "
                          "y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3);")
        .arg(QLatin1String(radius), QLatin1String(from), QLatin1String(to));
}

VProtoMsgPtr pushOf(const QVariantMap& fields)
{
    QString error;
    VProtoMsgPtr msg = VDevPushBuilder::build(QStringLiteral("HeadLineResult.HeadLineRoomComponent"), fields, &error);
    if (!msg)
        qWarning() << error;
    return msg;
}

QFrame* frameOf(vHeadLineBanner& banner)
{
    return banner.findChild<QFrame*>(QStringLiteral("frame"));
}

QTimer* timerOf(vHeadLineBanner& banner, const char* name)
{
    return banner.findChild<QTimer*>(QLatin1String(name));
}

void tick(vHeadLineBanner& banner, const char* slot, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(&banner, slot);
}
} // namespace

class TstHeadLineBanner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form();
    void states_data();
    void states();
    void placeAndGapAlternate();
    void highlightCountsDown();
    void highlightNeedsItsFlagAndASecond_data();
    void highlightNeedsItsFlagAndASecond();
    void recordInTheGapStateShowsThePlace();
    void negativeRankOnlyHides();
    void clickEmitsTheAddress();
    void nullPush();

    void requestRoomComponent_data();
    void requestRoomComponent();
    void requestAtConstruction();
    void requestEmptyRoom();
    void replyAfterTheBannerIsGone();

    void marqueeFits();
    void marqueeScrolls();

private:
    bool startServer();
    std::unique_ptr<vHeadLineBanner> banner();

    std::unique_ptr<VDevServer> m_server;
};

void TstHeadLineBanner::init()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwn);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
}

void TstHeadLineBanner::cleanup()
{
    m_server.reset();
    VInstanceOwner::resetAll();
}

bool TstHeadLineBanner::startServer()
{
    m_server = std::make_unique<VDevServer>();
    return useBuilderServerAs(*m_server, kOwn);
}

std::unique_ptr<vHeadLineBanner> TstHeadLineBanner::banner()
{
    return std::make_unique<vHeadLineBanner>();
}

void TstHeadLineBanner::form()
{
    auto shown = banner();
    vHeadLineBanner& b = *shown;
    QCOMPARE(b.objectName(), QStringLiteral("vHeadLineBanner"));
    QCOMPARE(b.windowTitle(), QStringLiteral("vHeadLineBanner"));
    QVERIFY(b.isHidden());
    QCOMPARE(b.size(), QSize(94, 20));
    QCOMPARE(b.maximumSize(), QSize(94, 20));
    QVERIFY(b.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(b.windowFlags() & Qt::FramelessWindowHint);
    QFrame* frame = frameOf(b);
    QVERIFY(frame);
    QCOMPARE(frame->geometry(), QRect(0, 0, 79, 20));
    QCOMPARE(frame->styleSheet(), QStringLiteral("border-radius: 10px; \n") + pill("#FFB83A", "#FF4691", ""));
    auto* layout = frame->findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout"));
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins(7, 5, 6, 5));
    QCOMPARE(layout->spacing(), 0);
    QVERIFY(b.findChild<vTextMarquee*>(QStringLiteral("banner_text")));
    QCOMPARE(b.displayMode(), int(vHeadLineBanner::RankMode));
    QVERIFY(!timerOf(b, "switchTimer")->isActive());
    QVERIFY(!timerOf(b, "bufferTimer")->isActive());
}

void TstHeadLineBanner::states_data()
{
    QTest::addColumn<int>("rank");
    QTest::addColumn<qint64>("gap");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("placeText");
    QTest::addColumn<QString>("gapText");
    QTest::addColumn<QString>("backStyle");
    const QString first = pill("#FFB83A", "#FF4691");
    const QString second = pill("#F1BA39", "#F69000");
    const QString blue = pill("#11C9EA", "#0076DE");
    const QString green = pill("#1DD3BE ", "#008B72");
    QTest::newRow("1, 12345") << 1 << qint64(12345) << 71 << first << "头条榜第1名"
                              << "比第二名高1.2W" << pill("#FFB83A", "#FF4691", "border-radius: 10px; ");
    QTest::newRow("2, 9999") << 2 << qint64(9999) << 71 << second << "头条榜第2名"
                             << "距上名差9999" << second;
    QTest::newRow("3, -5") << 3 << qint64(-5) << 71 << second << "头条榜第3名"
                           << "距上名差-5" << second;
    QTest::newRow("4, 10000") << 4 << qint64(10000) << 71 << blue << "头条榜第4名"
                              << "距上名差1.0W" << blue;
    QTest::newRow("20, 99999") << 20 << qint64(99999) << 71 << blue << "头条榜第20名"
                               << "距上名差10.0W" << blue;
    QTest::newRow("21") << 21 << qint64(99999) << 63 << green << "头条榜20+"
                        << "头条榜20+" << green;
    QTest::newRow("0") << 0 << qint64(500) << 63 << green << "头条榜20+"
                       << "头条榜20+" << green;
}

// The place, then after 11 ticks the gap (the style kept), after 4 more the
// place again.
void TstHeadLineBanner::states()
{
    QFETCH(int, rank);
    QFETCH(qint64, gap);
    QFETCH(int, width);
    QFETCH(QString, style);
    QFETCH(QString, placeText);
    QFETCH(QString, gapText);
    QFETCH(QString, backStyle);
    auto made = banner();
    vHeadLineBanner& b = *made;
    QCOMPARE(b.updateHeadLineInfo(pushOf({ { "rank", rank }, { "prevScoreGap", gap }, { "bufferTime", false } })), 0);
    QVERIFY(!b.isHidden());
    QFrame* frame = frameOf(b);
    QCOMPARE(frame->width(), width);
    QCOMPARE(frame->styleSheet(), style);
    QCOMPARE(b.bannerText(), placeText);
    tick(b, "sltSwitchHeadLineStatus", 11);
    QCOMPARE(b.bannerText(), gapText);
    QCOMPARE(frame->width(), width);
    QCOMPARE(frame->styleSheet(), style);
    tick(b, "sltSwitchHeadLineStatus", 4);
    QCOMPARE(b.bannerText(), placeText);
    QCOMPARE(frame->width(), width);
    // Place 0 keeps the look of the gap state; the others set theirs again.
    QCOMPARE(frame->styleSheet(), rank == 0 ? style : backStyle);

    if (qstrcmp(QTest::currentDataTag(), "1, 12345") == 0) {
        b.show();
        const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
        QDir().mkpath(shots);
        QVERIFY(b.grab().save(QDir(shots).filePath(QStringLiteral("vHeadLineBanner.png"))));
    }
}

void TstHeadLineBanner::placeAndGapAlternate()
{
    auto made = banner();
    vHeadLineBanner& b = *made;
    b.updateHeadLineInfo(pushOf({ { "rank", 1 }, { "prevScoreGap", 12345 }, { "bufferTime", false } }));
    QTimer* switching = timerOf(b, "switchTimer");
    QVERIFY(switching->isActive());
    QCOMPARE(switching->interval(), 1000);
    QVERIFY(!timerOf(b, "bufferTimer")->isActive());
    for (int round = 0; round < 2; ++round) {
        tick(b, "sltSwitchHeadLineStatus", 10);
        QCOMPARE(b.displayMode(), int(vHeadLineBanner::RankMode));
        QCOMPARE(b.bannerText(), QStringLiteral("头条榜第1名"));
        tick(b, "sltSwitchHeadLineStatus");
        QCOMPARE(b.displayMode(), int(vHeadLineBanner::GapMode));
        tick(b, "sltSwitchHeadLineStatus", 3);
        QCOMPARE(b.bannerText(), QStringLiteral("比第二名高1.2W"));
        tick(b, "sltSwitchHeadLineStatus");
        QCOMPARE(b.displayMode(), int(vHeadLineBanner::RankMode));
        QCOMPARE(b.bannerText(), QStringLiteral("头条榜第1名"));
    }
}

// 5500 ms without "bufferTime": 5 s of purple countdown, then the place.
void TstHeadLineBanner::highlightCountsDown()
{
    auto made = banner();
    vHeadLineBanner& b = *made;
    b.updateHeadLineInfo(pushOf({ { "rank", 2 }, { "prevScoreGap", 9999 }, { "leftTime", 5500 } }));
    QFrame* frame = frameOf(b);
    QCOMPARE(b.bannerText(), QStringLiteral("高光时刻:5s"));
    QCOMPARE(frame->width(), 79);
    QCOMPARE(frame->styleSheet(), pill("#F14FFF", "#4071FF"));
    QCOMPARE(b.displayMode(), int(vHeadLineBanner::HighlightMode));
    QVERIFY(timerOf(b, "bufferTimer")->isActive());
    QCOMPARE(timerOf(b, "bufferTimer")->interval(), 1000);
    QVERIFY(!timerOf(b, "switchTimer")->isActive());
    // The switch timer does not count while the highlight runs.
    QStringList shown;
    for (int second = 0; second < 4; ++second) {
        tick(b, "sltBufferTimerOut");
        shown << b.bannerText();
    }
    QCOMPARE(shown, (QStringList { "高光时刻:4s", "高光时刻:3s", "高光时刻:2s", "高光时刻:1s" }));
    QCOMPARE(b.displayMode(), int(vHeadLineBanner::HighlightMode));
    tick(b, "sltBufferTimerOut");
    QCOMPARE(b.bannerText(), QStringLiteral("头条榜第2名"));
    QCOMPARE(frame->width(), 71);
    QCOMPARE(b.displayMode(), int(vHeadLineBanner::RankMode));
    QVERIFY(!timerOf(b, "bufferTimer")->isActive());
    QVERIFY(timerOf(b, "switchTimer")->isActive());
    QCOMPARE(b.headLineInfo().leftTime, 0);
}

void TstHeadLineBanner::highlightNeedsItsFlagAndASecond_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::newRow("999 ms") << QVariantMap { { "rank", 4 }, { "leftTime", 999 } };
    QTest::newRow("flag false") << QVariantMap { { "rank", 4 }, { "leftTime", 5500 }, { "bufferTime", false } };
    QTest::newRow("no time") << QVariantMap { { "rank", 4 }, { "bufferTime", true } };
}

void TstHeadLineBanner::highlightNeedsItsFlagAndASecond()
{
    QFETCH(QVariantMap, fields);
    auto made = banner();
    made->updateHeadLineInfo(pushOf(fields));
    QCOMPARE(made->bannerText(), QStringLiteral("头条榜第4名"));
    QCOMPARE(made->displayMode(), int(vHeadLineBanner::RankMode));
    QVERIFY(!timerOf(*made, "bufferTimer")->isActive());
}

// A record shows its place at once; ticks already counted shorten the next
// place.
void TstHeadLineBanner::recordInTheGapStateShowsThePlace()
{
    auto made = banner();
    vHeadLineBanner& b = *made;
    b.updateHeadLineInfo(pushOf({ { "rank", 4 }, { "prevScoreGap", 300 }, { "bufferTime", false } }));
    tick(b, "sltSwitchHeadLineStatus", 13);
    QCOMPARE(b.bannerText(), QStringLiteral("距上名差300"));
    b.updateHeadLineInfo(pushOf({ { "rank", 5 }, { "prevScoreGap", 200 }, { "bufferTime", false } }));
    QCOMPARE(b.bannerText(), QStringLiteral("头条榜第5名"));
    QCOMPARE(b.displayMode(), int(vHeadLineBanner::RankMode));
    tick(b, "sltSwitchHeadLineStatus", 9);
    QCOMPARE(b.bannerText(), QStringLiteral("距上名差200"));
    // A highlight in the gap state takes over at once too.
    b.updateHeadLineInfo(pushOf({ { "rank", 5 }, { "leftTime", 3000 } }));
    QCOMPARE(b.bannerText(), QStringLiteral("高光时刻:3s"));
    QVERIFY(!timerOf(b, "switchTimer")->isActive());
}

void TstHeadLineBanner::negativeRankOnlyHides()
{
    auto made = banner();
    vHeadLineBanner& b = *made;
    b.updateHeadLineInfo(
        pushOf({ { "rank", 4 }, { "prevScoreGap", 300 }, { "bufferTime", false }, { "openUrl", "a.html" } }));
    QVERIFY(!b.isHidden());
    QCOMPARE(b.updateHeadLineInfo(pushOf({ { "rank", -1 }, { "openUrl", "b.html" } })), 0);
    QVERIFY(b.isHidden());
    QCOMPARE(b.headLineInfo().rank, 4);
    QCOMPARE(b.headLineInfo().openUrl, QStringLiteral("a.html"));
    QVERIFY(timerOf(b, "switchTimer")->isActive());
    stHeadLineInfo hidden;
    hidden.rank = -3;
    QCOMPARE(b.applyHeadLineInfo(hidden), -1);
    b.updateHeadLineInfo(pushOf({ { "rank", 0 }, { "bufferTime", false } }));
    QVERIFY(!b.isHidden());
    QCOMPARE(b.bannerText(), QStringLiteral("头条榜20+"));
}

void TstHeadLineBanner::clickEmitsTheAddress()
{
    auto made = banner();
    vHeadLineBanner& b = *made;
    QSignalSpy clicked(&b, &vHeadLineBanner::clicked);
    b.updateHeadLineInfo(pushOf({ { "rank", 0 }, { "bufferTime", false } }));
    QTest::mouseRelease(&b, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QString());
    b.updateHeadLineInfo(
        pushOf({ { "rank", 2 }, { "bufferTime", false }, { "openUrl", "activity/headline/rank.html" } }));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(1).at(0).toString(), QStringLiteral("activity/headline/rank.html"));
}

void TstHeadLineBanner::nullPush()
{
    auto made = banner();
    QCOMPARE(made->updateHeadLineInfo(VProtoMsgPtr()), -1);
    QVERIFY(made->isHidden());
}

void TstHeadLineBanner::requestRoomComponent_data()
{
    using Mode = VDevHeadlineComponent::Mode;
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("logged");
    QTest::newRow("demo") << Mode::Demo << true << "头条榜第3名"
                          << "activity/headline/rank.html"
                          << "updateHeadLineBanner room: ";
    QTest::newRow("first") << Mode::First << true << "头条榜第1名"
                           << "activity/headline/rank.html"
                           << "updateHeadLineBanner room: ";
    QTest::newRow("highlight") << Mode::Highlight << true << "高光时刻:5s"
                               << "activity/headline/rank.html"
                               << "updateHeadLineBanner room: ";
    QTest::newRow("without address") << Mode::NoUrl << true << "头条榜第4名"
                                     << ""
                                     << "updateHeadLineBanner room: ";
    QTest::newRow("hidden") << Mode::Hidden << false << ""
                            << "activity/headline/rank.html"
                            << "updateHeadLineBanner room: ";
    QTest::newRow("refused") << Mode::Refused << false << ""
                             << ""
                             << "更新头条组件失败";
}

// The reply fills the record (the seconds truncated) and the pill.
void TstHeadLineBanner::requestRoomComponent()
{
    QFETCH(VDevHeadlineComponent::Mode, mode);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QFETCH(QString, url);
    QFETCH(QString, logged);
    QVERIFY(startServer());
    VDevHeadlineComponent::setMode(*m_server, kRoom, mode);
    auto made = banner();
    CvLogCapture log;
    QCOMPARE(made->requestRoomComponent(kRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(logged), kWaitMs);
    QCOMPARE(m_server->requests(kComponent).size(), 1);
    QCOMPARE(m_server->requests(kComponent).at(0).message->stringValue(QStringLiteral("roomId")), kRoom);
    QCOMPARE(!made->isHidden(), shown);
    QCOMPARE(made->bannerText(), text);
    QCOMPARE(made->headLineInfo().openUrl, url);
}

// A configured room is asked at construction; code 1 without a message changes
// nothing.
void TstHeadLineBanner::requestAtConstruction()
{
    QVERIFY(startServer());
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    auto made = banner();
    QTRY_VERIFY_WITH_TIMEOUT(!made->isHidden(), kWaitMs);
    QCOMPARE(made->bannerText(), QStringLiteral("头条榜第3名"));
    QCOMPARE(made->headLineInfo().prevScoreGap, qint64(1200));
    QCOMPARE(made->headLineInfo().leftTime, 600);
    QCOMPARE(made->headLineInfo().bufferTime, false);

    VDevHeadlineComponent::setMode(*m_server, kRoom, VDevHeadlineComponent::Mode::NoMessage);
    made->requestCurrentRoomComponent();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kComponent).size(), 2, kWaitMs);
    // Replies come in order: once the refusal is logged the empty answer was
    // handled.
    CvLogCapture log;
    VDevHeadlineComponent::setMode(*m_server, kRoom, VDevHeadlineComponent::Mode::Refused);
    made->requestCurrentRoomComponent();
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("更新头条组件失败")), kWaitMs);
    QCOMPARE(made->bannerText(), QStringLiteral("头条榜第3名"));
    QCOMPARE(made->headLineInfo().prevScoreGap, qint64(1200));
    QCOMPARE(made->headLineInfo().openUrl, QStringLiteral("activity/headline/rank.html"));
}

void TstHeadLineBanner::requestEmptyRoom()
{
    QVERIFY(startServer());
    auto made = banner();
    QCOMPARE(made->requestRoomComponent(QString()), -3);
    made->requestCurrentRoomComponent();
    // A request that is sent now arrives first: the empty ones sent nothing.
    QCOMPARE(made->requestRoomComponent(kRoom), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!made->isHidden(), kWaitMs);
    QCOMPARE(m_server->requests(kComponent).size(), 1);
}

void TstHeadLineBanner::replyAfterTheBannerIsGone()
{
    QVERIFY(startServer());
    m_server->setReplyDelay(kComponent, 300);
    auto made = banner();
    CvLogCapture log;
    made->requestRoomComponent(kRoom);
    made.reset();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kComponent).size(), 1, kWaitMs);
    // A later request of a new banner is answered; the first reply touched
    // nothing.
    m_server->setReplyDelay(kComponent, 0);
    auto next = banner();
    next->requestRoomComponent(kRoom);
    QTRY_VERIFY_WITH_TIMEOUT(!next->isHidden(), kWaitMs);
    QVERIFY(!log.joined().contains(QStringLiteral("更新头条组件失败")));
}

void TstHeadLineBanner::marqueeFits()
{
    vTextMarquee marquee;
    marquee.resize(200, 10);
    QVERIFY(marquee.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(marquee.textFont().pixelSize(), 10);
    marquee.setText(QStringLiteral("头条榜第1名"), true, 1.0f, 20);
    QVERIFY(!marquee.isScrolling());
    QCOMPARE(marquee.paddedText(), QStringLiteral("头条榜第1名"));
    QVERIFY(!marquee.findChild<QTimer*>(QStringLiteral("marqueeTimer"))->isActive());
    QCOMPARE(marquee.offset(), 0);
}

void TstHeadLineBanner::marqueeScrolls()
{
    vTextMarquee marquee;
    marquee.resize(30, 10);
    const QString text = QStringLiteral("比第二名高1.2W");
    const QFontMetrics metrics(marquee.textFont());
    QVERIFY(metrics.horizontalAdvance(text) > 30);
    // Not allowed to scroll: the text is drawn still.
    marquee.setText(text, false, 1.0f, 20);
    QVERIFY(!marquee.isScrolling());
    marquee.setText(text, true, 1.0f, 20);
    QVERIFY(marquee.isScrolling());
    const int blank = qMax(1, metrics.horizontalAdvance(QLatin1Char(' ')));
    const QString padded = QString(30 / blank + 2, QLatin1Char(' ')) + text;
    QCOMPARE(marquee.paddedText(), padded);
    QCOMPARE(marquee.step(), blank);
    QCOMPARE(marquee.interval(), 50);
    QCOMPARE(marquee.cycleWidth(), metrics.horizontalAdvance(padded) + 20);
    auto* timer = marquee.findChild<QTimer*>(QStringLiteral("marqueeTimer"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 50);
    // One blank a tick, back to 0 once past the cycle.
    marquee.timeOut();
    QCOMPARE(marquee.offset(), blank);
    int ticks = 1;
    while (marquee.offset() != 0 && ticks < 10000) {
        marquee.timeOut();
        ++ticks;
    }
    QCOMPARE(ticks, marquee.cycleWidth() / blank + 1);
    // A text that fits is drawn still; the running timer goes on.
    marquee.setText(QStringLiteral("1"), true, 1.0f, 20);
    QVERIFY(!marquee.isScrolling());
    QVERIFY(timer->isActive());
    // A double speed moves two blanks.
    marquee.setText(text, true, 2.0f, 20);
    QCOMPARE(marquee.step(), 2 * blank);
    // A resize measures again at the new height.
    marquee.resize(40, 12);
    marquee.show();
    QTRY_COMPARE(marquee.textFont().pixelSize(), 12);
    QCOMPARE(marquee.offset(), 0);
    const QFontMetrics bigger(marquee.textFont());
    const int bigBlank = qMax(1, bigger.horizontalAdvance(QLatin1Char(' ')));
    QCOMPARE(marquee.paddedText(), QString(40 / bigBlank + 1, QLatin1Char(' ')) + text);
}

CV_TEST_MAIN(TstHeadLineBanner)
#include "tst_headlinebanner.moc"
