/*
 * Checks the chat widgets without a server: the combo box's signals, the red dots on the tabs, the
 * send buttons and the list of mentions. The tests call slots directly and read the outcome at
 * once, since nothing here waits for a network answer. For mentions, the list writes "@name" into
 * a text edit and keeps the user ids itself; takeAtMessage() later combines both into the message,
 * the ids and the names.
 */
#include "VAtChatList.h"
#include "VChatList.h"
#include "vComboBox.h"
#include "VInstanceOwner.h"
#include "WebEngineTestMain.h"

#include <QEvent>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

class TstChatShells : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void comboSignals();
    void redDots();
    void clickSendButton_data();
    void clickSendButton();
    void takeAtMessage_data();
    void takeAtMessage();
    void mentionOnce();
};

// Runs after every test and data row, so what the instance owner holds does not carry over into
// the next one.
void TstChatShells::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstChatShells::comboSignals()
{
    vComboBox combo;
    combo.addItems({ QStringLiteral("speaker 1"), QStringLiteral("speaker 2") });
    combo.show();
    // The window has to be on screen before its popup is opened.
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QSignalSpy popup(&combo, &vComboBox::sigPopup);
    QSignalSpy hidden(&combo, &vComboBox::sigHidePopup);
    QSignalSpy entered(&combo, &vComboBox::sigMouseEnter);
    QSignalSpy left(&combo, &vComboBox::sigMouseLeave);
    combo.showPopup();
    QCOMPARE(popup.count(), 1);
    combo.hidePopup();
    QCOMPARE(hidden.count(), 1);
    QEvent enter(QEvent::Enter);
    // sendEvent() delivers the event before it returns, so the counts can be compared without a
    // wait.
    QCoreApplication::sendEvent(&combo, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&combo, &leave);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 1);
}

void TstChatShells::redDots()
{
    VChatList chat;
    auto* timer = chat.findChild<QTimer*>(QStringLiteral("redDotTimer"));
    QVERIFY(timer);
    // The public tab is the current one at first, so a public message raises no dot and the timer
    // stays off.
    chat.sltHasPublicChat();
    QVERIFY(!chat.publicRedDot());
    QVERIFY(!timer->isActive());

    chat.sltHasPrivateChat();
    QVERIFY(chat.privateRedDot());
    QVERIFY(timer->isActive());

    QSignalSpy raised(&chat, &VChatList::sigRaiseHornChat);
    // Opening the private tab clears its dot. The public tab is now the hidden one, so the same
    // public message that had no effect above raises a dot below.
    chat.findChild<QRadioButton*>(QStringLiteral("radioButton_private"))->setChecked(true);
    QVERIFY(!chat.privateRedDot());
    QVERIFY(raised.count() >= 1);
    QCOMPARE(chat.curTab(), 1);
    QCOMPARE(chat.findChild<QStackedWidget*>(QStringLiteral("stackedWidget_chatListArea"))->currentIndex(), 1);
    chat.sltHasPublicChat();
    QVERIFY(chat.publicRedDot());

    chat.sltRemoveRedPoint();
    QVERIFY(!chat.publicRedDot());
    // The timer runs only while a dot is needed, so removing the last dot has to stop it.
    QVERIFY(!timer->isActive());
}

void TstChatShells::clickSendButton_data()
{
    QTest::addColumn<bool>("privateTab");
    QTest::addColumn<QString>("button");
    QTest::newRow("public") << false << QStringLiteral("pushButton_sendMsg_public");
    QTest::newRow("private") << true << QStringLiteral("pushButton_sendMsg_private");
}

void TstChatShells::clickSendButton()
{
    QFETCH(bool, privateTab);
    QFETCH(QString, button);
    VChatList chat;
    if (privateTab)
        chat.findChild<QRadioButton*>(QStringLiteral("radioButton_private"))->setChecked(true);
    // click() does nothing on a disabled button, so both are enabled first. A count of 0 then
    // means the button was not chosen, not that it was disabled.
    for (QPushButton* send : { chat.sendButtonPublic(), chat.sendButtonPrivate() })
        send->setEnabled(true);
    QSignalSpy publicClicks(chat.sendButtonPublic(), &QPushButton::clicked);
    QSignalSpy privateClicks(chat.sendButtonPrivate(), &QPushButton::clicked);
    chat.clickSendButton();
    QCOMPARE(publicClicks.count(), privateTab ? 0 : 1);
    QCOMPARE(privateClicks.count(), privateTab ? 1 : 0);
    QCOMPARE((privateTab ? chat.sendButtonPrivate() : chat.sendButtonPublic())->objectName(), button);
    QCOMPARE(chat.sendTextEdit()->objectName(), QStringLiteral("SendTextEdit"));
    QCOMPARE(chat.atChatList()->parent(), &chat);
}

void TstChatShells::takeAtMessage_data()
{
    QTest::addColumn<QString>("typedAfter");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("names");
    // The list shows a remark where there is one, but the message carries the nickname: "老同学" is
    // sent as "小红". User 3 has neither name, so "@3" stays in the text and the id is left out. The
    // spaces around "hi" are reduced as well.
    QTest::newRow("remark sent as nickname") << QString() << QStringLiteral("@小红 @Bob @3 hi")
                                             << QStringList { "1", "2" } << QStringList { "老同学", "Bob" };
    QTest::newRow("deleted mention dropped")
        << QStringLiteral("only text") << QStringLiteral("only text") << QStringList {} << QStringList {};
}

void TstChatShells::takeAtMessage()
{
    QFETCH(QString, typedAfter);
    QFETCH(QString, message);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, names);
    // Declared before the list, so it is destroyed after the list that points to it.
    QTextEdit edit;
    VAtChatList list(nullptr, false);
    list.setTextEdit(&edit);
    list.sltInsertAtChat(QStringLiteral("1"), QStringLiteral("小红"), QStringLiteral("老同学"));
    list.sltInsertAtChat(QStringLiteral("2"), QStringLiteral("Bob"), QString());
    list.sltInsertAtChat(QStringLiteral("3"), QString(), QString());
    edit.insertPlainText(QStringLiteral("  hi "));
    // A null string means "leave the text alone"; an empty one would wipe it. Replacing the text
    // removes the mentions from it while the list still holds their ids.
    if (!typedAfter.isNull())
        edit.setPlainText(typedAfter);
    QString sent;
    QString text;
    QStringList userIds;
    QStringList nickNames;
    QStringList shown;
    list.takeAtMessage(sent, text, userIds, nickNames, shown);
    QCOMPARE(sent, message);
    QCOMPARE(userIds, ids);
    QCOMPARE(shown, names);
    QCOMPARE(nickNames.size(), ids.size());
    list.clearCandidates();
    // The output lists still hold the first call's values, so this also shows that the call
    // empties them. Without candidates, an "@" name in the text yields no id.
    list.takeAtMessage(sent, text, userIds, nickNames, shown);
    QVERIFY(userIds.isEmpty());
}

void TstChatShells::mentionOnce()
{
    QTextEdit edit;
    VAtChatList list;
    // With no text edit set, the call must not count as a mention. If it did, the later insert for
    // the same id would be dropped as a repeat.
    list.sltInsertAtChat(QStringLiteral("1"), QStringLiteral("Bob"), QString());
    QVERIFY(edit.toPlainText().isEmpty());
    list.setTextEdit(&edit);
    // An empty user id is ignored, even with a name.
    list.sltInsertAtChat(QString(), QStringLiteral("Bob"), QString());
    QVERIFY(edit.toPlainText().isEmpty());
    list.sltInsertAtChat(QStringLiteral("1"), QStringLiteral("Bob"), QString());
    list.sltInsertAtChat(QStringLiteral("1"), QStringLiteral("Bob"), QString());
    QCOMPARE(edit.toPlainText(), QStringLiteral("@Bob "));
}

CV_WEBENGINE_TEST_MAIN(TstChatShells)
#include "tst_chatshells.moc"
