/*
 * Dresses the standard buttons of a QDialogButtonBox for use in a form's own row. takeButtons
 * comes first, because it makes the box create the buttons; setButtonTexts and applyDefault then
 * look them up in the box by their standard role, although they now sit in the row. A role the box
 * was not given yields null and is skipped.
 */
#include "VBoxButtons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QIcon>
#include <QPushButton>

namespace {

void label(QDialogButtonBox* box, QDialogButtonBox::StandardButton which, const QString& text, const QString& fallback,
           const char* style)
{
    QPushButton* button = box->button(which);
    if (!button)
        return;
    button->setText(text.isEmpty() ? fallback : text);
    button->setStyleSheet(QString::fromLatin1(style));
}

} // namespace

const char* VBoxButtons::primaryStyle()
{
    return "QPushButton { color: rgb(255, 255, 255); background-color: qlineargradient(spread:pad, x1:0, y1:0, "
           "x2:1, y2:0, stop:0 #3355FF, stop:1 #19B2FF); border-radius: 4px; } QPushButton:hover { "
           "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #388BFF, stop:1 #37DAFF); }";
}

const char* VBoxButtons::secondaryStyle()
{
    return "QPushButton { color: rgb(34, 35, 36); background-color: #F5F7FA; border-radius: 4px; } "
           "QPushButton:hover { background-color: #E2E7EF; }";
}

void VBoxButtons::takeButtons(QDialogButtonBox* box, QDialogButtonBox::StandardButtons buttons, QBoxLayout* row)
{
    box->setStandardButtons(buttons);
    QList<QAbstractButton*> taken;
    // Only this exact pair gets its order from here; other sets keep the order that buttons()
    // returns.
    if (buttons == (QDialogButtonBox::Yes | QDialogButtonBox::No))
        taken = { box->button(QDialogButtonBox::No), box->button(QDialogButtonBox::Yes) };
    else
        taken = box->buttons();
    for (QAbstractButton* button : taken) {
        prepare(button);
        row->addWidget(button);
    }
}

void VBoxButtons::prepare(QAbstractButton* button)
{
    button->setFixedSize(80, 30);
    button->setCursor(Qt::PointingHandCursor);
    // Some platform styles put icons on standard buttons; the empty icon removes them.
    button->setIcon(QIcon());
}

void VBoxButtons::applyDefault(QDialogButtonBox* box, QDialogButtonBox::StandardButton defaultButton)
{
    QPushButton* button = box->button(defaultButton);
    if (!button)
        return;
    // As the default the button answers Enter in a dialog; the focus lets Space press it too.
    button->setDefault(true);
    button->setFocus();
}

void VBoxButtons::setButtonTexts(QDialogButtonBox* box, const QString& okText, const QString& cancelText,
                                 const QString& okDefault)
{
    // All four roles are tried, so one call suits Yes/No as well as Ok/Cancel. With an empty
    // okText, Yes reads "是" while Ok reads okDefault.
    label(box, QDialogButtonBox::Yes, okText, QStringLiteral("是"), primaryStyle());
    label(box, QDialogButtonBox::No, cancelText, QStringLiteral("否"), secondaryStyle());
    label(box, QDialogButtonBox::Ok, okText, okDefault, primaryStyle());
    label(box, QDialogButtonBox::Cancel, cancelText, QStringLiteral("取消"), secondaryStyle());
}

QWidget* VBoxButtons::placementOwner(QWidget* parent)
{
    if (parent)
        return parent;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* under = QApplication::topLevelAt(QCursor::pos());
    // Null when the pointer is over none of the program's windows.
    return under ? under->window() : nullptr;
}
