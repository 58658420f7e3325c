/*
 * Lets the anchor go on after a random match found nobody. Refusing closes the dialog and sends
 * nothing; agreeing sends a new random invitation and closes at once, without waiting for the
 * reply. The session can also close the dialog or bring it to the front by signal.
 */
#include "vEvenWheatRandomNoResponding.h"

#include "KxPromiseError.h"
#include "promiseErrorMessage.h"
#include "VConnectMicForms.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VRoomPort.h"
#include "VRoomRect.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>

namespace {
// The reply code that keepWaiting only logs, where other failure codes also produce a message.
constexpr int kNotFoundFightObject = 3063;
} // namespace

vEvenWheatRandomNoResponding::vEvenWheatRandomNoResponding(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("vEvenWheatRandomNoResponding"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(300, 169);
    setStyleSheet(QStringLiteral("#vEvenWheatRandomNoResponding{background:#FFFFFF;border-radius:2px;}"));
    QLabel* text = VConnectMicForms::label(
        this, "label_txt", QStringLiteral("暂未匹配到可对战的主播，\n是否继续等待？"), QRect(19, 48, 262, 40),
        QStringLiteral("font-family:\"微软雅黑\";font-size:16px;color:#000000;"));
    text->setAlignment(Qt::AlignCenter);
    QPushButton* closeButton = VConnectMicForms::plainButton(
        this, "pushButton_close", QStringLiteral("取消等待"), QRect(8, 128, 139, 33),
        QStringLiteral("QPushButton{background:#F5F7FA;border:none;border-radius:4px;font-family:\"微软雅黑\";"
                       "font-size:14px;color:#222324;}"));
    QPushButton* sure = VConnectMicForms::plainButton(
        this, "pushButton_sure", QStringLiteral("继续等待"), QRect(153, 128, 139, 33),
        QStringLiteral("QPushButton{background:%1;border:none;border-radius:4px;font-family:\"微软雅黑\";"
                       "font-size:14px;color:#FFFFFF;}")
            .arg(VConnectMicForms::titleGradient()));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(sure, &QPushButton::clicked, this, &vEvenWheatRandomNoResponding::keepWaiting);
    VLiveSession* session = VLiveSession::getInstance();
    connect(session, &VLiveSession::sigCloseEvenWheatRandomNoRespondingWidget, this, &QDialog::close);
    // Centres an open dialog over the room again and activates it. A closed one is left alone, so
    // this signal does not bring the question back.
    connect(session, &VLiveSession::sigActivateEvenWheatSomeWidget, this, [this] {
        if (!isVisible())
            return;
        centreOnRoomRect(this);
        activateWindow();
    });
}

// The reply handlers capture nothing of the dialog, so they do not depend on its being open. Code
// 1 and kNotFoundFightObject end in the log, any other code also passes its text to
// askMsgToConnectMic, and a failed request is logged with no message to the anchor.
void vEvenWheatRandomNoResponding::keepWaiting()
{
    VLiveSession::room()
        .randomInviteConnectMic()
        .then(this,
              [](const KxServerResponse& reply) {
                  if (reply.code == 1) {
                      qInfo() << "randomInviteConnectMic success";
                  } else if (reply.code == kNotFoundFightObject) {
                      qInfo() << "randomInviteConnectMic fail1 NotFoundFightObject" << promiseErrorMessage(reply)
                              << reply.code;
                  } else {
                      const QString text = promiseErrorMessage(reply);
                      qInfo() << "randomInviteConnectMic fail1" << text << reply.code;
                      VLiveSession::pages().askMsgToConnectMic(text);
                  }
              })
        .fail(this,
              [](const KxPromiseError& e) { qInfo() << "randomInviteConnectMic fail2" << e.message() << e.code(); });
    // Runs right after the request is issued; the outcome of the new invitation does not open this
    // dialog again from here.
    close();
}
