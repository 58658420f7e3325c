#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// Holder of the program's single top-level windows: the nobility window, the
// first-recharge box result and the customer-service chat. Each is made on
// first request (by the maker its area registers) and kept until
// destroyAllWidgets.
class vGlobalWidgetManager : public QObject
{
    Q_OBJECT
public:
    using WidgetMaker = std::function<QWidget*()>;

    static vGlobalWidgetManager* getInstance();
    // Deletes the windows still held.
    ~vGlobalWidgetManager() override;

    QWidget* getNobleMainWidget();
    QWidget* getChargeBoxResult();
    QWidget* getServiceChatWidget();

    // How each window is made (without parent); until set, the getter gives null.
    void setNobleMainWidgetMaker(WidgetMaker maker);
    void setChargeBoxResultMaker(WidgetMaker maker);
    void setServiceChatWidgetMaker(WidgetMaker maker);

    // Closes the user-info panels, deletes every window made so far, logs.
    void destroyAllWidgets();

private:
    friend class VInstanceOwner;
    vGlobalWidgetManager() = default;
    static QWidget* getOrMake(QPointer<QWidget>& slot, const WidgetMaker& maker);
    static void release(QPointer<QWidget>& slot);

    QPointer<QWidget> nobleMainWidget;
    QPointer<QWidget> chargeBoxResult;
    QPointer<QWidget> serviceChatWidget;
    WidgetMaker nobleMaker;
    WidgetMaker chargeBoxMaker;
    WidgetMaker serviceChatMaker;
};
