#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class VMonLayer;
}

// Translucent layer that darkens what it covers with a 50% black rounded
// panel. The owner places, shows and hides it.
class VMonLayer : public QWidget
{
    Q_OBJECT
public:
    explicit VMonLayer(QWidget* parent = nullptr);
    ~VMonLayer() override;

private:
    std::unique_ptr<Ui::VMonLayer> ui;
};
