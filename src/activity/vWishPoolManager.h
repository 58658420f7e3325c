#pragma once

#include "VWishPoolItemInfo.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class VInstanceOwner;
class QWidget;
class VProtoBufMessage;
class vWishPoolProgressWidget;
struct KxServerResponse;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The wish pool of the room being viewed and its progress entry, made at
// first use. The manager deletes the entry at exit unless a parent (the
// carousel) holds it. Each load sends its own request; replies apply in
// arrival order.
class vWishPoolManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vWishPoolManager* getInstance();

    QPointer<vWishPoolProgressWidget> getProgressWidget();
    // The window the wish-pool dialogs centre on.
    void setHostWidget(QWidget* window);
    QWidget* hostWidget() const;
    // Closes the wish-pool panel; the panel comes with the wish-pool issue.
    void closeWishPoolPanel();

    // Loads the pool of an anchor (the room entry's load).
    void loadWishPool(const QString& anchorId);
    // Loads the pool of an anchor for the wish-pool panel.
    void openWishPoolPanel(const QString& anchorId);
    // A wish-pool push: loads the held anchor's pool again.
    void onWishPoolInfo(VProtoMsgPtr pbMsg);
    void reloadWishPool();

    QString anchorId() const { return m_anchorId; }
    // The pool's wishes by index.
    QMap<int, VWishPoolItemInfo> wishes() const { return m_wishes; }

signals:
    void sigWishPoolItemUpdate(VWishPoolItemInfo info);

private:
    vWishPoolManager();
    ~vWishPoolManager() override;

    void requestPool(const char* step);
    void takePoolReply(const KxServerResponse& reply);

    QPointer<vWishPoolProgressWidget> m_progress;
    QPointer<QWidget> m_hostWidget;
    QString m_anchorId;
    QMap<int, VWishPoolItemInfo> m_wishes;
};
