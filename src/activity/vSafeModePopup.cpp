#include "vSafeModePopup.h"

#include "MyMessageBox.h"

#include <QDebug>
#include <QTextDocument>

vSafeModePopup::vSafeModePopup(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vSafeModePopup"));
}

vSafeModePopup::~vSafeModePopup() = default;

void vSafeModePopup::setPage(int page)
{
    m_page = page;
}

void vSafeModePopup::showTip(const QString& text)
{
    qInfo().noquote() << text;
    showTipNoLog(text);
}

void vSafeModePopup::showTipNoLog(const QString& text)
{
    // The server's text, shown as it is written.
    MyMessageBox::information(nullptr, QStringLiteral("提示"), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
}
