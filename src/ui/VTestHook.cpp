#include "VTestHook.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QWindow>

namespace {
constexpr int kPageAnswerMs = 1000;
constexpr int kMaxItemRows = 1000;
constexpr int kMaxRequestLine = 256;

// The text nodes of a page inside its viewport: [text, left, top, width, height].
const char kPageTextsScript[] = R"JS((function () {
  var out = [];
  if (!document.body) return out;
  var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  var node;
  while ((node = walker.nextNode()) && out.length < 500) {
    var text = node.nodeValue.trim();
    if (!text || !node.parentElement) continue;
    var style = getComputedStyle(node.parentElement);
    if (style.visibility === 'hidden' || style.display === 'none') continue;
    var range = document.createRange();
    range.selectNodeContents(node);
    var r = range.getBoundingClientRect();
    if (r.width <= 0 || r.height <= 0 || r.bottom <= 0 || r.right <= 0
        || r.top >= innerHeight || r.left >= innerWidth) continue;
    out.push([text, r.left, r.top, r.width, r.height]);
  }
  return out;
})())JS";

QJsonArray rectJson(const QRect& rect)
{
    return { rect.x(), rect.y(), rect.width(), rect.height() };
}

QJsonValue windowIdOf(const QWidget* widget)
{
    if (!widget || !widget->internalWinId())
        return QJsonValue::Null;
    return QStringLiteral("0x") + QString::number(widget->internalWinId(), 16);
}

QJsonValue windowIdOf(const QWindow* window)
{
    if (!window || !window->handle())
        return QJsonValue::Null;
    return QStringLiteral("0x") + QString::number(window->winId(), 16);
}

QString windowType(Qt::WindowFlags flags)
{
    switch (flags & Qt::WindowType_Mask) {
    case Qt::Dialog:
        return QStringLiteral("dialog");
    case Qt::Sheet:
        return QStringLiteral("sheet");
    case Qt::Drawer:
        return QStringLiteral("drawer");
    case Qt::Popup:
        return QStringLiteral("popup");
    case Qt::Tool:
        return QStringLiteral("tool");
    case Qt::ToolTip:
        return QStringLiteral("tooltip");
    case Qt::SplashScreen:
        return QStringLiteral("splash");
    default:
        return QStringLiteral("window");
    }
}

// The part of a widget that is shown, in global coordinates (empty when none).
QRect shownRect(const QWidget* widget)
{
    const QRect part = widget->visibleRegion().boundingRect();
    return part.isEmpty() ? QRect() : part.translated(widget->mapToGlobal(QPoint(0, 0)));
}

QString labelText(const QLabel* label)
{
    const QString text = label->text();
    const bool rich
        = label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

QString widgetName(const QWidget* widget)
{
    return QStringLiteral("%1 '%2'").arg(QLatin1String(widget->metaObject()->className()), widget->objectName());
}

// Marks an entry with the part of the window over a global point when that
// lies outside the widget and outside the part that holds it: "coveredBy"
// names the widget there and the outermost one below what it shares with the
// widget, "coverPart" that one's class.
void markCover(QJsonObject& item, const QWidget* widget, const QPoint& point, const QWidget* holder)
{
    const QWidget* window = widget->window();
    const QWidget* hit = window->childAt(window->mapFromGlobal(point));
    if (!hit || hit == widget || hit->isAncestorOf(widget) || widget->isAncestorOf(hit)
        || (holder && holder->isAncestorOf(hit)))
        return;
    const QWidget* part = hit;
    while (part->parentWidget() && !part->parentWidget()->isAncestorOf(widget))
        part = part->parentWidget();
    item.insert(QStringLiteral("coveredBy"),
                part == hit ? widgetName(hit) : QStringLiteral("%1 in %2").arg(widgetName(hit), widgetName(part)));
    item.insert(QStringLiteral("coverPart"), QLatin1String(part->metaObject()->className()));
}

QJsonObject entry(const QWidget* widget, const QString& text, const QRect& rect)
{
    QJsonObject item { { QStringLiteral("class"), QLatin1String(widget->metaObject()->className()) },
                       { QStringLiteral("object"), widget->objectName() },
                       { QStringLiteral("text"), text },
                       { QStringLiteral("geometry"), rectJson(rect) } };
    if (widget == QApplication::focusWidget())
        item.insert(QStringLiteral("focus"), true);
    // A widget of another part of the window over the middle of this one takes
    // its clicks (a sibling's overlay passes them to their common parent).
    markCover(item, widget, rect.center(), widget->parentWidget());
    return item;
}

// The rows of an item view inside its viewport.
void addItemRows(const QAbstractItemView* view, QJsonArray& texts)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    const QRect viewport = view->viewport()->rect();
    const QPoint origin = view->viewport()->mapToGlobal(QPoint(0, 0));
    const int rows = qMin(model->rowCount(view->rootIndex()), kMaxItemRows);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        const QRect rect = view->visualRect(index).intersected(viewport);
        if (rect.isEmpty())
            continue;
        QJsonObject item = entry(view, index.data(Qt::DisplayRole).toString(), rect.translated(origin));
        item.insert(QStringLiteral("class"), QStringLiteral("item"));
        item.remove(QStringLiteral("focus"));
        texts.append(item);
    }
}

// The shown actions of a menu.
void addMenuActions(const QMenu* menu, QJsonArray& texts)
{
    const QPoint origin = menu->mapToGlobal(QPoint(0, 0));
    for (QAction* action : menu->actions()) {
        const QRect rect = menu->actionGeometry(action);
        if (!action->isVisible() || action->isSeparator() || rect.isEmpty())
            continue;
        QJsonObject item = entry(menu, action->text(), rect.translated(origin));
        item.insert(QStringLiteral("class"), QStringLiteral("action"));
        item.remove(QStringLiteral("focus"));
        texts.append(item);
    }
}

// The entry of a widget that shows text or takes input; false for others.
bool describeWidget(const QWidget* widget, const QRect& rect, QJsonArray& texts)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty())
            return false;
        texts.append(entry(widget, labelText(label), rect));
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        texts.append(entry(widget, button->text(), rect));
    } else if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        const bool secret = line->echoMode() != QLineEdit::Normal;
        QJsonObject item = entry(widget, secret ? QString() : line->text(), rect);
        item.insert(QStringLiteral("placeholder"), line->placeholderText());
        if (secret)
            item.insert(QStringLiteral("password"), true);
        texts.append(item);
    } else if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) {
        texts.append(entry(widget, edit->toPlainText(), rect));
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        texts.append(entry(widget, plain->toPlainText(), rect));
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        texts.append(entry(widget, combo->currentText(), rect));
    } else {
        return false;
    }
    return true;
}

// Widgets of our own classes or with a name of our own are listed without
// text, so that a test finds picture-only controls.
bool isOwnWidget(const QWidget* widget)
{
    const QString name = widget->objectName();
    const char* className = widget->metaObject()->className();
    return className[0] != 'Q' || (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")));
}

// A label window without text, picture, movie or style sheet of its own.
bool showsNothing(const QWidget* window)
{
    const auto* label = qobject_cast<const QLabel*>(window);
    if (!label || !label->text().isEmpty() || label->movie() || !label->styleSheet().isEmpty())
        return false;
    return label->pixmap(Qt::ReturnByValue).isNull();
}

// Gathers the report of the windows and the texts of their pages in view.
class VWindowReport : public QObject
{
public:
    VWindowReport(QObject* parent, std::function<void(const QByteArray&)> done)
        : QObject(parent)
        , m_done(std::move(done))
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &VWindowReport::finish);
    }

    void collect()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->internalWinId())
                addWindow(top);
        if (m_pending == 0) {
            finish();
            return;
        }
        m_timer.start(kPageAnswerMs);
    }

private:
    void addWindow(QWidget* top)
    {
        QJsonObject window { { QStringLiteral("id"), windowIdOf(top) },
                             { QStringLiteral("class"), QLatin1String(top->metaObject()->className()) },
                             { QStringLiteral("object"), top->objectName() },
                             { QStringLiteral("title"), top->windowTitle() },
                             { QStringLiteral("geometry"), rectJson(top->frameGeometry()) },
                             { QStringLiteral("type"), windowType(top->windowFlags()) },
                             { QStringLiteral("owner"),
                               windowIdOf(top->windowHandle() ? top->windowHandle()->transientParent() : nullptr) },
                             { QStringLiteral("parent"),
                               windowIdOf(top->parentWidget() ? top->parentWidget()->window() : nullptr) } };
        if (top->isActiveWindow())
            window.insert(QStringLiteral("active"), true);
        if (top->testAttribute(Qt::WA_TransparentForMouseEvents))
            window.insert(QStringLiteral("mouseTransparent"), true);
        if (top->windowHandle() && top->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput))
            window.insert(QStringLiteral("inputTransparent"), true);
        if (showsNothing(top))
            window.insert(QStringLiteral("empty"), true);
        m_windows.append(window);
        m_texts.append(QJsonArray());
        const int index = m_windows.size() - 1;
        QJsonArray texts;
        addTexts(top, top, index, texts);
        m_texts.replace(index, texts);
    }

    void addTexts(QWidget* top, QWidget* widget, int window, QJsonArray& texts)
    {
        const QRect rect = shownRect(widget);
        if (rect.isEmpty())
            return;
        if (widget != top && !describeWidget(widget, rect, texts) && isOwnWidget(widget))
            texts.append(entry(widget, QString(), rect));

        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
            addItemRows(view, texts);
        if (const auto* menu = qobject_cast<const QMenu*>(widget))
            addMenuActions(menu, texts);
        if (auto* page = qobject_cast<QWebEngineView*>(widget))
            askPage(page, rect, window);
        for (QObject* child : widget->children()) {
            auto* sub = qobject_cast<QWidget*>(child);
            if (sub && !sub->isWindow() && sub->isVisible())
                addTexts(top, sub, window, texts);
        }
    }

    void askPage(QWebEngineView* view, const QRect& shown, int window)
    {
        ++m_pending;
        const QPointer<VWindowReport> self(this);
        const QPointer<QWebEngineView> page(view);
        view->page()->runJavaScript(QLatin1String(kPageTextsScript), QWebEngineScript::ApplicationWorld,
                                    [self, page, shown, window](const QVariant& result) {
                                        if (self)
                                            self->takePage(result.toList(), page, shown, window);
                                    });
    }

    void takePage(const QVariantList& nodes, const QPointer<QWebEngineView>& view, const QRect& shown, int window)
    {
        if (view)
            addPageTexts(nodes, view, shown, window);
        if (--m_pending == 0)
            finish();
    }

    void addPageTexts(const QVariantList& nodes, const QWebEngineView* view, const QRect& shown, int window)
    {
        const QPoint origin = view->mapToGlobal(QPoint(0, 0));
        const qreal zoom = view->zoomFactor();
        QJsonArray texts = m_texts.at(window).toArray();
        for (const QVariant& node : nodes) {
            const QVariantList fields = node.toList();
            if (fields.size() != 5)
                continue;
            const QRectF css(fields.at(1).toDouble(), fields.at(2).toDouble(), fields.at(3).toDouble(),
                             fields.at(4).toDouble());
            const QRect rect
                = QRectF(css.topLeft() * zoom, css.size() * zoom).toAlignedRect().translated(origin).intersected(shown);
            if (rect.isEmpty())
                continue;
            QJsonObject text { { QStringLiteral("class"), QStringLiteral("page") },
                               { QStringLiteral("object"), view->objectName() },
                               { QStringLiteral("text"), fields.at(0).toString() },
                               { QStringLiteral("geometry"), rectJson(rect) } };
            // Text under another widget of the window cannot be read.
            markCover(text, view, rect.center(), nullptr);
            texts.append(text);
        }
        m_texts.replace(window, texts);
    }

    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        m_timer.stop();
        QJsonArray windows;
        for (int i = 0; i < m_windows.size(); ++i) {
            QJsonObject window = m_windows.at(i).toObject();
            window.insert(QStringLiteral("texts"), m_texts.at(i));
            windows.append(window);
        }
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QJsonObject report { { QStringLiteral("pid"), QCoreApplication::applicationPid() },
                                   { QStringLiteral("screen"), rectJson(screen ? screen->geometry() : QRect()) },
                                   { QStringLiteral("pagesUnanswered"), m_pending },
                                   { QStringLiteral("windows"), windows } };
        m_done(QJsonDocument(report).toJson(QJsonDocument::Compact));
        deleteLater();
    }

    std::function<void(const QByteArray&)> m_done;
    QTimer m_timer;
    QJsonArray m_windows;
    QJsonArray m_texts;
    int m_pending = 0;
    bool m_finished = false;
};
} // namespace

VTestHook::VTestHook(QObject* parent)
    : QObject(parent)
{
}

void VTestHook::startFromEnvironment()
{
    const QString path = qEnvironmentVariable(kVariable);
    if (path.isEmpty())
        return;
    auto* hook = new VTestHook(qApp);
    if (!hook->listen(path))
        delete hook;
}

bool VTestHook::listen(const QString& path)
{
    // Listening would put the socket in place of whatever the path names: a
    // path that exists is left alone.
    const QFileInfo existing(path);
    if (existing.exists() || existing.isSymLink()) {
        qWarning().noquote() << "test hook: not listening on" << path << "- it exists";
        return false;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path)) {
        qWarning().noquote() << "test hook: cannot listen on" << path << m_server->errorString();
        return false;
    }
    qInfo().noquote() << "test hook: listening on" << path;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
    return true;
}

void VTestHook::serve(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, socket, [socket] {
        while (socket->canReadLine()) {
            const QByteArray request = socket->readLine(kMaxRequestLine).trimmed();
            if (request != "windows") {
                socket->write(QByteArrayLiteral("{\"error\":\"unknown request\"}\n"));
                continue;
            }
            describeWindows(socket, [socket](const QByteArray& json) { socket->write(json + '\n'); });
        }
        // A line longer than the longest request is no request.
        if (socket->bytesAvailable() > kMaxRequestLine)
            socket->disconnectFromServer();
    });
}

void VTestHook::describeWindows(QObject* context, const std::function<void(const QByteArray&)>& done)
{
    auto* report = new VWindowReport(context, done);
    report->collect();
}
