/*
 * Holds the logic that the titled message boxes share, while a subclass supplies the form and
 * hands its labels and frame to attachForm. Text is split into title and message, and a button
 * click is stored and ends the dialog, after which resultOf turns the exec result into a standard
 * button. Link words travel as their own href and are resolved to an address only when clicked.
 */
#include "VTitledMessageBox.h"

#include "VBoxButtons.h"
#include "vH5WebConfigMgr.h"
#include "vUiKitRelay.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

namespace {

const QString kPactWord = QStringLiteral("《文明公约》");
constexpr int kPactDefine = 47;

} // namespace

VTitledMessageBox::VTitledMessageBox(QWidget* parent)
    : QDialog(parent)
    , buttonBox(new QDialogButtonBox(this))
{
    // The box is kept out of sight but still maps buttons to their standard values and reports
    // their clicks through one signal.
    buttonBox->hide();
    // The word must be a key here for linkWords to make it a link; its address is looked up on the
    // click.
    linkMap.insert(kPactWord, QString());
}

VTitledMessageBox::~VTitledMessageBox() = default;

// Must run before setText, titleText or text, which use the label pointers unchecked. It also
// belongs before the dialog is shown, since setWindowFlags hides a visible window.
void VTitledMessageBox::attachForm(QLabel* title, QLabel* message, QFrame* frame)
{
    titleLabel = title;
    textLabel = message;
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(frame);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(4);
    frame->setGraphicsEffect(shadow);
    connect(buttonBox, &QDialogButtonBox::clicked, this, &VTitledMessageBox::onButtonClicked);
    connect(textLabel, SIGNAL(linkActivated(const QString&)), this, SLOT(sltLinkActivated(const QString&)));
}

// Splits at the first newline only: "A\nB\nC" gives the title "A" and the message "B\nC". Without
// a newline the title is emptied and the whole text becomes the message.
void VTitledMessageBox::setText(const QString& text)
{
    const int newline = text.indexOf(QLatin1Char('\n'));
    titleLabel->setText(newline < 0 ? QString() : text.left(newline));
    textLabel->setText(linkWords(newline < 0 ? text : text.mid(newline + 1)));
    // Wrapping is off while the size is worked out, so the dialog takes its width from the
    // unwrapped lines; it is turned on again afterwards.
    textLabel->setWordWrap(false);
    adjustSize();
    textLabel->setWordWrap(true);
}

QString VTitledMessageBox::fromPlainText(const QString& text)
{
    // Each part is converted on its own, so the first newline of the result is still the one
    // between title and message, where setText splits.
    const auto rich = [](const QString& part) { return Qt::convertFromPlainText(part, Qt::WhiteSpaceNormal); };
    const int newline = text.indexOf(QLatin1Char('\n'));
    return newline < 0 ? rich(text) : rich(text.left(newline)) + QLatin1Char('\n') + rich(text.mid(newline + 1));
}

QString VTitledMessageBox::titleText() const
{
    return titleLabel->text();
}

QString VTitledMessageBox::text() const
{
    return textLabel->text();
}

void VTitledMessageBox::setDefaultButton(QPushButton* button)
{
    // A button that is not in this dialog's box is ignored, as is null.
    if (!button || !buttonBox->buttons().contains(button))
        return;
    button->setDefault(true);
    button->setFocus();
}

void VTitledMessageBox::setDefaultButton(QDialogButtonBox::StandardButton button)
{
    VBoxButtons::applyDefault(buttonBox, button);
}

QAbstractButton* VTitledMessageBox::button(QDialogButtonBox::StandardButton which) const
{
    return buttonBox->button(which);
}

QAbstractButton* VTitledMessageBox::clickedButton() const
{
    return clicked;
}

QDialogButtonBox::StandardButton VTitledMessageBox::standardButton(QAbstractButton* button) const
{
    return buttonBox->standardButton(button);
}

void VTitledMessageBox::onButtonClicked(QAbstractButton* button)
{
    beforeFinish(standardButton(button));
    // Stored before done() ends exec(), because resultOf reads it afterwards.
    clicked = button;
    done(standardButton(button));
}

void VTitledMessageBox::on_pushButtonClose_clicked()
{
    // -1 matches no standard button, so resultOf can tell this close from a click and report
    // Cancel.
    done(-1);
}

void VTitledMessageBox::sltLinkActivated(const QString& link)
{
    QString address = linkMap.value(link);
    if (link == kPactWord) {
        const QString page
            = vH5WebConfigMgr::getInstance()->getAppURLByDefine(kPactDefine, QStringLiteral("ImageResServer"));
        // A newly configured page replaces the remembered address; when the configuration gives
        // none, the remembered one is used.
        if (!page.isEmpty() && page != address) {
            linkMap.insert(link, page);
            address = page;
        }
    }
    if (!address.isEmpty())
        emit vUiKitRelay::getInstance()->sigOpenBrowser(address, false, false);
}

void VTitledMessageBox::mousePressEvent(QMouseEvent* event)
{
    drag.press(this, event);
}

void VTitledMessageBox::mouseMoveEvent(QMouseEvent* event)
{
    drag.move(this, event);
}

void VTitledMessageBox::mouseReleaseEvent(QMouseEvent*)
{
    drag.release();
}

VTitledMessageBox* VTitledMessageBox::runningBox()
{
    return qobject_cast<VTitledMessageBox*>(QApplication::activeModalWidget());
}

bool VTitledMessageBox::shows(const QString& title, const QString& text) const
{
    return windowTitle() == title && titleText() + this->text() == text;
}

void VTitledMessageBox::placeBy(QWidget* parent)
{
    adjustPosition(VBoxButtons::placementOwner(parent));
    // The offset is relative to the position adjustPosition has just set, so it has to come
    // second.
    move(pos() + QPoint(10, 50));
}

int VTitledMessageBox::resultOf(int execResult) const
{
    if (execResult == -1)
        return QDialogButtonBox::Cancel;
    // If the dialog ended without a click, for example by Escape, clicked is still null and the
    // result is NoButton.
    return standardButton(clicked);
}

// Wraps the first occurrence of every link word in an anchor to itself.
QString VTitledMessageBox::linkWords(const QString& text) const
{
    QString result = text;
    for (auto it = linkMap.cbegin(); it != linkMap.cend(); ++it) {
        const QString& word = it.key();
        // An empty word would be found at index 0 and produce an empty link, so it counts as not
        // found.
        const int at = word.isEmpty() ? -1 : result.indexOf(word);
        if (at < 0)
            continue;
        // The closing tag goes in first so that the start index stays valid. For "Read 《文明公约》", at
        // is 5 and the word has 6 characters: "</a>" goes in at 11, then the opening tag at 5.
        result.insert(at + word.size(), QStringLiteral("</a>"));
        result.insert(at, QStringLiteral("<a style='color:#0000FF;text-decoration:none;' href=\"%1\">").arg(word));
    }
    return result;
}
