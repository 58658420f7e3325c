#pragma once

#include <QWidget>

// The confirmation before a brothers-group summon card is used (a shell: it
// records the counts it was asked to show; confirm emits what the popup's
// button will).
class vBroConsumePopup : public QWidget
{
    Q_OBJECT
public:
    explicit vBroConsumePopup(QWidget* parent = nullptr);

    void showPopup(int count);
    // The count of the last showPopup; -1 before the first.
    int shownCount() const { return m_count; }
    // The user confirms the use.
    void confirm() { emit sigUserCommonCard(); }

signals:
    void sigUserCommonCard();

private:
    int m_count = -1;
};
