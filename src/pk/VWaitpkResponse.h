#pragma once

#include <QWidget>

// The view that waits for the invited anchor's PK answer.
class VWaitpkResponse : public QWidget
{
    Q_OBJECT
public:
    explicit VWaitpkResponse(QWidget* parent = nullptr);

    void stopTimer();
};
