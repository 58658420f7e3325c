// The package's gift-box cards: the task tips beside a box (figures,
// progress, the timed box's clock, the request's failures, closing on a focus
// change), the first-recharge box result (awards, line breaks, a download of
// an earlier box arriving late) and the blind-box task reminder.

#include "BuilderCheck.h"
#include "CvResources.h"
#include "CvServerAddresses.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "vBlindBoxTaskPopup.h"
#include "vChargeBoxResult.h"
#include "vChargeBoxTips.h"
#include "VDevAccounts.h"
#include "VDevBoxTaskCommands.h"
#include "VDevServer.h"
#include "vFirstRechargeBox.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// Serves both as the ceiling for the polling waits and, where an answer is expected, as the card's
// request timeout, so a slow machine does not turn an expected answer into a timeout.
constexpr int kWaitMs = 30000;
// The session, the progress and the tasks are all set for this one id; the server's answers match
// a test's figures only while they agree.
const QString kUser = QStringLiteral("10001");

// The id also yields the texts the tests compare literally: "box" gives the task name "box任务" and
// the note "box的说明". Figures, pictures, names and breaks are comma-separated lists, matched by
// position.
QJsonObject boxRow(const QString& id, int target, const QString& description, const QString& figures,
                   const QString& pictures = QString(), const QString& names = QString(),
                   const QString& breaks = QString())
{
    return { { "id", id },
             { "taskName", id + QStringLiteral("任务") },
             { "type", 1 },
             { "target", target },
             { "title", id },
             { "subTitle", QString() },
             { "awardImages", pictures },
             { "awardNames", names },
             { "description", description },
             { "figures", figures },
             { "note", QStringLiteral("%1的说明").arg(id) },
             { "lineBreaks", breaks } };
}

// A missing label gives "<no label_num>" rather than an empty string, so a check that expects
// empty text fails instead of passing on a label that is not there.
QString labelText(const QWidget& widget, const char* name)
{
    auto* label = widget.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// A later shot of the same name replaces the earlier one, so a data-driven test leaves the picture
// of its last row. A QVERIFY that fails here ends only this helper; the calling test is marked as
// failed but runs on.
void saveShot(QWidget& widget, const QString& name)
{
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    QVERIFY(widget.grab().save(QDir(shots).filePath(name + QStringLiteral(".png"))));
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. Helpers belong in the plain private section below, otherwise they would be run as
// tests too.
class TstBoxTips : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tipsFigures_data();
    void tipsFigures();
    void tipsClock_data();
    void tipsClock();
    void tipsFromServer();
    void tipsFailures_data();
    void tipsFailures();
    void tipsEmptyIdSendsNothing();
    void tipsFocus();
    void resultAwards_data();
    void resultAwards();
    void resultPicturesAndStaleDownload();
    void resultButtonsHide();
    void blindBoxText();
    void blindBoxIgnore();
    void blindBoxTaskButton();

private:
    void loadTable(const QJsonArray& rows);
    void useSession();

    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Runs before each test and again before each data row, so progress, faults and request counts on
// the server start afresh every time.
void TstBoxTips::init()
{
    cv::resourcesAnchor();
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    useServerPictureAndPageAddresses(*m_server);
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

// One test object serves all rows, so the server and folder are released here. Left to the
// assignment in init, the old server would still exist while the new one is being built.
void TstBoxTips::cleanup()
{
    closeShownWindows();
    m_server.reset();
    m_folder.reset();
    VInstanceOwner::resetAll();
}

// Writes the rows to a real file and reads them back through the table's own loader. The widgets
// are later given only a box id, so the table has to be loaded before they show a box.
void TstBoxTips::loadTable(const QJsonArray& rows)
{
    const QString path = m_folder->filePath(QStringLiteral("FirstRechargeBox.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QJsonObject table { { "type", 85 }, { "name", "FirstRechargeBox" }, { "version", 1 }, { "rows", rows } };
    file.write(QJsonDocument(table).toJson());
    // Closing flushes the buffered JSON; the loader opens the file by path and could otherwise
    // read it incomplete.
    file.close();
    QVERIFY(vFirstRechargeBox::getInstance()->loadListTable(path));
}

// Opens a session on the server and stores its id on the client side, which ties later requests to
// kUser. Tests that only fill a widget directly do without it.
void TstBoxTips::useSession()
{
    const VDevAccounts::Session* session = m_server->accounts().openSession(kUser);
    QVERIFY(session);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session->id);
}

void TstBoxTips::tipsFigures_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("figures");
    QTest::addColumn<int>("target");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("num");
    const QString blue = QStringLiteral("<font color=#3249FA>%1</font>");
    // With target 0 the progress of 2 is not shown at all: label_num stays empty while the
    // description still gets its figure.
    QTest::newRow("no target, no progress")
        << "连续##天"
        << "3" << 0 << qint64(2) << QStringLiteral("连续%1天").arg(blue.arg(3)) << QString();
    // The newline in the description comes out as <br>, since the label text is rich text.
    QTest::newRow("two marks, two figures")
        << "送出##个\n价值##元"
        << "10,66" << 10 << qint64(4) << QStringLiteral("送出%1个<br>价值%2元").arg(blue.arg(10), blue.arg(66))
        << "<font color=#3249FA>【4/10】</font>";
    // Progress 12 against target 10 reads 10/10. With no second figure, the second ## stays in the
    // text as it is.
    QTest::newRow("one figure leaves the second mark")
        << "送出##个，价值##元"
        << "10" << 10 << qint64(12) << QStringLiteral("送出%1个，价值##元").arg(blue.arg(10))
        << "<font color=#3249FA>【10/10】</font>";
    // Only 3 finds a mark; 7 and 9 are dropped. The progress does not fit in 32 bits and must
    // still end as 3/3.
    QTest::newRow("figures beyond the marks")
        << "满##天"
        << "3,7,9" << 3 << qint64(70000000000) << QStringLiteral("满%1天").arg(blue.arg(3))
        << "<font color=#3249FA>【3/3】</font>";
}

// The description's marks filled in order; the server's progress capped at
// the target (compared in 64 bits).
void TstBoxTips::tipsFigures()
{
    QFETCH(QString, description);
    QFETCH(QString, figures);
    QFETCH(int, target);
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QFETCH(QString, num);
    useSession();
    loadTable({ boxRow(QStringLiteral("box"), target, description, figures) });
    // Set before openTips, because opening the card is what asks the server for the number.
    VDevBoxTaskCommands::setProgress(*m_server, kUser, value);
    vChargeBoxTips tips;
    tips.setRequestTimeoutMs(kWaitMs);
    tips.openTips(QStringLiteral("box"));
    // The card shows itself only once the answer is in, so the labels can be compared directly
    // afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(tips.isVisible(), kWaitMs);
    QCOMPARE(labelText(tips, "label_name"), QStringLiteral("box任务"));
    QCOMPARE(labelText(tips, "label_text"), text);
    QCOMPARE(labelText(tips, "label_num"), num);
    saveShot(tips, QStringLiteral("vChargeBoxTips"));
}

// The first clock is the text right after showTaskInfo; each further one is the text after one
// more tick.
void TstBoxTips::tipsClock_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QStringList>("clocks");
    // 3661 = 1 × 3600 + 1 × 60 + 1, hence 01:01:01.
    QTest::newRow("one hour, one minute, one second")
        << qint64(3661) << QStringList { "【01:01:01】", "【01:01:02】", "【01:01:03】" };
    // 86399 is one second short of 24 × 3600. The first tick reaches 24:00:00 and the second must
    // leave it there.
    QTest::newRow("the last second of the day")
        << qint64(86399) << QStringList { "【23:59:59】", "【24:00:00】", "【24:00:00】" };
    QTest::newRow("nothing yet") << qint64(0) << QStringList { "【00:00:00】", "【00:00:01】" };
}

// The timed box counts its seconds on as a clock that stops at 24:00:00.
void TstBoxTips::tipsClock()
{
    QFETCH(qint64, value);
    QFETCH(QStringList, clocks);
    // The target of 3600 does not cap the clock: the row starting at 3661 is already past it and
    // goes on counting.
    loadTable(
        { boxRow(QLatin1String(vChargeBoxTips::kTimedTask), 3600, QStringLiteral("观看##小时"), QStringLiteral("1")) });
    vChargeBoxTips tips;
    tips.showTaskInfo(QLatin1String(vChargeBoxTips::kTimedTask), value);
    // No event loop runs between the steps: each tick is the test's own.
    QCOMPARE(labelText(tips, "label_num"), clocks.first());
    for (int step = 1; step < clocks.size(); ++step) {
        // The slot is called by name, and invokeMethod returns false if there is no such slot. In
        // the same thread the call is direct, so the label is already updated on the next line.
        QVERIFY(QMetaObject::invokeMethod(&tips, "updateClock"));
        QCOMPARE(labelText(tips, "label_num"), clocks.at(step));
    }
}

// The progress comes from the server; a new opening clears the card first.
void TstBoxTips::tipsFromServer()
{
    useSession();
    loadTable(
        { boxRow(QStringLiteral("box"), 10, QStringLiteral("送出##个"), QStringLiteral("10")),
          boxRow(QLatin1String(vChargeBoxTips::kTimedTask), 3600, QStringLiteral("观看##小时"), QStringLiteral("1")) });
    VDevBoxTaskCommands::setProgress(*m_server, kUser, 3661);
    vChargeBoxTips tips;
    tips.setRequestTimeoutMs(kWaitMs);
    tips.openTips(QLatin1String(vChargeBoxTips::kTimedTask));
    QTRY_VERIFY_WITH_TIMEOUT(tips.isVisible(), kWaitMs);
    // Only hours and minutes are compared, because the clock may tick before the label is read.
    // From 01:01:01 there are 58 seconds to spare before the minute changes.
    QVERIFY(labelText(tips, "label_num").startsWith(QStringLiteral("【01:01:")));
    VDevBoxTaskCommands::setProgress(*m_server, kUser, 4);
    tips.openTips(QStringLiteral("box"));
    // Cleared at once; the open card stays open meanwhile.
    QCOMPARE(labelText(tips, "label_num"), QString());
    QVERIFY(tips.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(labelText(tips, "label_num"), QStringLiteral("<font color=#3249FA>【4/10】</font>"),
                              kWaitMs);
    // One request for each opening: the second box does not reuse the first one's progress.
    QCOMPARE(m_server->requests(QStringLiteral("BagCmd.getBoxTaskNum")).size(), 2);
}

// The fault travels as an int, so the enum needs no metatype registration; the test casts it back.
void TstBoxTips::tipsFailures_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("toast");
    QTest::newRow("slower than the client waits") << int(VDevBoxTaskCommands::Slow) << "请求超时";
    QTest::newRow("no message") << int(VDevBoxTaskCommands::NoMessage) << "数据空";
    QTest::newRow("refused") << int(VDevBoxTaskCommands::Refused) << "宝箱任务暂不可用";
}

// Each failure ends in one toast and no card.
void TstBoxTips::tipsFailures()
{
    QFETCH(int, fault);
    QFETCH(QString, toast);
    useSession();
    loadTable({ boxRow(QStringLiteral("box"), 10, QStringLiteral("送出##个"), QStringLiteral("10")) });
    VDevBoxTaskCommands::setFault(*m_server, VDevBoxTaskCommands::Fault(fault));
    vChargeBoxTips tips;
    // The slow row keeps the card's own timeout, which has to run out within kWaitMs for the toast
    // to be seen. The other rows get the long one, so that "请求超时" cannot take the place of the
    // toast they expect.
    if (fault != VDevBoxTaskCommands::Slow)
        tips.setRequestTimeoutMs(kWaitMs);
    // The spy is in place before the opening, so no toast can be missed.
    QSignalSpy toasts(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    tips.openTips(QStringLiteral("box"));
    QTRY_COMPARE_WITH_TIMEOUT(toasts.size(), 1, kWaitMs);
    QCOMPARE(toasts.first().first().toString(), toast);
    QVERIFY(tips.isHidden());
}

// An empty id leaves the card untouched: the 3/10 shown before stays, whereas opening with a real
// id clears it first. The session is set up so that a missing login cannot be the reason nothing
// is sent.
void TstBoxTips::tipsEmptyIdSendsNothing()
{
    useSession();
    loadTable({ boxRow(QStringLiteral("box"), 10, QStringLiteral("送出##个"), QStringLiteral("10")) });
    vChargeBoxTips tips;
    tips.showTaskInfo(QStringLiteral("box"), 3);
    tips.openTips(QString());
    QCOMPARE(labelText(tips, "label_num"), QStringLiteral("<font color=#3249FA>【3/10】</font>"));
    QVERIFY(tips.isVisible());
    QCOMPARE(m_server->requests(QStringLiteral("BagCmd.getBoxTaskNum")).size(), 0);
}

// Focus moving outside the card hides it; to one of its children it does not.
void TstBoxTips::tipsFocus()
{
    loadTable({ boxRow(QStringLiteral("box"), 10, QStringLiteral("送出##个"), QStringLiteral("10")) });
    vChargeBoxTips tips;
    // Owned by the card's frame and deleted with it. It sits below the frame, not directly under
    // the card, so the check has to accept deeper descendants as well.
    auto* inner = new QLineEdit(tips.findChild<QWidget*>(QStringLiteral("frame")));
    QWidget elsewhere;
    tips.showTaskInfo(QStringLiteral("box"), 1);
    // The arguments are the old and the new focus widget, as in QApplication::focusChanged.
    // Calling the slot directly spares the test real window activation.
    QVERIFY(QMetaObject::invokeMethod(&tips, "sltFocusChanged", Q_ARG(QWidget*, nullptr), Q_ARG(QWidget*, inner)));
    QVERIFY(tips.isVisible());
    QVERIFY(QMetaObject::invokeMethod(&tips, "sltFocusChanged", Q_ARG(QWidget*, inner), Q_ARG(QWidget*, &elsewhere)));
    QVERIFY(tips.isHidden());
    tips.showTaskInfo(QStringLiteral("box"), 1);
    // A null new widget is what Qt reports when no widget of the application has the focus any
    // more; that counts as outside. The card was shown again just before, since the previous step
    // hid it.
    QVERIFY(QMetaObject::invokeMethod(&tips, "sltFocusChanged", Q_ARG(QWidget*, inner), Q_ARG(QWidget*, nullptr)));
    QVERIFY(tips.isHidden());
}

// The texts list holds one entry for each award that should be shown, so its length also says
// whether the second frame is visible.
void TstBoxTips::resultAwards_data()
{
    QTest::addColumn<QString>("pictures");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("breaks");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("two names, one picture") << "a"
                                            << "座驾七天,勋章"
                                            << "" << QStringList { "座驾七天" };
    QTest::newRow("three of each: two shown") << "a,b,c"
                                              << "座驾,气泡,勋章"
                                              << "0,0,0" << QStringList { "座驾", "气泡" };
    // The break position counts characters: 3 splits the five-character name after its third. The
    // "x" is not a number, so the second name stays on one line.
    QTest::newRow("break at 3") << "a,b"
                                << "豪华座驾啊,头像框"
                                << "3,x" << QStringList { "豪华座\n驾啊", "头像框" };
    // A break list shorter than the names is allowed; an award without an entry is not broken.
    QTest::newRow("break 0 and none for the second") << "a,b"
                                                     << "豪华座驾啊,头像框"
                                                     << "0" << QStringList { "豪华座驾啊", "头像框" };
    // The row itself is in the table, with its picture and name lists empty. The result still
    // opens, its first text empty and the second frame hidden.
    QTest::newRow("unknown box: one empty award") << ""
                                                  << ""
                                                  << "" << QStringList { "" };
}

// As many awards as there are both names and pictures, at most two.
void TstBoxTips::resultAwards()
{
    QFETCH(QString, pictures);
    QFETCH(QString, names);
    QFETCH(QString, breaks);
    QFETCH(QStringList, texts);
    loadTable({ boxRow(QStringLiteral("box"), 1, QString(), QString(), pictures, names, breaks) });
    vChargeBoxResult result;
    result.showResult(QStringLiteral("box"));
    // Also a condition for the frame check below: a child widget reports itself invisible while
    // its window is hidden.
    QVERIFY(result.isVisible());
    auto* second = result.findChild<QWidget*>(QStringLiteral("frame_2"));
    QVERIFY(second);
    QCOMPARE(second->isVisible(), texts.size() > 1);
    QCOMPARE(labelText(result, "label_text1"), texts.first());
    // A hidden second award must have empty text too, so nothing lingers behind the frame.
    QCOMPARE(labelText(result, "label_text2"), texts.size() > 1 ? texts.at(1) : QString());
    QCOMPARE(labelText(result, "label_tips"), QStringLiteral("box的说明"));
}

// Pictures come from the image server; one of an earlier box that finishes
// after the next showResult does not land in the new result.
void TstBoxTips::resultPicturesAndStaleDownload()
{
    // The number of pictures sets the counts awaited below: two for "old", one for "new".
    loadTable({ boxRow(QStringLiteral("old"), 1, QString(), QString(), QStringLiteral("award_car,award_gift"),
                       QStringLiteral("座驾,礼物"), QString()),
                boxRow(QStringLiteral("new"), 1, QString(), QString(), QStringLiteral("award_lost"),
                       QStringLiteral("头像框"), QString()) });
    vChargeBoxResult result;
    // QSignalSpy stores signal arguments as QVariant, which needs the pointer type registered.
    qRegisterMetaType<QNetworkReply*>();
    // Watches the shared network manager, so it counts every finished download, whichever box
    // asked for it.
    QSignalSpy finished(VHttpComm::getInstance()->getNetworkManager(), &QNetworkAccessManager::finished);
    auto* picture = result.findChild<QLabel*>(QStringLiteral("label_gift1"));
    QVERIFY(picture);
    result.showResult(QStringLiteral("old"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, kWaitMs);
    QVERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
    saveShot(result, QStringLiteral("vChargeBoxResult"));
    // Both are asked for before any answer can come.
    finished.clear();
    result.showResult(QStringLiteral("old"));
    result.showResult(QStringLiteral("new"));
    // The picture shown for "old" is gone as soon as the next box is shown, not only when a new
    // one arrives.
    QVERIFY(picture->pixmap(Qt::ReturnByValue).isNull());
    // Two downloads for "old" and one for "new". Waiting for all three gives the late ones their
    // chance to land. As "new" has no picture of its own, anything in the label would have to come
    // from "old".
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, kWaitMs);
    // The new box's picture is missing (404): its place stays empty.
    QVERIFY(picture->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(labelText(result, "label_text1"), QStringLiteral("头像框"));
    QVERIFY(result.findChild<QWidget*>(QStringLiteral("frame_2"))->isHidden());
}

void TstBoxTips::resultButtonsHide()
{
    loadTable({ boxRow(QStringLiteral("box"), 1, QString(), QString(), QStringLiteral("a"), QStringLiteral("勋章")) });
    vChargeBoxResult result;
    QCOMPARE(result.windowTitle(), QStringLiteral("宝箱"));
    // Both buttons are tried on the same object, so the second pass also shows that a hidden
    // result can be opened again.
    for (const char* name : { "pushButton_ok", "pushButton_close" }) {
        result.showResult(QStringLiteral("box"));
        QVERIFY(result.isVisible());
        auto* button = result.findChild<QPushButton*>(QLatin1String(name));
        QVERIFY(button);
        button->click();
        QVERIFY(result.isHidden());
    }
}

void TstBoxTips::blindBoxText()
{
    vBlindBoxTaskPopup popup;
    QCOMPARE(popup.windowTitle(), QStringLiteral("vBlindBoxTaskPopup"));
    QCOMPARE(popup.size(), QSize(293, 172));
    // After the page come the tasks done, the tasks left and the reward, in the order the sentence
    // names them.
    popup.showTaskInfo(QStringLiteral("blindBoxTask/index.html"), 3, 7, 666);
    QVERIFY(popup.isVisible());
    auto* text = popup.findChild<QTextEdit*>(QStringLiteral("textEdit_taskInfo"));
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), QStringLiteral("今日任务已完成3个,再完成7个任务可领取666星钻哦~"));
    // alignment() may carry vertical flags as well; the mask leaves only the horizontal part to
    // compare.
    QCOMPARE(text->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    saveShot(popup, QStringLiteral("vBlindBoxTaskPopup"));
    // A later call overwrites the counts and the page.
    popup.showTaskInfo(QString(), 0, 1, 2);
    QCOMPARE(text->toPlainText(), QStringLiteral("今日任务已完成0个,再完成1个任务可领取2星钻哦~"));
    QCOMPARE(popup.activityUrl(), QString());
}

// The ignore button closes at once; the server then has no reminder for today.
void TstBoxTips::blindBoxIgnore()
{
    useSession();
    VDevBoxTaskCommands::setTasks(*m_server, kUser, VDevBoxTaskCommands::demoTasks());
    vBlindBoxTaskPopup popup;
    popup.showTaskInfo(QStringLiteral("blindBoxTask/index.html"), 3, 7, 666);
    popup.findChild<QPushButton*>(QStringLiteral("btn_ignore"))->click();
    // Checked without waiting, as the popup must not stay open until the server has answered. The
    // request and its effect are then polled for one after the other.
    QVERIFY(popup.isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(QStringLiteral("ActivityCmd.ignoreTaskRemind")).size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(VDevBoxTaskCommands::ignoredToday(*m_server, kUser), kWaitMs);
}

// The task button hands the page on and closes; without a page it only logs.
void TstBoxTips::blindBoxTaskButton()
{
    vBlindBoxTaskPopup popup;
    QSignalSpy clicked(&popup, &vBlindBoxTaskPopup::showTaskClicked);
    auto* show = popup.findChild<QPushButton*>(QStringLiteral("btn_showTaskInfo"));
    QVERIFY(show);
    popup.showTaskInfo(QString(), 3, 7, 666);
    // Has to be announced before the click. The test also fails if this exact message never comes.
    QTest::ignoreMessage(QtDebugMsg, "vBlindBox Task Popup url error");
    show->click();
    QCOMPARE(clicked.size(), 0);
    QVERIFY(popup.isVisible());
    // The same popup is still open from the refused click; the new call replaces its empty page,
    // and the button works from then on.
    popup.showTaskInfo(QStringLiteral("blindBoxTask/index.html"), 3, 7, 666);
    show->click();
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().toString(), QStringLiteral("blindBoxTask/index.html"));
    QVERIFY(popup.isHidden());
}

CV_TEST_MAIN(TstBoxTips)
#include "tst_boxtips.moc"
