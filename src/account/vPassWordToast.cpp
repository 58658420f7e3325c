#include "vPassWordToast.h"

#include <QDebug>

vPassWordToast::vPassWordToast(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("vPassWordToast"));
}

vPassWordToast::~vPassWordToast() = default;

void vPassWordToast::setType(int type)
{
    m_type = type;
}

void vPassWordToast::setTitle(const QString& title)
{
    m_title = title;
    setWindowTitle(title);
}

void vPassWordToast::setContent(const QString& content)
{
    m_content = content;
}

void vPassWordToast::setConfirmText(const QString& text)
{
    m_confirmText = text;
}

void vPassWordToast::setCancelText(const QString& text)
{
    m_cancelText = text;
}

// Kept for the answer to the server; never logged.
void vPassWordToast::setServerParams(const QString& params)
{
    m_serverParams = params;
}
