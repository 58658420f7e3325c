/*
 * Keeps a text box exactly as tall as its laid-out document by fitting the height again after each
 * show and each resize. A text change by itself brings neither event, so the caller has to run
 * fitHeight after it.
 */
#include "newTextEditAutoSize.h"

#include <QFile>
#include <QTextDocument>
#include <QTextOption>
#include <QtMath>

newTextEditAutoSize::newTextEditAutoSize(QWidget* parent)
    : QTextEdit(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContentsMargins(0, 0, 0, 0);
    setEnabled(false);
    setReadOnly(true);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignLeft);
    document()->setDefaultTextOption(option);
}

void newTextEditAutoSize::fitHeight()
{
    // Rounded up, so a document 40.2 high gets 41 pixels and its last line is not cut.
    setFixedHeight(qCeil(document()->size().height()));
}

void newTextEditAutoSize::setBackgroundImage(const QString& path)
{
    if (!QFile::exists(path))
        return;
    m_hasBackground = true;
    setStyleSheet(QStringLiteral("color: #FFFFFF;background-color: transparent;font: 14px Microsoft YaHei;border: none;"
                                 "border-image: url(%1) 20 100 15 130 stretch;border-width: 20 100 15 130;"
                                 "padding: -15 -95 -10 -120; ")
                      .arg(path));
}

void newTextEditAutoSize::showEvent(QShowEvent* event)
{
    QTextEdit::showEvent(event);
    fitHeight();
}

void newTextEditAutoSize::resizeEvent(QResizeEvent* event)
{
    // The base class lays the text out for the new width first, and only then is the document's
    // height right to read. The resize that the fit itself may cause ends there, as the height no
    // longer changes.
    QTextEdit::resizeEvent(event);
    fitHeight();
}
