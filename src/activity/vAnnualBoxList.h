#pragma once

#include <QList>
#include <QObjectCleanupHandler>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QVBoxLayout;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// One waiting box of the room's queue.
struct AnnualBoxEntry
{
    QString rainId;
    QString userId;
    QString nickName;
    int type = 0;
};

// The transparent queue under the annual box: one line per waiting box, its
// sender, "送出" and the kind's name, the kind's icon at the right end.
// Clicks fall through to the room below.
class vAnnualBoxList : public QWidget
{
    Q_OBJECT
public:
    explicit vAnnualBoxList(QWidget* parent = nullptr);
    ~vAnnualBoxList() override;

    // Hides a shown list; otherwise asks for the room's queue and shows it
    // with the reply (a reply of a room left since is dropped).
    void toggleList();
    // Rebuilds the rows from a reply and shows the list; nothing without one.
    void applyInfoList(VProtoMsgPtr pbMsg);
    // Deletes the rows and entries; the visibility stays.
    void clear();

    int entryCount() const { return m_entries.size(); }
    const AnnualBoxEntry& entryAt(int i) const { return *m_entries.at(i); }
    // The text labels of the rows, in order.
    QList<QLabel*> rowLabels() const;

private:
    void buildRows();

    QVBoxLayout* verticalLayout = nullptr;
    QList<std::shared_ptr<AnnualBoxEntry>> m_entries;
    QObjectCleanupHandler m_rows;
    QList<QWidget*> m_rowWidgets;
};
