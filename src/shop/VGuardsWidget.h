#pragma once

#include <QWidget>

class QLabel;

// The guard list of the room.
class VGuardsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VGuardsWidget(QWidget* parent = nullptr);
    ~VGuardsWidget() override;

    // Points the popup's arrow at the guard label: the arrow moves to (x, 0).
    void setArrowX(int x);
    QLabel* arrow() const { return m_arrow; }
    // Shows the empty-list area (the open-guard invitation).
    void showOpenGuard();
    QWidget* openGuardArea() const { return m_openGuardArea; }

public slots:
    // Asks for the next page of the guard list.
    void sltGetFansList();
    // The live manager's sigExistGuards: the room has guards, the empty-list
    // area goes.
    void sltExistGuards();

signals:
    // The pointer entered the popup.
    void WidgetShow();

protected:
    void enterEvent(QEvent* event) override;

private:
    QLabel* m_arrow = nullptr;
    QWidget* m_openGuardArea = nullptr;
};
