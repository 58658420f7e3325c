/*
 * Shows a user's avatar and head frame at places fixed by the widget's width: from 92, from 50, or
 * below 50. setUserLogo builds the child widgets at once, then asks vUserInfoManager for the user
 * and fills them when that request ends. The fill step chooses between a still picture and an
 * animation by the frame record, and takes the geometry from static functions that depend on
 * nothing but their arguments. A click arrives in eventFilter, which uses the id that setUserLogo
 * stored.
 */
#include "vUserLogoWidget.h"

#include "VAsynLabel.h"
#include "VAsynLabelManager.h"
#include "VImageFrameInfoListMgr.h"
#include "VImageLabel.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "WidgetFlash.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>

namespace {
// The centred square of a side by the widget's width class.
QRect centredSquare(int width, int large, int small)
{
    // At width 92 a 64-pixel square starts at 14; at width 50 a 40-pixel one starts at 5.
    if (width >= 92)
        return QRect((width - large) / 2, (width - large) / 2, large, large);
    if (width >= 50)
        return QRect((width - small) / 2, (width - small) / 2, small, small);
    return QRect();
}

// Half the spare width is cut to a whole pixel: width 60 with a side of 43 leaves 8.5, so the
// square starts at 8.
QRect offsetSquare(int width, int large, int small)
{
    const int side = width >= 92 ? large : small;
    const int offset = static_cast<int>((width - side) * 0.5);
    return width >= 50 ? QRect(offset, offset, side, side) : QRect();
}
} // namespace

vUserLogoWidget::vUserLogoWidget(QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("vUserLogoWidget"));
    resize(400, 300);
    setWindowTitle(QCoreApplication::translate("vUserLogoWidget", "vUserLogoWidget"));
    QMetaObject::connectSlotsByName(this);
}

vUserLogoWidget::~vUserLogoWidget() = default;

QRect vUserLogoWidget::avatarRect(int width)
{
    return centredSquare(width, 64, 40);
}

// At width 92 kind 1 gives 68 pixels starting at 12, which reaches two pixels beyond the avatar on
// each side.
QRect vUserLogoWidget::framePictureRect(int kind, int width)
{
    if (kind == 1)
        return offsetSquare(width, 68, 42);
    if (kind == 2)
        return offsetSquare(width, 72, 43);
    return QRect();
}

QRect vUserLogoWidget::frameAnimationRect(int kind, int width)
{
    if (kind == 2)
        return offsetSquare(width, 80, 48);
    // Kind 4 spans the full widget width instead of a size-class square.
    if (kind == 4 && width >= 50)
        return QRect(0, 0, width, width);
    return QRect();
}

// The drawn width sets the scale: kind 2 at 80 pixels gives 80 / 224, about 0.36. An empty
// rectangle has width 0 and therefore scale 0.
float vUserLogoWidget::frameAnimationScale(int kind, const QRect& rect)
{
    if (kind == 2)
        return static_cast<float>(rect.width() / 224.0);
    if (kind == 4)
        return static_cast<float>(rect.width() / 258.0);
    return 0.0f;
}

void vUserLogoWidget::setUserLogo(const int& width, const int& height, const QString& userId, bool showFrame,
                                  bool clickable)
{
    setFixedSize(width, height);
    // The widget filters its own events. An empty id returns after this point, which is why
    // eventFilter tests m_userId itself.
    if (clickable)
        installEventFilter(this);
    if (userId.isEmpty())
        return;
    m_userId = userId;

    auto* avatar = new VImageLabel(this);
    avatar->setGeometry(avatarRect(width));
    avatar->setScaledContents(true);

    VAsynLabel* framePicture = nullptr;
    WidgetFlash* frameFlash = nullptr;
    if (showFrame) {
        // Later siblings lie above earlier ones: avatar at the bottom, then the animation, then
        // the still picture.
        frameFlash = new WidgetFlash(this);
        framePicture = new VAsynLabel(this);
        framePicture->clear();
        frameFlash->stopFlash();
        if (VAsynLabelManager* labels = VLiveSession::getInstance()->asynLabelManager)
            connect(labels, &VAsynLabelManager::sigSetPixmap, framePicture, &VAsynLabel::sltSetPixmap,
                    Qt::UniqueConnection);
        frameFlash->setFixedSize(width, height);
        frameFlash->setGeometry(0, 0, width, height);
    }

    // The children die with this widget, perhaps before the reply comes, so the callback holds
    // guarded pointers and copies of the id and width, and never touches this.
    const QPointer<VImageLabel> guard(avatar);
    const QPointer<VAsynLabel> pictureGuard(framePicture);
    const QPointer<WidgetFlash> flashGuard(frameFlash);
    // Runs whether the request succeeded or not: a record loaded earlier still shows.
    const auto fill = [guard, pictureGuard, flashGuard, userId, showFrame, width] {
        vUserInfoManager* users = vUserInfoManager::getInstance();
        if (!guard || !users->hasUserInfo(userId))
            return;
        const QSharedPointer<vUserInfo> user = users->getUserInfo(userId);
        guard->setImageUrl(user->getHeadUrl(), userId);
        const QString frameId = user->getHeadFrameId();
        if (frameId.isEmpty() || !showFrame)
            return;
        const VImageFrameInfo frame = VImageFrameInfoListMgr::getInstance()->getInfoById(frameId.toInt());
        if (frame.animationName.isEmpty()) {
            if (!pictureGuard)
                return;
            pictureGuard->setGeometry(framePictureRect(frame.kind, width));
            vUserImageInfoManager::getInstance()->downLoadImageBySignals(userId, E_LoadImage_HeadFrame, true,
                                                                         pictureGuard.data());
            return;
        }
        if (!flashGuard)
            return;
        const QRect rect = frameAnimationRect(frame.kind, width);
        // The rectangle supplies the position and, through its width, the scale; the animation
        // widget keeps the full size it was given earlier.
        flashGuard->setGeometry(QRect(rect.topLeft(), flashGuard->size()));
        flashGuard->playConfigFlash(frame.animationName, frameAnimationScale(frame.kind, rect));
    };
    vUserInfoManager::getInstance()->requestUserInfo(userId, true, false, false).then(fill, fill);
}

bool vUserLogoWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Release of any mouse button counts, and the event still goes on to its normal handling.
    if (watched == this && event->type() == QEvent::MouseButtonRelease && !m_userId.isEmpty())
        VLiveSession::pages().showUserInfoPanel(m_userId, false);
    return QWidget::eventFilter(watched, event);
}
