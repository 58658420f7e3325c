#pragma once

#include <QMap>
#include <QSharedPointer>
#include <QWidget>

class VProtoBufMessage;
struct KxServerResponse;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The small banner pages of the room.
class BannerWindow : public QWidget
{
    Q_OBJECT
public:
    explicit BannerWindow(QWidget* parent = nullptr);
    ~BannerWindow() override;

    // Rebuilds the pages for a banner position.
    void updateBanners(int position, bool report);

    // Tip numbers by banner id: all replaced, one banner's from its push, or
    // all asked again from the server.
    void setTipNums(const QMap<int, int>& tips);
    void onTipNumBroadcast(VProtoMsgPtr pbMsg);
    void reportShown();
    const QMap<int, int>& tipNums() const { return m_tipNums; }

private:
    void requestBannerTips();
    void onTipListReply(const KxServerResponse& reply);

    QMap<int, int> m_tipNums;
};
