/*
 * Shows a room share found among a message's elements and enters that room on a double click.
 * setData looks for an element that shareParts accepts, fills in text and room id at once, and
 * requests the picture. The answer comes back through sigFinishImage to sltFinishImage, which
 * shows it as a movie or a still. Clicks reach the card through an event filter on its two labels.
 */
#include "vChatShareRoom.h"

#include "stEnterRoom.h"
#include "VCustomItem.h"
#include "VGifLabel.h"
#include "VImMsg.h"
#include "VLiveSession.h"
#include "VRoomPort.h"
#include "VTextItem.h"
#include "vUserImageInfoManager.h"

#include <QEvent>
#include <QLabel>
#include <QMimeDatabase>
#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>

namespace {
constexpr int kShareParts = 6;
constexpr int kSharePictureRadius = 10;

// The "%"-separated parts of an element that carries a share; empty when
// it carries none.
QStringList shareParts(VMsgItem* element)
{
    QString text;
    QLatin1String marker("");
    // The element's type decides both which text is read and which marker it must contain. A null
    // element fails both casts and counts as carrying no share.
    if (auto* item = qobject_cast<VTextItem*>(element)) {
        text = item->getText();
        marker = QLatin1String("shareLive_kX");
    } else if (auto* custom = qobject_cast<VCustomItem*>(element)) {
        text = custom->getDesc();
        marker = QLatin1String("shareVoiceRoom_kX");
    } else {
        return {};
    }
    const QStringList parts = text.split(QLatin1Char('%'));
    // Positions count, and split keeps empty parts, so "Hi%%%p.png%42%shareLive_kX" still gives
    // six: text at 0, picture at 3, room id at 4. The marker may stand anywhere in the text.
    if (parts.size() < kShareParts || !text.contains(marker))
        return {};
    return parts;
}
} // namespace

vChatShareRoom::vChatShareRoom(QWidget* parent)
    : QWidget(parent)
    , m_image(new VGifLabel(this))
    , m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("vChatShareRoom"));
    setFixedSize(153, 205);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_image->setObjectName(QStringLiteral("label_image"));
    m_image->setScaledContents(true);
    layout->addWidget(m_image);
    m_text->setObjectName(QStringLiteral("label_text"));
    // Of the card's 205 px height this leaves 153 for the picture, equal to the card's width, so
    // the picture area is square.
    m_text->setFixedHeight(52);
    m_text->setWordWrap(true);
    // The sender wrote the text: it is shown as text.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setStyleSheet(
        QStringLiteral("background: white;border-bottom-left-radius: 10px;border-bottom-right-radius: "
                       "10px;font: 9pt \"微软雅黑\";padding: 0px 8px 8px 8px;"));
    m_text->setText(QStringLiteral("我在直播房线上蹦迪，你要进来一起玩吗？"));
    layout->addWidget(m_text);
    m_image->installEventFilter(this);
    m_text->installEventFilter(this);
    connect(this, &vChatShareRoom::sigFinishImage, this, &vChatShareRoom::sltFinishImage, Qt::UniqueConnection);
}

void vChatShareRoom::setData(QSharedPointer<VImMsg> msg)
{
    if (!msg)
        return;
    for (VMsgItem* element : msg->getMsgList()) {
        const QStringList parts = shareParts(element);
        // A message without a share leaves the card as it was.
        if (parts.isEmpty())
            continue;
        m_text->setText(parts.at(0));
        m_pictureUrl = parts.at(3);
        // Completed in place first, because both the cache path and the request below are built
        // from the full url.
        vUserImageInfoManager::completeUrl(m_pictureUrl);
        m_roomId = parts.at(4);
        vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
        // Guards against the card being destroyed before the picture arrives.
        const QPointer<vChatShareRoom> card(this);
        images->requestImage(images->getTempImagePath(m_pictureUrl), m_pictureUrl, true)
            .then(this,
                  [card](const QString& path) {
                      if (card)
                          emit card->sigFinishImage(path);
                  })
            .fail([] {});
    }
}

QString vChatShareRoom::text() const
{
    return m_text->text();
}

void vChatShareRoom::sltFinishImage(QString imagePath)
{
    // Ends an earlier animation before its file is replaced or a still takes its place.
    m_movie.stop();
    // QMimeDatabase can also look at the content, so a cached GIF without a file suffix is still
    // recognised.
    if (QMimeDatabase().mimeTypeForFile(imagePath).name() == QLatin1String("image/gif")) {
        m_movie.setFileName(imagePath);
        m_movie.start();
        // The label does not take ownership of the movie, which therefore lives in the card as a
        // member.
        m_image->setMovie(&m_movie);
    } else {
        m_image->setPixmap(QPixmap(imagePath));
    }
    // The lower corners get the same 10 px from the text label's style sheet, so the two values
    // belong together.
    m_image->setTopRound(true, kSharePictureRadius);
}

bool vChatShareRoom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == m_image || watched == m_text)) {
        stEnterRoom entry;
        entry.roomId = m_roomId;
        VLiveSession::room().enterRoomByPanel(entry);
    }
    // The double click is passed on rather than consumed.
    return QWidget::eventFilter(watched, event);
}
