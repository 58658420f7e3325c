#pragma once

#include <QSharedPointer>
#include <QString>
#include <QWidget>
#include <QtPromise>

class QLabel;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The banner's record of the room's place in the headline race.
struct stHeadLineInfo
{
    int rank = 0;
    qint64 prevScoreGap = 0;
    bool bufferTime = false;
    int leftTime = 0; // seconds
    QString openUrl;
};

// The headline banner of the room.
class vHeadLineBanner : public QWidget
{
    Q_OBJECT
public:
    explicit vHeadLineBanner(QWidget* parent = nullptr);
    ~vHeadLineBanner() override;

    // Re-reads the room's headline banner component.
    QtPromise::QPromise<int> requestRoomComponent(const QString& roomId);

    // A pushed component: -1 for no message, else 0.
    int updateHeadLineInfo(VProtoMsgPtr pbMsg);
    // -1 when a negative rank hid the banner, else 0.
    int applyHeadLineInfo(const stHeadLineInfo& info);
    const stHeadLineInfo& headLineInfo() const { return m_info; }
    QString bannerText() const;

signals:
    void clicked(const QString& openUrl);

private:
    QLabel* m_text = nullptr;
    stHeadLineInfo m_info;
};
