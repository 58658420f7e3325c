/*
 * Builds a fixed-size card, fills it from the share's JSON and asks the room port to enter the
 * room on mouse release. The constructor creates the widgets and then calls setData, which may be
 * called again with newer data. Text and room id change at once, while the logo follows when its
 * request is answered.
 */
#include "vChatRoomShare.h"

#include "PixmapUtils.h"
#include "stEnterRoom.h"
#include "VLiveSession.h"
#include "VRoomPort.h"
#include "vUserImageInfoManager.h"

#include <QDebug>
#include <QFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr int kRoomShareSide = 195;
// Matches the 12px border-radius in the frame's style sheet, so the picture's corners follow the
// frame. Change both together.
constexpr int kRoomShareRadius = 12;
} // namespace

vChatRoomShare::vChatRoomShare(QString data, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vChatRoomShare"));
    setFixedSize(195, 260);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setLineWidth(0);
    frame->setStyleSheet(QStringLiteral("#frame{background:white;border-radius:12px;}"));
    auto* inner = new QVBoxLayout(frame);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(9);
    inner->setContentsMargins(0, 0, 0, 14);
    m_image = new QLabel(frame);
    m_image->setObjectName(QStringLiteral("label_image"));
    m_image->setFixedSize(kRoomShareSide, kRoomShareSide);
    m_image->setScaledContents(true);
    inner->addWidget(m_image);
    m_text = new QLabel(frame);
    m_text->setObjectName(QStringLiteral("label_text"));
    m_text->setFixedWidth(170);
    m_text->setStyleSheet(QStringLiteral("font:14px \"Microsoft YaHei\";color:#1E1E20;background:white;"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    // The sharer wrote the description: it is shown as text.
    m_text->setTextFormat(Qt::PlainText);
    // Stays visible when the data is empty or cannot be parsed, because setData then returns
    // before touching the label.
    m_text->setText(QStringLiteral("我在直播房线上蹦迪，你要进来一起玩吗？"));
    inner->addWidget(m_text, 0, Qt::AlignHCenter);
    layout->addWidget(frame);
    // Must come after the labels are created, since setData writes to them.
    setData(data);
}

void vChatRoomShare::setData(const QString& data)
{
    if (data.isEmpty()) {
        qInfo() << "房间分享数据空";
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qInfo().noquote() << "房间分享解析失败" << error.errorString();
        return;
    }
    const QJsonObject share = document.object();
    QString logo = share.value(QStringLiteral("roomLogoUrl")).toString();
    // Going through QVariant accepts the id as a number or a string: 12345 and "12345" both give
    // "12345". QJsonValue::toString alone would return an empty string for a number.
    m_roomId = share.value(QStringLiteral("roomId")).toVariant().toString();
    m_text->setText(share.value(QStringLiteral("desc")).toString());
    if (logo.isEmpty())
        return;
    // The prefix test also covers https. Other values are completed in place before the request.
    if (!logo.startsWith(QLatin1String("http")))
        vUserImageInfoManager::completeUrl(logo);
    // The answer comes later. The guarded pointer turns null if the label is destroyed meanwhile,
    // and the picture is then dropped.
    const QPointer<QLabel> image(m_image);
    vUserImageInfoManager::getInstance()
        ->requestTempImage(logo)
        .then(this,
              [image](const QString& path) {
                  if (image)
                      image->setPixmap(
                          generatePixmapTop(QPixmap(path), QSize(kRoomShareSide, kRoomShareSide), kRoomShareRadius));
              })
        .fail([] {});
}

void vChatRoomShare::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    stEnterRoom entry;
    // Read at click time, so the room is the one from the last data that parsed.
    entry.roomId = m_roomId;
    entry.bConfirmLeave = true;
    VLiveSession::room().enterRoomByPanel(entry);
}
