#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

// One contributor of the game.
struct MultiMicFlowerUser
{
    QString userId;
    QString userUrl;
    QString userName;
    int funLevel = 0;
    int score = 0;
    bool isWarriorCloak = true;
};

// The result panel of a drum-and-flower game.
class vMultiAnchorConnectMicBeatGameResultWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vMultiAnchorConnectMicBeatGameResultWidget(QWidget* parent = nullptr);

    // The game's outcome, both scores and the contributors (names as text).
    void setResult(int state, qint64 score, qint64 boomScore, const QList<MultiMicFlowerUser>& users);
    int state() const { return m_state; }
    QList<MultiMicFlowerUser> users() const { return m_users; }
    QString scoreText() const;

private:
    QLabel* m_score = nullptr;
    int m_state = 0;
    QList<MultiMicFlowerUser> m_users;
};
