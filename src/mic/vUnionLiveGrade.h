#pragma once

#include <QWidget>

// The union live grade page of the anchor.
class vUnionLiveGrade : public QWidget
{
    Q_OBJECT
public:
    explicit vUnionLiveGrade(QWidget* parent = nullptr);

signals:
    void sigOpenGradeIntroduce();
};
