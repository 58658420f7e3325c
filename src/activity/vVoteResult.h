#pragma once

#include <QWidget>

// The result window of a room's vote that has just ended.
class vVoteResult : public QWidget
{
    Q_OBJECT
public:
    explicit vVoteResult(QWidget* parent = nullptr);
    ~vVoteResult() override;

    // Drops the rows shown and asks for the newest record of the vote history.
    void clearRecords();
};
