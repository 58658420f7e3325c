/*
 * Turns a gift id into a picture on a label or a page in the browser. Both functions look the id
 * up in the gift table first; the picture then arrives asynchronously, while the page has to pass
 * a server check before it opens.
 */
#include "vGiftTipLinks.h"

#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "vUserImageInfoManager.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QUrl>

void giftTipLoadPicture(QObject* context, QLabel* label, const QString& giftId)
{
    const QString url = VGiftListMgr::getInstance()->getGiftImageUrlById(giftId);
    // The download can outlast the label, because the context that guards the callback may be
    // another object; QPointer becomes null when the label is destroyed.
    const QPointer<QLabel> target(label);
    vUserImageInfoManager::requestImageData(url)
        .then(context,
              [target](const QByteArray& bytes) {
                  if (!target)
                      return;
                  QPixmap picture;
                  if (picture.loadFromData(bytes))
                      target->setPixmap(picture);
                  else
                      target->clear();
              })
        .fail([] {});
}

void giftTipOpenPage(const QString& giftId, const char* who)
{
    const QString link = VGiftListMgr::getInstance()->getGiftInfoById(giftId).descUrl;
    if (link.isEmpty())
        return;
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    const QUrl page = link.startsWith(QLatin1String("http")) ? QUrl(link) : h5ServerPage(link, server);
    // Both kinds of link meet here, so an absolute address gets no exemption from the server
    // check.
    if (!page.isValid() || !isH5ServerPage(page, server)) {
        qInfo() << who << "gift page is no page of the H5 server, dropped:" << giftId << link;
        return;
    }
    VLiveSession::pages().openBrowser(page.toString(QUrl::FullyEncoded), false, false);
}
