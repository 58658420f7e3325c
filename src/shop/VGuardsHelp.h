#pragma once

#include <QWidget>

// The guards help window.
class VGuardsHelp : public QWidget
{
    Q_OBJECT
public:
    explicit VGuardsHelp(QWidget* parent = nullptr);
};
