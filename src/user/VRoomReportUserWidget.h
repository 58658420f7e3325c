#pragma once

#include <QWidget>

class VInstanceOwner;

// The report dialog for a user of the room (not built yet: it logs the call).
class VRoomReportUserWidget : public QWidget
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static VRoomReportUserWidget* getInstance();
    void openReport(const QString& userId, const QString& userName, int entrance);

private:
    VRoomReportUserWidget();
    ~VRoomReportUserWidget() override;
};
