#pragma once

#include <QWidget>

// The random PK matching view.
class VRandomMatching : public QWidget
{
    Q_OBJECT
public:
    explicit VRandomMatching(QWidget* parent = nullptr);

    void stop();
};
