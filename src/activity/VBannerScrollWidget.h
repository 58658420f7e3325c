#pragma once

#include "VBannerInfo.h"

#include <QSharedPointer>
#include <QVector>
#include <QWidget>

class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// Scrolling banner tips above the gift bar.
class VBannerScrollWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VBannerScrollWidget(QWidget* parent = nullptr);
    ~VBannerScrollWidget() override;

    // Fills the carousel from a banner list.
    void requestBannerTips(const QVector<VBannerInfo>& list);
    // A banner's tip number from its push: the first entry of that id takes it.
    void onTipNumBroadcast(VProtoMsgPtr pbMsg);
    const QVector<VBannerInfo>& entries() const { return m_entries; }

private:
    QVector<VBannerInfo> m_entries;
};
