/*
 * Supplies the building blocks of the unlock pages and runs their confirm requests. The builders
 * give widgets the object names by which the style sheets select them, so names and sheets must
 * agree. runConfirm takes the button from locked to restored around one request, and uses
 * requireSuccess to send a refused reply down the same path as a failed promise. closeLater works
 * apart from it, through a flag that belongs to the page.
 */
#include "VUnlockPageParts.h"

#include "KxPromiseError.h"
#include "promiseErrorMessage.h"
#include "VAccountFormParts.h"
#include "VToast.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace VUnlockPage {

QString toastLabelSheet()
{
    return QStringLiteral("QLabel#label_toast{   color: rgba(255, 255, 255);   background: rgba(0, 0, 0, 0.6);   "
                          "border-radius: 12px;   font-weight: 400;   font-size: 12px;   padding: 5px 15px 5px 15px;}");
}

QWidget* buildFrame(QWidget* page, const QString& objectName, const QSize& size, const QString& title)
{
    page->setObjectName(objectName);
    page->resize(size);
    page->setWindowTitle(title);
    page->setAttribute(Qt::WA_TranslucentBackground);
    // Replaces the window flags instead of adding to them, and hides a widget that is already
    // visible, so a page is framed before it is shown.
    page->setWindowFlags(Qt::FramelessWindowHint);
    auto* grid = new QGridLayout(page);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* background = new QWidget(page);
    background->setObjectName(QStringLiteral("widget_bg"));
    // The window itself is translucent, so this child paints the visible surface, rounded corners
    // included, from the style sheet.
    background->setAttribute(Qt::WA_StyledBackground);
    grid->addWidget(background, 0, 0);
    return background;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QRect& geometry, const QString& text)
{
    // The Latin-1 bytes live only until the end of this statement, so accountButton has to finish
    // with the pointer before it returns. Names must be plain Latin-1 text.
    QPushButton* button = accountButton(parent, name.toLatin1().constData(), geometry, QString());
    button->setText(text);
    return button;
}

QLineEdit* addLineEdit(QWidget* parent, const QString& name, const QRect& geometry, const QString& placeholder)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setPlaceholderText(placeholder);
    return edit;
}

QLabel* addLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& text,
                 Qt::Alignment alignment, Qt::TextFormat format, bool wordWrap)
{
    QLabel* label = accountLabel(parent, name.toLatin1().constData(), geometry, QString());
    // An explicit format stops Qt from guessing by the content whether a text is markup; with the
    // default PlainText, tags appear as typed.
    label->setTextFormat(format);
    label->setText(text);
    label->setAlignment(alignment);
    label->setWordWrap(wordWrap);
    return label;
}

QString darkPageSheet(const QStringList& fieldNames, bool disabledLook, bool blackCheckText)
{
    // Joins the names into one selector list: lineEdit_order1 and lineEdit_order2 give
    // "QLineEdit#lineEdit_order1,QLineEdit#lineEdit_order2". Pass at least one name, or the field
    // rule is left without a selector.
    QStringList fields;
    for (const QString& name : fieldNames)
        fields << QStringLiteral("QLineEdit#%1").arg(name);
    QString sheet
        = QStringLiteral("QWidget#widget_bg{background:#373E4C;border-radius:6px;}"
                         "QLabel#label_title{color:#FFFFFF;font-weight:600;font-size:20px;font-family:\"黑体\";}"
                         "%1{border:none;border-radius:18px;background:rgba(255, 255, 255, 0.1);font-size:12px;"
                         "font-weight:500;color:#FFFFFF;padding-left:16px;}"
                         "QPushButton#pushButton_check{border:none;background:rgb(14, 242, 209);border-radius:18px;"
                         "font-size:14px;font-weight:600;%2}"
                         "QPushButton#pushButton_back{border:none;border-image:url(:/Chat/chat/ic_back.png);}"
                         "QPushButton#pushButton_close{border:none;border-image:url(:/Chat/chat/ico_closeWhite.png);}"
                         "QLabel#label_toast{color:#FFFFFF;background:rgba(0, 0, 0, 0.6);border-radius:12px;"
                         "font-weight:400;}")
              .arg(fields.join(QLatin1Char(',')), blackCheckText ? QStringLiteral("color:#000000;") : QString());
    // The :disabled state makes this rule more specific than the general button rule, so it wins
    // while the button is disabled.
    if (disabledLook)
        sheet += QStringLiteral("QPushButton#pushButton_check:disabled{background:rgba(14, 242, 209, 0.5);"
                                "color:rgba(0, 0, 0, 0.5);}");
    return sheet;
}

VToast* makeToast(QWidget* page)
{
    auto* toast = new VToast(page);
    toast->setTextStyleSheet(toastLabelSheet());
    return toast;
}

QString accentParagraph(const QString& before, const QString& accent, const QString& after)
{
    // Callers pass plain text, not markup, since all three parts are escaped. One arg() call fills
    // them together, so a "%2" inside a text is not taken for a placeholder.
    return QStringLiteral("<p style=\"font-size:13px;font-weight:400;color:#FFFFFF;line-height:20px;\">%1"
                          "<span style=\"color:#0EF2D1;\">%2</span>%3</p>")
        .arg(before.toHtmlEscaped(), accent.toHtmlEscaped(), after.toHtmlEscaped());
}

// Meant to be called inside a promise handler, where the exception rejects the promise and reaches
// the next matching fail. Code 1 returns quietly; code 0, for example, throws.
void requireSuccess(const KxServerResponse& reply)
{
    if (reply.code != 1)
        throw KxPromiseError(promiseErrorMessage(reply), reply.code);
}

void runConfirm(QWidget* page, QPushButton* button, VToast* toast,
                const std::function<QtPromise::QPromise<KxServerResponse>()>& send, const QString& successText,
                const QString& failureText, const QString& restoredText, const std::function<void()>& onSuccess)
{
    // Locked before sending, so a second click cannot start a second request.
    button->setEnabled(false);
    button->setText(QStringLiteral("请稍等"));
    // The handlers are bound to the page, not to the button or toast, so these pointers cover
    // either one being destroyed earlier.
    const QPointer<QPushButton> guardedButton(button);
    const QPointer<VToast> guardedToast(toast);
    const auto restore = [guardedButton, restoredText] {
        if (!guardedButton)
            return;
        guardedButton->setText(restoredText);
        guardedButton->setEnabled(true);
    };
    send()
        .then(page,
              [guardedToast, successText, onSuccess, restore](const KxServerResponse& reply) {
                  // A throw here skips the success toast and onSuccess and continues in the fail
                  // below. An exception out of onSuccess ends there too, after the success toast
                  // was already requested.
                  requireSuccess(reply);
                  if (guardedToast)
                      guardedToast->showToast(successText, kToastMsec);
                  onSuccess();
                  restore();
              })
        .fail(page, [guardedToast, failureText, restore] {
            // The handler takes no argument, so it catches failures of any type and shows the
            // caller's text instead of the server's message.
            if (guardedToast)
                guardedToast->showToast(failureText, kToastMsec);
            restore();
        });
}

void closeLater(QWidget* page, bool* closable, int msec)
{
    *closable = false;
    const QPointer<QWidget> guarded(page);
    // With the page as context, the timer's call is dropped if the page is destroyed before msec
    // has passed.
    QTimer::singleShot(msec, page, [guarded, closable] {
        if (!guarded)
            return;
        // The flag turns true again only after the close, ready for the next showing of a reused
        // page. It is written through a pointer into the page, so the page must outlive its own
        // close().
        guarded->close();
        *closable = true;
    });
}

} // namespace VUnlockPage
