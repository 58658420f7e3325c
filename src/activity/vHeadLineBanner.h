#pragma once

#include <QSharedPointer>
#include <QString>
#include <QWidget>

class QFrame;
class QTimer;
class VProtoBufMessage;
class vTextMarquee;
struct KxServerResponse;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The banner's record of the room's place in the headline race.
struct stHeadLineInfo
{
    int rank = 0; // 0 unranked; negative hides the banner
    qint64 prevScoreGap = 0;
    bool bufferTime = false;
    int leftTime = 0; // seconds of highlight time
    QString openUrl;
};
Q_DECLARE_METATYPE(stHeadLineInfo)

// The room's headline pill: its place in the race alternating with the gap
// to its neighbour, or the highlight countdown.
class vHeadLineBanner : public QWidget
{
    Q_OBJECT
public:
    enum DisplayMode
    {
        RankMode = 0,
        GapMode = 1,
        HighlightMode = 2,
    };

    explicit vHeadLineBanner(QWidget* parent = nullptr);
    ~vHeadLineBanner() override;

    // -3 for an empty room id (nothing sent), else 0; the reply comes later.
    int requestRoomComponent(const QString& roomId);
    // The component of the configured room.
    void requestCurrentRoomComponent();
    // A pushed component: -1 for no message, else 0.
    int updateHeadLineInfo(VProtoMsgPtr pbMsg);
    // -1 when a negative rank hid the banner, else 0.
    int applyHeadLineInfo(stHeadLineInfo info);

    const stHeadLineInfo& headLineInfo() const { return m_info; }
    int displayMode() const { return m_displayMode; }
    QString bannerText() const;

signals:
    void clicked(const QString& openUrl);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void sltSwitchHeadLineStatus();
    void sltBufferTimerOut();

private:
    void setupForm();
    void sendComponentRequest(const QString& roomId, bool logged);
    void storeReply(const KxServerResponse& reply, bool logged);
    void showRankState(bool backFromGap);
    void setPill(int width, const QString& text, bool scroll);

    QFrame* m_frame = nullptr;
    vTextMarquee* m_text = nullptr;
    QTimer* m_switchTimer = nullptr;
    int m_tickCount = 0;
    QTimer* m_bufferTimer = nullptr;
    stHeadLineInfo m_info;
    int m_displayMode = RankMode;
};
