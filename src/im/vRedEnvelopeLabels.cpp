/*
 * Maps envelope states and kinds to fixed texts and picture paths through three constant hashes,
 * one lookup function each. The hashes are filled during static initialisation, so static
 * initialisers elsewhere must not call these functions.
 */
#include "vRedEnvelopeLabels.h"

#include <QHash>

namespace {

const QHash<int, QString> kEnvelopeStatusTexts {
    { 2, QStringLiteral("手慢没了") },
    { 4, QStringLiteral("超过24小时不能抢啦") },
};

const QHash<int, QString> kEnvelopeDialogPictures {
    { 1, QStringLiteral(":/BroGroup/BroGroup/redEnvelope/dialog/hbtc_cy.png") },
    { 2, QStringLiteral(":/BroGroup/BroGroup/redEnvelope/dialog/hbtc_xy.png") },
    { 3, QStringLiteral(":/BroGroup/BroGroup/redEnvelope/dialog/hbtc_qsj.png") },
};

const QHash<int, QString> redEnvelopeKindNames {
    { 1, QStringLiteral("成员版") },
    { 2, QStringLiteral("炫耀版") },
    { 3, QStringLiteral("全世界版") },
};

} // namespace

namespace vRedEnvelopeLabels {

QString statusText(int status)
{
    // value() returns an empty string for a missing key and inserts nothing.
    return kEnvelopeStatusTexts.value(status);
}

QString dialogPicture(int type)
{
    return kEnvelopeDialogPictures.value(type);
}

QString editionName(int type)
{
    return redEnvelopeKindNames.value(type);
}

} // namespace vRedEnvelopeLabels
