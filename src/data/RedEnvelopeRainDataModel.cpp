#include "RedEnvelopeRainDataModel.h"

RedEnvelopeRainDataModel::RedEnvelopeRainDataModel() = default;

RedEnvelopeRainDataModel::~RedEnvelopeRainDataModel() = default;

void RedEnvelopeRainDataModel::appendData(RedEnvelopeRainData record)
{
    appendId(record.userId, record);
}

void RedEnvelopeRainDataModel::headLoaded(const QString& userId)
{
    const int row = m_ids.indexOf(userId);
    if (row >= 0)
        emit dataChanged(index(row), index(row));
}
