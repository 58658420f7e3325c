#pragma once

#include <QWidget>

class QFrame;

// The drum-and-flower outcome icon in a seat's top-right corner.
class vMultiMicBeatFlowersResultIconWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vMultiMicBeatFlowersResultIconWidget(QWidget* parent);

    // avoided: the seat escaped the bomb; otherwise it went off there.
    void setResult(bool avoided);

    QString frameStyleSheet() const;

private:
    QFrame* m_frame = nullptr;
};
