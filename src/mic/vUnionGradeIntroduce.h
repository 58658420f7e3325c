#pragma once

#include <QWidget>

// The introduction page of the union live grades.
class vUnionGradeIntroduce : public QWidget
{
    Q_OBJECT
public:
    explicit vUnionGradeIntroduce(QWidget* parent = nullptr);
};
