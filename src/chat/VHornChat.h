#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

class QFrame;
class QLabel;
class VMarqueeLabel;

// The horn bar over the chat column: the latest horn for 30 seconds; a left
// click in a live room enters the horn's room.
class VHornChat : public QWidget
{
    Q_OBJECT
public:
    explicit VHornChat(QWidget* parent = nullptr);

    // giftId "ConfessionsHorn" selects the confession look; text is shown as text.
    void showHorn(const QString& giftId, const QString& text, const QString& roomId);
    QString roomId() const { return m_roomId; }
    bool isConfession() const { return m_confession; }
    VMarqueeLabel* textLabel() const { return labelText; }
    QTimer* hideTimer() { return &m_hideTimer; }

    static constexpr int kShowMs = 30000;

public slots:
    void sltTimeoutShow();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QFrame* frame = nullptr;
    QLabel* label = nullptr;
    VMarqueeLabel* labelText = nullptr;
    QString m_roomId;
    bool m_confession = false;
    QTimer m_hideTimer;
};
