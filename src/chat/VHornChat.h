#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The horn bar over the chat column.
class VHornChat : public QWidget
{
    Q_OBJECT
public:
    explicit VHornChat(QWidget* parent = nullptr);

    // kind "ConfessionsHorn" selects the confession look; a left click enters roomId.
    void showHorn(const QString& kind, const QString& text, const QString& roomId);
    QString roomId() const { return m_roomId; }
    bool isConfession() const { return m_confession; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* m_text = nullptr;
    QString m_roomId;
    bool m_confession = false;
};
