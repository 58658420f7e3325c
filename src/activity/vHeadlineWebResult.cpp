#include "vHeadlineWebResult.h"

#include "HeadLineCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "vActivityReply.h"
#include "vSignalsMgr.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>

vHeadlineWebResult::vHeadlineWebResult(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vHeadlineWebResult"));
    setWindowTitle(QStringLiteral("活动详情"));
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(320, 453);
    m_labelText = new QLabel(this);
    m_labelText->setObjectName(QStringLiteral("label_text"));
    m_labelText->setTextFormat(Qt::PlainText);
    m_labelText->setAlignment(Qt::AlignCenter);
    m_labelText->setGeometry(23, 170, 264, 21);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setToolTip(QStringLiteral("关闭"));
    close->setGeometry(292, 31, 25, 25);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    move(492, 250);
    hide();
}

vHeadlineWebResult::~vHeadlineWebResult() = default;

void vHeadlineWebResult::requestResult(const QString& targetId, bool awarded)
{
    qInfo() << "vHeadlineWebResult::requestResult" << targetId << awarded;
    HeadLineCmd_getParticipateResultInfo(targetId, awarded)
        .then(this, [this](const KxServerResponse& reply) { showResultReply(reply); },
              [](const KxPromiseError& error) {
                  qInfo() << "vHeadlineWebResult::requestResult failed" << error.code();
                  emit vSignalsMgr::getInstance()->sigLiveToast(error.message());
              });
}

// The list's avatars and skins come with the popup's own issue.
void vHeadlineWebResult::showResultReply(const KxServerResponse& reply)
{
    VProtoBufMessage* body = activityReplyMessage(reply);
    if (!body)
        return;
    const VProtoBufMessage& msg = *body;
    m_imageUrl = serverPictureUrl("ImageResServer", QStringLiteral("rn/images/pkv/activity/award/")
                                                        + msg.stringValue(QStringLiteral("image")));
    m_rankNames.clear();
    for (const VProtoMsgPtr& user : body->getMutableRepeatedPtrField(QStringLiteral("rankList")))
        m_rankNames << user->stringValue(QStringLiteral("nickName"));
    m_labelText->setText(msg.stringValue(QStringLiteral("text")));
    show();
    raise();
}

QString vHeadlineWebResult::resultText() const
{
    return m_labelText->text();
}
