// The red envelope editor and its kind choice against the local server: the
// opening sequence, the field corrections (also for a kind the list lacks),
// the total limit of the public configuration, one send per press, too little
// balance opening the recharge window, the last used kind and the locked kinds.
#include "BroGroupCmd.h"
#include "BroGroupFixture.h"
#include "CvLiveDouble.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "KxServerResponse.h"
#include "LabelToast.h"
#include "MyMessageBox.h"
#include "PromiseOutcome.h"
#include "UiDemo.h"
#include "VDevImServer.h"
#include "VDevRedEnvelopeCommands.h"
#include "VDevReplyOf.h"
#include "VDevWallet.h"
#include "VPublicConfigMgr.h"
#include "vRedEnvelopeCoverSelectedWidget.h"
#include "vRedEnvelopeEditorWidget.h"
#include "vUserInfoManager.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Counted to tell a send stopped in the editor (0 requests) from one that the server refused (1
// request).
const QString kSend = QStringLiteral("BroGroupCmd.sendRedEnvelope");

// The toasts are looked up among the application's top-level widgets, so no pointer to the editor
// is needed. isVisible() leaves out those that exist but are hidden.
QStringList shownToasts()
{
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* toast = qobject_cast<LabelToast*>(widget); toast && toast->isVisible())
            texts.append(toast->text());
    }
    return texts;
}

// The same scan for message boxes. It returns the texts, so a caller can check that a box is
// absent as well as present.
QStringList shownBoxes()
{
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<MyMessageBox*>(widget); box && box->isVisible())
            texts.append(box->text());
    }
    return texts;
}

// Edits a field as the user does: new text, then the focus leaves it.
void editField(QLineEdit* edit, const QString& text)
{
    // QLineEdit emits editingFinished() on Return or loss of focus, not on setText(), so the
    // signal is emitted by hand below to start the corrections.
    edit->setText(text);
    emit edit->editingFinished();
}

} // namespace

// Opens a real editor, works its child widgets by object name and checks both sides: the texts the
// user sees, and the envelopes, balances and request counts of the server. init() logs in as
// kMember; tests that need another user log in again. Replies arrive through the event loop, so a
// test fills the fields, presses, and then polls with a timeout. A successful send deletes the
// editor, and a null m_editor is the sign of it.
class TstRedEnvelopeEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithKindsAndBalance();
    void failedKindListKeepsEditorHidden();
    void fieldCorrections_data();
    void fieldCorrections();
    void countWithoutKindRecord_data();
    void countWithoutKindRecord();
    void sendChecks_data();
    void sendChecks();
    void eachPressSends();
    void lowBalanceOpensRecharge();
    void lastUsedKindShown();
    void kindChoiceLocksAndChoice();
    void serverChecksSends_data();
    void serverChecksSends();

private:
    // An editor of the demo group shown after its opening sequence.
    vRedEnvelopeEditorWidget* openEditor();

    // Held by value and reused: start() and stop() bracket the tests, so it has to work again
    // after a stop().
    BroGroupFixture m_fixture;
    // Turns null by itself when the editor is deleted on close, so tests can wait for !m_editor
    // and cleanup() does not delete twice.
    QPointer<vRedEnvelopeEditorWidget> m_editor;
};

void TstRedEnvelopeEditor::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
}

void TstRedEnvelopeEditor::init()
{
    QVERIFY(m_fixture.start());
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kMember));
    // The shipped table is read from the source tree, so CV_SOURCE_DIR must be set; with an empty
    // variable the path would begin at /config.
    const QString shipped
        = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/PublicConfig.json");
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(shipped));
}

void TstRedEnvelopeEditor::cleanup()
{
    // Deleting through a null pointer does nothing, so this also holds after a send that closed
    // the editor. The widgets go before the server stops and the instances are reset.
    delete m_editor;
    closeShownWindows();
    m_fixture.stop();
    VInstanceOwner::resetAll();
}

// Returns the shown editor, or null when it did not show within kWaitMs or was deleted meanwhile,
// so callers check the result before they use it. The editor stays hidden until the sequence
// started by requestTypeList() is through; its visibility therefore means that the fields are
// filled.
vRedEnvelopeEditorWidget* TstRedEnvelopeEditor::openEditor()
{
    m_editor = new vRedEnvelopeEditorWidget;
    m_editor->requestTypeList(BroGroupFixture::kGroup);
    // A deleted editor ends the wait at once instead of using up the timeout; the return below
    // then gives null.
    if (!QTest::qWaitFor([this] { return !m_editor || m_editor->isVisible(); }, BroGroupFixture::kWaitMs))
        return nullptr;
    return m_editor;
}

void TstRedEnvelopeEditor::opensWithKindsAndBalance()
{
    // The fraction checks that the label cuts and does not round: 1234.9 has to read 1234, not
    // 1235.
    vUserInfoManager::getInstance()->setBeansCount(1234.9);
    vRedEnvelopeEditorWidget* editor = openEditor();
    QVERIFY(editor);
    QCOMPARE(editor->getDailyLimit(), qint64(100000));
    // B4001 has three members; one who never sent an envelope keeps kind 1.
    QCOMPARE(child<QLineEdit>(editor, "lineEdit_count")->text(), QStringLiteral("3"));
    QCOMPARE(editor->getCurrentType(), 1);
    QCOMPARE(child<QLabel>(editor, "label_valueRecvObj")->text(), QStringLiteral("成员版"));
    QCOMPARE(child<QLabel>(editor, "label_hold")->text(), QStringLiteral("(当前您持有晶豆: 1234)"));
    // The buttons keep the default cursor.
    for (const char* name : { "pushButton_close", "pushButton_recvObj", "pushButton_random", "pushButton_send" })
        QVERIFY2(!child<QPushButton>(editor, name)->testAttribute(Qt::WA_SetCursor), name);
    // Changed while the editor is open, and checked without a wait: the label has to follow within
    // the call.
    vUserInfoManager::getInstance()->setBeansCount(77);
    QCOMPARE(child<QLabel>(editor, "label_hold")->text(), QStringLiteral("(当前您持有晶豆: 77)"));

    // Kept so that the press can be seen as a change; a text that is merely not empty would prove
    // nothing.
    const QString before = child<QLabel>(editor, "label_valueGreeting")->text();
    child<QPushButton>(editor, "pushButton_random")->click();
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>(editor, "label_valueGreeting")->text() != before, BroGroupFixture::kWaitMs);
    QVERIFY(!child<QLabel>(editor, "label_valueGreeting")->text().isEmpty());
    UiDemo::save(editor, QStringLiteral("fans-envelope-editor"));
}

// The same editor object is refused as an outsider's and then asked again as a member's. It has to
// open the second time, so a refusal must leave it usable.
void TstRedEnvelopeEditor::failedKindListKeepsEditorHidden()
{
    // The kind list answers group members only.
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kOutsider));
    m_editor = new vRedEnvelopeEditorWidget;
    m_editor->requestTypeList(BroGroupFixture::kGroup);
    // The first request has to be at the server before the user changes; otherwise it could be
    // answered for the member.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.requestCount(QStringLiteral("BroGroupCmd.getRedEnvelopeTypeList")), 1,
                              BroGroupFixture::kWaitMs);
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kMember));
    m_editor->requestTypeList(BroGroupFixture::kGroup);
    QTRY_VERIFY_WITH_TIMEOUT(m_editor->isVisible(), BroGroupFixture::kWaitMs);
    QCOMPARE(m_fixture.requestCount(QStringLiteral("BroGroupCmd.getRedEnvelopeTypeList")), 2);
    // The refused list stopped its sequence before the used kind.
    QCOMPARE(m_fixture.requestCount(QStringLiteral("BroGroupCmd.getUsedRedEnvelopeType")), 1);
}

// The rows name the edited field, the text typed, the text kept, the total shown afterwards and
// whether the box about the member count appears. Rows that edit the count expect a sum of 100,
// the total the editor starts with.
void TstRedEnvelopeEditor::fieldCorrections_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<bool>("boxShown");
    QTest::newRow("empty total") << "lineEdit_total"
                                 << ""
                                 << "1"
                                 << "1" << false;
    // 3000000000 is above the int maximum of 2147483647, so it is treated like an empty text and
    // becomes 1.
    QTest::newRow("total beyond int") << "lineEdit_total"
                                      << "3000000000"
                                      << "1"
                                      << "1" << false;
    QTest::newRow("total") << "lineEdit_total"
                           << "250"
                           << "250"
                           << "250" << false;
    // A zero is raised to 1 without the box, which is kept for counts that are too large.
    QTest::newRow("zero count") << "lineEdit_count"
                                << "0"
                                << "1"
                                << "100" << false;
    // The boundary: a count equal to the three members is kept.
    QTest::newRow("count of members") << "lineEdit_count"
                                      << "3"
                                      << "3"
                                      << "100" << false;
    // 25 is above the three members, so it is cut to 3 and the box tells the user.
    QTest::newRow("count above members") << "lineEdit_count"
                                         << "25"
                                         << "3"
                                         << "100" << true;
}

void TstRedEnvelopeEditor::fieldCorrections()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, sum);
    QFETCH(bool, boxShown);
    vRedEnvelopeEditorWidget* editor = openEditor();
    QVERIFY(editor);
    // The field name comes from the data row as a QString, which findChild() takes directly.
    auto* edit = editor->findChild<QLineEdit*>(field);
    editField(edit, typed);
    QCOMPARE(edit->text(), kept);
    QCOMPARE(child<QLabel>(editor, "label_100")->text(), sum);
    // The label shows the total times 100 with the closing bracket: a total of 250 has to read
    // "25000)".
    QCOMPARE(child<QLabel>(editor, "label_exchangeRate")->text(), QStringLiteral("%1)").arg(sum.toInt() * 100));
    // Compares two flags, so the rows with false also prove that no such box came up.
    QCOMPARE(shownBoxes().contains(QStringLiteral("超出兄弟成员人数啦，为你自动匹配...")), boxShown);
}

void TstRedEnvelopeEditor::countWithoutKindRecord_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("boxShown");
    // The typed count decides: a zero becomes 1 without the box.
    QTest::newRow("zero count") << "0"
                                << "1" << false;
    // Without a record the largest count is 0, so 2 is too many and is replaced by 0, with the
    // box.
    QTest::newRow("any count") << "2"
                               << "0" << true;
}

// A kind list without the current kind: its largest count reads 0.
void TstRedEnvelopeEditor::countWithoutKindRecord()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, boxShown);
    // Replaces the server's answer by a list that holds kind 3 alone, while the editor stays on
    // kind 1, the kind of a user who has not sent yet.
    m_fixture.server().setHandler(QStringLiteral("BroGroupCmd.getRedEnvelopeTypeList"), [](const VDevRequest& r) {
        const QVariantList kinds { QVariantMap { { QStringLiteral("type"), 3 },
                                                 { QStringLiteral("maxSendCount"), 100 },
                                                 { QStringLiteral("isLock"), false } } };
        return replyOf(r, { { QStringLiteral("info"), kinds } });
    });
    vRedEnvelopeEditorWidget* editor = openEditor();
    QVERIFY(editor);
    QCOMPARE(editor->getCurrentType(), 1);
    auto* count = child<QLineEdit>(editor, "lineEdit_count");
    // The opening sequence puts the largest count into the field, here the 0 of the absent record.
    QCOMPARE(count->text(), QStringLiteral("0"));
    editField(count, typed);
    QCOMPARE(count->text(), kept);
    QCOMPARE(shownBoxes().contains(QStringLiteral("超出兄弟成员人数啦，为你自动匹配...")), boxShown);
}

// The last column tells where a refusal happens: 0 means that the editor stopped the send, 1 that
// the request went out and the server decided.
void TstRedEnvelopeEditor::sendChecks_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("sends");
    QTest::newRow("zero count") << "100"
                                << "0"
                                << "红包金额和数量配置不合理" << 0;
    QTest::newRow("total beyond int") << "3000000000"
                                      << "2"
                                      << "红包金额和数量配置不合理" << 0;
    // One above the limit is stopped in the editor; the next row, exactly at the limit, goes out.
    QTest::newRow("above limit") << "100001"
                                 << "2"
                                 << "当日不能超过100000平台币哦" << 0;
    // 100000 is not above the limit, so the editor lets it pass and the refusal for the balance
    // comes from the server, after one request.
    QTest::newRow("at limit, too little balance") << "100000"
                                                  << "2"
                                                  << "晶豆余额不足" << 1;
    QTest::newRow("sent") << "150"
                          << "2"
                          << "成功发出红包" << 1;
}

void TstRedEnvelopeEditor::sendChecks()
{
    QFETCH(QString, total);
    QFETCH(QString, count);
    QFETCH(QString, toast);
    QFETCH(int, sends);
    vRedEnvelopeEditorWidget* editor = openEditor();
    QVERIFY(editor);
    // setText() without editingFinished() leaves the values uncorrected, so the check made at the
    // press is reached. Through editField() a count of 0 would already have become 1.
    child<QLineEdit>(editor, "lineEdit_total")->setText(total);
    child<QLineEdit>(editor, "lineEdit_count")->setText(count);
    // Read before the press, as the send of 150 has to leave exactly 150 less.
    const double beansBefore = VDevWallet::balance(m_fixture.server(), BroGroupFixture::kMember).beans;
    child<QPushButton>(editor, "pushButton_send")->click();
    QTRY_VERIFY_WITH_TIMEOUT(shownToasts().contains(toast), BroGroupFixture::kWaitMs);
    QCOMPARE(m_fixture.requestCount(kSend), sends);
    const QList<VDevRedEnvelopeCommands::Envelope> sent = VDevRedEnvelopeCommands::envelopes(m_fixture.server());
    // After a refusal nothing is stored and the editor is still there; the checks further down are
    // for the row that succeeds.
    if (toast != QStringLiteral("成功发出红包")) {
        QVERIFY(sent.isEmpty());
        QVERIFY(m_editor);
        return;
    }
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().total, total.toInt());
    QCOMPARE(sent.first().count, count.toInt());
    QCOMPARE(sent.first().type, 1);
    QCOMPARE(sent.first().groupId, BroGroupFixture::kGroup);
    QCOMPARE(VDevWallet::balance(m_fixture.server(), BroGroupFixture::kMember).beans, beansBefore - total.toInt());
    // A successful send closes the editor (delete on close).
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor, BroGroupFixture::kWaitMs);
}

// Each press is a send the user asked for: the button stays enabled while
// the first one runs.
void TstRedEnvelopeEditor::eachPressSends()
{
    vRedEnvelopeEditorWidget* editor = openEditor();
    QVERIFY(editor);
    auto* send = child<QPushButton>(editor, "pushButton_send");
    child<QLineEdit>(editor, "lineEdit_count")->setText(QStringLiteral("2"));
    QTest::mouseClick(send, Qt::LeftButton);
    QVERIFY(send->isEnabled());
    QTest::mouseClick(send, Qt::LeftButton);
    // A successful reply deletes the editor and the button with it, so "send" is not used after
    // this wait.
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor, BroGroupFixture::kWaitMs);
    // The second request has to reach the server and be stored even though the editor may be gone
    // by then.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.requestCount(kSend), 2, BroGroupFixture::kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(VDevRedEnvelopeCommands::envelopes(m_fixture.server()).size(), 2,
                              BroGroupFixture::kWaitMs);
}

void TstRedEnvelopeEditor::lowBalanceOpensRecharge()
{
    // Five beans against the starting total of 100 make the server refuse the send.
    VDevWallet::setBalance(m_fixture.server(), BroGroupFixture::kMember, VDevWallet::Balance { 5, 0 });
    vRedEnvelopeEditorWidget* editor = openEditor();
    QVERIFY(editor);
    child<QLineEdit>(editor, "lineEdit_count")->setText(QStringLiteral("2"));
    auto* send = child<QPushButton>(editor, "pushButton_send");
    send->click();
    QVERIFY(send->isEnabled());
    // The recharge window is seen as an entry in the calls recorded by the fixture's ports, not as
    // a widget.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.ports().calls.contains(QStringLiteral("showPayment 1")),
                             BroGroupFixture::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(shownToasts().contains(QStringLiteral("晶豆余额不足")), BroGroupFixture::kWaitMs);
    // The editor stays with its values, ready to send again.
    QVERIFY(m_editor && m_editor->isVisible());
    QVERIFY(send->isEnabled());
    QCOMPARE(child<QLineEdit>(editor, "lineEdit_total")->text(), QStringLiteral("100"));
    // The refused send must have taken nothing.
    QCOMPARE(VDevWallet::balance(m_fixture.server(), BroGroupFixture::kMember).beans, 5.0);
}

// The first editor sends kind 2 and closes. The second one is a new object and has to open on kind
// 2, the last used kind that the opening sequence asks for.
void TstRedEnvelopeEditor::lastUsedKindShown()
{
    vRedEnvelopeEditorWidget* editor = openEditor();
    QVERIFY(editor);
    child<QPushButton>(editor, "pushButton_recvObj")->click();
    vRedEnvelopeCoverSelectedWidget* cover = editor->getCoverWidget();
    QVERIFY(cover);
    child<QPushButton>(cover, "pushButton_conspicuous")->click();
    QTRY_COMPARE_WITH_TIMEOUT(editor->getCurrentType(), 2, BroGroupFixture::kWaitMs);
    child<QLineEdit>(editor, "lineEdit_count")->setText(QStringLiteral("2"));
    child<QPushButton>(editor, "pushButton_send")->click();
    // The first editor must be gone before openEditor() puts the next one into m_editor. The local
    // pointer is dangling from here until it is assigned again.
    QTRY_VERIFY_WITH_TIMEOUT(!m_editor, BroGroupFixture::kWaitMs);
    QCOMPARE(VDevRedEnvelopeCommands::envelopes(m_fixture.server()).first().type, 2);

    editor = openEditor();
    QVERIFY(editor);
    QCOMPARE(editor->getCurrentType(), 2);
    QCOMPARE(child<QLabel>(editor, "label_valueRecvObj")->text(), QStringLiteral("炫耀版"));
}

void TstRedEnvelopeEditor::kindChoiceLocksAndChoice()
{
    vRedEnvelopeEditorWidget* editor = openEditor();
    QVERIFY(editor);
    child<QPushButton>(editor, "pushButton_recvObj")->click();
    vRedEnvelopeCoverSelectedWidget* cover = editor->getCoverWidget();
    QVERIFY(cover && cover->isVisible());
    // topRight().x() is left + width - 1: an editor at x 100 with a width of 400 ends at 499, so
    // the choice has to stand at 509.
    QCOMPARE(cover->x(), editor->geometry().topRight().x() + 10);
    // B4001 is at level 3: the whole-world kind (level 5) is locked.
    QVERIFY(child<QLabel>(cover, "label_conspicuousLock")->isHidden());
    QVERIFY(!child<QLabel>(cover, "label_allOverTheWorldLock")->isHidden());
    QVERIFY(child<QFrame>(cover, "frame_member")->styleSheet().contains(QStringLiteral("#01EEC3")));
    QVERIFY(child<QFrame>(cover, "frame_allOverTheWorld")->styleSheet().contains(QStringLiteral("transparent")));
    // The pictures keep the arrow cursor.
    for (const char* name : { "pushButton_member", "pushButton_conspicuous", "pushButton_allOverTheWorld" })
        QVERIFY2(!child<QPushButton>(cover, name)->testAttribute(Qt::WA_SetCursor), name);
    UiDemo::save(cover, QStringLiteral("fans-envelope-kinds"));

    QSignalSpy hidden(cover, &vRedEnvelopeCoverSelectedWidget::sigHide);
    // Real mouse events instead of click(), because the press must also move the keyboard focus,
    // which is checked below.
    QTest::mouseClick(child<QPushButton>(cover, "pushButton_allOverTheWorld"), Qt::LeftButton);
    QVERIFY(shownToasts().contains(QStringLiteral("兄弟团不满LV.5等级,未解锁该功能")));
    // A press on a locked kind leaves the earlier choice of kind 1 in place.
    QCOMPARE(cover->getSelectedType(), 1);
    // The pressed picture takes the keyboard focus, as a button does.
    QCOMPARE(cover->focusWidget(), child<QPushButton>(cover, "pushButton_allOverTheWorld"));
    QVERIFY(child<QFrame>(cover, "frame_allOverTheWorld")->styleSheet().contains(QStringLiteral("transparent")));

    child<QPushButton>(cover, "pushButton_conspicuous")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!cover->isVisible(), BroGroupFixture::kWaitMs);
    // Hiding may be signalled more than once, so at least one signal is asked for, not exactly
    // one.
    QVERIFY(hidden.count() >= 1);
    QCOMPARE(cover->getSelectedType(), 2);
    QVERIFY(child<QFrame>(cover, "frame_conspicuous")->styleSheet().contains(QStringLiteral("#01EEC3")));
    QCOMPARE(editor->getCurrentType(), 2);
    QCOMPARE(child<QLabel>(editor, "label_valueRecvObj")->text(), QStringLiteral("炫耀版"));

    // A kind the list lacks does nothing, and its padlock stays off.
    cover->setTypeInfos({});
    QVERIFY(child<QLabel>(cover, "label_allOverTheWorldLock")->isHidden());
    // The choice above has hidden the window, so it is shown again for the press, which must leave
    // kind 2 selected.
    cover->show();
    child<QPushButton>(cover, "pushButton_member")->click();
    QCOMPARE(cover->getSelectedType(), 2);
}

// These rows go past the editor and call the command directly, so they test the server's own
// rules. Code 1 is success; the others are named by the constants.
void TstRedEnvelopeEditor::serverChecksSends_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("code");
    const QString member = BroGroupFixture::kMember;
    const QString group = BroGroupFixture::kGroup;
    QTest::newRow("members") << member << group << "1" << 300 << 3 << 1;
    QTest::newRow("show-off") << member << group << "2" << 300 << 1 << 1;
    QTest::newRow("outsider") << QString(BroGroupFixture::kOutsider) << group << "1" << 300 << 1
                              << VDevRedEnvelopeCommands::kNotMember;
    QTest::newRow("another group") << member << QString(BroGroupFixture::kOtherGroup) << "1" << 300 << 1
                                   << VDevRedEnvelopeCommands::kNotMember;
    QTest::newRow("locked kind") << member << group << "3" << 300 << 1 << VDevRedEnvelopeCommands::kLockedKind;
    // A kind that is no number gets the same code as a locked one.
    QTest::newRow("unknown kind") << member << group << "x" << 300 << 1 << VDevRedEnvelopeCommands::kLockedKind;
    // Four shares are one more than the group has members.
    QTest::newRow("more shares than members")
        << member << group << "1" << 300 << 4 << VDevRedEnvelopeCommands::kBadCount;
    QTest::newRow("no share") << member << group << "1" << 300 << 0 << VDevRedEnvelopeCommands::kBadCount;
    QTest::newRow("negative total") << member << group << "1" << -5 << 1 << VDevRedEnvelopeCommands::kBadTotal;
    // 100001 is above the limit and also above the balance of 60000; the expected code shows that
    // the limit decides first.
    QTest::newRow("above the limit") << member << group << "1" << 100001 << 1 << VDevRedEnvelopeCommands::kBadTotal;
    // 60001 is within the limit but one above the balance, so the balance alone decides.
    QTest::newRow("above the balance") << member << group << "1" << 60001 << 1 << VDevRedEnvelopeCommands::kLowBalance;
}

void TstRedEnvelopeEditor::serverChecksSends()
{
    QFETCH(QString, user);
    QFETCH(QString, group);
    QFETCH(QString, kind);
    QFETCH(int, total);
    QFETCH(int, count);
    QFETCH(int, code);
    QVERIFY(m_fixture.loginAs(user));
    VDevWallet::setBalance(m_fixture.server(), user, VDevWallet::Balance { 60000, 0 });
    // The outcome is polled below, since the reply comes through the event loop.
    auto outcome = trackPromise(BroGroupCmd_sendRedEnvelope(group, QStringLiteral("好运"), kind, total, count));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, BroGroupFixture::kWaitMs);
    QCOMPARE(outcome->value.code, code);
    const QList<VDevRedEnvelopeCommands::Envelope> sent = VDevRedEnvelopeCommands::envelopes(m_fixture.server());
    // A refusal has to leave 60000 untouched, while a send of 300 leaves 59700.
    QCOMPARE(VDevWallet::balance(m_fixture.server(), user).beans, code == 1 ? 60000.0 - total : 60000.0);
    QCOMPARE(sent.size(), code == 1 ? 1 : 0);
    if (code != 1)
        return;
    // The card goes to the group's conversation as the sender's message.
    const QJsonArray history = m_fixture.server().im().history(BroGroupFixture::kLeader, group);
    QVERIFY(!history.isEmpty());
    // Searched as one JSON text, so the test does not depend on which field of the message carries
    // the card.
    const QString data = QString::fromUtf8(QJsonDocument(history.last().toObject()).toJson(QJsonDocument::Compact));
    QVERIFY2(data.contains(QStringLiteral("22#")) && data.contains(sent.first().id), qPrintable(data));
}

CV_TEST_MAIN(TstRedEnvelopeEditor)
#include "tst_redenvelopeeditor.moc"
