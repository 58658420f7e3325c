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
};
