/*
 * Ties a window's visibility to the loads of its web view. attachView() connects the view's
 * loadFinished to sltPageLoadFinished(), which decides whether the window appears, while page
 * messages and Escape both end in close(). closeEvent() then loads a blank page, whose own finish
 * comes back to the same slot and has to be told apart there. The toast and the dragging work
 * without a view.
 */
#include "VH5PageWindow.h"

#include "LabelToast.h"

#include <QCloseEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QShortcut>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
constexpr int kPageToastWidth = 250;
constexpr int kPageToastHeight = 50;
const char kBlankPageAddress[] = "about:blank";
} // namespace

VH5PageWindow::VH5PageWindow(QWidget* parent)
    : QWidget(parent)
{
    m_toast = new LabelToast(this);
    m_toast->resize(kPageToastWidth, kPageToastHeight);
    m_toast->hide();
    // Also while the page has the focus: the shortcut comes before its keys.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

VH5PageWindow::~VH5PageWindow() = default;

void VH5PageWindow::attachView(QWebEngineView* view)
{
    // Set before the connection below, because sltPageLoadFinished() uses m_view without a null
    // test.
    m_view = view;
    view->page()->setBackgroundColor(Qt::transparent);
    connect(view, &QWebEngineView::loadFinished, this, &VH5PageWindow::sltPageLoadFinished);
    centreToast();
    // A view created after the toast would otherwise lie over it.
    m_toast->raise();
}

void VH5PageWindow::showToast(const QString& text)
{
    m_toast->raise();
    m_toast->showToast(text);
}

void VH5PageWindow::centreToast()
{
    // A 250-wide toast in an 800-wide window lands at x = (800 - 250) / 2 = 275.
    m_toast->move((width() - m_toast->width()) / 2, (height() - m_toast->height()) / 2);
}

void VH5PageWindow::sltPageLoadFinished(bool ok)
{
    // Nobody sees or closes a self-deleting window whose page never came.
    if (!ok && isHidden() && testAttribute(Qt::WA_DeleteOnClose)) {
        close();
        return;
    }
    // The blank page loaded by closeEvent() also finishes successfully; without this test the
    // window would reappear right after closing.
    if (!ok || m_view->url() == QUrl(QLatin1String(kBlankPageAddress)))
        return;
    show();
    raise();
}

void VH5PageWindow::sltReceiveFromWebPage(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return;
    // The default of -1 keeps a missing or non-numeric action from reading as 0, which closes:
    // {"action":"0"} holds a string and leaves the window open.
    const int action = document.object().value(QStringLiteral("action")).toInt(-1);
    if (action == 0 || action == 10)
        close();
}

// about:blank, never an empty address: its load does not show the window.
void VH5PageWindow::closeEvent(QCloseEvent* event)
{
    if (m_view)
        m_view->load(QUrl(QLatin1String(kBlankPageAddress)));
    QWidget::closeEvent(event);
}

void VH5PageWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    centreToast();
}

void VH5PageWindow::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(this, event);
}

void VH5PageWindow::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
}

void VH5PageWindow::dragWithLeftAmongOthers(const QMouseEvent* event)
{
    m_drag.moveWithLeftHeld(this, event);
}

void VH5PageWindow::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.release();
}
