#pragma once

#include "VDialogDrag.h"
#include "VoteRecordData.h"

#include <QObjectCleanupHandler>
#include <QWidget>

class QVBoxLayout;
struct KxServerResponse;

// The window of a room's vote that has just ended: it asks for the newest
// record of the vote history, lists its options and shows itself once the
// request has settled.
class vVoteResult : public QWidget
{
    Q_OBJECT
public:
    explicit vVoteResult(QWidget* parent = nullptr);
    ~vVoteResult() override;

    // Drops the rows shown and asks for the newest record of the vote history.
    void clearRecords();
    void requestVoteResult();
    void onVoteResultReply(const KxServerResponse& reply);
    void showRecord(const VoteRecordData& record);

    // The rows shown, in order.
    QList<QWidget*> rows() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildForm();

    QWidget* scrollAreaWidgetContents = nullptr;
    VDialogDrag m_drag { VDialogDrag::Hold::LeftAmongOthers };
    QVBoxLayout* m_rowLayout = nullptr;
    QObjectCleanupHandler m_rows;
};
