/*
 * Builds the activity page address from the H5 table and the award picture path from an id, with
 * an empty result for input it cannot use.
 */
#include "vJointVideoLinks.h"

#include "vH5WebConfigMgr.h"
#include "vUiKitRelay.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace vJointVideoLinks {

QUrl treasureBoxPage(int tab)
{
    QUrl page(vH5WebConfigMgr::getInstance()->getAppURLByDefine(55, QStringLiteral("H5WebServer")));
    if (page.isEmpty() || !page.isValid())
        return QUrl();
    if (tab > 0) {
        QUrlQuery query(page);
        // Replaces a tab the table's address may carry: "?a=1&tabs=3" with tab 2 becomes
        // "?a=1&tabs=2".
        query.removeAllQueryItems(QStringLiteral("tabs"));
        query.addQueryItem(QStringLiteral("tabs"), QString::number(tab));
        page.setQuery(query);
    }
    return page;
}

void openTreasureBoxPage(int tab)
{
    const QUrl page = treasureBoxPage(tab);
    if (page.isEmpty())
        return;
    emit vUiKitRelay::getInstance()->sigOpenBrowser(page.toString(QUrl::FullyEncoded), true, false);
}

QString awardPictureUrl(const QString& awardId)
{
    // \A and \z bind the whole id; "$" would let a final line break through.
    static const QRegularExpression plainId(QStringLiteral("\\A[A-Za-z0-9_-]{1,64}\\z"));
    if (!plainId.match(awardId).hasMatch())
        return QString();
    return QStringLiteral("rn/images/lq/live/linkRoom/award/%1.png").arg(awardId);
}

} // namespace vJointVideoLinks
