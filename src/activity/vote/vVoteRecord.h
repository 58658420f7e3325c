#pragma once

#include <QVector>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class vVoteData;

// One finished vote in the history tab: title, kind, end time, one bar per
// option and whether the viewer voted, read from the live manager's model.
class vVoteRecord : public QWidget
{
    Q_OBJECT
public:
    explicit vVoteRecord(QWidget* parent = nullptr);

    void setRecord(const QString& voteId);
    void setType(int subjectType);
    void setEndTime(qint64 msecs);
    void setTitle(const QString& title);
    void setVoted(int voteMore);
    // Takes the bars out and deletes them later.
    void clearData();

    const QVector<vVoteData*>& bars() const { return m_bars; }

private:
    QLabel* label_item = nullptr;
    QLabel* label_type = nullptr;
    QLabel* label_time = nullptr;
    QVBoxLayout* verticalLayout_data = nullptr;
    QLabel* label_result = nullptr;
    QVector<vVoteData*> m_bars;
};
