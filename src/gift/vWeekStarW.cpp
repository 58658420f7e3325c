/*
 * Shows a card with two names, two avatars and a star value for one gift, built in code without a
 * form file. requestWeekStarInfo() asks the server and writes an accepted reply into the labels;
 * the avatars follow later, when loadAvatar() has a local picture path. resetView() puts the card
 * into its vacant state. The help bubble sits above the card in the same window, so the window's
 * shape is taken again whenever the bubble is shown or hidden.
 */
#include "vWeekStarW.h"

#include "BagCmd.h"
#include "KxServerResponse.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VPaintedShape.h"
#include "VProtoBufMessage.h"
#include "vUserImageInfoManager.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {
const char kWeekStarPage[] = "/h5/2022/weekStarRank/index.html";
constexpr int kWeekStarNameWidth = 67;

// This sheet reaches all children of the window. The frame has a sheet of its own, which wins for
// the frame and its contents where both set the same property. The help label is a child of the
// window, not of the frame, so its rule stands here.
const char kWeekStarFormStyle[]
    = "QWidget\n{\n\tbackground-color: transparent;\n\tborder: 0px;\n}\n\n#label_help\n{\n"
      "\tbackground-color: rgba(0,0,0,0.8000);\n\tborder-radius: 8px;\n\tpadding-left:4px;\n}";
const char kWeekStarFrameStyle[]
    = "#frame{border-image:url(:/gift/gift/weekstar/lwmb_bg.png);border-radius:10px;border:2px solid #59B6FF;}\n"
      "#label_starValue{font-size:14px;font-weight:800;color:#FFD5AD;}\n"
      "#label_lastWeek,#label_userName{font-size:11px;font-weight:400;color:#FFFFFF;}\n"
      "#pushButton_help{background-color:transparent;}\n"
      "#label_charmUserLogo,#label_richUserLogo{background-color:transparent;border-radius:12px;}\n"
      "#label_charmFrame,#label_richFrame{border:1px solid #FFD17D;border-radius:13px;}";
const char kWeekStarTitle[] = "<html><head/><body><p style=\"line-height:16px;\"><span style=\"font-size:11px; "
                              "font-weight:800; color:#ffffff;\">上周<br/>周星冠军</span></p></body></html>";
const char kWeekStarHelp[]
    = "<html><head/><body><p align=\"justify\" style=\"line-height:14px;\"><span style=\"font-size:9px; "
      "font-weight:400; color:#ffffff;\">上周该礼物对应星值最高主播与对应钻值最高<br/>首席用户，可\"冠名\"该礼物一周。"
      "</span><a href=\"1\"><span style=\"font-size:9px; text-decoration: underline; color:#FF42C5FF;\">查看活动详情"
      "</span></a></p></body></html>";

QLabel* weekStarLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

QPushButton* weekStarIconButton(QWidget* parent, const char* name, const QRect& geometry, const QString& icon)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setIcon(QIcon(icon));
    button->setIconSize(geometry.size());
    return button;
}
} // namespace

vWeekStarW::vWeekStarW(QWidget* parent)
    : QWidget(parent)
{
    setupForm();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The band above the card passes its clicks on while the help is hidden.
    vShapeToPaintedOnShow(this);
    label_help->hide();
    pushButton_closeHelp->hide();
    connect(pushButton_help, &QPushButton::clicked, this, &vWeekStarW::sltHelpBtnClicked);
    connect(pushButton_closeHelp, &QPushButton::clicked, this, &vWeekStarW::sltCloseHelpBtnClicked);
    connect(label_help, &QLabel::linkActivated, this, &vWeekStarW::sltLinkActivated);
}

void vWeekStarW::setupForm()
{
    setObjectName(QStringLiteral("vWeekStar"));
    resize(362, 106);
    setStyleSheet(QString::fromUtf8(kWeekStarFormStyle));
    label_help = weekStarLabel(this, "label_help", QRect(144, 1, 210, 44), QString::fromUtf8(kWeekStarHelp));
    label_help->setTextFormat(Qt::RichText);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(1, 51, 359, 56);
    frame->setFixedSize(359, 56);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QString::fromUtf8(kWeekStarFrameStyle));
    // Created after label_help and placed inside its area (x 338 to 350 within 144 to 354), so it
    // lies above the bubble and gets the clicks without a raise().
    pushButton_closeHelp = weekStarIconButton(this, "pushButton_closeHelp", QRect(338, 5, 12, 12),
                                              QStringLiteral(":/gift/gift/colse.png"));
    setupFrame();
}

void vWeekStarW::setupFrame()
{
    // Sample text; it stands until resetView() or an accepted reply replaces it.
    label_starValue = weekStarLabel(frame, "label_starValue", QRect(268, 15, 69, 12), QStringLiteral("99.9w"));
    label_userName
        = weekStarLabel(frame, "label_userName", QRect(206, 35, 149, 10), QStringLiteral("6字主播昵… & 6字用户昵…"));
    label = weekStarLabel(frame, "label", QRect(65, 0, 56, 56), QString::fromUtf8(kWeekStarTitle));
    label->setMargin(0);
    label->setIndent(-1);
    label_lastWeek = weekStarLabel(frame, "label_lastWeek", QRect(206, 15, 44, 12), QStringLiteral("上周星值"));
    label_starIcon = weekStarLabel(frame, "label_starIcon", QRect(253, 14, 12, 14));
    label_starIcon->setPixmap(QPixmap(QStringLiteral(":/gift/gift/weekstar/ic_xz.png")));
    label_starIcon->setScaledContents(true);
    pushButton_help = weekStarIconButton(frame, "pushButton_help", QRect(339, 6, 14, 14),
                                         QStringLiteral(":/gift/gift/more_icon.png"));
    // No picture yet: loadAvatar() sets it through the style sheet. The 12 px radius used there is
    // half of 24, which turns the square into a circle.
    label_charmUserLogo = weekStarLabel(frame, "label_charmUserLogo", QRect(136, 21, 24, 24));
    label_richUserLogo = weekStarLabel(frame, "label_richUserLogo", QRect(178, 21, 24, 24));
}

bool vWeekStarW::event(QEvent* e)
{
    // The signal waits for the next pass of the event loop, so a listener that hides or deletes
    // the card does not do so in the middle of its event handling. With the card as context, the
    // timer does nothing once the card is gone.
    if (e->type() == QEvent::WindowDeactivate)
        QTimer::singleShot(0, this, [this] { emit sigWindowDeactive(); });
    return QWidget::event(e);
}

void vWeekStarW::sltHelpBtnClicked()
{
    label_help->show();
    pushButton_closeHelp->show();
    // The bubble has just been added to what is painted, so the shape is taken again, and only
    // after both show() calls; with the old shape the bubble would not be part of it.
    vShapeToPainted(this);
}

void vWeekStarW::sltCloseHelpBtnClicked()
{
    label_help->hide();
    pushButton_closeHelp->hide();
    vShapeToPainted(this);
}

void vWeekStarW::hidePopup()
{
    // Closing the help first makes the next show start with the card alone.
    sltCloseHelpBtnClicked();
    hide();
}

void vWeekStarW::sltLinkActivated(QString link)
{
    Q_UNUSED(link);
    QString address = QLatin1String(kWeekStarPage);
    // The page constant is a path, so the configured server goes in front; a full address put
    // there instead would be left as it is.
    if (!address.startsWith(QLatin1String("http")))
        address.prepend(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    VLiveSession::pages().openBrowser(address, false, false);
}

void vWeekStarW::resetView()
{
    label_userName->setText(QStringLiteral("虚位以待"));
    label_charmUserLogo->hide();
    label_richUserLogo->hide();
    label_starValue->setText(QStringLiteral("0"));
}

void vWeekStarW::requestWeekStarInfo(const QString& giftId)
{
    qInfo().noquote() << QStringLiteral("getWeekStarByGiftId获取周星信息") << giftId;
    // Stored before the request goes out, since the reply is compared with it. Ask for A, then for
    // B: when A's reply arrives, A is not B and the reply is dropped. The card keeps its present
    // contents until a reply is accepted.
    m_requestedGiftId = giftId;
    BagCmd_getWeekStarByGiftId(giftId)
        .then(this,
              [this, giftId](const KxServerResponse& reply) {
                  // A refused reply or one without a message also ends here, with no error raised
                  // and the card unchanged.
                  if (giftId != m_requestedGiftId || reply.code != KxResultCode::Success || !reply.pbMsg)
                      return;
                  const VProtoMsgPtr& msg = reply.pbMsg;
                  label_starValue->setText(QString::number(msg->intValue(QStringLiteral("score"), 0)));
                  label_userName->setText(elideName(msg->stringValue(QStringLiteral("anchorNickName")))
                                          + QStringLiteral(" & ")
                                          + elideName(msg->stringValue(QStringLiteral("userNickName"))));
                  loadAvatar(msg->stringValue(QStringLiteral("anchorId")),
                             msg->stringValue(QStringLiteral("anchorAvatar")), label_charmUserLogo);
                  loadAvatar(msg->stringValue(QStringLiteral("userId")), msg->stringValue(QStringLiteral("userAvatar")),
                             label_richUserLogo);
              })
        .fail(this, [giftId] {
            qInfo().noquote() << QStringLiteral("BagCmd_getWeekStarByGiftId过程出现未知错误: %1").arg(giftId);
        });
}

QString vWeekStarW::elideName(const QString& name) const
{
    const QFontMetrics metrics(label_userName->font());
    // A name of exactly 67 px stays whole. Two names take about 134 px of the 149 px label, which
    // leaves some 15 px for the separator.
    if (metrics.boundingRect(name).width() <= kWeekStarNameWidth)
        return name;
    return metrics.elidedText(name, Qt::ElideRight, kWeekStarNameWidth);
}

void vWeekStarW::loadAvatar(const QString& id, const QString& url, QLabel* label)
{
    // The two-argument arg() fills both places in one pass, so a percent-encoded part of the
    // address is not taken for a placeholder.
    qInfo().noquote() << QStringLiteral("下载周星头像：id:%1  url:%2").arg(id, url);
    QPointer<QLabel> target(label);
    vUserImageInfoManager::getInstance()->requestLogoByUrl(id, url, true).then(this, [target](const QString& path) {
        qInfo().noquote() << QStringLiteral("周星头像路径：") + path;
        if (!target || path.isNull())
            return;
        // border-image stretches the picture over the whole label, whatever its own size. The
        // show() after it is needed because resetView() hides the avatars; a null path leaves the
        // label as it was.
        target->setStyleSheet(
            QStringLiteral("QLabel{\tbackground-color:transparent;\tborder-radius:12px;\tborder-image:url(%1);}")
                .arg(path));
        target->show();
    });
}
