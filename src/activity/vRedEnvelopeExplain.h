#pragma once

#include <QWidget>

class QObjectCleanupHandler;
class QVBoxLayout;
class VProtoBufMessage;
class vExplainItem;
struct stHongBaoExplainInfo;

// Who brought the room's red-envelope rains: one row per rain, loaded from
// the server each time it is asked for, then shown. Only the reply of the
// latest request fills the list.
class vRedEnvelopeExplain : public QWidget
{
    Q_OBJECT
public:
    explicit vRedEnvelopeExplain(QWidget* parent = nullptr);
    ~vRedEnvelopeExplain() override;

    // Deletes the rows shown so far and asks "HongBaoRainCmd.getRoomHongBaoList"
    // for the current room; the reply fills and shows the list.
    void requestHongBaoList(int before);
    void addExplainItem(const stHongBaoExplainInfo& info);

    QList<vExplainItem*> items() const;

private:
    void fillList(VProtoBufMessage& reply);

    QVBoxLayout* m_layout = nullptr;
    QObjectCleanupHandler* m_items = nullptr;
    quint64 m_generation = 0;
};
