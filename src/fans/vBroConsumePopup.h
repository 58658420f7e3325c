#pragma once

#include <QWidget>

class QLabel;

// Asks before one brothers-group summon card is spent (a shell: a frameless
// box with the count text, "取消" and "确定").
class vBroConsumePopup : public QWidget
{
    Q_OBJECT
public:
    explicit vBroConsumePopup(QWidget* parent = nullptr);

    // Sets the count text, centres the popup on the screen and shows it.
    void showPopup(int count);
    QString text() const;
    // The count of the last showPopup; -1 before the first.
    int shownCount() const { return m_count; }
    // As the confirm button: hides and emits sigUserCommonCard.
    void confirm();

signals:
    // The user confirmed spending one card.
    void sigUserCommonCard();

private:
    QLabel* m_text = nullptr;
    int m_count = -1;
};
