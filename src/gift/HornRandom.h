#pragma once

#include "HornCustom.h"
#include "VChatPopupWindow.h"

#include <QButtonGroup>
#include <QObjectCleanupHandler>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

// The horn chooser: up to three default texts the server offers for a horn
// prop, a random pick, or a text of one's own (HornCustom); the chosen text
// goes out with the prop.
class HornRandom : public VChatDragWindow<QWidget>
{
    Q_OBJECT
public:
    explicit HornRandom(QWidget* parent = nullptr);

    // Shows no choices and asks the server for the prop's default texts.
    void requestContents(const QString& giftId);
    // Uses the horn prop with the (percent-encoded) text and closes.
    void sendHorn(const QString& text);

    QString giftId() const { return m_giftId; }
    QButtonGroup* buttonGroup() { return &m_group; }
    QPushButton* sendButton() const { return m_send; }
    HornCustom* customEditor() { return &m_custom; }

    // Choice buttons shown at most.
    static constexpr int kMaxChoices = 3;

public slots:
    void sltSendBroadcast();
    void sltRandomBroadcast();
    void sltCustomBroadcast();
    void sltButtonClicked(int index);
    void sltUpdateContent(const QString& giftId, const QStringList& data);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void clearChoices();

    QString m_giftId;
    QObjectCleanupHandler m_choices;
    QButtonGroup m_group;
    QStringList m_texts;
    HornCustom m_custom;
    QVBoxLayout* m_choiceLayout = nullptr;
    QPushButton* m_send = nullptr;
};
