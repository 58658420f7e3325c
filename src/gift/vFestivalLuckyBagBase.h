#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QEvent;

// A festival lucky-bag popup of the gift panel that the panel opens itself,
// asked by lucky-bag id: a frameless top-level window of the panel that
// reports losing activation a moment later, as the panel's other popups do.
// Its members are what the panel calls; a popup of its own family overrides
// them (this default only remembers ids and one countdown).
class vFestivalLuckyBagBase : public QWidget
{
    Q_OBJECT
public:
    explicit vFestivalLuckyBagBase(QWidget* parent = nullptr);

    virtual bool containsLuckyId(const QString& luckyId) const;
    // Shows the popup for a known id; hides it for any other.
    virtual void showLuckyBag(const QString& luckyId);
    // After a send: remembers the id and starts the 1000 ms timer when idle.
    virtual void startCountdown(const QString& luckyId);
    virtual void requestLuckyBagIds();

    // The ids the popup takes (tests).
    virtual void setLuckyBagIds(const QStringList& ids) { m_luckyIds = ids; }
    virtual QString currentLuckyId() const { return m_luckyId; }
    virtual bool isCounting() const { return m_countdown.isActive(); }

signals:
    void sigWindowDeactive();

protected:
    bool event(QEvent* e) override;

private:
    QStringList m_luckyIds;
    QString m_luckyId;
    QTimer m_countdown;
};
