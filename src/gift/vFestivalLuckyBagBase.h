#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QEvent;

// A festival lucky-bag popup of the gift panel, asked by lucky-bag id (a
// shell: its ids come with its data). It reports losing activation a moment
// later, as the panel's other popups do.
class vFestivalLuckyBagBase : public QWidget
{
    Q_OBJECT
public:
    explicit vFestivalLuckyBagBase(QWidget* parent = nullptr);

    bool containsLuckyId(const QString& luckyId) const;
    // Shows the popup for a known id; hides it for any other.
    void showLuckyBag(const QString& luckyId);
    // After a send: remembers the id and starts the 1000 ms timer when idle.
    void startCountdown(const QString& luckyId);
    void requestLuckyBagIds();

    void setLuckyBagIds(const QStringList& ids) { m_luckyIds = ids; }
    QString currentLuckyId() const { return m_luckyId; }
    bool isCounting() const { return m_countdown.isActive(); }

signals:
    void sigWindowDeactive();

protected:
    bool event(QEvent* e) override;

private:
    QStringList m_luckyIds;
    QString m_luckyId;
    QTimer m_countdown;
};
