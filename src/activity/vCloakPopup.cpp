#include "vCloakPopup.h"

#include <QLabel>
#include <QVBoxLayout>

vCloakPopup::vCloakPopup(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("vCloakPopup"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("该用户已开启勇士斗篷"), this);
    text->setObjectName(QStringLiteral("labelCloakText"));
    layout->addWidget(text);
}

vCloakPopup::~vCloakPopup() = default;
