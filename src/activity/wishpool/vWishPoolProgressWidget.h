#pragma once

#include "vCraouselWidgetBase.h"
#include "VWishPoolItemInfo.h"

#include <QSharedPointer>
#include <QTimer>
#include <QVector>

class QLabel;
class VProtoBufMessage;
struct KxServerResponse;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The wish-pool progress entry, a carousel page: one open wish at a time
// with its gift and numbers, the next one every rotation period; hidden
// while no wish is open. A click opens the wish pool of its anchor.
class vWishPoolProgressWidget : public vCraouselWidgetBase
{
    Q_OBJECT
public:
    static constexpr int kRotationMs = 5000;

    explicit vWishPoolProgressWidget(QWidget* parent = nullptr);

    // Loads the anchor's pool and rebuilds the list from the reply.
    void requestWishPool(const QString& anchorId);
    // Rebuilds the list from a wish-pool push.
    void onWishPoolInfoBroadcast(VProtoMsgPtr pbMsg);
    void clearPage() override;
    void showWishEntry(const VWishPoolItemInfo& info);

    QString anchorId() const { return m_anchorId; }
    QVector<VWishPoolItemInfo> wishes() const { return m_wishes; }
    int currentPosition() const { return m_position; }
    QString progressText() const;
    QTimer* rotationTimer() { return &m_timer; }

signals:
    void clicked();

public slots:
    void sltSwitchShow();
    void sltMouseClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuild(VProtoBufMessage& msg);
    void takePoolReply(const KxServerResponse& reply, const QString& anchorId);

    QLabel* m_labelProgress = nullptr;
    QLabel* m_labelLogo = nullptr;
    QVector<VWishPoolItemInfo> m_wishes;
    QString m_anchorId;
    QTimer m_timer;
    int m_position = 0;
    int m_pressX = 0;
    int m_pressY = 0;
};
