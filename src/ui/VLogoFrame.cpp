/*
 * Fills an avatar badge from separate asynchronous loads for avatar, frame and stamp. For avatar
 * and frame, a file already on disk is shown directly, and a missing one is fetched first. The
 * loads may finish in any order, so setUserLogo() raises m_request and each callback compares the
 * number it captured with the current one, dropping its picture when they differ.
 */
#include "VLogoFrame.h"
#include "ui_VLogoFrame.h"

#include "KxPromiseError.h"
#include "PixmapUtils.h"
#include "VImageFrameInfoListMgr.h"
#include "VImageLoader.h"
#include "VUiServices.h"

#include <QDebug>
#include <QFile>

namespace {
const int kAvatarKind = 1;
const int kFrameKind = 2;
} // namespace

VLogoFrame::VLogoFrame(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VLogoFrame>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(22, 22);
    // Each raise() puts its label above the previous ones, so the order of these calls is the
    // stacking order, with the stamp on top.
    ui->label_logo->raise();
    ui->label_userImageFrame->raise();
    ui->widget_flashFrame->raise();
    ui->label_headStamp->raise();
}

VLogoFrame::~VLogoFrame() = default;

bool VLogoFrame::stillCurrent(quint64 request) const
{
    return request == m_request;
}

QPixmap VLogoFrame::roundPicture(const QPixmap& picture)
{
    return generatePixmap(picture, QRect(0, 0, 18, 18), 18, false, 0, Qt::white);
}

// Pictures are decoded on a pool thread and shown when ready.
// A later setUserLogo() wins over pictures still on their way.
void VLogoFrame::showLogo(const QString& path)
{
    // A failed load changes nothing, so the label keeps what it showed, such as the default
    // picture.
    VImageLoader::loadAsync(path, QSize())
        .then(this,
              [this, request = m_request](const QImage& image) {
                  if (request == m_request)
                      ui->label_logo->setPixmap(roundPicture(QPixmap::fromImage(image)));
              })
        .fail(this, [](const KxPromiseError&) {});
}

void VLogoFrame::showFrame(const QString& path)
{
    VImageLoader::loadAsync(path, QSize())
        .then(this,
              [this, request = m_request](const QImage& image) {
                  if (request == m_request)
                      ui->label_userImageFrame->setPixmap(QPixmap::fromImage(image));
              })
        .fail(this, [](const KxPromiseError&) {});
}

void VLogoFrame::setUserLogo(const QString& userId, const QString& frameId, const QString& stampKey, const QString&,
                             const QString&)
{
    // Raised before the loads start, since they capture it. If one user got number 1 and the next
    // 2, a late picture of the first compares 1 with 2 and is dropped.
    ++m_request;
    const QPixmap fallback(QStringLiteral(":/default.jpg"));
    // Shown at once, so the former user's avatar does not stay up while the new one loads.
    if (!fallback.isNull())
        ui->label_logo->setPixmap(roundPicture(fallback));

    loadAvatar(userId);
    loadFrame(userId, frameId);
    if (!stampKey.isEmpty())
        loadStamp(stampKey);
}

void VLogoFrame::loadAvatar(const QString& userId)
{
    const QString path = VUiServices::imagePath(userId, kAvatarKind);
    if (QFile::exists(path)) {
        showLogo(path);
        return;
    }
    qInfo() << "VLogoFrame 头像不存在" << path;
    VUiServices::loadImage(userId, kAvatarKind).then(this, [this, path, request = m_request] {
        // Tested before showLogo(), which captures the number current at that moment: a late fetch
        // for a former user would otherwise start a load that counts as the new user's.
        if (stillCurrent(request))
            showLogo(path);
    });
}

void VLogoFrame::loadFrame(const QString& userId, const QString& frameId)
{
    if (frameId.isEmpty()) {
        // Without a frame the badge shrinks to the 18-pixel avatar at its corner.
        setFixedSize(18, 18);
        ui->label_logo->move(0, 0);
        ui->label_headStamp->move(0, 0);
        return;
    }
    // Undoes the smaller layout of an earlier call without a frame: 2 + 18 + 2 = 22 leaves a
    // two-pixel margin around the avatar.
    setFixedSize(22, 22);
    ui->label_logo->move(2, 2);
    ui->label_headStamp->move(2, 2);
    // An id that is not a number is looked up as 0.
    const QString path = VImageFrameInfoListMgr::getInstance()->getFramePathById(frameId.toInt());
    if (QFile::exists(path)) {
        showFrame(path);
        return;
    }
    VUiServices::loadImage(userId, kFrameKind).then(this, [this, path, request = m_request] {
        if (stillCurrent(request))
            showFrame(path);
    });
}

void VLogoFrame::loadStamp(const QString& stampKey)
{
    VUiServices::stampPath(stampKey).then(this, [this, request = m_request](const QString& path) {
        if (!stillCurrent(request))
            return;
        // The inner load reuses the number captured by the outer callback, so both steps are
        // checked against the setUserLogo() call that began them.
        VImageLoader::loadAsync(path, QSize())
            .then(this,
                  [this, request](const QImage& image) {
                      if (request == m_request)
                          ui->label_headStamp->setPixmap(roundPicture(QPixmap::fromImage(image)));
                  })
            .fail(this, [this, request](const KxPromiseError&) {
                // Unlike the avatar and frame, a failed stamp empties its label, but only for the
                // current request, or it would wipe a newer user's stamp.
                if (request == m_request)
                    ui->label_headStamp->clear();
            });
    });
}
