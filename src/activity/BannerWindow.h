#pragma once

#include "VBannerInfo.h"
#include "vFirstChargeBanner.h"

#include <QMap>
#include <QObjectCleanupHandler>
#include <QPointer>
#include <QSharedPointer>
#include <QSize>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class VProtoBufMessage;
struct KxServerResponse;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// One page of the small banner.
struct BannerPage
{
    int id = 0;
    qint64 startTime = 0;
    qint64 endTime = -1; // -1: the clock is not consulted
    int contentKind = 0; // 0 picture or the first-recharge banner, 1 H5 page
    QString pageUrl; // the H5 page (kind 1)
    int opensAddress = 0; // 1: a click opens jumpUrl
    QString jumpUrl;
    QPointer<QWidget> content;
    QSharedPointer<QPushButton> dot;
    bool shown = true;
    bool halfScreen = false;
};

// The room's small activity banner: the first-recharge page and the
// configured banners of its position, one at a time, turning every 4 s,
// arrows on hover, a red dot for a page with news; a click opens the page's
// activity below the H5 server and reports it ("143").
class BannerWindow : public QWidget
{
    Q_OBJECT
public:
    explicit BannerWindow(QWidget* parent = nullptr);
    ~BannerWindow() override;

    // Rebuilds the pages for a banner position; withTips also restarts the
    // first-recharge countdown and asks the tips again.
    void updateBanners(int position, bool withTips);

    // Tip numbers by banner id: all replaced, one banner's from its push, or
    // all asked again from the server.
    void setTipNums(const QMap<int, int>& tips);
    void onTipNumBroadcast(VProtoMsgPtr pbMsg);
    void reportShown();
    const QMap<int, int>& tipNums() const { return m_tipNums; }

    // For the room window's tests and logs.
    const QVector<BannerPage>& pages() const { return m_pages; }
    int currentIndex() const { return m_currentIndex; }
    int position() const { return m_position; }
    bool isSwitching() const { return m_switchTimer.isActive(); }
    void setSwitchInterval(int ms) { m_switchTimer.setInterval(ms); }
    vFirstChargeBanner* firstChargeBanner() { return &m_firstCharge; }
    QLabel* tipBadge() const { return m_tipBadge; }
    // The page on show, -1 for none.
    int shownPageIndex() const;

    // The kind's position: 1 -> 2, 2 and 3 -> 1, others 3.
    static int positionOfKind(int bannerKind);
    // The H5 page's address with the user's and the room's ids.
    static QString pageAddressWithIds(const QString& pageUrl);

public slots:
    void onImageChangeTimeout();
    void onImageSwitchButtonClicked(int buttonId);
    void onSwitchNextBanner();
    void onSwitchPreBanner();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void requestBannerTips();
    void onTipListReply(const KxServerResponse& reply);
    void rebuildPages(bool reset);
    void addFirstChargePage(bool reset);
    void addConfiguredPage(const VBannerInfo& info, int pageNumber);
    QSharedPointer<QPushButton> makeDot(int pageIndex);
    void showCurrentPage(bool backward);
    void updateTipBadge();
    void reportClick(const BannerPage& page);
    void openPage(const BannerPage& page);
    void initSwitchButtons();
    void refreshShown();
    void showAt(int index, bool backward);
    void switchTo(int index, bool backward);

    QTimer m_switchTimer;
    int m_currentIndex = 0;
    QSize m_dotBarSize { 6, 12 };
    QVector<BannerPage> m_pages;
    int m_position = 0;
    QHBoxLayout* m_mainLayout = nullptr;
    QHBoxLayout* m_dotLayout = nullptr;
    vFirstChargeBanner m_firstCharge;
    QObjectCleanupHandler m_contents;
    QMap<int, int> m_tipNums;
    QLabel* m_tipBadge = nullptr;
    QPushButton* m_prevButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    bool m_arrowsOnHoverOnly = true;
};
