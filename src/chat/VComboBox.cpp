/*
 * Replaces the drawing and popup placement of a plain combo box. Painting looks up the user behind
 * the current item's id each time, so a changed name shows at the next repaint. showPopup and
 * hidePopup keep the flag that switches the text colour.
 */
#include "VComboBox.h"

#include "VFunLevelIcon.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QFrame>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {
constexpr int kTextMargin = 60;
constexpr int kPopupGap = 14;
const char kComboCloakName[] = "身披勇士斗篷的用户";
} // namespace

VComboBox::VComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

void VComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Keeps the raw user id from reaching the style; the name is drawn by hand below.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QSharedPointer<vUserInfo> user
        = vUserInfoManager::getInstance()->getUserInfo(itemData(currentIndex(), Qt::DisplayRole).toString());
    if (!user)
        return;
    QString nick = user->getNickName();
    QString remark = user->getFriendRemark();
    // The remark is overwritten too, since it is preferred over the nickname below and would
    // reveal who wears the cloak.
    if (user->isWarriorCloak())
        nick = remark = QString::fromUtf8(kComboCloakName);
    painter.save();
    int x = 7;
    int y = 7;
    VFunLevelIcon::paintFunLevel(&painter, x, y, user->getFunLevel(), true);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(popupShown ? Qt::black : Qt::white);
    const int width = this->width() - kTextMargin;
    const QString text = painter.fontMetrics().elidedText(remark.isEmpty() ? nick : remark, Qt::ElideRight, width);
    painter.drawText(QRect(x, 4, width, 30), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
}

void VComboBox::showPopup()
{
    emit sigShowPopup();
    QComboBox::showPopup();
    if (auto* frame = findChild<QFrame*>()) {
        // The base call must come first, as it places the frame. For a combo at 500, 30 high, with
        // a 200 high list at 530, the new top is 286, leaving 14 pixels above the combo.
        frame->move(frame->x(), frame->y() - height() - frame->height() - kPopupGap);
    }
    if (!currentText().isEmpty())
        popupShown = true;
}

void VComboBox::hidePopup()
{
    emit sigHidePopup();
    popupShown = false;
    QComboBox::hidePopup();
}
