#pragma once

#include <QWidget>

class QPushButton;
class QScrollArea;
class VInstanceOwner;
class vBrothersPrinciPalWidget;

// The brothers-group home window: a close button over a scroll area holding
// the info panel. One window from first use to exit; closing hides it.
class vBrothersPrinciPal : public QWidget
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vBrothersPrinciPal* getInstance();

    // "BroGroupCmd.getBroGroupBaseData": the viewer's own group in this
    // window, or the brothers-group web page when the viewer has none.
    void requestBaseData();
    vBrothersPrinciPalWidget* panel() const { return widget; }

public slots:
    // Has the panel load the group and shows the window at once.
    void initDate(QString broGroupId, QString userId);

private:
    vBrothersPrinciPal();
    ~vBrothersPrinciPal() override;

    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    vBrothersPrinciPalWidget* widget = nullptr;
    QPushButton* pushButton = nullptr;
};
