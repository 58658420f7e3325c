#include "VLivePushBox.h"

#include "MyMessageBox.h"

#include <QString>
#include <QTextDocument>

// The box's label takes rich text: the text goes in escaped inside a paragraph.
void showPushedTextBox(const QString& title, const QString& text)
{
    MyMessageBox::information(nullptr, title, Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), false, QString());
}
