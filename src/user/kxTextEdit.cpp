#include "kxTextEdit.h"

kxTextEdit::kxTextEdit(QWidget* parent)
    : QTextEdit(parent)
{
}

QString kxTextEdit::hintText()
{
    return QStringLiteral(" 请输入举报详情明细，以确保举报信息能及时处理");
}

void kxTextEdit::focusInEvent(QFocusEvent* event)
{
    setPlaceholderText(QString());
    QTextEdit::focusInEvent(event);
}

void kxTextEdit::focusOutEvent(QFocusEvent* event)
{
    setPlaceholderText(hintText());
    QTextEdit::focusOutEvent(event);
    repaint();
}
