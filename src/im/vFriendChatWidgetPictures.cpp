// The chat page's pictures: the photo button, a row picture opened in the
// viewer, the header pictures of the image cache.
#include "vFriendChatWidget.h"

#include "KxPromiseError.h"
#include "PixmapUtils.h"
#include "VAsynLabel.h"
#include "VAsynLabelManager.h"
#include "VCacheFile.h"
#include "vChatImageView.h"
#include "VHttpComm.h"
#include "VImageLoader.h"
#include "VImMgr.h"
#include "VLiveSession.h"

#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

namespace {
// Serves both as the size the avatar is loaded at and as the rectangle it is drawn into, so one
// change here keeps the two equal.
constexpr int kPictureLogoSide = 80;
} // namespace

void vFriendChatWidget::sltPhotoClicked()
{
    // canSpeakInGroup shows its own toast when the member is muted. It is asked before the file
    // dialog opens, so a muted member is not made to pick a picture first.
    if (convType != 1 && !(convType == 2 && canSpeakInGroup()))
        return;
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("打开"), QString(),
                                                      QStringLiteral("images(*.png *.jpeg *.bmp *.jpg);"));
    if (!path.isEmpty())
        sltSendMsgImage(path, true);
}

// A file on disk opens at once; a missing one is downloaded, written to its
// path (a picture without a path yet goes to the IM cache) and then opened.
void vFriendChatWidget::openChatPicture(const QString& path, const QString& url)
{
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        showPictureViewer(path);
        return;
    }
    const QUrl address(url);
    // An empty or relative address, or one with a scheme such as file:, ends here and nothing is
    // shown.
    if (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https"))
        return;
    // Settled before the request starts, so the step that writes the body and the step that opens
    // the viewer use the same path.
    const QString target = path.isEmpty() ? VImMgr::getInstance().cacheFileFor(url) : path;
    VHttpComm::getInstance()
        ->get(address, VHttpComm::kDefaultMaxBodyBytes, 0, this)
        .then(this,
              [target](const QByteArray& body) {
                  if (body.isEmpty())
                      return QtPromise::resolve(false);
                  // The file may have appeared while the download ran. It is then opened as it
                  // stands and the downloaded body is dropped.
                  if (QFileInfo(target).isFile())
                      return QtPromise::resolve(true);
                  return VCacheFile::writeAsync(target, body);
              })
        .then(this,
              [this, target](bool ready) {
                  if (ready)
                      showPictureViewer(target);
              })
        .fail([] {});
}

void vFriendChatWidget::showPictureViewer(const QString& path)
{
    // One viewer is held at a time: opening a second picture replaces the first.
    imageViewer.reset(new vChatImageView);
    imageViewer->toShowImageView(path);
    imageViewer->show();
}

void vFriendChatWidget::sltToShowImage(QString userId, QString imagePath, E_LoadImageType pType)
{
    // A picture of another conversation's partner must not land in this page's header.
    if (userId != convId)
        return;
    if (pType == E_LoadImage_Avatar) {
        // Loading ends later, when the label may be gone; the QPointer then reads null and the
        // result is ignored.
        const QPointer<QLabel> logo(ui.labelLogo);
        VImageLoader::loadAsync(imagePath, QSize(kPictureLogoSide, kPictureLogoSide))
            .then(this,
                  [logo](const QImage& image) {
                      if (logo)
                          logo->setPixmap(generatePixmap(QPixmap::fromImage(image),
                                                         QRect(0, 0, kPictureLogoSide, kPictureLogoSide),
                                                         kPictureLogoSide, false, 0, Qt::white));
                  })
            .fail([] {});
    } else if (pType == E_LoadImage_HeadFrame) {
        if (VAsynLabelManager* labels = VLiveSession::getInstance()->asynLabelManager)
            emit labels->sigSetPixmap(ui.labelFrame, imagePath);
    }
}
