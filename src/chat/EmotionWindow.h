#pragma once

#include <QWidget>

class QTableWidget;
class QLabel;

// The emoticon picker: a grid of the emoticons 0..80; a click reports the
// index and closes it, as does focus moving elsewhere.
class EmotionWindow : public QWidget
{
    Q_OBJECT
public:
    explicit EmotionWindow(QWidget* parent = nullptr);

    static constexpr int kEmotionCount = 81;
    QTableWidget* table() const { return m_table; }

signals:
    void sigEmotionIndex(int index);

public slots:
    void sltItemClicked(int row, int col);
    void sltFocusChanged(QWidget* old, QWidget* now);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initEmotions();

    QTableWidget* m_table = nullptr;
    QLabel* m_pointer = nullptr;
};
