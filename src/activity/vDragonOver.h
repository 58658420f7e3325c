#pragma once

#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// End notice of the dragon activity: the period's winner, the chief user and
// the lucky users, every name shown as text.
class vDragonOver : public QWidget
{
    Q_OBJECT
public:
    explicit vDragonOver(QWidget* parent = nullptr);
    ~vDragonOver() override;

    // A result push; it shows the popup only when it names the winner and the chief user.
    void showResult(VProtoMsgPtr pbMsg);

    QString titleText() const;
    QString chiefText() const;
    QStringList luckyNames() const { return m_luckyNames; }
    bool hadAward() const { return m_hadAward; }

private:
    QLabel* m_title = nullptr;
    QLabel* m_chief = nullptr;
    QStringList m_luckyNames;
    bool m_hadAward = false;
};
