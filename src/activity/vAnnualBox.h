#pragma once

#include <QSharedPointer>
#include <QString>
#include <QWidget>

class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The room's annual box.
class vAnnualBox : public QWidget
{
    Q_OBJECT
public:
    explicit vAnnualBox(QWidget* parent = nullptr);
    ~vAnnualBox() override;

    // Back to no box: hidden until the next one.
    void resetBox();

    // A rain-info message (reply or push): the waiting boxes, the current
    // rain, its kind and the seconds left; no message empties the box.
    void applyRainInfo(VProtoMsgPtr pbMsg);
    int boxNum() const { return m_num; }
    QString rainId() const { return m_rainId; }
    int rainType() const { return m_type; }
    int countdown() const { return m_countdown; }

private:
    int m_num = 0;
    QString m_rainId;
    int m_type = 0;
    int m_countdown = 0;

signals:
    void sigOpenAnnualBox();
    void sigHideAnnualBox();
};
