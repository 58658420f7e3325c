#pragma once

#include <QWidget>

// The guard list of the room.
class VGuardsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VGuardsWidget(QWidget* parent = nullptr);
    ~VGuardsWidget() override;

public slots:
    // Asks for the next page of the guard list.
    void sltGetFansList();
    // The live manager's sigExistGuards: the room has guards.
    void sltExistGuards();

signals:
    // The pointer entered the popup.
    void WidgetShow();

protected:
    void enterEvent(QEvent* event) override;
};
