// The voice bubble against the local server's CMS voice-to-text routes: the
// task request's query (names fully encoded), the results in the bubble, the
// failure texts, batches of ten, the two-minute limit on an injected clock,
// one poll in flight while a slow batch answers; playback with its question;
// the server's hosted voices; and the private talk-to rows.
#include "CvLiveDouble.h"
#include "CvMessageBoxes.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "MyMessageBox.h"
#include "VDevImServer.h"
#include "VDevServer.h"
#include "VDevVoiceRoutes.h"
#include "VFunLevelIcon.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VSoundItem.h"
#include "VSoundMsg.h"
#include "VSoundMsgManager.h"
#include "VTalkToPrivateDelegate.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QImage>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QUrl>

#include <memory>

// The own user's (10001) choice of no prompt reads as stored; the writes and
// the microphone closes are counted.
class SoundLive : public CvLiveDouble
{
public:
    // Returned for the group "10001" and the key "voice_no_prompt" alone; any other look-up gets
    // the caller's default. A bubble that asked under another user or key would thus behave as if
    // nothing were stored.
    QString stored;
    QStringList written; // group/key=value
    int micClosed = 0;

    void closeMicAll() override { ++micClosed; }
    QString tempValue(const QString& group, const QString& key, const QString& defaultValue) override
    {
        return group == QLatin1String("10001") && key == QLatin1String("voice_no_prompt") ? stored : defaultValue;
    }
    void setTempValue(const QString& group, const QString& key, const QString& value) override
    {
        // The write is recorded but not put into stored, so a later read within the same test
        // still gives the old value.
        written << group + QLatin1Char('/') + key + QLatin1Char('=') + value;
    }
};

class TstSoundMsg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void taskQuery_data();
    void taskQuery();
    void serverResult_data();
    void serverResult();
    void resultInBubble_data();
    void resultInBubble();
    void taskFailure_data();
    void taskFailure();
    void noFileLink();
    void busyBubbleOpensNoMenu();
    void batchesOfTen();
    void twoMinuteLimit();
    void everyRunPolls();
    void oneRunPerLocalSecond();
    void bubbleGoneBeforeTaskAnswer();
    void playback_data();
    void playback();
    void promptRemembersChoice();
    void hostedVoices();
    void talkToText_data();
    void talkToText();
    void talkToPainting();

private:
    // A null link stands for kLink, so a test that wants no link has to pass a string that is
    // empty but not null. The returned pointer is owned by m_bubbles and is good until that list
    // is cleared.
    VSoundMsg* makeBubble(int state = VMsgItem::FileReady, const QString& link = QString(),
                          const QString& name = QStringLiteral("voice.wav"), int seconds = 5);
    // Starts a conversion as the menu does and waits for the task id.
    bool convert(VSoundMsg* bubble);

    std::unique_ptr<VDevServer> m_server;
    // The bubbles hold plain pointers to these items, so the items must outlive them. Declaring
    // the items first gives that order on destruction, and cleanup() clears the two lists in the
    // same order.
    std::vector<std::unique_ptr<VSoundItem>> m_items;
    std::vector<std::unique_ptr<VSoundMsg>> m_bubbles;
    std::unique_ptr<SoundLive> m_live;
};

namespace {
constexpr int kWaitMs = 20000;
// The tests pass this address on as text, and the transcripts are stored under it.
const QString kLink = QStringLiteral("http://127.0.0.1:1/im/file/7.wav");

QAction* transformAction(VSoundMsg* bubble)
{
    // The conversion is the menu's first action. value(0) gives null when the menu has no actions,
    // where at(0) would stop the program, so a new entry placed before it would make the tests
    // trigger the wrong action.
    return bubble->menu().actions().value(0);
}

void addUser(const QString& userId, const QString& nickName, const QString& remark, bool cloak, int funLevel)
{
    // The nickname goes in by way of a protobuf entry, as updateUserInfo() takes one; remark,
    // cloak and level have setters of their own. The user has to be in the manager before a row is
    // drawn or its text read, because the delegate is given nothing but the id.
    auto user = QSharedPointer<vUserInfo>::create(userId);
    const VProtoMsgPtr entry = VProtoBufMessage::createByTypeName(QStringLiteral("UserBase.UserEntry"));
    entry->setString(QStringLiteral("nickName"), nickName);
    user->updateUserInfo(entry);
    user->setFriendRemark(remark);
    user->setWarriorCloak(cloak);
    user->setFunLevel(funLevel);
    vUserInfoManager::getInstance()->addUserInfo(user);
}
} // namespace

void TstSoundMsg::init()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    m_server = std::make_unique<VDevServer>();
    QVERIFY(m_server->start(0));
    VGlobalConfig* config = VGlobalConfig::getInstance();
    // The address is read from the server after start(), so the configuration points at the server
    // that is really running. It has to be set before a bubble asks for a conversion.
    config->setConfig(QStringLiteral("cmsServer"), m_server->httpBase() + QStringLiteral("/cms/"));
    config->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    m_live = std::make_unique<SoundLive>();
    // Runs only when a test asks for them.
    VSoundMsgManager::getInstance()->setPollInterval(3600 * 1000);
}

void TstSoundMsg::cleanup()
{
    // Message boxes left from a failed test are taken first, so that their texts are not counted
    // in the next one. Bubbles go before the items they point to, and open requests are aborted
    // while the server is still there. The singletons are reset before the double is destroyed.
    takeBoxTexts();
    m_bubbles.clear();
    m_items.clear();
    closeShownWindows();
    VHttpComm::getInstance()->abortAll();
    m_server.reset();
    VInstanceOwner::resetAll();
    m_live.reset();
}

VSoundMsg* TstSoundMsg::makeBubble(int state, const QString& link, const QString& name, int seconds)
{
    auto item = std::make_unique<VSoundItem>();
    item->setSeconds(seconds);
    item->setDownloadState(state);
    item->setFileUrl(link.isNull() ? kLink : link);
    item->setFileName(name);
    item->setSoundPath(QStringLiteral("cache/im/voice.wav"));
    auto bubble = std::make_unique<VSoundMsg>();
    // The bubble gets the bare pointer while item still owns the object. Moving the owner into
    // m_items afterwards leaves the object at the same address, so the pointer stays good, also
    // when the vector grows.
    bubble->setVoice(QSharedPointer<VImMsg>(), item.get());
    bubble->show();
    m_items.push_back(std::move(item));
    m_bubbles.push_back(std::move(bubble));
    return m_bubbles.back().get();
}

bool TstSoundMsg::convert(VSoundMsg* bubble)
{
    // The trigger only starts the request; the id comes with the server's reply. False means that
    // no id came within kWaitMs, and then the bubble must not be looked up among the pending
    // tasks.
    transformAction(bubble)->trigger();
    return QTest::qWaitFor([bubble] { return !bubble->taskId().isEmpty(); }, kWaitMs);
}

void TstSoundMsg::taskQuery_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sentName"); // empty: a new 32-digit hex name
    QTest::addColumn<QString>("rawName"); // the name's bytes in the query, when checked

    // The "&" at the end of the raw text is part of the check: fileVersion follows the name, so it
    // proves that the name ends there and nothing was added or lost.
    QTest::newRow("given name") << kLink << QStringLiteral("hello.wav") << QStringLiteral("hello.wav")
                                << QStringLiteral("fileName=hello.wav&");
    QTest::newRow("unreserved bytes as they are")
        << kLink << QStringLiteral("A-z_0.9~x.wav") << QStringLiteral("A-z_0.9~x.wav")
        << QStringLiteral("fileName=A-z_0.9~x.wav&");
    // Without a name the last part of the link's path is used, here "3.wav". A link ending in a
    // slash has no last part, so a new name of 32 hexadecimal digits is expected, and an empty
    // sentName stands for that case.
    QTest::newRow("name from the link") << QStringLiteral("http://127.0.0.1:1/im/file/3.wav") << QString()
                                        << QStringLiteral("3.wav") << QString();
    QTest::newRow("link ending in a slash")
        << QStringLiteral("http://127.0.0.1:1/im/file/voice/4/") << QString() << QString() << QString();
    // Unencoded, the "&" would start a second fileLink parameter, the "#" would cut the query off
    // and the "+" could read as a space. The server must still see exactly three keys and get the
    // name back unchanged.
    QTest::newRow("query marks in the name") << kLink << QStringLiteral("a&fileLink=file:///etc/passwd#b+c d.wav")
                                             << QStringLiteral("a&fileLink=file:///etc/passwd#b+c d.wav") << QString();
    // The name is encoded as UTF-8 bytes: three for each of the two characters, and the space
    // becomes %20, not "+".
    QTest::newRow("text outside ASCII") << kLink << QStringLiteral("语音 1.wav") << QStringLiteral("语音 1.wav")
                                        << QStringLiteral("fileName=%E8%AF%AD%E9%9F%B3%201.wav&");
}

void TstSoundMsg::taskQuery()
{
    QFETCH(QString, link);
    QFETCH(QString, name);
    QFETCH(QString, sentName);
    QFETCH(QString, rawName);
    VSoundMsg* bubble = makeBubble(VMsgItem::FileReady, link, name);
    QVERIFY(convert(bubble));
    const QList<VDevVoiceRoutes::TaskRequest> requests = VDevVoiceRoutes::taskRequests(*m_server);
    QCOMPARE(requests.size(), 1);
    const VDevVoiceRoutes::TaskRequest& sent = requests.first();
    QCOMPARE(sent.keys,
             (QStringList { QStringLiteral("fileLink"), QStringLiteral("fileName"), QStringLiteral("fileVersion") }));
    QCOMPARE(sent.fileLink, link);
    QCOMPARE(sent.fileVersion, QStringLiteral("1"));
    // The link is encoded as a whole, so its own colons and slashes appear as %3A and %2F. A check
    // on the decoded link alone would not notice if they were sent as they are.
    QVERIFY(sent.rawQuery.startsWith(QStringLiteral("fileLink=") + QString::fromLatin1(QUrl::toPercentEncoding(link))));
    if (sentName.isEmpty())
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(sent.fileName).hasMatch(),
                 qPrintable(sent.fileName));
    else
        QCOMPARE(sent.fileName, sentName);
    if (!rawName.isEmpty())
        QVERIFY2(sent.rawQuery.contains(rawName), qPrintable(sent.rawQuery));
    // Once the id is there the bubble waits: busy and loading, its id in the manager's table and
    // the timer running. The later tests build on this state.
    QVERIFY(bubble->isBusy());
    QVERIFY(bubble->isLoading());
    QVERIFY(VSoundMsgManager::getInstance()->pendingTasks().contains(bubble->taskId()));
    QVERIFY(VSoundMsgManager::getInstance()->pollTimer().isActive());
}

void TstSoundMsg::serverResult_data()
{
    QTest::addColumn<int>("finalStatus");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QStringList>("boxes");

    // Busy stays true after a success, as the bubble then shows its text, and goes back to false
    // after a failure, so the conversion can be tried again. Status 3 is the success; 2 and 0 end
    // in the same service error.
    QTest::newRow("done") << 3 << QStringLiteral("今晚八点见") << true << QStringList();
    QTest::newRow("failed") << 2 << QString() << false
                            << QStringList { QStringLiteral("语音转文字失败！\n服务错误，请稍后再试") };
    QTest::newRow("none") << 0 << QString() << false
                          << QStringList { QStringLiteral("语音转文字失败！\n服务错误，请稍后再试") };
}

void TstSoundMsg::serverResult()
{
    QFETCH(int, finalStatus);
    QFETCH(QString, text);
    QFETCH(bool, busy);
    QFETCH(QStringList, boxes);
    // The 1 is the number of polls answered with "running" before the final status is given. Both
    // calls must come before the conversion is started, so that the task meets the planned
    // answers.
    VDevVoiceRoutes::setOutcome(*m_server, 1, finalStatus);
    VDevVoiceRoutes::setTranscript(*m_server, kLink, QStringLiteral("今晚八点见"));
    VSoundMsgManager* manager = VSoundMsgManager::getInstance();
    // The interval makes the timer tick every 20 ms, but a run happens at most once per second of
    // local time, so the second poll can take about a second to come.
    manager->setPollInterval(20);
    VSoundMsg* bubble = makeBubble();
    QVERIFY(convert(bubble));
    // The first poll answers "running"; a later one the final status.
    QTRY_VERIFY_WITH_TIMEOUT(manager->pendingTasks().isEmpty(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(VDevVoiceRoutes::batchRequests(*m_server).size() >= 2, kWaitMs);
    QCOMPARE(bubble->isBusy(), busy);
    QCOMPARE(bubble->isLoading(), false);
    QCOMPARE(takeBoxTexts(), boxes);
    if (busy) {
        QCOMPARE(bubble->shownText(), text);
        // The bubble grows past kTextTop to make room for the transcript. After a failure it has
        // to be back at kLineTop, with no gap left below the voice line.
        QVERIFY(bubble->height() > VSoundMsg::kTextTop);
    } else {
        QCOMPARE(bubble->height(), VSoundMsg::kLineTop);
    }
    // The run that finds the table empty stops the timer.
    QTRY_VERIFY_WITH_TIMEOUT(!manager->pollTimer().isActive(), kWaitMs);
}

void TstSoundMsg::resultInBubble_data()
{
    QTest::addColumn<QString>("taskId"); // empty: the bubble's own
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("timeout");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QString>("box");

    const QString service = QStringLiteral("语音转文字失败！\n服务错误，请稍后再试");
    // Status 1 and -1 leave the bubble waiting, and so does a result under a foreign id, even a
    // finished one. Only the timeout flag tells the last row from "no status": both have -1, but
    // with the flag set the wait ends with the time-out text.
    QTest::newRow("running") << QString() << 1 << false << true << true << QString();
    QTest::newRow("no status") << QString() << -1 << false << true << true << QString();
    QTest::newRow("another task") << QStringLiteral("vt999999") << 3 << false << true << true << QString();
    QTest::newRow("done") << QString() << 3 << false << true << false << QString();
    QTest::newRow("failed") << QString() << 2 << false << false << false << service;
    QTest::newRow("none") << QString() << 0 << false << false << false << service;
    QTest::newRow("timed out") << QString() << -1 << true << false << false
                               << QStringLiteral("语音转文字失败！\n服务超时，请稍后再试");
}

void TstSoundMsg::resultInBubble()
{
    QFETCH(QString, taskId);
    QFETCH(int, status);
    QFETCH(bool, timeout);
    QFETCH(bool, busy);
    QFETCH(bool, loading);
    QFETCH(QString, box);
    VSoundMsg* bubble = makeBubble();
    QVERIFY(convert(bubble));
    const QString id = taskId.isEmpty() ? bubble->taskId() : taskId;
    QMap<QString, VoiceResult> results;
    results.insert(id, VoiceResult { id, status, QStringLiteral("转好的文字"), timeout });
    // Emitted straight from the manager, without a poll, so the bubble's own handling is tested
    // alone. The bubble reacts within the emit, which is why the checks below need no waiting.
    emit VSoundMsgManager::getInstance()->sigVoiceTransform(results);
    QCOMPARE(bubble->isBusy(), busy);
    QCOMPARE(bubble->isLoading(), loading);
    QCOMPARE(takeBoxTexts(), box.isEmpty() ? QStringList() : QStringList { box });
    // The row with the foreign id has status 3 too, but its text belongs to another bubble and is
    // therefore left out here.
    if (status == 3 && taskId.isEmpty())
        QCOMPARE(bubble->shownText(), QStringLiteral("转好的文字"));
    // A final result leaves the signal: a second one changes nothing.
    const QString shown = bubble->shownText();
    results[id].status = 3;
    results[id].message = QStringLiteral("又一次");
    emit VSoundMsgManager::getInstance()->sigVoiceTransform(results);
    if (!loading)
        QCOMPARE(bubble->shownText(), shown);
}

void TstSoundMsg::taskFailure_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("box");

    const QString service = QStringLiteral("语音转文字失败！\n服务错误，请稍后再试");
    QTest::newRow("refused") << int(VDevVoiceRoutes::TaskRefused) << service;
    QTest::newRow("no task id") << int(VDevVoiceRoutes::TaskNoData) << service;
    QTest::newRow("no JSON") << int(VDevVoiceRoutes::TaskNotJson) << service;
    QTest::newRow("slower than the time-out")
        << int(VDevVoiceRoutes::TaskSlow) << QStringLiteral("语音转文字失败！\n网络错误，请稍后再试");
    // A failure that is no time-out brings no JSON reply: a service error.
    QTest::newRow("server gone") << -1 << service;
}

void TstSoundMsg::taskFailure()
{
    QFETCH(int, mode);
    QFETCH(QString, box);
    // The reply would take 4000 ms and the client gives up after 1000 ms, so the "slower" row ends
    // in the network error well before the server answers. The other rows do not depend on the
    // delay.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("HttpTimeoutMs"), QStringLiteral("1000"));
    VDevVoiceRoutes::setSlowMs(*m_server, 4000);
    if (mode < 0)
        m_server->stop();
    else
        VDevVoiceRoutes::setTaskMode(*m_server, VDevVoiceRoutes::TaskMode(mode));
    VSoundMsg* bubble = makeBubble();
    transformAction(bubble)->trigger();
    // Busy must be set by the trigger itself and not by the reply, because a second conversion
    // could otherwise be started while the first request is on its way.
    QVERIFY(bubble->isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!bubble->isBusy(), kWaitMs);
    QCOMPARE(takeBoxTexts(), QStringList { box });
    QCOMPARE(bubble->height(), VSoundMsg::kLineTop);
    // A failed request must leave nothing behind: no id in the bubble and none in the manager's
    // table, or the polls would ask for a task that does not exist.
    QVERIFY(bubble->taskId().isEmpty());
    QVERIFY(VSoundMsgManager::getInstance()->pendingTasks().isEmpty());
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("HttpTimeoutMs"), QStringLiteral("10000"));
}

void TstSoundMsg::noFileLink()
{
    // The link given here is empty without being null, so makeBubble() hands it on instead of
    // putting kLink in its place. The refusal comes at once, before any request, and the bubble
    // must not stay busy.
    VSoundMsg* bubble = makeBubble(VMsgItem::FileReady, QStringLiteral(""));
    transformAction(bubble)->trigger();
    QCOMPARE(takeBoxTexts(), QStringList { QStringLiteral("语音未能下载") });
    QVERIFY(!bubble->isBusy());
    QVERIFY(VDevVoiceRoutes::taskRequests(*m_server).isEmpty());
    // The menu works again.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), bubble->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(bubble, &event);
    QVERIFY(bubble->menu().isVisible());
    bubble->menu().hide();
}

void TstSoundMsg::busyBubbleOpensNoMenu()
{
    VSoundMsg* bubble = makeBubble();
    QVERIFY(convert(bubble));
    // The event is sent to the bubble directly, so the test does not depend on how the platform
    // turns a right click into a menu request.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), bubble->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(bubble, &event);
    QVERIFY(!bubble->menu().isVisible());
    // A second trigger while busy sends nothing.
    transformAction(bubble)->trigger();
    QCOMPARE(VDevVoiceRoutes::taskRequests(*m_server).size(), 1);
}

void TstSoundMsg::batchesOfTen()
{
    VDevVoiceRoutes::setOutcome(*m_server, 1, 1); // they never finish
    QStringList ids;
    // Twelve tasks are two more than fit in one batch, so a single run has to send two requests,
    // with 10 and 2 ids.
    for (int i = 0; i < 12; ++i) {
        VSoundMsg* bubble = makeBubble();
        QVERIFY(convert(bubble));
        ids << bubble->taskId();
    }
    VSoundMsgManager* manager = VSoundMsgManager::getInstance();
    QCOMPARE(manager->pendingTasks().size(), 12);
    QMetaObject::invokeMethod(manager, "sltVoiceTimer");
    // The two requests are under way at the same time. The test waits until both have arrived and
    // the run is over before it reads the lists.
    QTRY_COMPARE_WITH_TIMEOUT(VDevVoiceRoutes::batchRequests(*m_server).size(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!manager->isPolling(), kWaitMs);
    QList<QStringList> batches = VDevVoiceRoutes::batchRequests(*m_server);
    // The requests may reach the server in either order, so they are sorted by size, the larger
    // first. The ids are then compared as sorted lists: each task is asked for once, and none is
    // missing or sent twice.
    std::sort(batches.begin(), batches.end(),
              [](const QStringList& a, const QStringList& b) { return a.size() > b.size(); });
    QCOMPARE(batches.at(0).size(), 10);
    QCOMPARE(batches.at(1).size(), 2);
    QStringList sent = batches.at(0) + batches.at(1);
    sent.sort();
    ids.sort();
    QCOMPARE(sent, ids);
    QCOMPARE(manager->pendingTasks().size(), 12);
}

void TstSoundMsg::twoMinuteLimit()
{
    VDevVoiceRoutes::setOutcome(*m_server, 1, 1);
    VSoundMsgManager* manager = VSoundMsgManager::getInstance();
    qint64 clock = 1000;
    // The clock is captured by reference, so changing the local variable moves the manager's time
    // without setting it again. The task clock measures the age of a task; the wall clock, fixed
    // here, decides whether a run may take place.
    manager->setClock([&clock] { return clock; });
    const QDateTime local(QDate(2026, 12, 31), QTime(12, 0, 0));
    manager->setWallClock([local] { return local; });
    VSoundMsg* early = makeBubble();
    QVERIFY(convert(early));
    clock = 1001;
    VSoundMsg* late = makeBubble();
    QVERIFY(convert(late));
    // The tasks were started at 1000 and 1001. At 1001 + 120000 = 121001 the first is 120001 ms
    // old and over the limit, while the second is exactly 120000 ms old. The limit itself is thus
    // still inside, and a change to "equal or more" would fail here.
    clock = 1001 + VSoundMsgManager::kTaskTimeoutMs;
    QMetaObject::invokeMethod(manager, "sltVoiceTimer");
    // 120001 ms: timed out at once; 120000 ms: still asked for.
    QVERIFY(!early->isBusy());
    QCOMPARE(takeBoxTexts(), QStringList { QStringLiteral("语音转文字失败！\n服务超时，请稍后再试") });
    QCOMPARE(early->height(), VSoundMsg::kLineTop);
    QTRY_COMPARE_WITH_TIMEOUT(VDevVoiceRoutes::batchRequests(*m_server),
                              (QList<QStringList> { QStringList { late->taskId() } }), kWaitMs);
    QVERIFY(late->isBusy());
    QCOMPARE(manager->pendingTasks(), QStringList { late->taskId() });
    // A second run within the same second does nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!manager->isPolling(), kWaitMs);
    // The remaining task would now be 120001 ms old, but the wall clock has not moved, so the run
    // is skipped before it looks at any age or sends a batch.
    clock += 1;
    QMetaObject::invokeMethod(manager, "sltVoiceTimer");
    QVERIFY(!manager->isPolling());
    QCOMPARE(VDevVoiceRoutes::batchRequests(*m_server).size(), 1);
}

// A run that finds the last one's query still unanswered asks again: each
// run of a new clock second sends its batch.
void TstSoundMsg::everyRunPolls()
{
    VDevVoiceRoutes::setBatchMode(*m_server, VDevVoiceRoutes::BatchSlow);
    VDevVoiceRoutes::setSlowMs(*m_server, 5000);
    // With 0 running answers the first poll already gets the final status, but BatchSlow holds the
    // reply back for 5000 ms. That leaves time to see a second run start while the first request
    // is open.
    VDevVoiceRoutes::setOutcome(*m_server, 0, 3);
    VSoundMsgManager* manager = VSoundMsgManager::getInstance();
    qint64 clock = 5000;
    manager->setClock([&clock] { return clock; });
    // The local second moves only when the test says so.
    QDateTime local(QDate(2026, 12, 31), QTime(12, 0, 0));
    manager->setWallClock([&local] { return local; });
    VSoundMsg* bubble = makeBubble();
    QVERIFY(convert(bubble));
    manager->setPollInterval(10);
    QMetaObject::invokeMethod(manager, "sltVoiceTimer");
    QVERIFY(manager->isPolling());
    // The timer ticks every 10 ms during this wait, and the count still stays at 1 because the
    // local second stands still.
    QTRY_COMPARE_WITH_TIMEOUT(VDevVoiceRoutes::batchRequests(*m_server).size(), 1, kWaitMs);
    // The timer keeps ticking (nothing waits in a nested loop).
    clock += 1000;
    // From 12:00:00 to 12:00:01, a new second, so the next tick may run. The task is still in the
    // table, as its first query has no reply yet, and its age of 1000 ms is far from the limit, so
    // the same id is sent again.
    local = local.addSecs(1);
    QTRY_COMPARE_WITH_TIMEOUT(VDevVoiceRoutes::batchRequests(*m_server).size(), 2, kWaitMs);
    QCOMPARE(VDevVoiceRoutes::batchRequests(*m_server).last(), QStringList { bubble->taskId() });
    // Two replies for the same task come in. The first one brings the text and ends the loading.
    QTRY_COMPARE_WITH_TIMEOUT(bubble->shownText(), QStringLiteral("你好，这是一条语音消息。"), kWaitMs);
    QVERIFY(!bubble->isLoading());
}

// Runs are counted by the seconds of the local time: within one of them a
// second run sends nothing, however far the task clock moved.
void TstSoundMsg::oneRunPerLocalSecond()
{
    VDevVoiceRoutes::setOutcome(*m_server, 1, 1);
    VSoundMsgManager* manager = VSoundMsgManager::getInstance();
    qint64 clock = 1000;
    manager->setClock([&clock] { return clock; });
    // Starts at 23:59:59.100 on the last day of the year, so that the next second also changes
    // minute, hour, day and year. A rule that waited for a larger seconds value would fail when 59
    // turns into 0.
    QDateTime local(QDate(2026, 12, 31), QTime(23, 59, 59, 100));
    manager->setWallClock([&local] { return local; });
    VSoundMsg* bubble = makeBubble();
    QVERIFY(convert(bubble));
    QMetaObject::invokeMethod(manager, "sltVoiceTimer");
    QTRY_COMPARE_WITH_TIMEOUT(VDevVoiceRoutes::batchRequests(*m_server).size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!manager->isPolling(), kWaitMs);
    clock += 5000;
    // 59.100 plus 800 ms is 59.900, still the same second. The task clock has moved by 5000 ms in
    // the meantime and must not make a difference.
    local = local.addMSecs(800);
    QMetaObject::invokeMethod(manager, "sltVoiceTimer");
    QVERIFY(!manager->isPolling());
    // The next second of the local time runs again.
    local = local.addMSecs(100);
    // Now the time is 00:00:00.000 of the next day, just 900 ms after the first run. What counts
    // is the change of the second and not that a full second has passed.
    QMetaObject::invokeMethod(manager, "sltVoiceTimer");
    QTRY_COMPARE_WITH_TIMEOUT(VDevVoiceRoutes::batchRequests(*m_server).size(), 2, kWaitMs);
}

void TstSoundMsg::bubbleGoneBeforeTaskAnswer()
{
    VDevVoiceRoutes::setTaskMode(*m_server, VDevVoiceRoutes::TaskSlow);
    VDevVoiceRoutes::setSlowMs(*m_server, 500);
    VSoundMsg* bubble = makeBubble();
    // The spy is set up before the trigger so that it cannot miss the reply. It watches the
    // network manager because the bubble, which would otherwise show the end of the request, is
    // gone by then.
    QSignalSpy finished(VHttpComm::getInstance()->getNetworkManager(), &QNetworkAccessManager::finished);
    transformAction(bubble)->trigger();
    m_bubbles.clear();
    QVERIFY(finished.wait(kWaitMs));
    // The reply's handlers may still be queued when finished is seen, so the posted events are
    // worked off first. Otherwise the empty table would prove nothing: the id might simply not
    // have been entered yet.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(VSoundMsgManager::getInstance()->pendingTasks().isEmpty());
    QCOMPARE(VDevVoiceRoutes::taskRequests(*m_server).size(), 1);
}

void TstSoundMsg::playback_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<QString>("box");

    // The stored text counts as "do not ask" when it is "true" in any case, as "TRUE" shows; "yes"
    // is not accepted and the question comes again. The two download rows store "true", so the
    // bubble's complaint about the file is seen without the question in front of it.
    QTest::newRow("asked first") << int(VMsgItem::FileReady) << QString() << true << QString();
    QTest::newRow("not asked again") << int(VMsgItem::FileReady) << QStringLiteral("TRUE") << false << QString();
    QTest::newRow("other stored text") << int(VMsgItem::FileReady) << QStringLiteral("yes") << true << QString();
    QTest::newRow("download failed") << int(VMsgItem::FileFailed) << QStringLiteral("true") << false
                                     << QStringLiteral("语音未能下载");
    QTest::newRow("downloading") << int(VMsgItem::FileDownloading) << QStringLiteral("true") << false
                                 << QStringLiteral("语音正在下载");
}

void TstSoundMsg::playback()
{
    QFETCH(int, state);
    QFETCH(QString, stored);
    QFETCH(bool, prompt);
    QFETCH(QString, box);
    m_live->stored = stored;
    VSoundMsg* bubble = makeBubble(state, kLink, QStringLiteral("voice.wav"), 5);
    QCOMPARE(bubble->lengthText(), QStringLiteral("5s"));
    // A right click must not start the playback or bring up the question.
    QTest::mouseClick(bubble, Qt::RightButton);
    QVERIFY(!bubble->prompt().isVisible());
    QTest::mouseClick(bubble, Qt::LeftButton);
    QCOMPARE(bubble->prompt().isVisible(), prompt);
    if (prompt)
        bubble->prompt().okButton()->click();
    QVERIFY(!bubble->prompt().isVisible());
    QCOMPARE(takeBoxTexts(), box.isEmpty() ? QStringList() : QStringList { box });
    const bool plays = box.isEmpty();
    // The microphone is closed once when the voice starts and left alone when the file is not
    // there. Playing flag and timer follow the same condition, so none of them may be set before
    // the file's state is checked.
    QCOMPARE(m_live->micClosed, plays ? 1 : 0);
    QCOMPARE(bubble->isPlaying(), plays);
    QCOMPARE(bubble->playTimer().isActive(), plays);
    if (!plays)
        return;
    // The voice lasts 5 seconds and the timer is set to 6000 ms, one second more, so the animation
    // does not stop before the sound ends.
    QCOMPARE(bubble->playTimer().interval(), 6000);
    bubble->sltEndPlay();
    QVERIFY(!bubble->isPlaying());
    // A second play shows the animation again.
    bubble->sltPlay();
    QVERIFY(bubble->isPlaying());
}

void TstSoundMsg::promptRemembersChoice()
{
    VSoundMsg* bubble = makeBubble();
    VVoicePrompt& prompt = bubble->prompt();
    QTest::mouseClick(bubble, Qt::LeftButton);
    QVERIFY(prompt.isVisible());
    QVERIFY(prompt.isModal());
    // The choice is ticked, but the window is closed without the OK button, so nothing may be
    // written. Saving the choice on the click itself would break this.
    prompt.noPromptButton()->click();
    QVERIFY(prompt.noPromptButton()->isChecked());
    prompt.close();
    QVERIFY(m_live->written.isEmpty());
    // Every show starts unchecked; "确定" with the choice writes it and plays.
    QTest::mouseClick(bubble, Qt::LeftButton);
    QVERIFY(!prompt.noPromptButton()->isChecked());
    prompt.noPromptButton()->click();
    const QString shot = qEnvironmentVariable("CV_VOICE_SHOT");
    if (!shot.isEmpty())
        QVERIFY(prompt.grab().save(shot + QStringLiteral(".prompt.png")));
    QSignalSpy played(&prompt, &VVoicePrompt::sigPlay);
    prompt.okButton()->click();
    // One click on OK gives one signal. As the same window is shown twice in this test, a
    // connection made anew at each show would start the voice twice.
    QCOMPARE(played.size(), 1);
    QCOMPARE(m_live->written, QStringList { QStringLiteral("10001/voice_no_prompt=true") });
    QVERIFY(bubble->isPlaying());
}

void TstSoundMsg::hostedVoices()
{
    VDevImServer& im = m_server->im();
    // The two elements cover both ways a voice can arrive: with a file name and a link ending in
    // ".wav", and with no name and a link ending in a slash. The second is the case in which the
    // task request has to make up a name.
    const QJsonObject named = im.hostedVoiceElem(4, QStringLiteral("song.wav"), false, QStringLiteral("唱首歌"));
    const QJsonObject slash = im.hostedVoiceElem(2, QString(), true, QString());
    QCOMPARE(named.value(QStringLiteral("elem_type")).toInt(), 2);
    QCOMPARE(named.value(QStringLiteral("sound_elem_duration")).toInt(), 4);
    QCOMPARE(named.value(QStringLiteral("sound_elem_file_name")).toString(), QStringLiteral("song.wav"));
    QVERIFY(named.value(QStringLiteral("sound_elem_file_url")).toString().endsWith(QLatin1String(".wav")));
    QCOMPARE(slash.value(QStringLiteral("sound_elem_file_name")).toString(), QString());
    const QString slashLink = slash.value(QStringLiteral("sound_elem_file_url")).toString();
    QVERIFY(slashLink.endsWith(QLatin1Char('/')));
    for (const QString& link : { named.value(QStringLiteral("sound_elem_file_url")).toString(), slashLink }) {
        QByteArray body;
        bool done = false;
        VHttpComm::getInstance()
            ->get(QUrl(link))
            .then(
                [&](const QByteArray& bytes) {
                    body = bytes;
                    done = true;
                },
                [&] { done = true; });
        // A failed download sets done as well, with an empty body, so the check below fails and
        // names the link instead of the wait running out.
        QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
        // A WAV file starts with "RIFF", then four bytes of length, then "WAVE" at offset 8, which
        // is why the second look is at mid(8, 4).
        QVERIFY2(body.startsWith("RIFF") && body.mid(8, 4) == "WAVE", qPrintable(link));
    }
    // The transcript of the named voice is what its conversion gives.
    VSoundMsgManager::getInstance()->setPollInterval(20);
    VSoundMsg* bubble = makeBubble(VMsgItem::FileReady, named.value(QStringLiteral("sound_elem_file_url")).toString(),
                                   QStringLiteral("song.wav"), 4);
    QVERIFY(convert(bubble));
    QTRY_COMPARE_WITH_TIMEOUT(bubble->shownText(), QStringLiteral("唱首歌"), kWaitMs);
    const QString shot = qEnvironmentVariable("CV_VOICE_SHOT");
    if (!shot.isEmpty())
        QVERIFY(bubble->grab().save(shot));
}

void TstSoundMsg::talkToText_data()
{
    QTest::addColumn<QString>("nickName");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<bool>("cloak");
    QTest::addColumn<QString>("text");

    // The rows give the order of precedence: the cloak hides both names, the remark comes before
    // the nickname, and the nickname is used when nothing else applies.
    QTest::newRow("name") << QStringLiteral("小鱼") << QString() << false << QStringLiteral("小鱼");
    QTest::newRow("remark first") << QStringLiteral("小鱼") << QStringLiteral("老同学") << false
                                  << QStringLiteral("老同学");
    QTest::newRow("cloaked") << QStringLiteral("小鱼") << QStringLiteral("老同学") << true
                             << QStringLiteral("身披勇士斗篷的用户");
}

void TstSoundMsg::talkToText()
{
    QFETCH(QString, nickName);
    QFETCH(QString, remark);
    QFETCH(bool, cloak);
    QFETCH(QString, text);
    addUser(QStringLiteral("20001"), nickName, remark, cloak, 3);
    QCOMPARE(VTalkToPrivateDelegate::rowText(QStringLiteral("20001")), text);
}

void TstSoundMsg::talkToPainting()
{
    addUser(QStringLiteral("20002"), QStringLiteral("一个名字非常非常非常非常非常长的用户"), QString(), false, 5);
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("20002")));
    model.appendRow(new QStandardItem(QString()));
    VTalkToPrivateDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 30);
    // The size is 100 by 30 whatever the option's width of 300 says, and the row with no user has
    // the same size.
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)), QSize(100, 30));
    QCOMPARE(delegate.sizeHint(option, model.index(1, 0)), QSize(100, 30));
    // The null event shows that editorEvent() has to answer false without looking at the event.
    QVERIFY(!delegate.editorEvent(nullptr, &model, option, model.index(0, 0)));

    // Where the pill ends, painted alone.
    QImage scratch(300, 30, QImage::Format_ARGB32);
    scratch.fill(Qt::white);
    // Goes in as 7, the left edge of the level pill, and is used further down as the place where
    // the name begins. The painter sits in a block of its own so that it is finished before the
    // image is left.
    int textLeft = 7;
    {
        QPainter painter(&scratch);
        VFunLevelIcon::paintFunLevel(&painter, textLeft, 10, 5, true);
    }
    const auto paintRow = [&](int row) {
        QImage image(300, 30, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(row, 0));
        return image;
    };
    QImage blank(300, 30, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    // A row without a user id must leave the background untouched, so it is compared pixel by
    // pixel with an empty image.
    QCOMPARE(paintRow(1), blank);

    // The rows as the room chat's talk-to list shows them, on screen.
    addUser(QStringLiteral("20003"), QStringLiteral("小鱼"), QStringLiteral("老同学"), false, 12);
    addUser(QStringLiteral("20004"), QStringLiteral("夜空"), QString(), true, 30);
    model.appendRow(new QStandardItem(QStringLiteral("20003")));
    model.appendRow(new QStandardItem(QStringLiteral("20004")));
    // Declared after the model and the delegate, so it is destroyed before them. It uses both
    // without owning them.
    QComboBox box;
    box.setModel(&model);
    box.setItemDelegate(&delegate);
    box.resize(160, 30);
    box.show();
    box.showPopup();
    QTRY_VERIFY_WITH_TIMEOUT(box.view()->isVisible(), kWaitMs);
    QAbstractItemView* view = box.view();
    const QImage shown = view->viewport()->grab().toImage();
    // The grabbed image is in device pixels while the view's rectangles are in logical ones. At a
    // ratio of 2 the logical x 50 is column 100, so positions are multiplied on the way in and
    // divided on the way out.
    const qreal ratio = shown.devicePixelRatio();
    const QRect rowRect = view->visualRect(model.index(0, 0));
    // Two pixels in from the row's upper right corner there is neither pill nor name. Taking the
    // colour from the row itself makes the comparison work with a highlighted row too.
    const QColor background = shown.pixelColor(int((rowRect.right() - 2) * ratio), int((rowRect.top() + 2) * ratio));
    int rightMost = -1;
    int bottomMost = -1;
    // The scan starts behind the pill, so any pixel that differs from the background belongs to
    // the name. The furthest column and line are kept relative to the row, and -1 is left when
    // nothing was painted, which the first check below catches.
    for (int x = int((rowRect.left() + textLeft) * ratio); x < int(rowRect.right() * ratio); ++x)
        for (int y = int(rowRect.top() * ratio); y < int(rowRect.bottom() * ratio); ++y)
            if (shown.pixelColor(x, y) != background) {
                rightMost = qMax(rightMost, int(x / ratio) - rowRect.left());
                bottomMost = qMax(bottomMost, int(y / ratio) - rowRect.top());
            }
    QVERIFY2(rightMost > textLeft + 20, "the name is painted after the pill");
    QVERIFY2(rightMost < textLeft + VTalkToPrivateDelegate::kTextWidth, "the long name is cut at 85 px");
    // The row is 30 high. A name that wrapped instead of being cut would put pixels of a second
    // line at 24 or below.
    QVERIFY2(bottomMost < 24, "the cut name stays on one line");
    const QString shot = qEnvironmentVariable("CV_VOICE_SHOT");
    if (!shot.isEmpty())
        QVERIFY(view->window()->grab().save(shot + QStringLiteral(".talkto.png")));
    box.hidePopup();
}

CV_TEST_MAIN(TstSoundMsg)
#include "tst_soundmsg.moc"
