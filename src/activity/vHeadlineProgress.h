#pragma once

#include <QWidget>

// The headline progress bar under the gift panel (a shell: an empty strip,
// hidden until its owner shows it).
class vHeadlineProgress : public QWidget
{
    Q_OBJECT
public:
    explicit vHeadlineProgress(QWidget* parent = nullptr);
};
