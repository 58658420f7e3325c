#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The flower bomb on the seat of the anchor who holds it.
class vMultiMicBeatFlowersBombWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vMultiMicBeatFlowersBombWidget(QWidget* parent = nullptr);

    void setUserId(const QString& userId);
    QString userId() const;

    // True: bomb top-left, bar bottom-right; false: bar bottom-left, bomb top-right.
    void setAlignRight(bool alignRight);
    bool alignRight() const;

    void setIconVisible(bool visible);
    void setCountText(const QString& text);
    QString countText() const;
    // The bomb's level (0 to 2) and its passing value of the needed one.
    void setLevel(int level);
    int level() const { return m_level; }
    void setProgress(qint64 current, qint64 limit);

private:
    QWidget* m_bomb = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_count = nullptr;
    QProgressBar* m_progress = nullptr;
    QString m_userId;
    bool m_alignRight = true;
    int m_level = 0;
};
