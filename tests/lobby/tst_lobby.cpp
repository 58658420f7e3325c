#include "VInstanceOwner.h"
#include "VRoomPassword.h"
#include "vNobleUserListModel.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TstLobby : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VInstanceOwner::resetAll(); }

    void passwordDialogEmitsTypedPassword();
    void setRoomIdClearsPendingEntry();
    void nobleListSkipsListedUsers();
};

void TstLobby::passwordDialogEmitsTypedPassword()
{
    VRoomPassword dialog;
    dialog.setRoomId(QStringLiteral("LP100"));
    QSignalSpy typed(&dialog, &VRoomPassword::sigInputRoomPassword);
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_password"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("pushButton_ok"));
    QVERIFY(edit && ok);
    QCOMPARE(edit->echoMode(), QLineEdit::Password);
    ok->click();
    QCOMPARE(typed.count(), 0);
    edit->setText(QStringLiteral("secret"));
    ok->click();
    QCOMPARE(typed.count(), 1);
    QCOMPARE(typed.first().first().toString(), QStringLiteral("secret"));
}

void TstLobby::setRoomIdClearsPendingEntry()
{
    VRoomPassword dialog;
    stEnterRoom entry;
    entry.roomId = QStringLiteral("LP1");
    entry.intoRoomType = E_IntoRoom_Lobby;
    dialog.setEnterRoomInfo(entry);
    QCOMPARE(dialog.enterRoomInfo().roomId, QStringLiteral("LP1"));
    dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_password"))->setText(QStringLiteral("x"));
    dialog.setRoomId(QStringLiteral("LP2"));
    QCOMPARE(dialog.roomId(), QStringLiteral("LP2"));
    QVERIFY(dialog.enterRoomInfo().roomId.isEmpty());
    QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_password"))->text().isEmpty());
}

void TstLobby::nobleListSkipsListedUsers()
{
    vNobleUserListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    NobleUserInfo info;
    info.userId = QStringLiteral("n1");
    info.nobleId = 3;
    model.appendData(info);
    info.nobleId = 5;
    model.appendData(info);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0, 0)).value<NobleUserInfo>().nobleId, 3);
    QVERIFY(!model.data(model.index(0, 0), Qt::UserRole).isValid());
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.contains(QStringLiteral("n1")));
}

QTEST_MAIN(TstLobby)
#include "tst_lobby.moc"
