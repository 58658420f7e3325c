#pragma once

#include "VBannerInfo.h"

#include <QSharedPointer>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class VBannerItem;
class VProtoBufMessage;
struct KxServerResponse;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The voice room's resident banners: up to five entries, with arrows that
// scroll one entry at a time from six on and red dots on the arrows for
// news hidden on their side.
class VBannerScrollWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kVisibleItems = 5;

    explicit VBannerScrollWidget(QWidget* parent = nullptr);
    ~VBannerScrollWidget() override;

    // Keeps the list and asks the server for its tip numbers; the items are
    // redrawn at the reply or at showBanner.
    void requestBannerTips(const QVector<VBannerInfo>& list);
    // A banner's tip number from its push: the first entry of that id takes it.
    void onTipNumBroadcast(VProtoMsgPtr pbMsg);
    void onTipListReply(const KxServerResponse& reply);
    void showBanner();

    const QVector<VBannerInfo>& entries() const { return m_entries; }
    int firstVisible() const { return m_first; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateItems();
    void placeDots();
    void scrollBy(int step);
    bool hasTips(int from, int to) const;

    QPushButton* m_last = nullptr;
    QPushButton* m_next = nullptr;
    QVector<VBannerInfo> m_entries;
    QLabel* m_leftDot = nullptr;
    QLabel* m_rightDot = nullptr;
    int m_first = 0;
    QVector<VBannerItem*> m_items;
};
