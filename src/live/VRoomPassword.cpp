#include "VRoomPassword.h"
#include "ui_VRoomPassword.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MyMessageBox.h"
#include "promiseErrorMessage.h"
#include "RoomCmd.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "VTitleStripDrag.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGraphicsDropShadowEffect>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kPasswordWrong = QStringLiteral("密码错误");
constexpr int kPasswordTitleBottom = 38; // the 2 px margin and the 36 px title strip
constexpr int kKickedFromRoom = 3039;
constexpr int kPasswordLockedRoom = 3022;
constexpr int kPasswordLockedChannel = 3073;

// Empty when the text may go to the server: four to six digits.
QString passwordRefusal(const QString& password)
{
    if (password.isEmpty())
        return QStringLiteral("请输入4至6位数字密码");
    if (password.size() < 4 || password.size() > 6)
        return kPasswordWrong;
    for (const QChar c : password) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return kPasswordWrong;
    }
    return QString();
}

// The record of an admission: the room (its bound union room when it names
// one), the union, the video of a playback room outside a union.
stEnterRoom passwordEntryRecord(const QString& roomId, const VProtoBufMessage& msg)
{
    stEnterRoom record;
    const QString bound = msg.stringValue(QStringLiteral("bindUnionLiveRoomId"));
    record.roomId = bound.isEmpty() ? roomId : bound;
    record.unionId = msg.stringValue(QStringLiteral("unionId"));
    if (msg.intValue(QStringLiteral("status")) == 200 && record.unionId.isEmpty())
        record.videoUrl = msg.stringValue(QStringLiteral("videoUrl"));
    return record;
}
} // namespace

VRoomPassword::VRoomPassword(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::VRoomPassword>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    auto* shadow = new QGraphicsDropShadowEffect(ui->widget_bg);
    shadow->setBlurRadius(5);
    shadow->setOffset(2, 2);
    ui->widget_bg->setGraphicsEffect(shadow);
    new VTitleStripDrag(this, 0, kPasswordTitleBottom);
    ui->lineEdit_pwd->setEchoMode(QLineEdit::Password);
    ui->lineEdit_pwd->setMaxLength(6);
    ui->lineEdit_pwd->clearFocus();
    connect(ui->lineEdit_pwd, &QLineEdit::returnPressed, this, &VRoomPassword::sltPasswordReturnPressed);
    connect(ui->pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->pushButton_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->pushButton_ok, &QPushButton::clicked, this, &VRoomPassword::sltPushButtonOK);
}

VRoomPassword::~VRoomPassword() = default;

void VRoomPassword::setRoomId(const QString& roomId, bool enterMode)
{
    ++m_attempt;
    m_roomId = roomId;
    m_enterMode = enterMode;
    m_enterRoom = stEnterRoom();
    setResult(0);
    clearField();
}

stEnterRoom VRoomPassword::enterRoomInfo() const
{
    return m_enterRoom;
}

void VRoomPassword::setEnterRoomInfo(const stEnterRoom& info)
{
    m_enterRoom = info;
}

void VRoomPassword::done(int result)
{
    ++m_attempt;
    clearField();
    QDialog::done(result);
}

void VRoomPassword::sltPasswordReturnPressed()
{
    sltPushButtonOK();
}

void VRoomPassword::sltPushButtonOK()
{
    const QString password = ui->lineEdit_pwd->text();
    const QString refusal = passwordRefusal(password);
    if (!refusal.isEmpty()) {
        boxThen(refusal, [this] { focusField(); });
        return;
    }
    ui->pushButton_ok->setEnabled(false);
    const int attempt = ++m_attempt;
    if (m_enterMode)
        sendEnter(password, attempt);
    else
        sendCheck(password, attempt);
}

bool VRoomPassword::isCurrent(int attempt) const
{
    return attempt == m_attempt;
}

void VRoomPassword::sendCheck(const QString& password, int attempt)
{
    qInfo() << "checkPwd begin" << m_roomId;
    VLiveMgr::getInstance()
        ->checkPwd(m_roomId, password)
        .then(this,
              [this, attempt, password](const KxServerResponse& reply) {
                  if (isCurrent(attempt))
                      checkAnswered(reply, password);
              })
        .fail(this,
              [this, attempt](const KxPromiseError& e) {
                  if (isCurrent(attempt))
                      checkFailed(e);
              })
        .fail(this, [this, attempt](const QString& e) {
            if (!isCurrent(attempt))
                return;
            qInfo() << "checkPwd fail2" << e;
            setResult(0);
            boxThen(kPasswordWrong, [this] { endAttempt(); });
        });
}

void VRoomPassword::checkAnswered(const KxServerResponse& reply, const QString& password)
{
    if (reply.code != 1) {
        qInfo() << "checkPwd fail" << reply.code;
        checkFailed(KxPromiseError(promiseErrorMessage(reply), reply.code));
        return;
    }
    qInfo() << "checkPwd succeed";
    emit sigInputRoomPassword(password);
    setResult(1);
    endAttempt();
}

void VRoomPassword::checkFailed(const KxPromiseError& error)
{
    qInfo() << "checkPwd fail1" << error.message() << error.code();
    setResult(0);
    QString text = error.message();
    if (text.isEmpty())
        text = error.code() == kKickedFromRoom ? QStringLiteral("你被管理员踢出房间，不能进入") : kPasswordWrong;
    boxThen(text, [this] { endAttempt(); });
}

void VRoomPassword::sendEnter(const QString& password, int attempt)
{
    qInfo() << "checkPwd enterRoom begin" << m_roomId;
    const QString roomId = m_roomId;
    const int pcType = VLiveMgr::getInstance()->getEnterPcType(true, false);
    RoomCmd_enter(roomId, pcType, password, 0, 0)
        .then(this,
              [this, attempt, password, roomId](const KxServerResponse& reply) {
                  if (isCurrent(attempt)) {
                      enterAnswered(reply, password);
                      return;
                  }
                  if (reply.code == 1) {
                      // Admitted after the dialog gave up: leave again.
                      const QString admitted = reply.pbMsg ? passwordEntryRecord(roomId, *reply.pbMsg).roomId : roomId;
                      VLiveMgr::getInstance()->leaveRoom(admitted).fail([] { return KxServerResponse(); });
                  }
              })
        .fail(this,
              [this, attempt](const KxPromiseError& e) {
                  if (!isCurrent(attempt))
                      return;
                  qInfo() << "checkPwd enterRoom fail1" << e.message() << e.code();
                  if (result() > 0)
                      setResult(0);
                  endAttempt();
              })
        .fail(this, [this, attempt](const QString& e) {
            if (!isCurrent(attempt))
                return;
            qInfo() << "checkPwd enterRoom fail2" << e;
            if (result() > 0)
                setResult(0);
            endAttempt();
        });
}

void VRoomPassword::enterAnswered(const KxServerResponse& reply, const QString& password)
{
    if (reply.code == 1 && reply.pbMsg) {
        qInfo() << "checkPwd enterRoom succeed";
        emit sigInputRoomPassword(password);
        setResult(1);
        m_enterRoom = passwordEntryRecord(m_roomId, *reply.pbMsg);
    } else if (reply.code == 1) {
        qInfo() << "checkPwd enterRoom fail2" << QStringLiteral("ProtoMessage is null, state = %1").arg(reply.code);
    } else {
        qInfo() << "checkPwd enterRoom fail" << reply.code;
        if (reply.code != kPasswordLockedRoom && reply.code != kPasswordLockedChannel) {
            MyMessageBox::information(nullptr, QStringLiteral("提示"), promiseErrorMessage(reply), false);
            setResult(-1);
        } else {
            setResult(0);
        }
        qInfo() << "checkPwd enterRoom fail1" << promiseErrorMessage(reply) << reply.code;
    }
    endAttempt();
}

void VRoomPassword::endAttempt()
{
    ui->pushButton_ok->setEnabled(true);
    if (result() > 0) {
        done(result());
        return;
    }
    if (m_enterMode) {
        focusField();
        return;
    }
    boxThen(kPasswordWrong, [this] { focusField(); });
}

// A box with the dialog as parent, modal to it; next runs once the box was
// closed (at once when none came up), unless the attempt is over by then.
// No event loop runs nested inside the request's continuations.
void VRoomPassword::boxThen(const QString& text, std::function<void()> next)
{
    const QList<MyMessageBox*> before = findChildren<MyMessageBox*>(QString(), Qt::FindDirectChildrenOnly);
    MyMessageBox::information(this, QStringLiteral("提示"), text, false);
    const int attempt = m_attempt;
    const auto runNext = [this, attempt, next] {
        if (attempt == m_attempt)
            next();
    };
    for (MyMessageBox* box : findChildren<MyMessageBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!before.contains(box) && box->isVisible()) {
            connect(box, &QDialog::finished, this, runNext);
            return;
        }
    }
    runNext();
}

void VRoomPassword::focusField()
{
    ui->lineEdit_pwd->setFocus(Qt::OtherFocusReason);
}

void VRoomPassword::clearField()
{
    ui->lineEdit_pwd->clear();
    ui->lineEdit_pwd->clearFocus();
    ui->pushButton_ok->setEnabled(true);
}

// Closing keeps the code of the last attempt and ends the dialog with it.
void VRoomPassword::closeEvent(QCloseEvent* event)
{
    clearField();
    event->accept();
    if (isVisible())
        done(result());
}
