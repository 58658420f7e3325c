#include "VLoginWidget.h"

#include <QLabel>
#include <QVBoxLayout>

VLoginWidget::VLoginWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VLoginWidget"));
    setWindowTitle(QStringLiteral("Corvale直播"));
    setFixedSize(430, 330);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Corvale直播"), this);
    title->setObjectName(QStringLiteral("labelTitle"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
}
