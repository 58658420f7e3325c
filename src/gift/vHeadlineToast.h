#pragma once

#include <QWidget>

class QLabel;

// The headline race's rule text, a small dark window shown while the pointer
// rests on the bar's "?" icon.
class vHeadlineToast : public QWidget
{
    Q_OBJECT
public:
    vHeadlineToast();
    ~vHeadlineToast() override;

    QString text() const;

private:
    QLabel* m_label = nullptr;
};
