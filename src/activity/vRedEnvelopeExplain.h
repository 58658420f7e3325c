#pragma once

#include <QWidget>

// Explanation of the red-envelope rain.
class vRedEnvelopeExplain : public QWidget
{
    Q_OBJECT
public:
    explicit vRedEnvelopeExplain(QWidget* parent = nullptr);
    ~vRedEnvelopeExplain() override;

    void requestHongBaoList(int type);
};
