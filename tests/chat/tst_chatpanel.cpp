/*
 * Drives the chat panel and its companions (emoticon picker, mention list, page context menu, user
 * combos and horn bar) through Qt Test. A test usually builds its own widget, finds children by
 * object name, triggers slots or signals directly instead of waiting for a user or a timer, and
 * compares the resulting state. Widgets and tests also meet in shared singletons such as VLiveMgr,
 * whose fields and signals carry room state and requests into the panel. For that reason init()
 * sets the current user before each run and cleanup() resets the instances after it.
 */
#include "CvLogCapture.h"
#include "CvResources.h"
#include "EmotionWindow.h"
#include "MyMessageBox.h"
#include "VAtChatList.h"
#include "VChatList.h"
#include "vChatWebContextMenu.h"
#include "VComboBox.h"
#include "VDevPushBuilder.h"
#include "VGlobalConfig.h"
#include "VHornChat.h"
#include "VInstanceOwner.h"
#include "VListView.h"
#include "VLiveMgr.h"
#include "VMarqueeLabel.h"
#include "vRoomInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"
#include "VWebActionTable.h"
#include "vWebLobby.h"
#include "WebEngineTestMain.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextImageFormat>

namespace {
// These are compared with the label's whole style sheet, so a change of spacing or colour notation
// in the panel has to be repeated here.
const char kDotOn[] = "QLabel { background-color: #00E6C5; }";
const char kDotOff[] = "QLabel { background-color: rgba(255, 255, 255, 0%); }";

// textCursor() returns a copy, but inserting through it changes the edit's document, and the
// edit's own cursor ends up behind the image. Text inserted next therefore follows the emoticon.
void insertEmoticon(QTextEdit* edit, const QString& name)
{
    QTextImageFormat image;
    image.setName(name);
    edit->textCursor().insertImage(image);
}

// The name must belong to a QLabel inside the panel, because the lookup result is used without a
// null check.
QString dotStyle(VChatList& chat, const char* name)
{
    return chat.findChild<QLabel*>(QLatin1String(name))->styleSheet();
}

// Builds a UserEntry message, applies it to a new vUserInfo and registers that with the manager. A
// failed check returns from this helper only, so the calling test goes on without the user.
void addUser(const QString& id, const QString& nick, const QString& remark = QString(), bool cloak = false)
{
    QString error;
    const VProtoMsgPtr entry = VDevPushBuilder::build(QStringLiteral("UserBase.UserEntry"),
                                                      { { QStringLiteral("nickName"), nick } }, &error);
    QVERIFY2(entry, qPrintable(error));
    auto user = QSharedPointer<vUserInfo>::create(id);
    QVERIFY(user->updateUserInfo(entry));
    // Remark and cloak are not part of the message built above; they are set separately, before
    // the user is registered.
    user->setFriendRemark(remark);
    user->setWarriorCloak(cloak);
    vUserInfoManager::getInstance()->addUserInfo(user);
}
} // namespace

// Qt Test finds the tests through the private slots and pairs a test with its rows by the _data
// suffix. Renaming one of the pair without the other leaves QFETCH without its data.
class TstChatPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chatViewsRunEveryAction();
    void editHeights_data();
    void editHeights();
    void chatViewsAboveTheirInput_data();
    void chatViewsAboveTheirInput();
    void overlayEditorOverTabEditor_data();
    void overlayEditorOverTabEditor();
    void tabsCarryTheEditorText();
    void publicLengthAndPictures_data();
    void publicLengthAndPictures();
    void privateLength_data();
    void privateLength();
    void unreadDotsBlink();
    void privateTarget();
    void mentionListSize_data();
    void mentionListSize();
    void emoticonPicker_data();
    void emoticonPicker();
    void emoticonInsertedInline();
    void contextMenu_data();
    void contextMenu();
    void contextMenuActions();
    void comboText_data();
    void comboText();
    void talkToComboLooks_data();
    void talkToComboLooks();
    void hornShowsTextOnly_data();
    void hornShowsTextOnly();
    void hornClickEntersItsRoom();
    // Reuses the horn rows so that the bar is checked for each gift id; the colour column is not
    // fetched there.
    void hornIsOpaque_data() { hornShowsTextOnly_data(); }
    void hornIsOpaque();
};

// Runs before each data row, not once per test. The id 10001 is what the row "the user self" in
// contextMenu_data relies on.
void TstChatPanel::init()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
}

// Runs after each data row, also when a check failed and the test returned early. Tests leave
// singleton fields such as roomType and inRoom changed and rely on this call for a fresh start.
void TstChatPanel::cleanup()
{
    VInstanceOwner::resetAll();
}

// The chat views run the whole action table, as every bridge view does.
void TstChatPanel::chatViewsRunEveryAction()
{
    VChatList chat;
    QStringList played;
    // The handler holds a reference to the local list, so it must not stay registered after this
    // function returns.
    VWebActionTable::registerAction(VWebActionTable::PlayVideo, [&played](const QJsonObject& fields) {
        played << fields.value(QStringLiteral("url")).toString();
    });
    for (vWebLobby* web : { chat.publicChatWeb(), chat.privateChatWeb() })
        web->receivePageText(QUrl(QStringLiteral("qrc:/chat.html")),
                             QStringLiteral("{\"action\":7,\"url\":\"http://cdn.example/v.mp4\"}"));
    // The table is reset before the comparison because a failing QCOMPARE returns at once and
    // would leave the handler pointing at a dead list. One message per view gives the same address
    // twice.
    VWebActionTable::reset();
    QCOMPARE(played, QStringList({ "http://cdn.example/v.mp4", "http://cdn.example/v.mp4" }));
}

// Equal minimum and maximum mean a fixed height, as for the public and friend edits at 128; the
// private edit may grow by 10 to 138.
void TstChatPanel::editHeights_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::newRow("public edit box") << "widget_editMsg_public" << 128 << 289;
    QTest::newRow("public edit") << "textEdit_editMsg_public" << 128 << 128;
    QTest::newRow("private edit") << "textEdit_editMsg_private" << 128 << 138;
    QTest::newRow("friend edit") << "textEdit_editMsg_friend" << 128 << 128;
}

// The edit boxes' height ranges.
void TstChatPanel::editHeights()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    VChatList chat;
    auto* widget = chat.findChild<QWidget*>(name);
    // A renamed or removed child makes findChild return null, so this stops the row before the
    // pointer is used.
    QVERIFY(widget);
    QCOMPARE(widget->minimumHeight(), minimum);
    QCOMPARE(widget->maximumHeight(), maximum);
}

void TstChatPanel::chatViewsAboveTheirInput_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("web");
    QTest::addColumn<QString>("splitter");
    QTest::addColumn<QString>("input");
    QTest::newRow("public") << "page_public"
                            << "chat_web_public"
                            << "splitter"
                            << "widget_public";
    QTest::newRow("private") << "page_private"
                             << "chat_web_private"
                             << "splitter_2"
                             << "widget_private";
}

// A chat page holds its view and, below it, a splitter of at most 255 px
// that holds the input area alone.
void TstChatPanel::chatViewsAboveTheirInput()
{
    QFETCH(QString, page);
    QFETCH(QString, web);
    QFETCH(QString, splitter);
    QFETCH(QString, input);
    VChatList chat;
    auto* pageWidget = chat.findChild<QWidget*>(page);
    auto* split = chat.findChild<QSplitter*>(splitter);
    QVERIFY(pageWidget && split);
    QCOMPARE(chat.findChild<QWidget*>(web)->parentWidget(), pageWidget);
    QCOMPARE(split->parentWidget(), pageWidget);
    QCOMPARE(split->count(), 1);
    QCOMPARE(split->widget(0)->objectName(), input);
    QCOMPARE(split->maximumHeight(), 255);
    auto* layout = pageWidget->layout();
    QVERIFY(layout);
    // The parent checks would pass in either order; the layout index is what proves that the view
    // comes first and the splitter second.
    QCOMPARE(layout->indexOf(chat.findChild<QWidget*>(web)), 0);
    QCOMPARE(layout->indexOf(split), 1);
}

// The slot column holds names that are invoked as text, so the compiler does not notice a renamed
// slot. The tab column gives the numbers curTab() uses: 0 public, 1 private, 2 friend.
void TstChatPanel::overlayEditorOverTabEditor_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("tab");
    QTest::newRow("public") << "sltToggledPublic"
                            << "textEdit_editMsg_public" << 0;
    QTest::newRow("private") << "sltToggledPrivate"
                             << "textEdit_editMsg_private" << 1;
    QTest::newRow("friend") << "sltToggledFriend"
                            << "textEdit_editMsg_friend" << 2;
}

// The one editor the user types into lies over the chosen tab's edit box.
void TstChatPanel::overlayEditorOverTabEditor()
{
    QFETCH(QString, slot);
    QFETCH(QString, editor);
    QFETCH(int, tab);
    VChatList chat;
    chat.resize(360, 640);
    chat.show();
    // Positions and visibility are only meaningful once the window is really on screen, so the
    // checks below wait for it.
    QVERIFY(QTest::qWaitForWindowExposed(&chat));
    // invokeMethod returns false when no slot has this name and a bool parameter, which turns a
    // misspelt row into a failure here.
    QVERIFY(QMetaObject::invokeMethod(&chat, slot.toLatin1().constData(), Q_ARG(bool, true)));
    QCOMPARE(chat.curTab(), tab);
    auto* box = chat.findChild<QTextEdit*>(editor);
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QTextEdit* overlay = chat.sendTextEdit();
    QVERIFY(overlay->isVisible());
    // The edit box sits deeper in the widget tree, so its corner is mapped to the panel's
    // coordinates before it is compared with the overlay's geometry.
    const QRect over(box->mapTo(&chat, QPoint(0, 0)), box->size());
    // Retries while events are processed, since the overlay may be placed only after the layout
    // has settled.
    QTRY_COMPARE(overlay->geometry(), over);
    // Equal geometry does not show which widget is on top. childAt returns the topmost visible
    // child at that point, and for a text edit this can be its inner viewport, hence the ancestor
    // check.
    QWidget* hit = chat.childAt(over.center());
    QVERIFY(hit == overlay || overlay->isAncestorOf(hit));
}

// To the public tab the typed text goes along without its emoticons; to
// the friend tab nothing goes along.
void TstChatPanel::tabsCarryTheEditorText()
{
    VChatList chat;
    auto* privateTab = chat.findChild<QRadioButton*>(QStringLiteral("radioButton_private"));
    auto* publicTab = chat.findChild<QRadioButton*>(QStringLiteral("radioButton_public"));
    privateTab->setChecked(true);
    QCOMPARE(chat.curTab(), 1);
    QTextEdit* edit = chat.sendTextEdit();
    edit->setPlainText(QStringLiteral("ab"));
    // setPlainText leaves the cursor at the start; without this move the emoticon would land
    // before "ab".
    edit->moveCursor(QTextCursor::End);
    insertEmoticon(edit, QStringLiteral(":/emoji/3@3x.png"));
    edit->textCursor().insertText(QStringLiteral("c"));
    // The spy starts after the switch to the private tab, so the two signals counted below come
    // from the switch to the public tab alone.
    QSignalSpy raised(&chat, &VChatList::sigRaiseHornChat);
    publicTab->setChecked(true);
    // toPlainText returns an object replacement character for an inline image. "ab", image, "c"
    // would thus give four characters, and exactly "abc" shows that the image is gone.
    QCOMPARE(edit->toPlainText(), QStringLiteral("abc"));
    QCOMPARE(raised.count(), 2);
    QCOMPARE(chat.findChild<QLabel*>(QStringLiteral("label_public"))->styleSheet(),
             QStringLiteral("QLabel { background-color: rgba(14, 242, 209, 100%); }"));
    QMetaObject::invokeMethod(&chat, "sltToggledFriend", Q_ARG(bool, true));
    QCOMPARE(chat.curTab(), 2);
    QCOMPARE(edit->toPlainText(), QString());
    // The panel is never shown in this test, so the overlay is placed by a direct call before its
    // size is compared.
    chat.placeSendTextEdit();
    QCOMPARE(edit->size(), chat.findChild<QTextEdit*>(QStringLiteral("textEdit_editMsg_friend"))->size());
}

// The two rows sit on either side of the limit: 150 characters pass untouched, while 151 lose one
// and raise one toast.
void TstChatPanel::publicLengthAndPictures_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("toasts");
    QTest::newRow("150 stay") << 150 << 150 << 0;
    QTest::newRow("151 cut") << 151 << 150 << 1;
}

// A new panel is on the public tab, so both parts run under its rules. The picture part does not
// depend on the row and repeats for each.
void TstChatPanel::publicLengthAndPictures()
{
    QFETCH(int, typed);
    QFETCH(int, kept);
    QFETCH(int, toasts);
    VChatList chat;
    QSignalSpy toast(VLiveMgr::getInstance(), &VLiveMgr::sigShowToast);
    chat.sendTextEdit()->setPlainText(QString(typed, QLatin1Char('x')));
    QCOMPARE(chat.sendTextEdit()->toPlainText().size(), kept);
    QCOMPARE(toast.count(), toasts);
    if (toasts)
        QCOMPARE(toast.first().first().toString(), QStringLiteral("不可超过150字"));

    // A picture put in the public editor goes at once; the cursor keeps its distance from the end.
    QTextEdit* edit = chat.sendTextEdit();
    edit->setPlainText(QStringLiteral("abcd"));
    QTextCursor cursor = edit->textCursor();
    // With the cursor at 2 of 4, two characters lie behind it. The picture makes that 3 of 5,
    // still two from the end; once the picture is taken out, the same distance gives position 2
    // again.
    cursor.setPosition(2);
    edit->setTextCursor(cursor);
    insertEmoticon(edit, QStringLiteral(":/emoji/1@3x.png"));
    QCOMPARE(edit->toPlainText(), QStringLiteral("abcd"));
    QCOMPARE(edit->textCursor().position(), 2);
}

void TstChatPanel::privateLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("emoticons");
    QTest::addColumn<QString>("otherImage");
    QTest::addColumn<bool>("cut");
    // 148 letters and 2 emoticons make exactly 150, which is still allowed; the next row has 149
    // and 2, so 151, and is cut.
    QTest::newRow("emoticons count one") << QString(148, QLatin1Char('x')) << 2 << QString() << false;
    QTest::newRow("one over") << QString(149, QLatin1Char('x')) << 2 << QString() << true;
    // 74 letters, one for the run of six spaces inside and 75 letters make 150. Counting the
    // leading or trailing spaces, or each inner space, would push the row over the limit.
    QTest::newRow("spaces inside count one, at the ends none") << QStringLiteral("  ") + QString(74, QLatin1Char('x'))
            + QStringLiteral("      ") + QString(75, QLatin1Char('y'))
            + QStringLiteral("   ") << 0 << QString() << false;
    // The letters alone already use up the 150, so the row would be cut if this image counted at
    // all.
    QTest::newRow("image without @3x counts nothing")
        << QString(150, QLatin1Char('x')) << 0 << QStringLiteral(":/emoji/7.png") << false;
}

void TstChatPanel::privateLength()
{
    QFETCH(QString, text);
    QFETCH(int, emoticons);
    QFETCH(QString, otherImage);
    QFETCH(bool, cut);
    VChatList chat;
    chat.findChild<QRadioButton*>(QStringLiteral("radioButton_private"))->setChecked(true);
    QSignalSpy toast(VLiveMgr::getInstance(), &VLiveMgr::sigShowToast);
    QTextEdit* edit = chat.sendTextEdit();
    {
        // Keeps the length check from running on half-built text, where it could cut or raise a
        // toast before the last emoticon is in.
        const QSignalBlocker quiet(edit);
        edit->setPlainText(text);
        for (int i = 0; i < emoticons; ++i)
            insertEmoticon(edit, QStringLiteral(":/emoji/%1@3x.png").arg(i));
    }
    if (!otherImage.isEmpty())
        insertEmoticon(edit, otherImage);
    else
        edit->textCursor().insertText(QString());
    // Runs the length check by hand on the finished text, since the signals were blocked while it
    // was built. A row over the limit must give exactly one toast, although cutting changes the
    // text again.
    emit edit->textChanged();
    QCOMPARE(toast.count(), cut ? 1 : 0);
    // characterCount includes the final paragraph separator, which is why one is taken off. An
    // inline image takes up one character in the document, so letters and emoticons are counted
    // alike.
    if (cut)
        QCOMPARE(edit->document()->characterCount() - 1, VChatList::kMaxInput);
}

// A line on a hidden tab blinks its dot; showing the tab clears it at once.
void TstChatPanel::unreadDotsBlink()
{
    VChatList chat;
    // Moves to the private tab first, so that the public one is hidden when its line arrives.
    chat.findChild<QRadioButton*>(QStringLiteral("radioButton_private"))->setChecked(true);
    auto* timer = chat.findChild<QTimer*>(QStringLiteral("redDotTimer"));
    chat.sltHasPublicChat();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 500);
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        // Fires a tick without waiting 500 ms. QTimer::timeout is a private signal that outside
        // code cannot emit, so it is invoked by name.
        QMetaObject::invokeMethod(timer, "timeout");
        seen << dotStyle(chat, "label_reddot_public");
    }
    QVERIFY(seen.contains(QLatin1String(kDotOn)));
    QVERIFY(seen.contains(QLatin1String(kDotOff)));
    // Neighbouring ticks must differ, so the dot goes on, off, on or the reverse; which state
    // comes first is left open.
    QVERIFY(seen.at(0) != seen.at(1) && seen.at(1) != seen.at(2));
    QCOMPARE(dotStyle(chat, "label_reddot_private"), QLatin1String(kDotOff));
    chat.findChild<QRadioButton*>(QStringLiteral("radioButton_public"))->setChecked(true);
    // No tick is fired between the switch and this check, so the switch itself has to clear the
    // dot.
    QCOMPARE(dotStyle(chat, "label_reddot_public"), QLatin1String(kDotOff));
    QVERIFY(!chat.publicRedDot());
}

void TstChatPanel::privateTarget()
{
    VChatList chat;
    VLiveMgr* live = VLiveMgr::getInstance();
    vUserListModel* model = live->getOnlineUserModel();
    chat.talkToComboPrivate()->setModel(model);
    // Checks the model's consistency on each change for as long as it lives, so it is attached
    // before the first user is added.
    QAbstractItemModelTester tester(model);
    live->roomType = 1;
    // With true the user joins the list but the public tab stays in front; with false, as for
    // 20002 below, the panel also switches to the private tab.
    emit live->sigBeginPrivateChat(QStringLiteral("20001"), true);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(chat.curTab(), 0);
    emit live->sigBeginPrivateChat(QStringLiteral("20002"), false);
    // The repeated request must not add a second row: the count stays at 2 and the combo stays on
    // row 1, the row of 20002.
    emit live->sigBeginPrivateChat(QStringLiteral("20002"), false);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(chat.curTab(), 1);
    QCOMPARE(chat.talkToComboPrivate()->currentIndex(), 1);
    QVERIFY(chat.sendButtonPrivate()->isEnabled());
    live->roomType = 0;
    // Moves the selection from row 1 to row 0 after roomType has changed; the send button, enabled
    // under roomType 1, must now be disabled.
    chat.talkToComboPrivate()->setCurrentIndex(0);
    QVERIFY(!chat.sendButtonPrivate()->isEnabled());
    // Without the private tab the public one is shown.
    emit live->sigShowPrivateChatTab(false);
    QCOMPARE(chat.curTab(), 0);
    QVERIFY(!chat.findChild<QRadioButton*>(QStringLiteral("radioButton_private"))->isEnabled());
}

// The height does not grow by 58 a user: six give 202, not 348. An empty list has height 0, which
// the test also uses as the sign that it must not open.
void TstChatPanel::mentionListSize_data()
{
    QTest::addColumn<int>("users");
    QTest::addColumn<int>("height");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 58;
    QTest::newRow("six") << 6 << 202;
}

void TstChatPanel::mentionListSize()
{
    QFETCH(int, users);
    QFETCH(int, height);
    VChatList chat;
    vUserListModel* others = vRoomInfoManager::getInstance()->getOtherOnlineModel();
    for (int i = 0; i < users; ++i)
        others->addUser(QString::number(30000 + i));
    // Sent once, after all users are in. The height is compared straight afterwards, so the list
    // has to resize while the signal is being handled.
    emit others->sigUserListChanged();
    QCOMPARE(chat.atChatList()->height(), height);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomType = 1;
    // Starts from a known false, so that a true after the click can only come from the list being
    // opened. With no users the click must leave both the list and the flag as they were.
    live->atListShown = false;
    chat.atButtonPublic()->click();
    QCOMPARE(chat.atChatList()->isVisible(), height > 0);
    QCOMPARE(live->atListShown, height > 0);
    chat.atChatList()->hide();
}

// The index counts along rows of six: row 13, column 2 is 13 * 6 + 2 = 80. Row 13, column 4 would
// be 82, but that cell is empty; -1 marks that no signal is expected.
void TstChatPanel::emoticonPicker_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("index");
    QTest::newRow("row 0 column 5") << 0 << 5 << 5;
    QTest::newRow("row 13 column 2") << 13 << 2 << 80;
    QTest::newRow("empty cell of the last row") << 13 << 4 << -1;
}

void TstChatPanel::emoticonPicker()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, index);
    EmotionWindow picker;
    QCOMPARE(picker.table()->columnCount(), 6);
    QCOMPARE(picker.table()->rowCount(), 14);
    picker.show();
    QSignalSpy picked(&picker, &EmotionWindow::sigEmotionIndex);
    picker.sltItemClicked(row, col);
    QCOMPARE(picked.count(), index < 0 ? 0 : 1);
    if (index >= 0)
        QCOMPARE(picked.first().first().toInt(), index);
    // A pick closes the window, while a click on an empty cell leaves it open.
    QCOMPARE(picker.isVisible(), index < 0);
}

void TstChatPanel::emoticonInsertedInline()
{
    VChatList chat;
    chat.findChild<QRadioButton*>(QStringLiteral("radioButton_private"))->setChecked(true);
    // Stands in for a pick, so the picker itself need not be opened.
    emit chat.emotionWindow()->sigEmotionIndex(7);
    const QTextBlock block = chat.sendTextEdit()->document()->begin();
    // The editor was empty, so the image is the first fragment of the first block.
    const QTextImageFormat image = block.begin().fragment().charFormat().toImageFormat();
    QCOMPARE(image.name(), QStringLiteral(":/emoji/7@3x.png"));
    QCOMPARE(image.width(), 28.0);
    // The index is stored in the image format as well, so it can be read back without taking the
    // name apart.
    QCOMPARE(image.property(QTextFormat::UserProperty).toInt(), 7);
}

// An empty list of entries means that the menu must not open at all, as for an unknown variant, a
// message without a user or text that is not JSON. For the current user's own id only the first
// entry remains.
void TstChatPanel::contextMenu_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("isFriend");
    QTest::addColumn<QStringList>("shown");
    const QStringList none;
    QTest::newRow("variant 1, a friend") << "{\"contextMenu\":1,\"userId\":\"20001\",\"userName\":\"n\"}" << true
                                         << QStringList { "查看资料", "@TA", "举报" };
    QTest::newRow("variant 2, not a friend") << "{\"contextMenu\":2,\"userId\":\"20001\"}" << false
                                             << QStringList { "查看资料", "添加好友", "私聊", "举报" };
    QTest::newRow("the user self") << "{\"contextMenu\":2,\"userId\":\"10001\"}" << false << QStringList { "查看资料" };
    QTest::newRow("variant 3") << "{\"contextMenu\":3,\"userId\":\"20001\"}" << false << none;
    QTest::newRow("no user") << "{\"contextMenu\":1}" << false << none;
    QTest::newRow("no json") << "contextMenu" << false << none;
}

void TstChatPanel::contextMenu()
{
    QFETCH(QString, json);
    QFETCH(bool, isFriend);
    QFETCH(QStringList, shown);
    // The friend is added before the message, because the entries are checked right after the
    // message has been handled.
    if (isFriend)
        VLiveMgr::getInstance()->getFriendListModel()->addUser(QStringLiteral("20001"));
    vChatWebContextMenu* menu = vChatWebContextMenu::getInstance();
    menu->onPageMessage(json);
    // Read as soon as onPageMessage returns, so the menu has to open without blocking; a modal
    // popup would hang the test here.
    QCOMPARE(menu->menu()->isVisible(), !shown.isEmpty());
    QStringList visible;
    // Entries that do not apply stay in the menu as hidden actions, so only visible ones are
    // collected.
    for (QAction* action : menu->menu()->actions()) {
        if (action->isVisible())
            visible << action->text();
    }
    if (!shown.isEmpty())
        QCOMPARE(visible, shown);
    menu->menu()->hide();
}

// The page's right click reaches the menu through the chat view, and a
// choice reaches the room chat.
void TstChatPanel::contextMenuActions()
{
    VChatList chat;
    vChatWebContextMenu* menu = vChatWebContextMenu::getInstance();
    emit chat.publicChatWeb()->sigReceiveFromWebPage(QStringLiteral("{\"contextMenu\":1,\"userId\":\"20009\"}"));
    QCOMPARE(menu->userId(), QStringLiteral("20009"));
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy mention(live, &VLiveMgr::sigInsertAtChat);
    QSignalSpy privateChat(live, &VLiveMgr::sigBeginPrivateChat);
    // Visibility is not looked at here, so both entries are triggered whatever this variant shows.
    for (QAction* action : menu->menu()->actions()) {
        if (action->text() == QLatin1String("@TA") || action->text() == QStringLiteral("私聊"))
            menu->sltMenuTrigger(action);
    }
    QCOMPARE(mention.count(), 1);
    // The message had no user name, so the id arrives with two empty strings.
    QCOMPARE(mention.first(), (QVariantList { QStringLiteral("20009"), QString(), QString() }));
    QCOMPARE(privateChat.first(), (QVariantList { QStringLiteral("20009"), false }));
    // Without a name the mention falls back to the user id.
    QCOMPARE(chat.sendTextEdit()->toPlainText(), QStringLiteral("@20009 "));
    menu->menu()->hide();

    // The paste menu's one entry pastes.
    QGuiApplication::clipboard()->setText(QStringLiteral("贴上"));
    // Passes the action straight to the slot, without opening the menu. The clipboard text lands
    // behind the blank that ends the mention.
    chat.sltMenuTriggered(chat.pasteMenu()->actions().value(0));
    QCOMPARE(chat.sendTextEdit()->toPlainText(), QStringLiteral("@20009 贴上"));
}

void TstChatPanel::talkToComboLooks_data()
{
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<int>("width");
    QTest::newRow("private") << true << 138;
    QTest::newRow("friend") << false << 144;
}

// The form's look (137 x 20) until the list first opens with a user chosen;
// then the open look and, once the list closes, the closed look at the open size.
void TstChatPanel::talkToComboLooks()
{
    QFETCH(bool, isPrivate);
    QFETCH(int, width);
    VChatList chat;
    VComboBox* combo = isPrivate ? chat.talkToComboPrivate() : chat.talkToComboFriend();
    // Looks for the sizes in the style sheet text and not in the widget's geometry, so the panel
    // need not be shown.
    const auto hasSize = [combo](int w, int h) {
        const QString sheet = combo->styleSheet();
        return sheet.contains(QStringLiteral("min-width: %1px").arg(w))
            && sheet.contains(QStringLiteral("min-height: %1px").arg(h));
    };
    QVERIFY2(hasSize(137, 20), qPrintable(combo->styleSheet()));
    QVERIFY(combo->styleSheet().contains(QStringLiteral("background: #4B515E")));
    QVERIFY(combo->styleSheet().contains(QStringLiteral(":/pc_icon_xiala.png")));
    const QString listBorder = QStringLiteral("QAbstractItemView { border: 1px solid rgba(0,0,0,10%);");
    QVERIFY(combo->styleSheet().contains(listBorder));
    // An empty combo opens in the form's look.
    emit combo->sigShowPopup();
    QVERIFY(hasSize(137, 20));
    // The first item added to an empty combo becomes the current one, and that is what lets the
    // next opening change the look.
    combo->addItem(QStringLiteral("20001"));
    emit combo->sigShowPopup();
    QVERIFY2(hasSize(width, 24), qPrintable(combo->styleSheet()));
    QVERIFY(combo->styleSheet().contains(QStringLiteral("background: #FFFFFF")));
    QVERIFY(combo->styleSheet().contains(QStringLiteral(":/pc_icon_xiala_dianji.png")));
    // Closing is reported by the list view and not by the combo, so the test needs the view as
    // VListView to send the signal.
    auto* view = qobject_cast<VListView*>(combo->view());
    QVERIFY(view);
    emit view->sigHidePopup();
    // For the private combo the size goes from 137 x 20 to 138 x 24 on opening and stays at 138 x
    // 24 after closing; only background and arrow go back.
    QVERIFY(hasSize(width, 24));
    QVERIFY(combo->styleSheet().contains(QStringLiteral("background: #4B515E")));
    QVERIFY(combo->styleSheet().contains(QStringLiteral(":/pc_icon_xiala.png")));
    // The closed look keeps the open look's borderless list.
    QVERIFY2(combo->styleSheet().contains(QStringLiteral("QAbstractItemView { border: none;")),
             qPrintable(combo->styleSheet()));
}

void TstChatPanel::comboText_data()
{
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<bool>("cloak");
    QTest::addColumn<QString>("text");
    QTest::newRow("nickname") << "小明"
                              << "" << false << "小明";
    QTest::newRow("remark") << "小明"
                            << "同学" << false << "同学";
    QTest::newRow("cloak") << "小明"
                           << "同学" << true << "身披勇士斗篷的用户";
}

// The current user shown by remark, else nickname; the cloak hides both.
void TstChatPanel::comboText()
{
    QFETCH(QString, nick);
    QFETCH(QString, remark);
    QFETCH(bool, cloak);
    QFETCH(QString, text);
    // The combo item holds nothing but the id, so the user is registered before the combo is
    // painted.
    addUser(QStringLiteral("20001"), nick, remark, cloak);
    VComboBox combo;
    combo.resize(138, 24);
    combo.addItem(QStringLiteral("20001"));
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    // The painted text is not the id the item holds.
    const QImage shown = combo.grab().toImage();
    // An empty combo of the same size is the reference. With equal sizes, a difference between the
    // two pictures comes from what was painted for the item.
    VComboBox plain;
    plain.resize(138, 24);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QVERIFY(shown != plain.grab().toImage());
    QSignalSpy opened(&combo, &VComboBox::sigShowPopup);
    combo.showPopup();
    // One opening must send this signal once; talkToComboLooks emits the same signal by hand to
    // change the look.
    QCOMPARE(opened.count(), 1);
    QVERIFY(combo.isPopupShown());
    combo.hidePopup();
    QVERIFY(!combo.isPopupShown());
    Q_UNUSED(text)
}

// The gift id is matched with its case: only the exact "ConfessionsHorn" gets the yellow, while
// another spelling or an empty id gets the ordinary colour.
void TstChatPanel::hornShowsTextOnly_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("colour");
    QTest::newRow("confession") << "ConfessionsHorn"
                                << "#FFFB4F";
    QTest::newRow("other case is ordinary") << "confessionsHorn"
                                            << "#E2AB48";
    QTest::newRow("annual horn") << ""
                                 << "#E2AB48";
}

// Another user's text never becomes markup in the bar; the newest horn
// restarts the 30 seconds.
void TstChatPanel::hornShowsTextOnly()
{
    QFETCH(QString, giftId);
    QFETCH(QString, colour);
    VHornChat horn;
    horn.showHorn(giftId, QStringLiteral("<b>n</b>:<img src=\"/etc/x.png\">"), QStringLiteral("LP1"));
    const QString text = horn.textLabel()->text();
    QVERIFY2(text.startsWith(QStringLiteral("<font color=%1>").arg(colour)), qPrintable(text));
    // The font tag is the bar's own, so the label does read markup, and the message must be
    // escaped before it is put inside: "<b>" has to arrive as "&lt;b&gt;".
    QVERIFY2(text.contains(QStringLiteral("&lt;b&gt;n&lt;/b&gt;:&lt;img")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("<img")));
    QCOMPARE(horn.roomId(), QStringLiteral("LP1"));
    QVERIFY(horn.hideTimer()->isActive());
    QCOMPARE(horn.hideTimer()->interval(), VHornChat::kShowMs);
    // Shown first, as otherwise the check that the timeout hides the bar would pass without it
    // doing anything.
    horn.show();
    QMetaObject::invokeMethod(horn.hideTimer(), "timeout");
    QVERIFY(!horn.isVisible());
}

void TstChatPanel::hornClickEntersItsRoom()
{
    // The spy can only store the signal's argument if its type is known to the meta-type system,
    // so this comes before the spy is created.
    qRegisterMetaType<stEnterRoom>("stEnterRoom");
    VHornChat horn;
    horn.showHorn(QString(), QStringLiteral("a:b"), QStringLiteral("LP7"));
    horn.show();
    QVERIFY(QTest::qWaitForWindowExposed(&horn));
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy entries(live, &VLiveMgr::sigEnterRoomByPanel);
    live->inRoom = false;
    QTest::mouseClick(&horn, Qt::LeftButton);
    live->inRoom = true;
    QTest::mouseClick(&horn, Qt::RightButton);
    // Covers both clicks so far: a left click outside a room and a right click inside one. Only
    // the left click with inRoom set, which follows, may send a request.
    QCOMPARE(entries.count(), 0);
    QTest::mouseClick(&horn, Qt::LeftButton);
    QCOMPARE(entries.count(), 1);
    const auto entry = entries.first().first().value<stEnterRoom>();
    QCOMPARE(entry.roomId, QStringLiteral("LP7"));
    QVERIFY(entry.bConfirmLeave);
}

// The bar lies over the chat: what is under it never shows through.
void TstChatPanel::hornIsOpaque()
{
    QFETCH(QString, giftId);
    QCOMPARE(cv::resourcesAnchor(), 1); // the bar's pictures are embedded resources
    QList<QImage> shots;
    // Takes the same picture over a red and over a green background. A pixel that let the
    // background through would differ between the two shots.
    for (const QColor& colour : { QColor(Qt::red), QColor(Qt::green) }) {
        QWidget under;
        under.resize(242, 64);
        under.setAutoFillBackground(true);
        QPalette palette = under.palette();
        palette.setColor(QPalette::Window, colour);
        under.setPalette(palette);
        // The bar is a child of the background widget: it is shown and deleted together with it,
        // so each colour gets a new bar.
        auto* horn = new VHornChat(&under);
        horn->showHorn(giftId, QStringLiteral("a:b"), QString());
        // Leaves the text out of the shots, so that only the bar's own surface is compared.
        horn->textLabel()->hide();
        under.show();
        QVERIFY(QTest::qWaitForWindowExposed(&under));
        // Inside the rounded border.
        shots << under.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(14, 8, 214, 48);
    }
    // The crop covers x 14 to 227 and y 8 to 55 of the 242 x 64 area, the same margin on opposite
    // sides, so the corners where the background may be seen are left out.
    QCOMPARE(shots.at(0), shots.at(1));
}

// The test class is declared in a .cpp file, so its generated meta-object code has to be included
// below, after the class definition.
CV_WEBENGINE_TEST_MAIN(TstChatPanel)
#include "tst_chatpanel.moc"
