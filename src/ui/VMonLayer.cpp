/*
 * Sets up the layer's form on a translucent widget, so whatever lies behind stays visible where
 * the form paints nothing opaque.
 */
#include "VMonLayer.h"
#include "ui_VMonLayer.h"

VMonLayer::VMonLayer(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VMonLayer>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
}

VMonLayer::~VMonLayer() = default;
