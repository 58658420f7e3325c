// The chat page's pictures: the photo button, a row picture opened in the
// viewer, the header pictures of the image cache.
#include "vFriendChatWidget.h"

#include "KxPromiseError.h"
#include "PixmapUtils.h"
#include "VAsynLabel.h"
#include "VAsynLabelManager.h"
#include "vChatImageView.h"
#include "VImageItem.h"
#include "VImageLoader.h"
#include "VImMgr.h"
#include "VLiveSession.h"

#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

namespace {
constexpr int kPictureLogoSide = 80;
} // namespace

void vFriendChatWidget::sltPhotoClicked()
{
    if (convType != 1 && !(convType == 2 && canSpeakInGroup()))
        return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("打开"), QString(),
                                                      QStringLiteral("images(*.png *.jpeg *.bmp *.jpg);"));
    if (!path.isEmpty())
        sltSendMsgImage(path, true);
}

// The file the IM layer fetched opens at once; a missing one is asked of the
// IM layer again and opens once it is there. Nothing is downloaded here.
void vFriendChatWidget::openChatPicture(const QString& path, QPointer<VImageItem> element)
{
    disconnect(pendingPicture);
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        showPictureViewer(path);
        return;
    }
    if (!element)
        return;
    pendingPicture = connect(element.data(), &VMsgItem::sigItemUpdated, this, [this, element] {
        if (!element)
            return;
        const QString full = element->getFullPath().isEmpty() ? element->getPreviewPath() : element->getFullPath();
        if (QFileInfo(full).isFile()) {
            disconnect(pendingPicture);
            showPictureViewer(full);
        } else if (element->getState() == VMsgItem::FileFailed) {
            disconnect(pendingPicture);
        }
    });
    VImMgr::getInstance().retryFetch(element.data());
}

void vFriendChatWidget::showPictureViewer(const QString& path)
{
    imageViewer.reset(new vChatImageView);
    imageViewer->toShowImageView(path);
    imageViewer->show();
}

void vFriendChatWidget::sltToShowImage(QString userId, QString imagePath, E_LoadImageType pType)
{
    if (userId != convId)
        return;
    if (pType == E_LoadImage_Avatar) {
        const QPointer<QLabel> logo(ui.labelLogo);
        VImageLoader::loadAsync(imagePath, QSize(kPictureLogoSide, kPictureLogoSide))
            .then(this,
                  [logo](const QImage& image) {
                      if (logo)
                          logo->setPixmap(generatePixmap(QPixmap::fromImage(image),
                                                         QRect(0, 0, kPictureLogoSide, kPictureLogoSide),
                                                         kPictureLogoSide, false, 0, Qt::white));
                  })
            .fail(this, [imagePath](const KxPromiseError& error) {
                qInfo().noquote() << "vFriendChatWidget::sltToShowImage" << imagePath << error.message();
            });
    } else if (pType == E_LoadImage_HeadFrame) {
        if (VAsynLabelManager* labels = VLiveSession::getInstance()->asynLabelManager)
            emit labels->sigSetPixmap(ui.labelFrame, imagePath);
    }
}
