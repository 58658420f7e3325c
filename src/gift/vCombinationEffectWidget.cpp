/*
 * Plays a gift animation centred in the widget and, for type 3, lays smaller element animations
 * over it after a delay. startAnimation takes the names and the type from the item's params,
 * layoutElements picks size and places by the number of names, and addElementPlayer makes the
 * players. stopAnimation and the destructor share stopPlayers.
 */
#include "vCombinationEffectWidget.h"

#include "FlashEffectItem.h"
#include "VFlashExtFolder.h"

#include <QJsonArray>
#include <QTimer>

namespace {
const QSize kCombinationMainSize(388, 690);
const QSize kCombinationOneElement(228, 177);
const QPoint kCombinationOneElementAt(80, 221);
const QSize kCombinationElement(153, 119);
// Top left corners inside the main player, filled in this order; the third tile ends at 235 + 153
// = 388, the main player's right edge.
const QPoint kCombinationElementsAt[] = { { 0, 171 }, { 118, 116 }, { 235, 171 }, { 15, 323 }, { 220, 323 } };
constexpr double kCombinationElementScaleBase = 342.0;
} // namespace

vCombinationEffectWidget::vCombinationEffectWidget(QWidget* parent)
    : vGiftCodeEffect(parent)
    , m_player(new AnimationWidget(nullptr, -1))
{
    // setParent hides a widget, so show has to come after it.
    m_player->setParent(this);
    m_player->resize(kCombinationMainSize);
    m_player->show();
    connect(m_player, &AnimationWidget::onEvent, this, &vCombinationEffectWidget::sltAnimationOnEvent);
}

vCombinationEffectWidget::~vCombinationEffectWidget()
{
    stopPlayers();
}

void vCombinationEffectWidget::startAnimation(const FlashEffectItem& item)
{
    const QJsonObject& params = item.params;
    if (params.contains(QStringLiteral("elements"))) {
        elements.clear();
        for (const QJsonValue& value : params.value(QStringLiteral("elements")).toArray())
            elements << value.toString();
    }
    if (params.contains(QStringLiteral("pcAnimation")))
        pcAnimation = params.value(QStringLiteral("pcAnimation")).toString();
    if (params.contains(QStringLiteral("type")))
        m_type = params.value(QStringLiteral("type")).toInt();
    QRect area = m_player->geometry();
    area.moveCenter(rect().center());
    m_player->move(area.topLeft());
    setPlaying(true);
    m_player->play(item.name, item.url, item.path, item.scale, item.playCount, item.mirrored);
    // With this as the timer's context, the call is dropped if the widget is destroyed before the
    // delay ends.
    if (m_type == kElementsType)
        QTimer::singleShot(kElementsDelayMs, this, &vCombinationEffectWidget::layoutElements);
}

void vCombinationEffectWidget::stopAnimation()
{
    stopPlayers();
    deleteLater();
}

void vCombinationEffectWidget::stopPlayers()
{
    setPlaying(false);
    m_player->stop();
    for (AnimationWidget* player : qAsConst(m_elementPlayers)) {
        player->stop();
        player->deleteLater();
    }
    m_elementPlayers.clear();
}

QStringList vCombinationEffectWidget::shownLines() const
{
    return elements;
}

void vCombinationEffectWidget::sltAnimationOnEvent(AnimationEvent animationEv)
{
    reportEvent(animationEv);
}

void vCombinationEffectWidget::layoutElements()
{
    // A single name gets the larger tile. No names make count 0 and nothing is added; seven names
    // play the first five, as there are only five places.
    if (elements.size() == 1) {
        addElementPlayer(elements.first(), kCombinationOneElement, kCombinationOneElementAt);
        return;
    }
    const int count = qMin(kMaxElements, elements.size());
    for (int i = 0; i < count; ++i)
        addElementPlayer(elements.at(i), kCombinationElement, kCombinationElementsAt[i]);
}

// An element name comes from the push: its folder must stay in the cache
// (a refused name is logged there).
void vCombinationEffectWidget::addElementPlayer(const QString& name, const QSize& size, const QPoint& position)
{
    // A name without a folder leaves its place empty, because the caller ties places to the index
    // and the later elements do not move up.
    const QString path = VFlashExtFolder::folderOf(name, QString());
    if (path.isEmpty())
        return;
    auto* player = new AnimationWidget(m_player, -1);
    m_elementPlayers.append(player);
    player->resize(size);
    player->move(position);
    player->show();
    // The scale follows the tile's height: 177 / 342 is about 0.52 for the single tile, 119 / 342
    // about 0.35 for the others.
    const ElementPlay play { name, flashAddress(name), path, float(size.height() / kCombinationElementScaleBase) };
    m_elementPlays.append(play);
    player->play(play.name, play.url, play.path, play.scale, 1, false);
}
