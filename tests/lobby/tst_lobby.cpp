/*
 * Checks the room password dialog and the noble user list model on their own, with no login or
 * server started. The tests build their dialog or model on the stack and reach the dialog's field
 * and button by object name, so renaming lineEdit_pwd or pushButton_ok breaks them. After each
 * test, cleanup() resets the shared instances so that none carries state into the next.
 */
#include "CvTestMain.h"
#include "MyMessageBox.h"
#include "VInstanceOwner.h"
#include "vNobleUserListModel.h"
#include "VRoomPassword.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TstLobby : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VInstanceOwner::resetAll(); }

    void passwordDialogKeepsWhatItCannotSend();
    void setRoomIdClearsPendingEntry();
    void nobleListSkipsListedUsers();
};

// Only four to six digits go to the server (tst_roompassword follows them
// there): an empty field or a text password is refused in the dialog.
void TstLobby::passwordDialogKeepsWhatItCannotSend()
{
    VRoomPassword dialog;
    dialog.setRoomId(QStringLiteral("LP100"));
    QSignalSpy typed(&dialog, &VRoomPassword::sigInputRoomPassword);
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_pwd"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("pushButton_ok"));
    QVERIFY(edit && ok);
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    QCOMPARE(edit->maxLength(), 6);
    ok->click();
    QCOMPARE(typed.count(), 0);
    // "secret" has exactly six characters, so it fits the field's maximum length and is refused
    // for its letters alone.
    edit->setText(QStringLiteral("secret"));
    ok->click();
    QCOMPARE(typed.count(), 0);
    // A refusal must leave the button usable for another try.
    QVERIFY(ok->isEnabled());
    // Message boxes still open are closed here, or they would stay on screen into the next test.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<MyMessageBox*>(w))
            w->close();
    }
}

void TstLobby::setRoomIdClearsPendingEntry()
{
    VRoomPassword dialog;
    stEnterRoom entry;
    entry.roomId = QStringLiteral("LP1");
    entry.intoRoomType = E_IntoRoom_Lobby;
    dialog.setEnterRoomInfo(entry);
    QCOMPARE(dialog.enterRoomInfo().roomId, QStringLiteral("LP1"));
    // Without this text the check for an empty field at the end would pass even if setRoomId()
    // cleared nothing.
    dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_pwd"))->setText(QStringLiteral("x"));
    dialog.setRoomId(QStringLiteral("LP2"));
    QCOMPARE(dialog.roomId(), QStringLiteral("LP2"));
    QVERIFY(dialog.enterRoomInfo().roomId.isEmpty());
    QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_pwd"))->text().isEmpty());
}

void TstLobby::nobleListSkipsListedUsers()
{
    vNobleUserListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    NobleUserInfo info;
    info.userId = QStringLiteral("n1");
    info.nobleId = 3;
    model.appendData(info);
    // Same user id, other noble id: the second append is dropped, not merged, so the row keeps 3.
    info.nobleId = 5;
    model.appendData(info);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0, 0)).value<NobleUserInfo>().nobleId, 3);
    QVERIFY(!model.data(model.index(0, 0), Qt::UserRole).isValid());
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.contains(QStringLiteral("n1")));
}

CV_TEST_MAIN(TstLobby)
#include "tst_lobby.moc"
