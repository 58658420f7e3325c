#pragma once

#include "RedEnvelopeRainData.h"
#include "VRecordListModel.h"

// Red-envelope-rain ranking: user ids in row order, records by id.
class RedEnvelopeRainDataModel : public VIdRowsModel<RedEnvelopeRainData>
{
    Q_OBJECT
public:
    RedEnvelopeRainDataModel();
    ~RedEnvelopeRainDataModel() override;

    void appendData(RedEnvelopeRainData record);
    // The row's picture file has come.
    void headLoaded(const QString& userId);
};
