/*
 * Builds, fills and runs an anchor row, leaving the placing of its parts to the derived class. The
 * derived constructor calls buildParts before anything else touches the parts, then fill stores
 * the anchor and requests its pictures, which arrive later through sltToShowImage. Button clicks,
 * presses on a search-mode row and enterRoom all meet in sltEnterRoomButton, which records the
 * search if needed and goes on to enterAfterRecord. Rows listen to shared managers, so the slots
 * compare the user id with their own.
 */
#include "VAnchorMicListItemBase.h"

#include "kxUtility.h"
#include "MyMessageBox.h"
#include "PixmapUtils.h"
#include "VImageFrameInfoListMgr.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "vRoomInfoManager.h"
#include "VRoomPort.h"
#include "vUserImageInfoManager.h"
#include "WidgetFlash.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMetaType>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QSize>

namespace {
constexpr int kAnchorRowLogoSize = 28;
// The avatar is cut at 82 pixels and then scaled down into its 24-pixel label.
constexpr int kAnchorRowAvatarCut = 82;

const QString kAnchorRowStyle
    = QStringLiteral("QPushButton#pushButton{background-color:rgba(14,242,209,1);border-radius:9px;font-size:10px;"
                     "font-family:微软雅黑;color:rgba(34,35,36,1);}"
                     "QLabel#label_name{font-size:12px;font-family:微软雅黑;color:white;}"
                     "QLabel#label_logo{border-radius:12px;}"
                     "QLabel#label_logoframe{background:transparent;}");

QLabel* anchorRowLayer(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    // Stretches whatever picture arrives to the layer's fixed rectangle, so pictures need no
    // scaling beforehand.
    label->setScaledContents(true);
    return label;
}
} // namespace

VAnchorMicListItemBase::VAnchorMicListItemBase(QWidget* parent, bool searchMode)
    : QWidget(parent)
    , m_searchMode(searchMode)
{
    // Lets sigSaveRecoHistory carry the struct through a queued connection, which looks its type
    // up by name.
    qRegisterMetaType<stRecoHistory>("stRecoHistory");
    setStyleSheet(kAnchorRowStyle);
}

void VAnchorMicListItemBase::buildParts(QWidget* bg)
{
    widget_bg = bg;
    bg->setObjectName(QStringLiteral("widget_bg"));
    bg->setAttribute(Qt::WA_StyledBackground);
    widget_logo = new QWidget(bg);
    widget_logo->setObjectName(QStringLiteral("widget_logo"));
    widget_logo->setFixedSize(kAnchorRowLogoSize, kAnchorRowLogoSize);
    // Bottom to top: the avatar, the still frame, the animated frame.
    label_logo = anchorRowLayer(widget_logo, "label_logo", QRect(2, 2, 24, 24));
    label_logoframe = anchorRowLayer(widget_logo, "label_logoframe", QRect(0, 0, 28, 28));
    widget_flashFrame = new WidgetFlash(widget_logo);
    widget_flashFrame->setObjectName(QStringLiteral("widget_flashFrame"));
    widget_flashFrame->setGeometry(0, 0, kAnchorRowLogoSize, kAnchorRowLogoSize);
    // Topmost layer over the avatar: without this it would be the target of the presses meant for
    // the row.
    widget_flashFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Other users' text.
    label_name = new QLabel(bg);
    label_name->setObjectName(QStringLiteral("label_name"));
    // A name with markup in it is shown literally instead of being rendered.
    label_name->setTextFormat(Qt::PlainText);
    pushButton = new QPushButton(QStringLiteral("进入房间"), bg);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setFixedSize(56, 18);
    if (m_searchMode)
        pushButton->hide();

    connect(pushButton, &QPushButton::clicked, this, &VAnchorMicListItemBase::sltEnterRoomButton);
    // The manager announces pictures for all users, so each row hears of every download and
    // filters by id.
    connect(vUserImageInfoManager::getInstance(), &vUserImageInfoManager::sigDownLoadImageFinsh, this,
            &VAnchorMicListItemBase::sltToShowImage);
    connect(VLiveSession::getInstance(), &VLiveSession::sigUpdateAnchorMicListItem, this,
            &VAnchorMicListItemBase::sltUpdateAnchorMicListItem);
}

void VAnchorMicListItemBase::fill(const QString& anchorId, const QString& roomId, const QString& nickName,
                                  const QString& headUrl, const QString& headFrameId, const QString& unionId,
                                  int elideWidth, bool enterDirectly)
{
    // Stored before the downloads are requested, because sltToShowImage drops pictures whose user
    // id differs from m_anchorId.
    m_anchorId = anchorId;
    m_roomId = roomId;
    m_nickName = nickName;
    m_headUrl = headUrl;
    m_headFrameId = headFrameId;
    m_unionId = unionId;
    m_enterDirectly = enterDirectly;
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    // The image manager is told the address and the frame id first; the download calls below pass
    // only the anchor id and the kind of picture.
    images->setImageUrl(anchorId, headUrl, E_LoadImage_Avatar);
    images->setHeadFrameId(anchorId, headFrameId);
    // An empty name is replaced by the anchor id, which is shown in full whatever elideWidth says.
    if (nickName.isEmpty())
        label_name->setText(anchorId);
    else if (elideWidth < 0)
        label_name->setText(nickName);
    else
        label_name->setText(
            QFontMetrics(label_name->font()).elidedText(nickName, Qt::ElideRight, elideWidth, Qt::TextShowMnemonic));
    images->downLoadImageBySignals(anchorId, E_LoadImage_Avatar, true);
    if (headFrameId.isEmpty())
        return;
    // A frame with an animation name plays in the flash layer; one without is downloaded as a
    // still picture for label_logoframe.
    const VImageFrameInfo frame = VImageFrameInfoListMgr::getInstance()->getInfoById(headFrameId.toInt());
    if (frame.animationName.isEmpty())
        images->downLoadImageBySignals(anchorId, E_LoadImage_HeadFrame, true);
    else
        widget_flashFrame->playConfigFlash(frame.animationName, 0.11f);
}

void VAnchorMicListItemBase::setFromHistory()
{
    m_fromHistory = true;
}

void VAnchorMicListItemBase::enterRoom()
{
    sltEnterRoomButton();
}

void VAnchorMicListItemBase::sltEnterRoomButton()
{
    // Recorded before entering, because the entry may end in the row being destroyed. Button mode
    // keeps no record.
    if (m_searchMode)
        emit sigSaveRecoHistory(record());
    enterAfterRecord();
}

// Follows an anchor to another room: later clicks use the new room and union, while name and
// pictures stay as they are.
void VAnchorMicListItemBase::sltUpdateAnchorMicListItem(QString anchorId, QString roomId, QString unionId)
{
    // The empty test matters for a row not filled yet: its own id is empty as well and would
    // match.
    if (anchorId.isEmpty() || anchorId != m_anchorId)
        return;
    m_roomId = roomId;
    m_unionId = unionId;
}

// Image types other than avatar and head frame are ignored.
void VAnchorMicListItemBase::sltToShowImage(QString userId, QString imagePath, E_LoadImageType pType)
{
    if (userId != m_anchorId)
        return;
    if (pType == E_LoadImage_Avatar) {
        // A picture that fails the size check leaves the current avatar in place.
        if (!kxUtility::checkImageSize(imagePath, QSize(256, 256)))
            return;
        label_logo->setPixmap(generatePixmap(QPixmap(imagePath), QRect(0, 0, kAnchorRowAvatarCut, kAnchorRowAvatarCut),
                                             kAnchorRowAvatarCut, false, 0, Qt::white));
    } else if (pType == E_LoadImage_HeadFrame) {
        const QPixmap frame(imagePath);
        // An unreadable file would give a null pixmap and wipe the frame, so it is skipped.
        if (!frame.isNull())
            label_logoframe->setPixmap(frame);
    }
}

// In button mode a press on the row does nothing; only the button's clicked signal enters.
void VAnchorMicListItemBase::mousePressEvent(QMouseEvent* event)
{
    if (m_searchMode && event->button() == Qt::LeftButton)
        sltEnterRoomButton();
}

// The press before it has entered already; the double click enters again.
void VAnchorMicListItemBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_searchMode && event->button() == Qt::LeftButton)
        sltEnterRoomButton();
}

void VAnchorMicListItemBase::enterEvent(QEvent* event)
{
    if (m_searchMode)
        setHovered(true);
    QWidget::enterEvent(event);
}

void VAnchorMicListItemBase::leaveEvent(QEvent* event)
{
    if (m_searchMode)
        setHovered(false);
    QWidget::leaveEvent(event);
}

// An empty sheet removes the override, so the name returns to the white of kAnchorRowStyle. The
// #widget_bg selector keeps the background colour from spreading to the child widgets.
void VAnchorMicListItemBase::setHovered(bool hovered)
{
    label_name->setStyleSheet(hovered ? QStringLiteral("color: rgba(14, 242, 209, 1);") : QString());
    widget_bg->setStyleSheet(hovered ? QStringLiteral("#widget_bg { background-color: #414A5B; }") : QString());
}

// Room and union are not filled in, as they can change between two searches; the anchor id
// identifies the entry.
stRecoHistory VAnchorMicListItemBase::record() const
{
    stRecoHistory rec;
    rec.anchorId = m_anchorId;
    rec.nickName = m_nickName;
    rec.headUrl = m_headUrl;
    rec.headFrameId = m_headFrameId;
    rec.fromHistory = m_fromHistory;
    return rec;
}

void VAnchorMicListItemBase::enterAfterRecord()
{
    // Copies: the row may go while the signals run.
    const QString anchor = m_anchorId;
    const QString room = m_roomId;
    const QString unionOfRoom = m_unionId;
    const QString nick = m_nickName;
    // Direct entry passes the anchor only and skips both the notice and the question; the search
    // text is cleared after the entry call.
    if (m_enterDirectly) {
        VLiveSession::room().enterRoomByPanelExt(anchor, false, E_IntoRoom_Search);
        VLiveSession::pages().clearSearchText();
        return;
    }
    const QString liveRoom = VLiveSession::getInstance()->liveRoomId;
    // The notice needs both: the same room and the anchor present in it. If the live room is "5"
    // and the row says "5" but the anchor has left, the question is raised instead.
    if (!liveRoom.isEmpty() && liveRoom == room && vRoomInfoManager::getInstance()->isUserInRoom(room, anchor)) {
        MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("已经进入房间"), false, QString());
        return;
    }
    // The reference points to a static of the derived class, so it can still be written after the
    // question even if the row was deleted meanwhile.
    bool& busy = confirmBusy();
    if (busy)
        return;
    // Set around the call so that a second click arriving while the question is up returns above
    // instead of raising another one.
    busy = true;
    VLiveSession::pages().confirmEnterRoom(anchor, room, unionOfRoom, nick);
    busy = false;
}
