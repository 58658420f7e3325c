#pragma once

#include "stEnterRoom.h"

#include <QSharedPointer>
#include <QString>
#include <QWidget>

class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The room window: one instance from login to exit, shown per room.
class VLivePanel : public QWidget
{
    Q_OBJECT
public:
    explicit VLivePanel(QWidget* parent = nullptr);
    ~VLivePanel() override;

    // Centres a top-level widget on the video area, yOffset pixels lower.
    void moveToCenter(QWidget* widget, int yOffset = 0);
    // The area the video is shown in (the whole panel until the room layout exists).
    QWidget* videoArea() const;
    // The cover picker: stores the chosen file.
    void chooseImageFile();
    // A brothers group arrived in the room (the live manager forwards the push).
    void onBroGroupArrival(int protoId, VProtoMsgPtr pbMsg);
    // Activity pushes the live manager hands on, and the banner tips reload.
    void onActivityHoldingTimeNotify(VProtoMsgPtr pbMsg);
    void onRoomBuoyInfo(VProtoMsgPtr pbMsg);
    void refreshBannerTips();
    QString coverImagePath() const { return m_coverImagePath; }
    bool coverImageChanged() const { return m_coverImageChanged; }

public slots:
    void sltClose();
    void sltForceOffLine(const QString& message);
    void sltEnterRoom(const stEnterRoom& info);
    void sltBroSummonTest();

private:
    QWidget* m_video = nullptr;
    QString m_coverImagePath;
    bool m_coverImageChanged = false;
    bool m_entering = false;
};
