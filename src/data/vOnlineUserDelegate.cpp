/*
 * Paints a user row from left to right: background, role mark, badges, medals, name. paintUserRow
 * looks the user up and passes one x by reference through the steps, so their order is the layout
 * and a skipped icon lets the following ones move left. A subclass adds its mark through
 * paintRoleMark. Pictures are read from local files while painting, and a missing noble picture is
 * requested for a later paint.
 */
#include "vOnlineUserDelegate.h"

#include "kxUtility.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VNobilityListMgr.h"
#include "VPagePort.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QStyle>
#include <QTextOption>

namespace {
QFont onlineRowFont()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setWeight(QFont::Normal);
    return font;
}

void drawOnlinePixmap(QPainter* painter, int x, int y, const QPixmap& pixmap, int width, int height)
{
    // A file that could not be loaded gives a null pixmap and draws nothing; others are stretched
    // to exactly the given size.
    if (!pixmap.isNull())
        painter->drawPixmap(x, y, pixmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// Draws text elided at the right to its box; returns the drawn text.
QString drawOnlineElided(QPainter* painter, const QRect& box, const QString& text)
{
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, box.width(), Qt::TextShowMnemonic);
    painter->drawText(QRectF(box), shown, QTextOption());
    return shown;
}

// Vertical correction for certain noble badges: with the base offset of 5, id 5 is drawn at y + 2,
// id 90 at y and id 1 at y + 5.
int nobleOffset(int nobleId)
{
    if (nobleId >= 90)
        return -5;
    return nobleId >= 4 && nobleId <= 6 ? -3 : 0;
}

QColor vipNameColour(int vipType)
{
    switch (vipType) {
    case 30:
        return { 143, 255, 138 };
    case 90:
        return { 23, 191, 255 };
    case 180:
        return { 255, 130, 35 };
    case 360:
        return { 255, 69, 237 };
    // Reached only with an active VIP, so this is the colour for the types not listed above.
    default:
        return { 255, 32, 64 };
    }
}
} // namespace

vOnlineUserDelegate::vOnlineUserDelegate(const RowLook& look, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_look(look)
{
    buildUserMenu();
}

// Draws just the item background in the widget's own style. The standard delegate painting would
// also write the display data as text.
void vOnlineUserDelegate::drawPanel(QPainter* painter, const QStyleOptionViewItem& option)
{
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
}

QString vOnlineUserDelegate::configured(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

void vOnlineUserDelegate::hideSearchResult()
{
    VLiveSession::pages().hideSearchResult();
}

void vOnlineUserDelegate::paintUserRow(QPainter* painter, const QStyleOptionViewItem& option, const QString& userId,
                                       const QString& roomId) const
{
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user)
        return;
    // Comes after the lookup, so a row without a user record stays entirely unpainted.
    drawPanel(painter, option);
    painter->save();
    const QRect row = option.rect;
    int x = row.x() + m_look.firstX;
    const int y = row.y();
    // The fixed text replaces marks, badges, medals and name, so nothing on the row tells who the
    // user is. This branch needs its own restore to balance the save above.
    if (user->isWarriorCloak()) {
        QFont font = onlineRowFont();
        if (m_look.cloakFontInPixels)
            font.setPixelSize(m_look.cloakFontSize);
        else
            font.setPointSize(m_look.cloakFontSize);
        painter->setFont(font);
        drawOnlineElided(painter, QRect(x, y + 6, row.width() - x - m_look.cloakRightMargin, m_look.cloakHeight),
                         QStringLiteral("身披勇士斗篷的用户"));
        painter->restore();
        return;
    }
    paintRoleMark(painter, x, y, *user, roomId);
    paintBadges(painter, x, y, *user, row);
    paintMedals(painter, x, y, *user, row);
    paintName(painter, x, y, *user, row);
    painter->restore();
}

// Noble, wealth level, anchor level and achievement.
void vOnlineUserDelegate::paintBadges(QPainter* painter, int& x, int y, const vUserInfo& user, const QRect&) const
{
    VPagePort& pages = VLiveSession::pages();
    const int nobleId = user.getNobleId();
    if (nobleId > 0) {
        const QString path = vUserImageInfoManager::getNobleImagePath(nobleId, 1);
        // Checked at each paint, so the badge shows up on the first repaint after the file has
        // arrived.
        if (QFile::exists(path)) {
            drawOnlinePixmap(painter, x, y + 5 + nobleOffset(nobleId), QPixmap(path), 26, 26);
            // Advances only when the badge is drawn: 26 pixels and a gap of 2. A missing file
            // leaves no hole.
            x += 28;
        } else {
            vUserImageInfoManager::getInstance()->requestImage(path, VNobilityListMgr::nobleImageUrl(nobleId, 1), true);
        }
    }
    pages.paintFunLevel(painter, x, y + 9, user.getFunLevel());
    const int level = user.getCappedLevel();
    if (level > 0) {
        const QString path = QStringLiteral("%1/levels/liveLevel/44px/%2.png").arg(QStringLiteral("ui/")).arg(level);
        drawOnlinePixmap(painter, x, y + 4, QPixmap(path), 20, 20);
        x += 22;
    }
    if (user.getAchievementLevel() > 0)
        pages.paintAchievement(painter, x, y + 7, user.getAchievementLevel());
}

// At most two activity medals of kind 4 meant for this row, while they fit.
void vOnlineUserDelegate::paintMedals(QPainter* painter, int& x, int y, const vUserInfo& user, const QRect& row) const
{
    int drawn = 0;
    for (const stUserMedal& medal : user.getMedalInfo().medals) {
        if (drawn >= 2)
            break;
        // An empty showUserId means the medal is for everyone. Medals skipped here or for a
        // missing file do not use up one of the two places.
        if (medal.type != 4 || (!medal.showUserId.isEmpty() && medal.showUserId != user.getUserId()))
            continue;
        const int width = VLiveSession::stringToInt(medal.size);
        // Ends the loop instead of trying narrower medals further on. With a row width of 200 and
        // x at 150, a medal of 48 fits exactly and one of 50 stops it.
        if (row.width() < x + width + 2)
            break;
        if (medal.localPath.isEmpty() || !QFile::exists(medal.localPath))
            continue;
        drawOnlinePixmap(painter, x, y + 6, QPixmap(medal.localPath), width, 18);
        ++drawn;
        x += width + 2;
    }
}

// The remark or nickname, coloured and marked by an active VIP.
void vOnlineUserDelegate::paintName(QPainter* painter, int& x, int y, const vUserInfo& user, const QRect& row) const
{
    const QString text = user.getFriendRemark().isEmpty() ? user.getNickName() : user.getFriendRemark();
    QFont font = onlineRowFont();
    font.setPointSize(9);
    // Set before measuring, since the metrics and the elision below use the painter's current
    // font.
    painter->setFont(font);
    const int h = painter->fontMetrics().height();
    QRect box(x, y + 6, row.width() - x, 30);
    if (user.getVipLevel() < 1) {
        painter->setPen(Qt::white);
    } else {
        painter->setPen(vipNameColour(user.getVipType()));
        // The whole tag at the name's height; the name starts after it.
        const QPixmap vip = kxUtility::checkImageSize(QStringLiteral(":/vip/vip/vip%1.png").arg(user.getVipType()),
                                                      QSize(4 * h, h), true);
        // The 4 pixels are 2 on each side of the tag, which is drawn at x + 2: a tag 40 wide
        // starts the name at x + 44. Without a tag picture the name still moves in by one text
        // height.
        const int indent = vip.isNull() ? h : vip.width() + 4;
        // The indent is taken off the width too, so the right edge stays put and a long name is
        // elided earlier.
        box = QRect(x + indent, y + 6, row.width() - x - indent, 30);
        if (!vip.isNull())
            painter->drawPixmap(x + 2, y + 8, vip);
    }
    x += painter->fontMetrics().horizontalAdvance(drawOnlineElided(painter, box, text));
}
