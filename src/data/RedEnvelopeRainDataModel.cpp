#include "RedEnvelopeRainDataModel.h"

RedEnvelopeRainDataModel::RedEnvelopeRainDataModel() = default;

RedEnvelopeRainDataModel::~RedEnvelopeRainDataModel() = default;

void RedEnvelopeRainDataModel::appendData(RedEnvelopeRainData record)
{
    appendId(record.userId, record);
}
