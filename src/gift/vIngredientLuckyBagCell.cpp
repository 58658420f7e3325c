/*
 * Fills one gift cell from the gift table through labels that a subclass hands over. bindParts has
 * to run before setGiftInfo or setShowUp, since both write through label pointers that start out
 * null.
 */
#include "vIngredientLuckyBagCell.h"

#include "VGiftListMgr.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

void vIngredientLuckyBagCell::bindParts(QLabel* name, QLabel* gift, QLabel* up, QPushButton* click)
{
    m_name = name;
    m_gift = gift;
    m_up = up;
    m_up->hide();
    // The id is read at the moment of the click, so a refilled cell reports its new gift.
    connect(click, &QPushButton::clicked, this, [this] { emit sigGiftClick(m_giftId); });
}

void vIngredientLuckyBagCell::setGiftInfo(const QString& giftId, bool showUp)
{
    m_giftId = giftId;
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const VGiftInfo info = gifts->getGiftInfoById(giftId);
    const QString name = info.giftName.isEmpty() ? info.giftId : info.giftName;
    m_name->setText(
        QFontMetrics(m_name->font()).elidedText(name, Qt::ElideRight, m_name->width(), Qt::TextShowMnemonic));
    const QPixmap picture(gifts->getGiftImagePathById(giftId));
    // A picture that fails to load leaves the label's earlier pixmap in place.
    if (!picture.isNull())
        m_gift->setPixmap(picture.scaled(m_gift->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    setShowUp(showUp);
}

void vIngredientLuckyBagCell::setShowUp(bool showUp)
{
    m_up->setVisible(showUp);
}
