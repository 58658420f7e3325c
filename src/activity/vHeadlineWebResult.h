#pragma once

#include <QWidget>

// Result popup of the headline.
class vHeadlineWebResult : public QWidget
{
    Q_OBJECT
public:
    explicit vHeadlineWebResult(QWidget* parent = nullptr);
    ~vHeadlineWebResult() override;

    void requestResult(const QString& targetId);
};
