#pragma once

#include <QWidget>

class QLabel;

// Asks before one brothers-group summon card is spent: the number of cards
// held, "取消" and "确定". Its owner keeps and reuses it.
class vBroConsumePopup : public QWidget
{
    Q_OBJECT
public:
    explicit vBroConsumePopup(QWidget* parent = nullptr);

    // The question for count cards held, centred on the room's screen; a
    // negative count changes nothing.
    void showPopup(int count);
    QString text() const;
    // The count of the last shown question; -1 before the first.
    int shownCount() const { return m_count; }
    // As "确定": emits sigUserCommonCard, then hides.
    void confirm();

signals:
    // The user confirmed spending one card.
    void sigUserCommonCard();

private:
    QLabel* label_Text = nullptr;
    int m_count = -1;
};
