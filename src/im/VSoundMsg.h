#pragma once

#include <QPointer>
#include <QSharedPointer>
#include <QWidget>

class QLabel;
class VImMsg;
class VMsgItem;

// The voice bubble of a chat row (shell): the length in seconds; a click
// plays the file once the IM layer has fetched it.
class VSoundMsg : public QWidget
{
    Q_OBJECT

public:
    explicit VSoundMsg(QWidget* parent = nullptr);

    void setVoice(QSharedPointer<VImMsg> msg, VMsgItem* element);
    QString lengthText() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_length = nullptr;
    QSharedPointer<VImMsg> m_msg;
    QPointer<VMsgItem> m_element;
};
