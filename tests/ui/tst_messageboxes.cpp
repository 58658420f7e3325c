// The message and question boxes: what their static functions return for
// each way of closing them, modality, duplicates, links, titled text and the
// video box's Ok. With CV_UI_DEMO=<folder> the demo case saves each box.
#include "CvTestMain.h"
#include "KxServerComm.h"
#include "KxServerResponse.h"
#include "MyMessageBox.h"
#include "MyQuestionBox.h"
#include "MyTitleMessageBox.h"
#include "MyVideoMessageBox.h"
#include "UiDemo.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "vH5WebConfigMgr.h"
#include "VInstanceOwner.h"
#include "vSignalsMgr.h"
#include "vUiKitRelay.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Runs action on the first visible modal widget of type Box; closes whatever
// is modal after half a minute so that a failing case cannot hang (only a
// failing case waits that long).
template <class Box> void onModal(std::function<void(Box*)> action)
{
    // The call returns at once, and the polling happens in the event loop of the box that is
    // opened next. Tests therefore call onModal before the blocking call. The timer has no parent
    // and deletes itself in both branches.
    auto* poll = new QTimer;
    // The half minute counts from this call, not from the moment a box appears.
    const QDeadlineTimer deadline(30000);
    QObject::connect(poll, &QTimer::timeout, [poll, action, deadline] {
        QWidget* modal = QApplication::activeModalWidget();
        // The cast fails for a modal widget of another type, and the poll then simply goes on
        // until the deadline.
        Box* box = qobject_cast<Box*>(modal);
        if (box && box->isVisible()) {
            poll->deleteLater();
            // Stopped before the action because the action may run an event loop of its own, in
            // which a live timer would start it a second time. The deletion is merely scheduled,
            // so the lambda survives until the action is done.
            poll->stop();
            action(box);
        } else if (deadline.hasExpired()) {
            poll->deleteLater();
            poll->stop();
            qWarning("no modal box showed up");
            if (modal)
                modal->close();
        }
    });
    poll->start(10);
}

QPushButton* buttonNamed(QWidget* box, const QString& name)
{
    return box->findChild<QPushButton*>(name);
}

QPushButton* buttonWithText(QWidget* box, const QString& text)
{
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
        // The caption must match exactly. isVisibleTo skips buttons hidden inside the box and
        // works even if the box itself is not shown; with no match the result is nullptr.
        if (button->text() == text && button->isVisibleTo(box))
            return button;
    }
    return nullptr;
}

// How a test closes a box.
enum class Close
{
    Yes,
    No,
    Ok,
    CloseButton,
    Escape
};

// Yes, No and Ok are found by their default captions, so they suit just boxes opened without
// captions of their own. The close button is found by its object name.
void closeBox(QDialog* box, Close how)
{
    switch (how) {
    case Close::Escape:
        QTest::keyClick(box, Qt::Key_Escape);
        return;
    case Close::CloseButton:
        QTest::mouseClick(buttonNamed(box, QStringLiteral("pushButtonClose")), Qt::LeftButton);
        return;
    case Close::Yes:
        QTest::mouseClick(buttonWithText(box, QStringLiteral("是")), Qt::LeftButton);
        return;
    case Close::No:
        QTest::mouseClick(buttonWithText(box, QStringLiteral("否")), Qt::LeftButton);
        return;
    case Close::Ok:
        QTest::mouseClick(buttonWithText(box, QStringLiteral("知道了")), Qt::LeftButton);
        return;
    }
}

// Stands in for the customer-service chat window.
class ServiceChat : public QWidget
{
    Q_OBJECT
public:
    // One entry per call, in order, so a test can check both how often and with what the chat was
    // opened.
    QList<bool> opened;
    // Invokable, so it can be called by name through the meta-object by code that does not know
    // this class.
    Q_INVOKABLE void openServiceChat(bool fromRoom) { opened << fromRoom; }
};

// Exposes the dialog's own placement for comparison.
class PlacementProbe : public QDialog
{
public:
    using QDialog::adjustPosition;
};

} // namespace

// Needed to use Close as a column type in the data functions. It has to stand at global scope,
// outside the unnamed namespace, and before the first use.
Q_DECLARE_METATYPE(Close)

class TestMessageBoxes : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void informationResult_data();
    void informationResult();
    void questionResult_data();
    void questionResult();
    void buttonTextsAndOrder_data();
    void buttonTextsAndOrder();
    void serviceLinkIsWindowModalAndOpensChat();
    void plainTextIsApplicationModal();
    void duplicateOfRunningBoxIsNotShown();
    void safeModeTextIsNeverShown();
    void nonModalReturnsAtOnceAndDeletesItself();
    void networkFailureBoxStaysWhenChannelReturns();
    void placedBelowRightOfDialogPlacement();
    void parentlessBoxStandsOverTheActiveWindow();
    void protocolErrorEndsProcess();
    void titledTextSplitsAtFirstNewline_data();
    void titledTextSplitsAtFirstNewline();
    void pactLinkOpensConfiguredPage();
    void titledNonModalBoxIsNotModal();
    void titledDuplicateComparesJoinedText();
    void videoOk_data();
    void videoOk();
    void questionBoxAsk_data();
    void questionBoxAsk();
    void questionBoxCentresOnParent();
    void dragWhileLeftIsHeld_data();
    void dragWhileLeftIsHeld();
    void demo();
};

void TestMessageBoxes::init()
{
    // Runs before each test function and each data row, so every case starts with this maker
    // registered. The object name is set on the chat before it is handed out.
    vGlobalWidgetManager::getInstance()->setServiceChatWidgetMaker([] {
        auto* chat = new ServiceChat;
        chat->setObjectName(QStringLiteral("serviceChat"));
        return chat;
    });
}

void TestMessageBoxes::cleanup()
{
    // videoOk puts a room id here, which would otherwise decide the outcome of later cases.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    // A failed check returns early and can leave a box open, which the next case would then find.
    // Boxes on a test's stack are already destroyed here, so just heap ones remain. The list is a
    // copy, so deleting does not disturb the loop.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(top))
            delete top;
    }
    VInstanceOwner::resetAll();
}

void TestMessageBoxes::informationResult_data()
{
    QTest::addColumn<Close>("how");
    QTest::addColumn<int>("expected");
    QTest::newRow("ok") << Close::Ok << int(QDialogButtonBox::Ok);
    // The close button reports Cancel although the information box is opened without a Cancel
    // button.
    QTest::newRow("close button") << Close::CloseButton << int(QDialogButtonBox::Cancel);
    // Escape rejects the dialog, and the result is QDialog::Rejected, which is 0 and none of the
    // standard buttons.
    QTest::newRow("escape") << Close::Escape << 0;
}

void TestMessageBoxes::informationResult()
{
    QFETCH(Close, how);
    QFETCH(int, expected);
    // Has to come first, because information() does not return until the box is closed.
    onModal<MyMessageBox>([how](MyMessageBox* box) { closeBox(box, how); });
    QCOMPARE(MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("操作成功")), expected);
}

void TestMessageBoxes::questionResult_data()
{
    QTest::addColumn<Close>("how");
    QTest::addColumn<int>("expected");
    QTest::newRow("yes") << Close::Yes << int(QDialogButtonBox::Yes);
    QTest::newRow("no") << Close::No << int(QDialogButtonBox::No);
    QTest::newRow("close button") << Close::CloseButton << int(QDialogButtonBox::Cancel);
    QTest::newRow("escape") << Close::Escape << 0;
}

void TestMessageBoxes::questionResult()
{
    QFETCH(Close, how);
    QFETCH(int, expected);
    onModal<MyMessageBox>([how](MyMessageBox* box) { closeBox(box, how); });
    QCOMPARE(MyMessageBox::question(nullptr, QStringLiteral("提示"), QStringLiteral("确定删除吗？")), expected);
    // The first poll is finished once the first box has closed, so the second can be set up for
    // the other class. Both classes must return the same values.
    onModal<MyTitleMessageBox>([how](MyTitleMessageBox* box) { closeBox(box, how); });
    QCOMPARE(MyTitleMessageBox::question(nullptr, QStringLiteral("提示"), QStringLiteral("确定删除吗？")), expected);
}

void TestMessageBoxes::buttonTextsAndOrder_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("okText");
    QTest::addColumn<QString>("cancelText");
    QTest::addColumn<QStringList>("texts"); // left to right
    const int yesNo = QDialogButtonBox::Yes | QDialogButtonBox::No;
    const int okCancel = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    // No stands to the left of Yes. The okText column also captions the Yes button, and cancelText
    // the No button, as the next row shows.
    QTest::newRow("yes no defaults") << yesNo << QString() << QString() << QStringList { "否", "是" };
    QTest::newRow("yes no texts") << yesNo << QStringLiteral("删除") << QStringLiteral("保留")
                                  << QStringList { "保留", "删除" };
    QTest::newRow("ok defaults") << int(QDialogButtonBox::Ok) << QString() << QString() << QStringList { "知道了" };
    // With this pair the order is the other way round: Ok stands left of Cancel. The empty
    // cancelText falls back to the default caption.
    QTest::newRow("ok cancel texts") << okCancel << QStringLiteral("前往") << QString()
                                     << QStringList { "前往", "取消" };
}

void TestMessageBoxes::buttonTextsAndOrder()
{
    QFETCH(int, buttons);
    QFETCH(QString, okText);
    QFETCH(QString, cancelText);
    QFETCH(QStringList, texts);
    MyMessageBox box(nullptr, QStringLiteral("提示"), QStringLiteral("信息"), okText, cancelText,
                     QDialogButtonBox::StandardButtons(buttons), QDialogButtonBox::NoButton);
    // Shown so that the layout has placed the buttons; their x positions are compared below.
    box.show();
    QList<QPushButton*> row;
    for (QPushButton* button : box.findChildren<QPushButton*>()) {
        if (button->objectName() != QLatin1String("pushButtonClose"))
            row << button;
    }
    // findChildren follows the object tree and not the screen, so the buttons are sorted by
    // position before their captions are compared.
    std::sort(row.begin(), row.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    QStringList shown;
    for (QPushButton* button : row) {
        shown << button->text();
        QCOMPARE(button->size(), QSize(80, 30));
    }
    QCOMPARE(shown, texts);
}

void TestMessageBoxes::serviceLinkIsWindowModalAndOpensChat()
{
    auto* chat = qobject_cast<ServiceChat*>(vGlobalWidgetManager::getInstance()->getServiceChatWidget());
    QVERIFY(chat);
    // The chat may be used by more than one case, so earlier calls are dropped before counting.
    chat->opened.clear();
    Qt::WindowModality modality = Qt::NonModal;
    QString labelText;
    onModal<MyMessageBox>([&](MyMessageBox* box) {
        // Read while the box is open, since information() gives back a number and no access to the
        // box.
        modality = box->windowModality();
        labelText = box->text();
        auto* label = box->findChild<QLabel*>(QStringLiteral("label_MyMessageBox"));
        // The message consists of nothing but the link, so a click at the label's centre can land
        // on it.
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
        closeBox(box, Close::Ok);
    });
    MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("[联系客服]"));
    // A window-modal box leaves windows outside its own parent chain usable. An application-modal
    // one would block the chat that the link opens.
    QCOMPARE(modality, Qt::WindowModal);
    QCOMPARE(labelText, QStringLiteral("<a href=\"联系客服\">联系客服</a>"));
    // One click gives one call, with false for fromRoom.
    QCOMPARE(chat->opened, QList<bool> { false });
    // Every bracketed occurrence is turned into a link and loses its brackets, unlike the pact
    // word of the titled boxes, where just the first one is linked.
    QCOMPARE(MyMessageBox::linkServiceText(QStringLiteral("请[联系客服]或[联系客服]")),
             QStringLiteral("请<a href=\"联系客服\">联系客服</a>或<a href=\"联系客服\">联系客服</a>"));
}

void TestMessageBoxes::plainTextIsApplicationModal()
{
    Qt::WindowModality modality = Qt::NonModal;
    onModal<MyMessageBox>([&](MyMessageBox* box) {
        modality = box->windowModality();
        closeBox(box, Close::Ok);
    });
    MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("余额不足"));
    // Without the service link the box blocks all windows of the application.
    QCOMPARE(modality, Qt::ApplicationModal);
}

void TestMessageBoxes::duplicateOfRunningBoxIsNotShown()
{
    // Starts at -1, a value that shows whether the inner call was made at all, since 0 is the
    // answer expected from it.
    int second = -1;
    int boxesWhileRunning = 0;
    onModal<MyMessageBox>([&](MyMessageBox* box) {
        // This runs inside the first box's event loop, so that box is still open when the same
        // title and text are passed again.
        second = MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("网络错误"));
        for (QWidget* top : QApplication::topLevelWidgets())
            boxesWhileRunning += (qobject_cast<MyMessageBox*>(top) && top->isVisible()) ? 1 : 0;
        closeBox(box, Close::Ok);
    });
    QCOMPARE(MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("网络错误")),
             int(QDialogButtonBox::Ok));
    // The suppressed box returns 0, the same as Escape, so a caller cannot tell the two apart.
    QCOMPARE(second, 0);
    QCOMPARE(boxesWhileRunning, 1);
}

void TestMessageBoxes::safeModeTextIsNeverShown()
{
    // Announced before the call; the case also fails if this message does not appear.
    QTest::ignoreMessage(QtDebugMsg, "处于安全模式弹窗直接跳过");
    // No onModal is set up here, because the call must return Cancel without opening anything.
    QCOMPARE(MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("您的账号处于安全模式")),
             int(QDialogButtonBox::Cancel));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMessageBoxes::nonModalReturnsAtOnceAndDeletesItself()
{
    // With false as the last argument the call does not wait for an answer and returns 0.
    QCOMPARE(MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("已保存"), false), 0);
    // The pointer turns null when the box is deleted, which the last check relies on.
    QPointer<MyMessageBox> box;
    // The box can be reached just through the list of top-level windows, since the call returned a
    // number.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<MyMessageBox*>(top))
            box = found;
    }
    QVERIFY(box);
    QVERIFY(box->isVisible());
    // The false above concerns the waiting: the box still blocks the other windows and stays on
    // top. The titled box behaves differently, see titledNonModalBoxIsNotModal.
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
    closeBox(box, Close::Ok);
    // The deletion happens from the event loop after the click, hence the retrying check.
    QTRY_VERIFY(box.isNull());
}

// A box telling of a network failure is a box like any other: shown, and
// left open when the command channel comes back.
void TestMessageBoxes::networkFailureBoxStaysWhenChannelReturns()
{
    // The message contains the text that stands for a network failure, so it would match any
    // special treatment of such boxes.
    const QString text = QStringLiteral("请求失败: ") + KxResultCode::networkErrorText();
    QCOMPARE(MyMessageBox::information(nullptr, QStringLiteral("提示"), text, false), 0);
    QPointer<MyMessageBox> box;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<MyMessageBox*>(top))
            box = found;
    }
    QVERIFY(box);
    QVERIFY(box->isVisible());
    // Emitted by the test itself, so no server or real connection is involved.
    emit KxServerComm::getInstance()->sigConnectionLost(false);
    // Lets queued slots and scheduled deletions run, so a box that closes on the signal would be
    // gone before the next check.
    QCoreApplication::processEvents();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    closeBox(box, Close::Ok);
    QTRY_VERIFY(!box);
}

void TestMessageBoxes::placedBelowRightOfDialogPlacement()
{
    QWidget parent;
    parent.setGeometry(200, 150, 800, 600);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // QDialog computes its placement in a protected function, which the probe makes callable. The
    // probe itself is not shown.
    PlacementProbe probe;
    probe.setParent(&parent, Qt::Dialog | Qt::FramelessWindowHint);
    // The placement depends on the dialog's size and window flags, so both have to agree with the
    // message box. A change of the box's size must be repeated here.
    probe.setFixedSize(304, 168);
    probe.adjustPosition(&parent);
    QPoint placed;
    onModal<MyMessageBox>([&](MyMessageBox* box) {
        placed = box->pos();
        closeBox(box, Close::Ok);
    });
    MyMessageBox::information(&parent, QStringLiteral("提示"), QStringLiteral("位置"));
    // Comparing with Qt's own result keeps the expectation independent of screen and window frame;
    // just the offset of 10 right and 50 down is fixed.
    QCOMPARE(placed, probe.pos() + QPoint(10, 50));
}

// A notice without a parent lies over the window the user works in, not
// at the screen's centre.
void TestMessageBoxes::parentlessBoxStandsOverTheActiveWindow()
{
    QWidget owner;
    owner.setGeometry(40, 30, 700, 500);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    owner.activateWindow();
    // Activation is asynchronous, and the box is opened over the window that is active at the time
    // of the call, so this has to be settled first.
    QTRY_COMPARE(QApplication::activeWindow(), &owner);
    MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("位置"), false);
    QPointer<MyMessageBox> box;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<MyMessageBox*>(top))
            box = found;
    }
    QVERIFY(box);
    // The whole frame must lie within the owner's; an overlap is not enough. On failure the
    // message gives the position.
    QVERIFY2(owner.frameGeometry().contains(box->frameGeometry()),
             qPrintable(QStringLiteral("box at %1,%2").arg(box->x()).arg(box->y())));
    closeBox(box, Close::Ok);
    QTRY_VERIFY(box.isNull());
}

// A protocol error box ends the process with -1 once it is closed.
void TestMessageBoxes::protocolErrorEndsProcess()
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // The box ends its process, so it is run in a second copy of this executable; main()
    // recognises the switch and runs runProtocolErrorBox.
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--protocol-error-box") });
    // Longer than the half minute after which onModal gives up, so a child in which no matching
    // box appears can still end by itself.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // Unix keeps the low eight bits of an exit code, so -1 is read as 255. A child that got past
    // the box would return 0 and fail here.
    QCOMPARE(child.exitCode(), 255);
}

void TestMessageBoxes::titledTextSplitsAtFirstNewline_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    const QString pact = QStringLiteral("<a style='color:#0000FF;text-decoration:none;' href=\"《文明公约》\">"
                                        "《文明公约》</a>");
    QTest::newRow("two lines") << QStringLiteral("房间公告\n请文明发言") << QStringLiteral("房间公告")
                               << QStringLiteral("请文明发言");
    // Without a newline the whole text is the message and the title stays empty.
    QTest::newRow("one line") << QStringLiteral("请文明发言") << QString() << QStringLiteral("请文明发言");
    // Later newlines belong to the message.
    QTest::newRow("three lines") << QStringLiteral("a\nb\nc") << QStringLiteral("a") << QStringLiteral("b\nc");
    QTest::newRow("pact word, first only")
        << QStringLiteral("警告\n违反《文明公约》，再犯《文明公约》") << QStringLiteral("警告")
        << QStringLiteral("违反") + pact + QStringLiteral("，再犯《文明公约》");
}

void TestMessageBoxes::titledTextSplitsAtFirstNewline()
{
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, message);
    MyTitleMessageBox titled(nullptr, QStringLiteral("提示"), text, QString(), QString(), QDialogButtonBox::Ok,
                             QDialogButtonBox::NoButton);
    // The labels exist and are filled once the constructor is done, so the boxes need not be
    // shown.
    QCOMPARE(titled.findChild<QLabel*>(QStringLiteral("label_title"))->text(), title);
    QCOMPARE(titled.findChild<QLabel*>(QStringLiteral("label_MyTitleMessageBox"))->text(), message);
    MyVideoMessageBox video(nullptr, QStringLiteral("提示"), text, QString(), QString(), QDialogButtonBox::Ok,
                            QDialogButtonBox::NoButton);
    // The video box must split the same text in the same way, so both classes are run on every
    // row.
    QCOMPARE(video.titleText(), title);
    QCOMPARE(video.text(), message);
}

void TestMessageBoxes::pactLinkOpensConfiguredPage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile table(dir.filePath(QStringLiteral("H5WebConfig.json")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write(R"({"type": 21, "name": "H5WebConfig", "version": 1,
                    "rows": [{"id": 47, "name": "pact", "url": "pact/civility.html"}]})");
    // Closing writes out the buffered data before the table is read back by name.
    table.close();
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(table.fileName()));
    // The page address is put together from this server setting and the row's url, as the expected
    // address below shows.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://127.0.0.1:9/img"));

    QSignalSpy opened(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    MyTitleMessageBox box(nullptr, QStringLiteral("提示"), QStringLiteral("请遵守《文明公约》"), QString(), QString(),
                          QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    auto* label = box.findChild<QLabel*>(QStringLiteral("label_MyTitleMessageBox"));
    // The signal is emitted directly, so no click has to hit the link. The second link is unknown
    // and must open nothing, which is why the count stays at 1.
    emit label->linkActivated(QStringLiteral("《文明公约》"));
    emit label->linkActivated(QStringLiteral("别的链接"));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().at(0).toString(), QStringLiteral("http://127.0.0.1:9/img/pact/civility.html"));
    QCOMPARE(opened.first().at(1).toBool(), false);
    QCOMPARE(opened.first().at(2).toBool(), false);
    // The manager is shared by the whole process, so the small table is emptied again.
    vH5WebConfigMgr::getInstance()->clear();
}

void TestMessageBoxes::titledNonModalBoxIsNotModal()
{
    QCOMPARE(MyTitleMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("房管提醒"), false), 0);
    QPointer<MyTitleMessageBox> box;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<MyTitleMessageBox*>(top))
            box = found;
    }
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    // Unlike MyMessageBox with the same arguments, the titled box blocks no window and does not
    // stay on top.
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QVERIFY(!(box->windowFlags() & Qt::WindowStaysOnTopHint));
    QTest::mouseClick(buttonWithText(box, QStringLiteral("知道了")), Qt::LeftButton);
    QTRY_VERIFY(box.isNull());
}

// The running box is compared on its title row followed by its message.
void TestMessageBoxes::titledDuplicateComparesJoinedText()
{
    int sameLine = -1;
    onModal<MyTitleMessageBox>([&](MyTitleMessageBox* box) {
        // The text has no newline, so the title row is empty and row plus message equal the text
        // passed. The running box is recognised and the call returns 0.
        sameLine = MyTitleMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("被禁言"));
        closeBox(box, Close::Ok);
    });
    QCOMPARE(MyTitleMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("被禁言")),
             int(QDialogButtonBox::Ok));
    QCOMPARE(sameLine, 0);
}

void TestMessageBoxes::videoOk_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("toasts");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("result");
    // In a room Ok brings a toast and no entry; outside it is the reverse. The result is Ok both
    // times, so just the signals tell the cases apart.
    QTest::newRow("ok in a room") << QStringLiteral("8001") << QStringLiteral("确定") << 1 << 0
                                  << int(QDialogButtonBox::Ok);
    QTest::newRow("ok outside rooms") << QString() << QStringLiteral("确定") << 0 << 1 << int(QDialogButtonBox::Ok);
    // Cancel emits neither signal, even with no room set.
    QTest::newRow("cancel") << QString() << QStringLiteral("取消") << 0 << 0 << int(QDialogButtonBox::Cancel);
}

void TestMessageBoxes::videoOk()
{
    QFETCH(QString, roomId);
    QFETCH(QString, press);
    QFETCH(int, toasts);
    QFETCH(int, entries);
    QFETCH(int, result);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), roomId);
    QSignalSpy toast(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    QSignalSpy enter(vUiKitRelay::getInstance(), &vUiKitRelay::sigEnterFirstLiveRoom);
    QStringList order;
    onModal<MyVideoMessageBox>([&](MyVideoMessageBox* box) {
        // No button is filtered out here, so the order checked below also proves that the box has
        // exactly these two, with Cancel on the left.
        QList<QPushButton*> row = box->findChildren<QPushButton*>();
        std::sort(row.begin(), row.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        for (QPushButton* button : row)
            order << button->text();
        // This box captions its Ok 确定, so closeBox with Close::Ok, which looks for 知道了, does not
        // fit.
        QTest::mouseClick(buttonWithText(box, press), Qt::LeftButton);
    });
    QCOMPARE(MyVideoMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("去看直播吗？"), true,
                                            QString()),
             result);
    QCOMPARE(order, (QStringList { "取消", "确定" }));
    QCOMPARE(toast.count(), toasts);
    // The text is read just when a toast is expected, since the spy is empty otherwise.
    if (toasts)
        QCOMPARE(toast.first().first().toString(), QStringLiteral("您已在房间中"));
    QCOMPARE(enter.count(), entries);
}

void TestMessageBoxes::questionBoxAsk_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("expected");
    QTest::newRow("yes") << QStringLiteral("pushButton_yes") << true;
    QTest::newRow("no") << QStringLiteral("pushButton_no") << false;
    QTest::newRow("close") << QStringLiteral("pushButton_close") << false;
    // An empty control name stands for the Escape key. Everything except the yes button counts as
    // a refusal.
    QTest::newRow("escape") << QString() << false;
}

void TestMessageBoxes::questionBoxAsk()
{
    QFETCH(QString, control);
    QFETCH(bool, expected);
    QString yesText;
    onModal<MyQuestionBox>([&](MyQuestionBox* box) {
        // Read before the box is closed, for the caption check at the end.
        yesText = buttonNamed(box, QStringLiteral("pushButton_yes"))->text();
        if (control.isEmpty())
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::mouseClick(buttonNamed(box, control), Qt::LeftButton);
    });
    QCOMPARE(MyQuestionBox::ask(nullptr, QStringLiteral("支付"), QStringLiteral("确认支付100钻石？"),
                                QStringLiteral("付款"), QStringLiteral("算了")),
             expected);
    // The caption stays 确定 although 付款 was passed to ask().
    QCOMPARE(yesText, QStringLiteral("确定"));
}

void TestMessageBoxes::questionBoxCentresOnParent()
{
    QWidget parent;
    parent.setGeometry(100, 100, 600, 400);
    QPoint centre;
    onModal<MyQuestionBox>([&](MyQuestionBox* box) {
        // Taken while the box is open; pos() is in screen coordinates, as is the geometry of the
        // top-level parent.
        centre = box->pos() + box->rect().center();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    MyQuestionBox::ask(&parent, QStringLiteral("提示"), QStringLiteral("删除好友？"));
    // QRect::center rounds down: for 600 x 400 at (100, 100) it is (399, 299). The parent is not
    // shown, so its geometry alone must be enough.
    QCOMPARE(centre, parent.geometry().center());
}

void TestMessageBoxes::dragWhileLeftIsHeld_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Qt::MouseButtons>("held");
    QTest::addColumn<bool>("moves");
    // The index is the kind by which dragWhileLeftIsHeld picks the class, so the two orders must
    // agree.
    const char* const kinds[] = { "message", "titled", "video", "question" };
    for (int kind = 0; kind < 4; ++kind) {
        // The conversion is needed because the value's type has to match the column exactly;
        // LeftButton alone is an enum value and not a set of flags.
        QTest::addRow("%s, left", kinds[kind]) << kind << Qt::MouseButtons(Qt::LeftButton) << true;
        QTest::addRow("%s, left and right", kinds[kind]) << kind << (Qt::LeftButton | Qt::RightButton) << true;
        QTest::addRow("%s, right alone", kinds[kind]) << kind << Qt::MouseButtons(Qt::RightButton) << false;
    }
}

// A move drags the box while the left button is among those held.
void TestMessageBoxes::dragWhileLeftIsHeld()
{
    QFETCH(int, kind);
    QFETCH(Qt::MouseButtons, held);
    QFETCH(bool, moves);

    const QString text = QStringLiteral("标题\n信息");
    const auto ok = QDialogButtonBox::Ok;
    const auto none = QDialogButtonBox::NoButton;
    std::unique_ptr<QDialog> box;
    if (kind == 0)
        box = std::make_unique<MyMessageBox>(nullptr, QStringLiteral("提示"), text, QString(), QString(), ok, none);
    else if (kind == 1)
        box = std::make_unique<MyTitleMessageBox>(nullptr, QStringLiteral("提示"), text, QString(), QString(), ok,
                                                  none);
    else if (kind == 2)
        box = std::make_unique<MyVideoMessageBox>(nullptr, QStringLiteral("提示"), text, QString(), QString(), ok,
                                                  none);
    else
        box = std::make_unique<MyQuestionBox>(nullptr, QStringLiteral("提示"), text);
    // Moved before it is shown, so the box starts from a known place.
    box->move(200, 150);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));

    const QPoint start = box->pos();
    const QPoint at(30, 60);
    // The press is by the left button in every row, even in "right alone". What differs is just
    // the set of buttons held during the move.
    QMouseEvent press(QEvent::MouseButtonPress, at, box->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(box.get(), &press);
    // Still relative to the box at its old place, so the pointer travels (40, 25) on the screen
    // and the box has to follow by the same amount.
    const QPoint to = at + QPoint(40, 25);
    // A move has no button of its own, so the button argument is NoButton and the held ones are
    // passed separately.
    QMouseEvent move(QEvent::MouseMove, to, box->mapToGlobal(to), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(box.get(), &move);
    QCOMPARE(box->pos(), moves ? start + QPoint(40, 25) : start);
}

// Saves a picture of every box (CV_UI_DEMO=<folder>).
void TestMessageBoxes::demo()
{
    // Without a folder the case is reported as skipped, so an ordinary run writes no pictures.
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode is off (set CV_UI_DEMO=<folder>)");
    // Converted here because this box is constructed directly and not through information().
    const QString linked = MyMessageBox::linkServiceText(QStringLiteral("网络出现异常，请[联系客服]"));
    MyMessageBox info(nullptr, QStringLiteral("提示"), linked, QString(), QString(), QDialogButtonBox::Ok,
                      QDialogButtonBox::NoButton);
    QVERIFY(UiDemo::save(&info, QStringLiteral("MyMessageBox_information")));
    MyMessageBox question(nullptr, QStringLiteral("提示"), QStringLiteral("确定要退出直播间吗？"), QString(), QString(),
                          QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::NoButton);
    QVERIFY(UiDemo::save(&question, QStringLiteral("MyMessageBox_question")));
    // The two lines and the pact word bring out the title row and the link in the saved picture.
    MyTitleMessageBox titled(nullptr, QStringLiteral("提示"), QStringLiteral("房管提醒\n请遵守《文明公约》，文明发言"),
                             QString(), QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    QVERIFY(UiDemo::save(&titled, QStringLiteral("MyTitleMessageBox")));
    MyVideoMessageBox video(nullptr, QStringLiteral("提示"), QStringLiteral("精彩直播\n现在去看看正在直播的主播吗？"),
                            QString(), QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    QVERIFY(UiDemo::save(&video, QStringLiteral("MyVideoMessageBox")));
    MyQuestionBox ask(nullptr, QStringLiteral("提示"), QStringLiteral("确定删除该好友吗？删除后聊天记录将一并清除。"));
    QVERIFY(UiDemo::save(&ask, QStringLiteral("MyQuestionBox")));
}

// "--protocol-error-box": shows a protocol error box and presses its Ok.
static int runProtocolErrorBox()
{
    onModal<MyMessageBox>([](MyMessageBox* box) { closeBox(box, Close::Ok); });
    // Just the wording sets this call apart from an ordinary notice, so changing it would change
    // what the parent test checks.
    MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("proto arse error"));
    // Reached if closing the box did not end the process; the parent test then sees 0 instead of
    // 255.
    return 0;
}

int main(int argc, char* argv[])
{
    // Created before the switch is looked at, since both paths show widgets.
    QApplication app(argc, argv);
    // Handled before QtTest parses the arguments, as it would reject a switch it does not know.
    // This is why the file has its own main().
    if (argc > 1 && qstrcmp(argv[1], "--protocol-error-box") == 0)
        return runProtocolErrorBox();
    TestMessageBoxes test;
    return cvTestExec(&test, argc, argv);
}

#include "tst_messageboxes.moc"
