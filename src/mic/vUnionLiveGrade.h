#pragma once

#include "VUnionLiveGradeDelegate.h"

#include <QWidget>

class QListView;

// The union room's anchor levels "主播等级": every anchor of the room with
// rank, avatar, name, level and progress, from the live manager's grade
// model; the help button asks for the level introduction.
class vUnionLiveGrade : public QWidget
{
    Q_OBJECT
public:
    explicit vUnionLiveGrade(QWidget* parent = nullptr);

    VUnionLiveGradeDelegate* delegate() { return &m_delegate; }

signals:
    void sigOpenGradeIntroduce();

public slots:
    void sltIntroduce();
    void sltClose();

private:
    VUnionLiveGradeDelegate m_delegate;
    QListView* m_list = nullptr;
};
