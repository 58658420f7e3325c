/*
 * Filters announcements by label, numbers each accepted one and starts a background load for it. A
 * load that ends fills the label only while its number is still the newest.
 */
#include "VAsynLabel.h"

#include "KxPromiseError.h"
#include "VImageLoader.h"

#include <QDebug>
#include <QPixmap>
#include <QSize>

VAsynLabel::VAsynLabel(QWidget* parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
    , m_owner(this)
{
}

void VAsynLabel::sltSetPixmap(QLabel* pObject, const QString& strPath)
{
    if (pObject != m_owner || strPath.isEmpty())
        return;
    // Decoded on a pool thread; only the latest announcement is shown.
    const quint64 request = ++m_request;
    VImageLoader::loadAsync(strPath, QSize())
        .then(this,
              [this, request, strPath](const QImage& image) {
                  // Loads may end out of order: if 1 ends after 2 was asked for, m_request is 2
                  // and picture 1 is dropped.
                  if (request != m_request)
                      return;
                  qInfo() << "VAsynLabel图片加载" << strPath;
                  QPixmap picture = QPixmap::fromImage(image);
                  // Uses the label's size at the end of the load; a later resize does not rescale
                  // the picture.
                  if (m_scaled)
                      picture = picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                  setPixmap(picture);
              })
        .fail(this, [strPath](const KxPromiseError&) { qInfo() << "VAsynLabel图片不存在" << strPath; });
}
