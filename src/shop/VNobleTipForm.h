#pragma once

#include <QRect>
#include <QString>

class QDialog;
class QLabel;
class QTextBrowser;
class VMonLayer;

// The body both congratulation tips share: the white card with the text,
// the hint line, "联系客服" and "关闭", and the dialog's mask. "联系客服"
// closes the dialog, then opens the customer-service conversation.
struct VNobleTipForm
{
    QTextBrowser* textBrowser = nullptr;
    QLabel* label = nullptr;
    VMonLayer* mask = nullptr;

    void build(QDialog* dialog, const QRect& textPlace, const QString& hint);
    // Centred paragraphs, the first with line height 20px, the others 16px.
    static QString congratulation(const QStringList& paragraphs);
    // Closes the mask and the large-amount dialog (the tips' close event).
    void closeNeighbours();
};
