// The chat page's message rows and history: the range a rebuild shows and
// its cap, time labels, what a partner's text may show, pictures whose file
// arrives later, failure marks, blocked notices, greetings as notices, the
// page an answer rebuilds; and the page's picture actions (the viewer, the
// header pictures, the photo button).
#include "CvLiveDouble.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "ImLiveDouble.h"
#include "vChatImageLabel.h"
#include "vChatImageView.h"
#include "vChatSystemHello.h"
#include "vChatSystemSafe.h"
#include "vChatTextBrowser.h"
#include "VCustomItem.h"
#include "VDevServer.h"
#include "vFriendChatWidget.h"
#include "VGlobalConfig.h"
#include "VImageItem.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VImMsgModel.h"
#include "VInstanceOwner.h"
#include "VToast.h"
#include "vViewImageLabel.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

// Builds chat pages from hand-made messages and reads the result back from their widgets. model
// has the IM layer create a conversation and empties it, tests fill it with messages under chosen
// keys, and the page then shows them through rebuildMessages, appendMessage or a history signal of
// VImMgr. bubblesOf, noticeTexts and listIndexOf turn the widget tree and the list layout into
// texts and positions that can be compared. init sets the user's id and the live double before a
// test builds its page, and cleanup closes windows before it resets the shared instances. The
// tests that download pictures start a local VDevServer and count its requests.
class TstChatRows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rebuildRange_data();
    void rebuildRange();
    void rebuildCap();
    void appendPastCapDropsOldest();
    void timeLabels_data();
    void timeLabels();
    void partnerTextIsText_data();
    void partnerTextIsText();
    void emptyRowTakesItsTimeLabel();
    void pictureShowsWhenFileArrives();
    void failureMark_data();
    void failureMark();
    void blockedNotice();
    void greetingBecomesNotice();
    void onlyAnsweredPageRebuilds();
    void everyPageGreetsOnEachAnswer();
    void safeCardAfterFirstOwnToday();
    void safeCardNotForHiddenMessage();
    void safeCardMovesOncePerDay();
    void pictureOpensViewer();
    void fullPictureOverPreview();
    void missingPictureAskedOfImLayer();
    void missingPictureDownloadedToItsPath_data();
    void missingPictureDownloadedToItsPath();
    void headerPictures();
    void photoDialogCancelled();

private:
    // The default type 1 is used here for chats with one partner, and 2 for the group.
    QSharedPointer<VImMsgModel> model(const QString& convId, int convType = 1);
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_startDir;
    // Made last in init and released last in cleanup, so it outlives the instances that are reset.
    // A test sets its fields, such as blocked, before it builds the page.
    std::unique_ptr<ImLiveDouble> m_live;
};

namespace {
// The same id goes into the configuration as userId in init and into own messages as their sender.
const QString kMe = QStringLiteral("10001");
// Serves both as the partner's user id and as the id of the conversation with that partner.
const QString kPartner = QStringLiteral("10002");
constexpr int kWaitMs = 15000;

// The time is in seconds, and 0 stands for a message without one. The sender is ignored when own
// is true. The conversation is always kPartner, so tests about another one have to set its id
// afterwards.
QSharedPointer<VImMsg> textMsg(const QString& text, qint64 time, bool own = false, const QString& sender = kPartner)
{
    auto msg = QSharedPointer<VImMsg>::create();
    msg->setConvId(kPartner);
    msg->setConvType(1);
    msg->setOwn(own);
    msg->setSenderId(own ? kMe : sender);
    msg->setTime(time);
    msg->setStatus(VImMsg::StatusSent);
    msg->addTextItem(text);
    return msg;
}

// Returns the bubbles in the order of the object tree, not of the layout. Positions in the list
// come from listIndexOf.
QList<vChatTextBrowser*> bubblesOf(vFriendChatWidget& page)
{
    // Widgets given to deleteLater stay children until their deferred deletion runs. Without this
    // call a rebuilt page could still count its old bubbles.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return page.form().scrollAreaWidgetContents->findChildren<vChatTextBrowser*>();
}

QStringList bubbleTexts(vFriendChatWidget& page)
{
    QStringList texts;
    for (vChatTextBrowser* bubble : bubblesOf(page))
        texts.append(bubble->toPlainText());
    return texts;
}

// The centred grey lines of the list, in order.
QStringList noticeTexts(vFriendChatWidget& page)
{
    QStringList texts;
    QVBoxLayout* list = page.form().verticalLayout_4;
    for (int i = 0; i < list->count(); ++i) {
        // An item without a widget, such as a spacer, gives a null pointer here, which
        // qobject_cast passes on as null.
        auto* label = qobject_cast<QLabel*>(list->itemAt(i)->widget());
        // A notice is recognised by the grey in its style sheet. If that colour changes in the
        // page, this helper finds nothing and has to follow.
        if (label && label->styleSheet().contains(QLatin1String("#8E8E8E")) && !label->isHidden())
            texts.append(label->text());
    }
    return texts;
}

// The list position of a bubble's row, or of a widget placed in the list.
int listIndexOf(vFriendChatWidget& page, QWidget* widget)
{
    QVBoxLayout* list = page.form().verticalLayout_4;
    // A bubble lies somewhere inside its row, so the search climbs from parent to parent until one
    // of them is in the list itself. It gives -1 if none is.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const int index = list->indexOf(w);
        if (index >= 0)
            return index;
    }
    return -1;
}

// The text has to match exactly. Without a match the result is nullptr, for which listIndexOf
// gives -1.
vChatTextBrowser* bubbleWith(vFriendChatWidget& page, const QString& text)
{
    for (vChatTextBrowser* bubble : bubblesOf(page)) {
        if (bubble->toPlainText() == text)
            return bubble;
    }
    return nullptr;
}

// The picture viewers on screen.
QList<vChatImageView*> shownViewers()
{
    QList<vChatImageView*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // topLevelWidgets also contains hidden windows, so only the visible viewers are counted.
        if (auto* view = qobject_cast<vChatImageView*>(widget); view && view->isVisible())
            found.append(view);
    }
    return found;
}

// The colour lets headerPictures tell from a single pixel which of two files is shown.
QByteArray pngOf(const QSize& size, const QColor& colour = Qt::darkCyan)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

void TstChatRows::init()
{
    QCOMPARE(cv::resourcesAnchor(), 1); // the emoji and marks are embedded pictures
    m_startDir = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Relative paths now end in the test's folder. missingPictureAskedOfImLayer relies on this for
    // "cache/im".
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // Makes kMe the current user before a test builds a page.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kMe);
    m_live = std::make_unique<ImLiveDouble>();
}

void TstChatRows::cleanup()
{
    // Windows a test left open, such as a viewer, go first, while the shared instances still
    // exist.
    closeShownWindows();
    // The cap is static and holds for every page, so the 20 set by one test would otherwise reach
    // the next.
    vFriendChatWidget::setMaxShownMessages(vFriendChatWidget::kDefaultMaxShownMessages);
    QDir::setCurrent(m_startDir);
    m_dir.reset();
    VInstanceOwner::resetAll();
    m_live.reset();
}

// The IM layer's model of a conversation, emptied.
QSharedPointer<VImMsgModel> TstChatRows::model(const QString& convId, int convType)
{
    auto seed = QSharedPointer<VImMsg>::create();
    seed->setConvId(convId);
    seed->setConvType(convType);
    seed->addTextItem(QStringLiteral("seed"));
    // Sending a message is what makes the IM layer create the model. The seed is removed again by
    // clear, so the test starts with an empty list.
    VImMgr::getInstance().sendFakeMsg(seed);
    // May be null if the layer made no model for this id, so clear is called only on a model that
    // was found.
    QSharedPointer<VImMsgModel> found = VImMgr::getInstance().getImMsgModelById(convId);
    if (found)
        found->clear();
    return found;
}

void TstChatRows::rebuildRange_data()
{
    QTest::addColumn<int>("oldest"); // 1-based message whose key is oldestKey; 0: key 0
    QTest::addColumn<int>("first");
    // Key 0 stands for a page that has shown nothing yet. All 25 messages are within its first
    // load.
    QTest::newRow("first load") << 0 << 1;
    // A rebuild goes ten messages further back than the oldest one shown: 15 - 10 = 5.
    QTest::newRow("from the 15th") << 15 << 5;
    // Only four older messages exist, so the range stops at the first one.
    QTest::newRow("from the 5th") << 5 << 1;
    // The exact edge: 11 - 10 = 1, with nothing left over.
    QTest::newRow("from the 11th") << 11 << 1;
}

void TstChatRows::rebuildRange()
{
    QFETCH(int, oldest);
    QFETCH(int, first);
    const QSharedPointer<VImMsgModel> messages = model(kPartner);
    QVERIFY(messages);
    const qint64 base = QDateTime::currentSecsSinceEpoch() - 100000;
    // The keys are 2, 4 up to 50, so a key can't be mistaken for a position in the list.
    for (int i = 1; i <= 25; ++i)
        messages->insertMsg(quint64(i) * 2, textMsg(QStringLiteral("消息%1").arg(i), base + i));
    vFriendChatWidget page(kPartner, 1);
    page.setOldestKey(oldest == 0 ? 0 : quint64(oldest) * 2);
    page.rebuildMessages(kPartner);
    const QStringList texts = bubbleTexts(page);
    // From the 5th message on that makes 25 - 5 + 1 = 21 bubbles.
    QCOMPARE(texts.size(), 25 - first + 1);
    QCOMPARE(texts.first(), QStringLiteral("消息%1").arg(first));
    QCOMPARE(texts.last(), QStringLiteral("消息25"));
    // The page remembers the key of its new first row, here 5 x 2 = 10. The next rebuild counts
    // back from there.
    QCOMPARE(page.getOldestKey(), quint64(first) * 2);
    // Another conversation's id rebuilds nothing.
    page.rebuildMessages(QStringLiteral("10003"));
    QCOMPARE(bubbleTexts(page).size(), texts.size());
}

void TstChatRows::rebuildCap()
{
    const QSharedPointer<VImMsgModel> messages = model(kPartner);
    const qint64 base = QDateTime::currentSecsSinceEpoch() - 100000;
    for (int i = 1; i <= 2000; ++i)
        messages->insertMsg(quint64(i) * 2, textMsg(QStringLiteral("第%1条").arg(i), base + i * 120));
    // The model has a limit of its own, apart from the page's. After 2000 inserts it holds exactly
    // kMaxMessages.
    QCOMPARE(messages->getMsgList().size(), VImMsgModel::kMaxMessages);
    vFriendChatWidget page(kPartner, 1);
    page.rebuildMessages(kPartner);
    const QStringList texts = bubbleTexts(page);
    QCOMPARE(texts.size(), vFriendChatWidget::kDefaultMaxShownMessages);
    QCOMPARE(texts.last(), QStringLiteral("第2000条"));
    // The page keeps the newest messages. With a cap of 20 the first one shown would be 2000 - 20
    // + 1 = 1981.
    QCOMPARE(texts.first(), QStringLiteral("第%1条").arg(2000 - vFriendChatWidget::kDefaultMaxShownMessages + 1));
}

void TstChatRows::appendPastCapDropsOldest()
{
    // Lowered before the page is built, so that a few rows are enough to reach the cap.
    vFriendChatWidget::setMaxShownMessages(20);
    const QSharedPointer<VImMsgModel> messages = model(kPartner);
    const qint64 base = QDateTime::currentSecsSinceEpoch() - 100000;
    // The messages are 120 s apart, more than the 60 s that may share a time label, so each row
    // gets a label of its own.
    for (int i = 1; i <= 30; ++i)
        messages->insertMsg(quint64(i) * 2, textMsg(QStringLiteral("m%1").arg(i), base + i * 120));
    vFriendChatWidget page(kPartner, 1);
    page.rebuildMessages(kPartner);
    // Of 30 messages the newest 20 remain, so the first is 30 - 20 + 1 = 11.
    QCOMPARE(bubbleTexts(page).first(), QStringLiteral("m11"));
    for (int i = 31; i <= 35; ++i) {
        const auto msg = textMsg(QStringLiteral("m%1").arg(i), base + i * 120);
        // The message goes into the model as well as to the page, so both know the same history.
        messages->insertMsg(quint64(i) * 2, msg);
        page.appendMessage(msg, true);
    }
    const QStringList texts = bubbleTexts(page);
    // Five rows came in and five had to go: m11 to m15 leave and m16 becomes the first.
    QCOMPARE(texts.size(), 20);
    QCOMPARE(texts.first(), QStringLiteral("m16"));
    QCOMPARE(texts.last(), QStringLiteral("m35"));
    // The key has to follow the dropped rows. Otherwise the next rebuild would count back from a
    // row that is no longer shown.
    QCOMPARE(page.getOldestKey(), quint64(16) * 2);
    // Their time labels went with them.
    QCOMPARE(noticeTexts(page).size(), 20);
}

void TstChatRows::timeLabels_data()
{
    QTest::addColumn<qint64>("gap");
    // Counts the labels over the two messages of today: one if they share it, two if the second
    // has its own.
    QTest::addColumn<int>("labels");
    // Exactly 60 s still shares the label. The row with 61 s is the first gap that gets a new one.
    QTest::newRow("60 s") << qint64(60) << 1;
    QTest::newRow("61 s") << qint64(61) << 2;
}

void TstChatRows::timeLabels()
{
    QFETCH(qint64, gap);
    QFETCH(int, labels);
    const QSharedPointer<VImMsgModel> messages = model(kPartner);
    // Today, but hours from now: the message without time below gets a
    // label of its own only when now is over a minute from the others.
    const int hour = qAbs(QTime::currentTime().hour() - 12) <= 1 ? 6 : 12;
    const QDateTime noon(QDate::currentDate(), QTime(hour, 0, 0));
    // Three days back, so its label needs the date too and never shares one with today's messages.
    const QDateTime otherDay = noon.addDays(-3);
    messages->insertMsg(2, textMsg(QStringLiteral("早"), otherDay.toSecsSinceEpoch()));
    messages->insertMsg(4, textMsg(QStringLiteral("一"), noon.toSecsSinceEpoch()));
    messages->insertMsg(6, textMsg(QStringLiteral("二"), noon.toSecsSinceEpoch() + gap));
    vFriendChatWidget page(kPartner, 1);
    page.rebuildMessages(kPartner);
    const QStringList texts = noticeTexts(page);
    QCOMPARE(texts.size(), 1 + labels);
    // A message of another day is labelled with date and time in the locale's short form. Those of
    // today get the time alone.
    QCOMPARE(texts.at(0), QLocale().toString(otherDay, QLocale::ShortFormat));
    QCOMPARE(texts.at(1), noon.toString(QStringLiteral("hh:mm:ss")));
    if (labels == 2)
        QCOMPARE(texts.at(2), noon.addSecs(gap).toString(QStringLiteral("hh:mm:ss")));

    // A message without time is labelled with the current time.
    page.appendMessage(textMsg(QStringLiteral("现在"), 0), false);
    // The minute may change between the append and this check, so the label may also show the
    // minute before.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm"));
    QVERIFY2(noticeTexts(page).last().startsWith(now)
                 || noticeTexts(page).last().startsWith(
                     QDateTime::currentDateTime().addSecs(-60).toString(QStringLiteral("hh:mm"))),
             qPrintable(noticeTexts(page).last()));
}

void TstChatRows::partnerTextIsText_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString img = QStringLiteral("<img src=\"file:///etc/hostname\">看图");
    const QString table = QStringLiteral("<table><tr><td><table><tr><td>套</td></tr></table></td></tr></table>");
    // The expected text is the input itself: a partner's tags must appear as typed and have no
    // effect.
    QTest::newRow("partner image") << kPartner << img << img;
    QTest::newRow("partner tables") << kPartner << table << table;
    QTest::newRow("partner bold") << kPartner << QStringLiteral("<b>粗体</b>") << QStringLiteral("<b>粗体</b>");
    // The one sender in this table whose markup is applied, so the tags disappear and only the
    // bold word is left.
    QTest::newRow("server notice sender")
        << QStringLiteral("10004") << QStringLiteral("<b>粗体</b>") << QStringLiteral("粗体");
}

void TstChatRows::partnerTextIsText()
{
    QFETCH(QString, sender);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    model(sender);
    vFriendChatWidget page(sender, 1);
    auto msg = textMsg(text, QDateTime::currentSecsSinceEpoch(), false, sender);
    // textMsg always sets kPartner, so the conversation has to be corrected to the row's sender.
    msg->setConvId(sender);
    // The emoji is a picture that the page inserts itself. It has to survive while the pictures
    // and tables in the text do not.
    msg->addFaceItem(3);
    page.appendMessage(msg, false);
    const QList<vChatTextBrowser*> bubbles = bubblesOf(page);
    QCOMPARE(bubbles.size(), 1);
    // Only the start is compared, because the emoji follows the text in the same bubble.
    QVERIFY(bubbles.first()->toPlainText().startsWith(shown));
    // In the document's HTML a tag shown as text is escaped, as in &lt;img. The searches below
    // therefore find only real images and tables.
    const QString html = bubbles.first()->toHtml();
    QVERIFY(!html.contains(QLatin1String("<img src=\"file")));
    QVERIFY(!html.contains(QLatin1String("<table")));
    QVERIFY(html.contains(QLatin1String(":/emoji/3@3x.png")));
}

void TstChatRows::emptyRowTakesItsTimeLabel()
{
    model(kPartner);
    vFriendChatWidget page(kPartner, 1);
    auto msg = textMsg(QString(), QDateTime::currentSecsSinceEpoch());
    // textMsg has already added an empty text item. It is removed so that the custom item is all
    // the message holds.
    msg->clearItems();
    msg->addCustomItem(QStringLiteral("{\"useBubbleId\":\"2\"}"), QStringLiteral("说明"), QString());
    page.appendMessage(msg, false);
    QVERIFY(bubblesOf(page).isEmpty());
    // The message showed nothing, so it must not leave a time label standing over an empty place
    // either.
    QVERIFY(noticeTexts(page).isEmpty());
}

void TstChatRows::pictureShowsWhenFileArrives()
{
    model(kPartner);
    vFriendChatWidget page(kPartner, 1);
    auto msg = textMsg(QString(), QDateTime::currentSecsSinceEpoch());
    msg->clearItems();
    // The test keeps this pointer to change the item after it was handed to the message, and never
    // deletes it itself.
    auto* image = new VImageItem;
    image->setPreview(QString(), QStringLiteral("http://127.0.0.1:1/im/file/a.png"));
    // The picture starts with no path and a download under way, so the row can only show its
    // loading text.
    image->setState(VMsgItem::FileDownloading);
    msg->appendItem(image);
    page.appendMessage(msg, true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* label = page.form().scrollAreaWidgetContents->findChild<vChatImageLabel*>();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("加载中"));
    const QString file = m_dir->filePath(QStringLiteral("cache/im/a.png"));
    // The file has to be complete before the item is called ready, because the row loads it when
    // it hears of the change.
    QVERIFY(CvTestFiles::writeFile(file, pngOf(QSize(140, 70))));
    image->setPreviewPath(file);
    image->setFullPath(file);
    image->setState(VMsgItem::FileReady);
    // Called last, after path and state are set, so whoever listens finds the finished item.
    image->notifyUpdated();
    QTRY_VERIFY_WITH_TIMEOUT(label->isPictureShown(), kWaitMs);
    // The shorter side is 70 already, so the picture keeps its own size.
    QCOMPARE(label->size(), QSize(140, 70));
}

void TstChatRows::failureMark_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("toast");
    // Every row carries the same error text, and the code decides what becomes of it. This code
    // replaces it with a text of its own.
    QTest::newRow("pictures paused") << 10061 << QStringLiteral("发图功能暂停使用");
    QTest::newRow("refused") << 120009 << QStringLiteral("对方拒收");
    // A code without special treatment is added after the text, which gives "对方拒收:7".
    QTest::newRow("other") << 7 << QStringLiteral("对方拒收:7");
}

void TstChatRows::failureMark()
{
    QFETCH(int, code);
    QFETCH(QString, toast);
    model(kPartner);
    vFriendChatWidget page(kPartner, 1);
    auto msg = textMsg(QStringLiteral("没发出去"), QDateTime::currentSecsSinceEpoch(), true);
    // Status and error are set before the append, since the checks follow directly and nothing
    // updates the row later.
    msg->setStatus(VImMsg::StatusFailed);
    msg->setError(code, QStringLiteral("对方拒收"));
    page.appendMessage(msg, true);
    auto* mark = page.form().scrollAreaWidgetContents->findChild<QLabel*>(QStringLiteral("failureMark"));
    QVERIFY(mark);
    QVERIFY(!mark->isHidden());
    // The reason goes to the shared toast. The list itself shows only the mark.
    QCOMPARE(VToast::getInstance()->label()->text(), toast);
    // The mark alone: no text of its own, nothing beside it.
    QVERIFY(mark->toolTip().isEmpty());
    for (const QLabel* label : page.form().scrollAreaWidgetContents->findChildren<QLabel*>())
        QVERIFY2(label->text() != toast, qPrintable(label->objectName()));
}

void TstChatRows::blockedNotice()
{
    // Set before the page is built, so the partner already counts as blocked when the rows are
    // made.
    m_live->blocked = QStringList { kPartner };
    const QSharedPointer<VImMsgModel> messages = model(kPartner);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    messages->insertMsg(2, textMsg(QStringLiteral("一"), now - 200));
    messages->insertMsg(4, textMsg(QStringLiteral("二"), now - 100));
    vFriendChatWidget page(kPartner, 1);
    page.rebuildMessages(kPartner);
    int notices = 0;
    for (QLabel* label : page.form().scrollAreaWidgetContents->findChildren<QLabel*>()) {
        if (label->text().startsWith(QStringLiteral("你已拉黑对方")))
            ++notices;
    }
    // Two messages give two notices: it is repeated for each row and not shown once for the page.
    QCOMPARE(notices, 2);
}

void TstChatRows::greetingBecomesNotice()
{
    model(kPartner);
    vFriendChatWidget page(kPartner, 1);
    auto msg = textMsg(QString(), QDateTime::currentSecsSinceEpoch());
    msg->clearItems();
    // The sayHiFromType field marks the greeting. Its description then appears as a grey line in
    // place of a bubble.
    msg->addCustomItem(QStringLiteral("{\"sayHiFromType\":\"1\"}"), QStringLiteral("对方向你打了招呼"),
                       QStringLiteral("hi"));
    page.appendMessage(msg, false);
    QVERIFY(bubblesOf(page).isEmpty());
    QVERIFY(noticeTexts(page).contains(QStringLiteral("对方向你打了招呼")));
}

void TstChatRows::onlyAnsweredPageRebuilds()
{
    const QSharedPointer<VImMsgModel> first = model(kPartner);
    const QSharedPointer<VImMsgModel> second = model(QStringLiteral("10003"));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    first->insertMsg(2, textMsg(QStringLiteral("甲"), now));
    auto other = textMsg(QStringLiteral("乙"), now);
    // textMsg filled in kPartner for both, so conversation and sender are changed to the second
    // partner.
    other->setConvId(QStringLiteral("10003"));
    other->setSenderId(QStringLiteral("10003"));
    second->insertMsg(2, other);
    vFriendChatWidget pageA(kPartner, 1);
    vFriendChatWidget pageB(QStringLiteral("10003"), 1);
    // Both pages already exist and hear both signals, so each has to compare the id with its own.
    emit VImMgr::getInstance().sigRecvHisttoryList(kPartner);
    emit VImMgr::getInstance().sigRecvHisttoryList(QStringLiteral("10003"));
    QCOMPARE(bubbleTexts(pageA), QStringList { QStringLiteral("甲") });
    QCOMPARE(bubbleTexts(pageB), QStringList { QStringLiteral("乙") });
    // A QPointer becomes null when its widget is deleted, which shows whether a page was rebuilt
    // even if its texts are the same.
    const QPointer<vChatTextBrowser> firstBuilt = bubblesOf(pageA).first();
    const QPointer<vChatTextBrowser> otherBuilt = bubblesOf(pageB).first();
    // Every answer rebuilds its own page, also one that brought nothing new.
    emit VImMgr::getInstance().sigRecvHisttoryList(kPartner);
    // The old bubbles are deleted later through the event queue, so this is needed before the
    // pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!firstBuilt);
    QVERIFY(otherBuilt);
    QCOMPARE(bubbleTexts(pageA), QStringList { QStringLiteral("甲") });
    // Key 1 sorts before the existing key 2, so the message that came last is expected as the
    // first row.
    first->insertMsg(1, textMsg(QStringLiteral("更早"), now - 500));
    emit VImMgr::getInstance().sigRecvHisttoryList(kPartner);
    QCOMPARE(bubbleTexts(pageA), (QStringList { QStringLiteral("更早"), QStringLiteral("甲") }));
}

// Every page receives every answer: a page still waiting for its own
// history runs the greetings too.
void TstChatRows::everyPageGreetsOnEachAnswer()
{
    model(kPartner);
    vFriendChatWidget waiting(QStringLiteral("10007"), 1);
    vFriendChatWidget answered(kPartner, 1);
    emit VImMgr::getInstance().sigRecvHisttoryList(kPartner);
    // The answer was for kPartner, yet the page of 10007 has its greeting as well: this step does
    // not look at the id.
    QCOMPARE(waiting.findChildren<vChatSystemHello*>().size(), 1);
    QCOMPARE(answered.findChildren<vChatSystemHello*>().size(), 1);
}

void TstChatRows::safeCardAfterFirstOwnToday()
{
    const QSharedPointer<VImMsgModel> messages = model(kPartner);
    // Dated today whatever the hour the test runs.
    const qint64 now = QDateTime(QDate::currentDate(), QTime(12, 0)).toSecsSinceEpoch();
    // An own message, but three days old, so the card must not be placed after it.
    messages->insertMsg(2, textMsg(QStringLiteral("昨天的"), now - 3 * 86400, true));
    messages->insertMsg(4, textMsg(QStringLiteral("对方"), now - 30));
    // The first own message of today. The partner's message before it and the second own one after
    // it do not count.
    messages->insertMsg(6, textMsg(QStringLiteral("我先说"), now - 20, true));
    messages->insertMsg(8, textMsg(QStringLiteral("我又说"), now - 10, true));
    vFriendChatWidget page(kPartner, 1);
    page.rebuildMessages(kPartner);
    QWidget* card = page.getSafeCard().data();
    QVERIFY(!card->isHidden());
    // The card takes the place directly below the row, so its index is one higher.
    QCOMPARE(listIndexOf(page, card), listIndexOf(page, bubbleWith(page, QStringLiteral("我先说"))) + 1);
    // A rebuild makes the rows anew but keeps this card widget, which has to return to the same
    // place.
    page.rebuildMessages(kPartner);
    QCOMPARE(listIndexOf(page, card), listIndexOf(page, bubbleWith(page, QStringLiteral("我先说"))) + 1);
    int cards = 0;
    for (int i = 0; i < page.form().verticalLayout_4->count(); ++i)
        cards += page.form().verticalLayout_4->itemAt(i)->widget() == card ? 1 : 0;
    // Adding the card again without taking it out first would list the same widget twice.
    QCOMPARE(cards, 1);
}

void TstChatRows::safeCardNotForHiddenMessage()
{
    const QSharedPointer<VImMsgModel> messages = model(kPartner);
    // Dated today whatever the hour the test runs.
    const qint64 now = QDateTime(QDate::currentDate(), QTime(12, 0)).toSecsSinceEpoch();
    // This is the day's first own message, and its key 2 will lie before the range shown.
    messages->insertMsg(2, textMsg(QStringLiteral("我今天第一句"), now - 1000, true));
    for (int i = 2; i <= 25; ++i)
        messages->insertMsg(quint64(i) * 2, textMsg(QStringLiteral("对方%1").arg(i), now - 1000 + i * 30));
    messages->insertMsg(60, textMsg(QStringLiteral("我后来说"), now - 5, true));
    vFriendChatWidget page(kPartner, 1);
    // Key 30 is the 15th message, so the rebuild starts at the 5th, which has key 10.
    page.setOldestKey(30);
    page.rebuildMessages(kPartner);
    QVERIFY(!bubbleWith(page, QStringLiteral("我今天第一句")));
    // The later own message is visible, but it is not the first of the day, so it does not get the
    // card instead.
    QVERIFY(page.getSafeCard()->isHidden());
    QCOMPARE(listIndexOf(page, page.getSafeCard().data()), -1);
}

void TstChatRows::safeCardMovesOncePerDay()
{
    const QSharedPointer<VImMsgModel> messages = model(kPartner);
    // Dated today whatever the hour the test runs.
    const qint64 now = QDateTime(QDate::currentDate(), QTime(12, 0)).toSecsSinceEpoch();
    messages->insertMsg(2, textMsg(QStringLiteral("对方"), now - 30));
    vFriendChatWidget page(kPartner, 1);
    page.rebuildMessages(kPartner);
    QWidget* card = page.getSafeCard().data();
    // Until now only the partner has written, so the card exists but stays hidden.
    QVERIFY(card->isHidden());
    page.appendMessage(textMsg(QStringLiteral("第一句"), now - 20, true), true);
    QVERIFY(!card->isHidden());
    const int placed = listIndexOf(page, card);
    // It was placed right after the row just appended, which makes it the last entry of the list.
    QCOMPARE(placed, page.form().verticalLayout_4->count() - 1);
    page.appendMessage(textMsg(QStringLiteral("第二句"), now - 10, true), true);
    // The second own message goes below the card and does not pull it along.
    QCOMPARE(listIndexOf(page, card), placed);
    QVERIFY(listIndexOf(page, bubbleWith(page, QStringLiteral("第二句"))) > placed);
    // The group pages have no card.
    model(QStringLiteral("B4001"), 2);
    vFriendChatWidget group(QStringLiteral("B4001"), 2);
    auto own = textMsg(QStringLiteral("群里"), now, true);
    own->setConvId(QStringLiteral("B4001"));
    own->setConvType(2);
    group.appendMessage(own, true);
    // Either form is accepted for a group page: no card at all, or one that is never shown.
    QVERIFY(group.getSafeCard().isNull() || group.getSafeCard()->isHidden());
}

void TstChatRows::pictureOpensViewer()
{
    model(kPartner);
    vFriendChatWidget page(kPartner, 1);
    const QString file = m_dir->filePath(QStringLiteral("cache/im/big.png"));
    QVERIFY(CvTestFiles::writeFile(file, pngOf(QSize(800, 600))));
    auto msg = textMsg(QString(), QDateTime::currentSecsSinceEpoch());
    msg->clearItems();
    auto* image = new VImageItem;
    image->setPreview(file, QStringLiteral("http://127.0.0.1:1/im/file/big.png"));
    image->setFull(file, QStringLiteral("http://127.0.0.1:1/im/file/big.png"));
    image->setState(VMsgItem::FileReady);
    msg->appendItem(image);
    page.appendMessage(msg, false);
    auto* label = page.form().scrollAreaWidgetContents->findChild<vChatImageLabel*>();
    QVERIFY(label);
    // The signal is emitted directly, so the test does not depend on where the label lies or on
    // mouse handling.
    emit label->sigMouseDoubleClick();
    // Checked without a wait: the file is on disk, so the viewer opens within the signal's call.
    QCOMPARE(shownViewers().size(), 1);
    const QPointer<vChatImageView> firstView = shownViewers().first();
    QCOMPARE(firstView->imageWidget()->size(), QSize(800, 600));
    emit label->sigMouseDoubleClick();
    // The first viewer has to be gone as soon as the second double click returns, so there is
    // never more than one.
    QVERIFY(!firstView);
    QCOMPARE(shownViewers().size(), 1);
}

// A picture whose full file has not come yet opens the full picture from its
// address, not the preview its row shows.
void TstChatRows::fullPictureOverPreview()
{
    VDevServer server;
    QVERIFY(server.start(0));
    model(kPartner);
    vFriendChatWidget page(kPartner, 1);
    const QString preview = m_dir->filePath(QStringLiteral("cache/im/small.png"));
    const QSize previewSize(300, 40);
    QVERIFY(CvTestFiles::writeFile(preview, pngOf(previewSize)));
    const QString route = QStringLiteral("/res/app/logo/user/randomFemale/F021");
    auto msg = textMsg(QString(), QDateTime::currentSecsSinceEpoch());
    msg->clearItems();
    auto* image = new VImageItem;
    image->setPreview(preview, QStringLiteral("http://127.0.0.1:1/im/file/small.png"));
    // The full picture has an address but no path, while the preview has its file. Only this
    // address leads to the local server, so the request count shows which picture was fetched.
    image->setFull(QString(), server.httpBase() + route);
    image->setState(VMsgItem::FileReady);
    msg->appendItem(image);
    page.appendMessage(msg, false);
    auto* label = page.form().scrollAreaWidgetContents->findChild<vChatImageLabel*>();
    QVERIFY(label);
    emit label->sigMouseDoubleClick();
    // The viewer has to wait for the download, so it opens some time after the double click.
    QTRY_VERIFY_WITH_TIMEOUT(!shownViewers().isEmpty(), kWaitMs);
    QCOMPARE(server.httpRequests(route).size(), 1);
    QVERIFY(shownViewers().first()->imageWidget()->size() != previewSize);
}

void TstChatRows::missingPictureAskedOfImLayer()
{
    VDevServer server;
    QVERIFY(server.start(0));
    model(kPartner);
    vFriendChatWidget page(kPartner, 1);
    const QString path = QStringLiteral("/res/app/logo/user/randomFemale/F021");
    auto msg = textMsg(QString(), QDateTime::currentSecsSinceEpoch());
    msg->clearItems();
    auto* image = new VImageItem;
    image->setPreview(QString(), server.httpBase() + path);
    // Failed and without a path: appending the row is already enough to start the request, with no
    // click.
    image->setState(VMsgItem::FileFailed);
    msg->appendItem(image);
    page.appendMessage(msg, false);
    auto* label = page.form().scrollAreaWidgetContents->findChild<vChatImageLabel*>();
    QVERIFY(label);
    // The row asked the IM layer for the file once, and shows it when it lands in the cache.
    QTRY_VERIFY_WITH_TIMEOUT(label->isPictureShown(), kWaitMs);
    QCOMPARE(server.httpRequests(path).size(), 1);
    // The cache folder is relative to the working directory, which init has set to the test's
    // folder.
    QVERIFY(image->getPreviewPath().startsWith(QDir(QStringLiteral("cache/im")).absolutePath()));
    QCOMPARE(label->size(), QSize(70, 70));
    // Removed since: a double click asks again and opens the viewer once it is back.
    QVERIFY(QFile::remove(image->getPreviewPath()));
    emit label->sigMouseDoubleClick();
    QTRY_VERIFY_WITH_TIMEOUT(!shownViewers().isEmpty(), kWaitMs);
    // One request for the missing file and one after its removal. Showing it in between cost none.
    QCOMPARE(server.httpRequests(path).size(), 2);
}

void TstChatRows::missingPictureDownloadedToItsPath_data()
{
    QTest::addColumn<QString>("localPath"); // below the test folder; empty: none yet
    // With a path the message is also made an own one, like a picture the user sent and later
    // moved.
    QTest::newRow("own picture moved away") << QStringLiteral("sent/photo.png");
    QTest::newRow("no file yet") << QString();
}

// A double click on a picture without its file downloads the address itself,
// writes the body to the picture's path and opens the viewer on it (the IM
// layer's own download of the element is kept running, so it fetches nothing).
void TstChatRows::missingPictureDownloadedToItsPath()
{
    QFETCH(QString, localPath);
    VDevServer server;
    QVERIFY(server.start(0));
    model(kPartner);
    vFriendChatWidget page(kPartner, 1);
    const QString route = QStringLiteral("/res/app/logo/user/randomFemale/F021");
    const QString path = localPath.isEmpty() ? QString() : m_dir->filePath(localPath);
    // Only the folder is created. The file itself stays missing, which is the case under test.
    if (!path.isEmpty())
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    auto msg = textMsg(QString(), QDateTime::currentSecsSinceEpoch(), !path.isEmpty());
    msg->clearItems();
    auto* image = new VImageItem;
    image->setPreview(path, server.httpBase() + route);
    image->setFull(path, server.httpBase() + route);
    image->setState(VMsgItem::FileDownloading);
    msg->appendItem(image);
    page.appendMessage(msg, false);
    auto* label = page.form().scrollAreaWidgetContents->findChild<vChatImageLabel*>();
    QVERIFY(label);
    emit label->sigMouseDoubleClick();
    QTRY_VERIFY_WITH_TIMEOUT(!shownViewers().isEmpty(), kWaitMs);
    vChatImageView* shown = shownViewers().first();
    // A second request here would mean that the IM layer had fetched the element too.
    QCOMPARE(server.httpRequests(route).size(), 1);
    QVERIFY(!shown->imageWidget()->size().isEmpty());
    // The body has to be at the picture's own path and readable as an image, not merely shown in
    // the viewer.
    if (!path.isEmpty())
        QVERIFY2(QImage(path).width() > 0, qPrintable(path));
}

void TstChatRows::headerPictures()
{
    vFriendChatWidget page(kPartner, 1);
    const QString other = m_dir->filePath(QStringLiteral("res/logo/10003.png"));
    const QString mine = m_dir->filePath(QStringLiteral("res/logo/10002.png"));
    QVERIFY(CvTestFiles::writeFile(other, pngOf(QSize(120, 120), Qt::red)));
    QVERIFY(CvTestFiles::writeFile(mine, pngOf(QSize(120, 120), Qt::blue)));
    // The red picture belongs to another user and comes first. The page has to drop it by its id,
    // or it could fill the header.
    page.sltToShowImage(QStringLiteral("10003"), other, E_LoadImage_Avatar);
    page.sltToShowImage(kPartner, mine, E_LoadImage_Avatar);
    QTRY_VERIFY_WITH_TIMEOUT(!page.form().labelLogo->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
    const QImage shown = page.form().labelLogo->pixmap(Qt::ReturnByValue).toImage();
    // The file is 120 x 120 and the header shows it at 80 x 80, so pixel 40, 40 below is the
    // centre.
    QCOMPARE(shown.size(), QSize(80, 80));
    QCOMPARE(QColor(shown.pixel(40, 40)), QColor(Qt::blue));
}

void TstChatRows::photoDialogCancelled()
{
    vFriendChatWidget page(kPartner, 1);
    page.show();
    int dialogs = 0;
    // sltPhotoClicked returns only after the dialog is closed. The timer keeps firing in the
    // dialog's own event loop and can reject it from there, so it has to be started first.
    QTimer closer;
    closer.setInterval(20);
    connect(&closer, &QTimer::timeout, &closer, [&dialogs] {
        // The timer may fire before the dialog is up. Then there is no such modal widget, and the
        // next tick tries again.
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            ++dialogs;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("打开"));
            dialog->reject();
        }
    });
    closer.start();
    page.sltPhotoClicked();
    closer.stop();
    QCOMPARE(dialogs, 1);
    // Cancelling must leave no trace in the list: neither a bubble nor an empty picture row.
    QVERIFY(bubblesOf(page).isEmpty());
    QVERIFY(page.form().scrollAreaWidgetContents->findChildren<vChatImageLabel*>().isEmpty());
}

CV_TEST_MAIN(TstChatRows)
#include "tst_chatrows.moc"
