#include "vCombinationEffectWidget.h"

#include <QJsonArray>

namespace {
QStringList combinationElements(const QJsonObject& params)
{
    QStringList elements;
    for (const QJsonValue& value : params.value(QStringLiteral("elements")).toArray())
        elements << value.toString();
    return elements;
}
} // namespace

vCombinationEffectWidget::vCombinationEffectWidget(QWidget* parent) : vGiftCodeEffect(parent) {}

QStringList vCombinationEffectWidget::badgesOf(const QJsonObject& params) const
{
    QStringList badges;
    for (const QString& element : combinationElements(params))
        badges << element.left(2);
    return badges;
}

QStringList vCombinationEffectWidget::linesOf(const QJsonObject& params) const
{
    return {QStringLiteral("组合福袋"), combinationElements(params).join(QStringLiteral(" + "))};
}
