/*
 * Paints one row of a user list from the user cache: the model supplies just a user id as display
 * data, and paint looks up that user to draw the level icon and the elided name. Rows have a fixed
 * size and handle no input themselves.
 */
#include "VTalkToPrivateDelegate.h"

#include "VFunLevelIcon.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
const QString kTalkToCloakName = QStringLiteral("身披勇士斗篷的用户");
} // namespace

VTalkToPrivateDelegate::VTalkToPrivateDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

VTalkToPrivateDelegate::~VTalkToPrivateDelegate() = default;

QString VTalkToPrivateDelegate::rowText(const QString& userId)
{
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user)
        return QString();
    // The cloak is tested first, so a cloaked user's remark or nickname doesn't reach the row.
    if (user->isWarriorCloak())
        return kTalkToCloakName;
    const QString remark = user->getFriendRemark();
    return remark.isEmpty() ? user->getNickName() : remark;
}

void VTalkToPrivateDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const QString userId = index.data(Qt::DisplayRole).toString();
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    // A user missing from the cache leaves the row blank. The base class's paint isn't called, so
    // no selection or focus is drawn here.
    if (!user)
        return;
    painter->save();
    int x = option.rect.left() + 7;
    const int y = option.rect.top() + 10;
    VFunLevelIcon::paintFunLevel(painter, x, y, user->getFunLevel(), true);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    painter->setFont(font);
    painter->setPen(Qt::black);
    const QString text
        = painter->fontMetrics().elidedText(rowText(userId), Qt::ElideRight, kTextWidth, Qt::TextShowMnemonic);
    painter->drawText(QRect(x, y - 3, kTextWidth, 30), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    painter->restore();
}

QSize VTalkToPrivateDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(100, 30);
}

bool VTalkToPrivateDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&)
{
    // False reports the event as unhandled, so the view goes on with its own processing.
    return false;
}
