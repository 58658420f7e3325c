#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
struct KxServerResponse;

// Dialog that sends a room red envelope. Hidden until the server's
// configuration (envelope kinds, grab delays, the room's anchor) has arrived.
class vSendBonusWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vSendBonusWidget(QWidget* parent = nullptr);
    ~vSendBonusWidget() override;

    // The skin of public configuration entry 386: 2 shows the skin label.
    void applySkin();
    // Asks "RedPacketCmd.getRedPacketConfig"; the reply fills and shows the dialog.
    void requestRedPacketConfig();

    // The kinds of the last configuration, in reply order, as "value:num".
    const QStringList& kindTexts() const { return m_kindTexts; }
    QString anchorId() const { return m_anchorId; }

signals:
    // The configuration has been shown.
    void sigConfigShown();

private:
    void showConfig(const KxServerResponse& reply);

    QLabel* m_title = nullptr;
    QLabel* m_kinds = nullptr;
    QLabel* m_condition = nullptr;
    QLabel* m_skinLabel = nullptr;
    QStringList m_kindTexts;
    QString m_anchorName;
    QString m_anchorId;
};
