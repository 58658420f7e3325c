#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

// The flower bomb on the seat of the anchor who holds it: its level picture,
// the seconds left and the passing-value bar.
class vMultiMicBeatFlowersBombWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vMultiMicBeatFlowersBombWidget(QWidget* parent = nullptr);

    // Levels 0 to 2; others keep the picture.
    void setBombLevel(int level);
    int bombLevel() const { return m_level; }
    void setProgress(qint64 value, qint64 maximum);
    void setProgressVisible(bool visible);
    // The room's seconds text (its own markup of a number).
    void setCountText(const QString& text);
    QString countText() const;

    void setUserId(const QString& userId);
    QString userId() const;

    // True: bomb top-left, bar bottom-right; false: bar bottom-left, bomb top-right.
    void setAlignRight(bool alignRight);
    bool alignRight() const;

private:
    QWidget* m_bomb = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_count = nullptr;
    QProgressBar* m_progress = nullptr;
    QString m_userId;
    bool m_alignRight = true;
    int m_level = 0;
};
