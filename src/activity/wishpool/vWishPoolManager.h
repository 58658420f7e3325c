#pragma once

#include "VWishPoolItemInfo.h"

#include <QMap>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QSharedPointer>
#include <QVector>

class VInstanceOwner;
class QWidget;
class VProtoBufMessage;
class vWishPoolProgressWidget;
class vWishPoolWidget;
struct KxServerResponse;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The wish pool of the room being viewed: its wishes and supporters, the
// wish-pool panel and the progress entry, both made at first use. The panel
// is a child of the room window and goes with it (a later room window gets a
// new one); the entry is a page of the carousel. Either is deleted here at
// exit only while nothing parents it. A reply for an anchor that is no longer
// the held one is dropped.
class vWishPoolManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    using Supporters = QVector<QPair<QString, QString>>;

    static vWishPoolManager* getInstance();

    QPointer<vWishPoolProgressWidget> getProgressWidget();
    // The room window: parent of the panel and the frame it centres in.
    void setHostWidget(QWidget* window);
    QWidget* hostWidget() const;
    QPointer<vWishPoolWidget> panel() const { return m_panel; }
    void closeWishPoolPanel();
    // A screen point in the host's coordinates (unchanged without a host).
    QPoint mapToHost(int x, int y) const;

    // Loads the pool of an anchor (the room entry's load, without the names).
    void loadWishPool(const QString& anchorId);
    // Loads the pool of an anchor and shows the panel.
    void openWishPoolPanel(const QString& anchorId);
    // A wish-pool push: loads the held anchor's pool again.
    void onWishPoolInfo(VProtoMsgPtr pbMsg);
    void reloadWishPool();

    // A cloaked noble 4-6 asks the server to send anonymously before the
    // gift goes out; true at once in every case.
    bool ensureCloakAnonymity();

    QString anchorId() const { return m_anchorId; }
    QMap<int, VWishPoolItemInfo> wishes() const { return m_wishes; }
    Supporters supporters() const { return m_supporters; }
    qint64 supporterCount() const { return m_supporterCount; }

signals:
    void sigWishPoolItemUpdate(VWishPoolItemInfo info);

private:
    enum class Load
    {
        RoomEntry,
        ShowPanel,
        RefreshPanel
    };

    vWishPoolManager();
    ~vWishPoolManager() override;

    void requestPool(Load load);
    void takePoolReply(const KxServerResponse& reply, bool withNames);
    void panelStep(Load load);

    QPointer<vWishPoolWidget> m_panel;
    QString m_anchorId;
    QMap<int, VWishPoolItemInfo> m_wishes;
    Supporters m_supporters;
    qint64 m_supporterCount = 0;
    QPointer<QWidget> m_hostWidget;
    QPointer<vWishPoolProgressWidget> m_progress;
};
