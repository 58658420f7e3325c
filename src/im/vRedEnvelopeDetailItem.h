#pragma once

#include "stBroRedEnvelopeResult.h"

#include <QWidget>

class QFrame;
class QLabel;
class VImageLabel;

// One grab in the result details: avatar, name, time and what it got.
class vRedEnvelopeDetailItem : public QWidget
{
    Q_OBJECT
public:
    explicit vRedEnvelopeDetailItem(QWidget* parent = nullptr);

    // Every share is taken; set before setData, which reads it.
    void setFinished(bool finished);
    // Stores the grab and builds the row; once.
    void setData(stBroRedEnvelopeDetail detail);

private:
    void updateName();
    void showBestLuckMark();
    void showDiamondAmount();
    void showGiftAmount();
    QLayout* containerLayout();

    stBroRedEnvelopeDetail m_detail;
    bool finished = false;

    VImageLabel* label_portrait = nullptr;
    QLabel* label_name = nullptr;
    QLabel* label_time = nullptr;
    QFrame* frame = nullptr;
    QFrame* frame_container = nullptr;
};
