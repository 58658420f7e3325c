#include "VTestHook.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegion>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QWindow>

namespace {
constexpr int kPageAnswerMs = 1000;
constexpr int kMaxItemRows = 1000;
constexpr int kMaxRequestLine = 256;
// A text under another widget by less than this in either direction merely
// touches it.
constexpr int kMinCoverPixels = 3;
// A widget covers a text where a tenth of its pixels there are half opaque.
constexpr int kCoverAlpha = 128;
constexpr int kCoverShare = 10;
// How far from the pixels a translucent window leaves out its shadows and
// smoothed edges reach, and the share of its painted pixels that may be
// translucent in a window that still counts as opaque.
constexpr int kRimPixels = 12;
constexpr double kSeeThroughShare = 0.01;
constexpr int kOpaqueAlpha = 254;
// The side of the squares a window's clear part that takes clicks is found in.
constexpr int kClearCell = 16;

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

bool isRichLabel(const QLabel* label)
{
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

QString labelText(const QLabel* label)
{
    return isRichLabel(label) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
}

QString widgetName(const QWidget* widget)
{
    return QStringLiteral("%1 '%2'").arg(QLatin1String(widget->metaObject()->className()), widget->objectName());
}

// Names the widget over another one in an entry: the widget and the
// outermost one below what it shares with the covered widget, that one's class.
void markCoverBy(QJsonObject& item, const QWidget* widget, const QWidget* hit, const QString& byKey,
                 const QString& partKey)
{
    const QWidget* part = hit;
    while (part->parentWidget() && !part->parentWidget()->isAncestorOf(widget))
        part = part->parentWidget();
    item.insert(byKey,
                part == hit ? widgetName(hit) : QStringLiteral("%1 in %2").arg(widgetName(hit), widgetName(part)));
    item.insert(partKey, QLatin1String(part->metaObject()->className()));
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
    markCoverBy(item, widget, hit, QStringLiteral("coveredBy"), QStringLiteral("coverPart"));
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

bool isModalWindow(const QWidget* window)
{
    return window->isModal() || window->testAttribute(Qt::WA_ShowModal);
}

// What the window's code declares for Escape: a dialog rejects, a pop-up
// closes, an enabled shortcut or action of the window's own is bound to it.
bool closesOnEscape(const QWidget* window)
{
    if (qobject_cast<const QDialog*>(window) || window->windowType() == Qt::Popup)
        return true;
    const QKeySequence escape(Qt::Key_Escape);
    for (const QShortcut* shortcut : window->findChildren<QShortcut*>())
        if (shortcut->isEnabled() && shortcut->key() == escape && shortcut->parentWidget()
            && shortcut->parentWidget()->window() == window)
            return true;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.append(const_cast<QWidget*>(window));
    for (const QWidget* widget : qAsConst(widgets)) {
        if (widget->window() != window)
            continue;
        for (const QAction* action : widget->actions())
            if (action->isEnabled() && action->shortcuts().contains(escape))
                return true;
    }
    return false;
}

// The window as it paints itself over nothing (a page as its background
// colour).
QImage paintedWindow(QWidget* window)
{
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // A masked window renders its masked part from the image's corner.
    const QRegion mask = window->mask();
    const QPoint offset = mask.isEmpty() ? QPoint() : (mask & window->rect()).boundingRect().topLeft();
    window->render(&image, offset, QRegion(), QWidget::DrawChildren);
    QPainter painter(&image);
    for (const QWebEngineView* view : window->findChildren<QWebEngineView*>())
        if (view->window() == window && view->isVisible() && view->page()->backgroundColor().alpha() == 255)
            painter.fillRect(QRect(view->mapTo(window, QPoint(0, 0)), view->size()), Qt::black);
    return image;
}

// Counts of the pixels left out entirely (alpha 0) above and left of each
// point: entry (y * (width + 1) + x) of a table of (width + 1) x (height + 1).
QVector<int> leftOutTable(const QImage& image)
{
    const int width = image.width() + 1;
    QVector<int> table(width * (image.height() + 1), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int row = 0;
        for (int x = 0; x < image.width(); ++x) {
            row += qAlpha(line[x]) == 0 ? 1 : 0;
            table[(y + 1) * width + x + 1] = table[y * width + x + 1] + row;
        }
    }
    return table;
}

// Where what lies under the window shows through its content (in global
// coordinates; empty when nowhere): all of it with an opacity below 1, else
// where a window with a translucent background paints translucent pixels
// away from the pixels it leaves out (the window's shape, with the shadows
// and smoothed edges along it).
QRect seeThroughPart(QWidget* window)
{
    const QRect whole = window->frameGeometry();
    if (window->windowOpacity() < 1.0)
        return whole;
    if (!window->testAttribute(Qt::WA_TranslucentBackground) || window->size().isEmpty())
        return {};
    const QImage image = paintedWindow(window);
    const QVector<int> leftOut = leftOutTable(image);
    const int width = image.width() + 1;
    // Beyond the window's edge nothing is painted either.
    const auto leftOutNear = [&](int x, int y) {
        const int left = x - kRimPixels, right = x + kRimPixels + 1;
        const int top = y - kRimPixels, bottom = y + kRimPixels + 1;
        if (left < 0 || top < 0 || right > image.width() || bottom > image.height())
            return true;
        return leftOut[bottom * width + right] - leftOut[top * width + right] - leftOut[bottom * width + left]
            + leftOut[top * width + left]
            > 0;
    };
    qint64 painted = 0;
    qint64 through = 0;
    QRect part;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            painted += alpha > 0 ? 1 : 0;
            if (alpha == 0 || alpha >= kOpaqueAlpha || leftOutNear(x, y))
                continue;
            ++through;
            part |= QRect(x, y, 1, 1);
        }
    }
    if (through <= kSeeThroughShare * painted)
        return {};
    return part.translated(window->mapToGlobal(QPoint(0, 0)));
}

// The part of a window with a translucent background where it paints
// nothing and still takes clicks (in global coordinates; empty when none):
// the cells of kClearCell pixels left out entirely inside its input shape.
QRect clearClickPart(QWidget* window)
{
    if (!window->testAttribute(Qt::WA_TranslucentBackground) || window->size().isEmpty()
        || window->testAttribute(Qt::WA_TransparentForMouseEvents)
        || (window->windowHandle() && window->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput)))
        return {};
    const QRegion shape = window->windowHandle() && !window->windowHandle()->mask().isEmpty()
        ? window->windowHandle()->mask()
        : window->mask();
    const QImage image = paintedWindow(window);
    const QVector<int> leftOut = leftOutTable(image);
    const int width = image.width() + 1;
    QRect part;
    for (int y = 0; y + kClearCell <= image.height(); y += kClearCell) {
        for (int x = 0; x + kClearCell <= image.width(); x += kClearCell) {
            const int bottom = y + kClearCell, right = x + kClearCell;
            const int count = leftOut[bottom * width + right] - leftOut[y * width + right] - leftOut[bottom * width + x]
                + leftOut[y * width + x];
            const QRect cell(x, y, kClearCell, kClearCell);
            if (count == kClearCell * kClearCell && (shape.isEmpty() || shape.intersected(cell) == QRegion(cell)))
                part |= cell;
        }
    }
    return part.isEmpty() ? QRect() : part.translated(window->mapToGlobal(QPoint(0, 0)));
}

// Where a widget draws its text (in its own coordinates), and whether the
// text is cut: wider than its room, neither wrapped nor elided.
struct DrawnText
{
    QRect rect;
    bool cut = false;
    // The ink of each line, where a text of several lines is measured line by line.
    QVector<QRect> lines;
};

bool isElided(const QString& text)
{
    return text.contains(QChar(0x2026)) || text.contains(QLatin1String("..."));
}

// The room of a label's text: its contents less margin and indent (on the
// side the text is aligned to).
QRect labelRoom(const QLabel* label, Qt::Alignment alignment)
{
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
    if (indent <= 0)
        return room;
    if (alignment & Qt::AlignLeft)
        room.setLeft(room.left() + indent);
    else if (alignment & Qt::AlignRight)
        room.setRight(room.right() - indent);
    if (alignment & Qt::AlignTop)
        room.setTop(room.top() + indent);
    else if (alignment & Qt::AlignBottom)
        room.setBottom(room.bottom() - indent);
    return room;
}

// A text as drawn: without the marks of a shortcut's letter and the spaces
// around it.
QString drawnString(QString text, bool mnemonic)
{
    if (mnemonic)
        text.replace(QLatin1String("&&"), QStringLiteral("\x01"))
            .remove(QLatin1Char('&'))
            .replace(QChar(1), QLatin1Char('&'));
    return text.trimmed();
}

// Where one line of text drawn in a box puts ink.
QRect inkOf(const QFontMetrics& metrics, const QString& line, const QRect& box)
{
    return metrics.tightBoundingRect(line).translated(box.left(), box.top() + metrics.ascent());
}

// The lines of a word-wrapped plain label, each one's text box.
QVector<QRect> wrappedLines(const QLabel* label, Qt::Alignment alignment, const QRect& room)
{
    const QFontMetrics metrics = label->fontMetrics();
    QVector<QRect> lines;
    for (const QString& paragraph : drawnString(label->text(), label->buddy()).split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, label->font());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room.width());
            const QString text = paragraph.mid(line.textStart(), line.textLength()).trimmed();
            lines.append(QRect(0, 0, metrics.horizontalAdvance(text), metrics.height()));
        }
        layout.endLayout();
    }
    const QSize need(room.width(), lines.size() * metrics.height());
    const QRect box = QStyle::alignedRect(label->layoutDirection(),
                                          (alignment & Qt::AlignVertical_Mask) | Qt::AlignLeft, need, room);
    for (int i = 0; i < lines.size(); ++i) {
        const QRect row(box.left(), box.top() + i * metrics.height(), box.width(), metrics.height());
        lines[i]
            = QStyle::alignedRect(label->layoutDirection(), (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                                  lines.at(i).size(), row)
                  .intersected(label->rect());
    }
    return lines;
}

// The lines of a word-wrapped rich label, each one's text box.
QVector<QRect> wrappedRichLines(const QLabel* label, Qt::Alignment alignment, const QRect& room)
{
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    QTextOption option;
    option.setAlignment(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
    document.setHtml(label->text());
    document.setTextWidth(room.width());
    const QSize need(room.width(), qCeil(document.size().height()));
    const QPoint origin = QStyle::alignedRect(label->layoutDirection(),
                                              (alignment & Qt::AlignVertical_Mask) | Qt::AlignLeft, need, room)
                              .topLeft();
    QVector<QRect> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            lines.append(layout->lineAt(i)
                             .naturalTextRect()
                             .translated(layout->position())
                             .toAlignedRect()
                             .translated(origin)
                             .intersected(label->rect()));
    }
    return lines;
}

DrawnText labelDrawnText(const QLabel* label)
{
    const Qt::Alignment alignment = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    const QRect room = labelRoom(label, alignment);
    const QFontMetrics metrics = label->fontMetrics();
    if (label->wordWrap())
        return { room, false,
                 isRichLabel(label) ? wrappedRichLines(label, alignment, room) : wrappedLines(label, alignment, room) };
    QSize need;
    QStringList lines;
    int drawn = 0;
    if (isRichLabel(label)) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        need = QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
    } else {
        lines = drawnString(label->text(), label->buddy()).split(QLatin1Char('\n'));
        for (const QString& line : qAsConst(lines)) {
            need.setWidth(qMax(need.width(), metrics.horizontalAdvance(line)));
            // The last glyph's advance may run past the room where its ink does not.
            drawn = qMax(drawn, qMin(metrics.horizontalAdvance(line), metrics.tightBoundingRect(line).width()));
        }
        need.setHeight(lines.size() * metrics.height());
    }
    const QRect box = QStyle::alignedRect(label->layoutDirection(), alignment, need, room);
    const bool cut = (lines.isEmpty() ? need.width() : drawn) > room.width() + 1 && !isElided(labelText(label));
    if (lines.size() < 2)
        return { (lines.isEmpty() ? box : inkOf(metrics, lines.first(), box)).intersected(label->rect()), cut, {} };
    // Each line is aligned in the text's box on its own.
    QVector<QRect> inks;
    for (int i = 0; i < lines.size(); ++i) {
        const QRect row(box.left(), box.top() + i * metrics.height(), box.width(), metrics.height());
        const QSize width(metrics.horizontalAdvance(lines.at(i)), metrics.height());
        const QRect lineBox
            = QStyle::alignedRect(label->layoutDirection(), alignment & Qt::AlignHorizontal_Mask, width, row);
        inks.append(inkOf(metrics, lines.at(i), lineBox).intersected(label->rect()));
    }
    return { box.intersected(label->rect()), cut, inks };
}

// A button's text alignment: its own style sheet's, else centred.
Qt::Alignment buttonAlignment(const QAbstractButton* button)
{
    static const QRegularExpression align(QStringLiteral(R"(text-align\s*:\s*(left|right))"));
    const QRegularExpressionMatch match = align.match(button->styleSheet());
    if (!match.hasMatch())
        return Qt::AlignCenter;
    return (match.captured(1) == QLatin1String("left") ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

DrawnText buttonDrawnText(const QAbstractButton* button)
{
    const QString text = drawnString(button->text(), true);
    QRect room = button->rect();
    Qt::Alignment alignment = buttonAlignment(button);
    const QStyle* style = button->style();
    if (button->inherits("QCheckBox") || button->inherits("QRadioButton")) {
        const bool check = button->inherits("QCheckBox");
        const int indicator = style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                                 nullptr, button)
            + style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr,
                                 button);
        room.setLeft(room.left() + indicator);
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    // A tool button may put its icon above the text or show no icon.
    const auto* tool = qobject_cast<const QToolButton*>(button);
    const bool beside = !tool || tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon;
    const int icon = button->icon().isNull() || !beside ? 0 : button->iconSize().width() + 4;
    const QFontMetrics metrics = button->fontMetrics();
    const QSize need(metrics.horizontalAdvance(text), metrics.height());
    room.setLeft(room.left() + icon);
    const QRect box = QStyle::alignedRect(button->layoutDirection(), alignment, need, room);
    return { inkOf(metrics, text, box).intersected(button->rect()),
             need.width() > room.width() + 1 && !isElided(text),
             {} };
}

// The drawn text of a label or button with text (an empty rectangle for others).
DrawnText drawnText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text().isEmpty() ? DrawnText() : labelDrawnText(label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        const auto* tool = qobject_cast<const QToolButton*>(button);
        // Without an icon it shows its text whatever its style.
        const bool iconOnly = tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull();
        return button->text().isEmpty() || iconOnly ? DrawnText() : buttonDrawnText(button);
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->text().isEmpty() ? DrawnText() : DrawnText { line->rect(), false, {} };
    return {};
}

// Whether a widget itself (not its children) paints over a tenth or more of
// a global rectangle.
bool paintsOver(QWidget* widget, const QRect& global)
{
    const QRect local(widget->mapFromGlobal(global.topLeft()), global.size());
    QImage image(local.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(local),
                   widget->autoFillBackground() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
    qint64 painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(line[x]) >= kCoverAlpha ? 1 : 0;
    }
    return painted * kCoverShare >= qint64(local.width()) * local.height();
}

// Whether a scroll bar is drawn where a person sees it.
bool barShown(QScrollBar* bar)
{
    const QRect shown = shownRect(bar);
    return !shown.isEmpty() && qMin(shown.width(), shown.height()) >= kMinCoverPixels && paintsOver(bar, shown);
}

// The widget holding a widget whose edge cuts a global rectangle by more
// than kMinCoverPixels, or null. A scroll area shows its content in part
// where its scroll bar shows that there is more.
const QWidget* clippingHolder(const QWidget* widget, const QRect& global)
{
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        const QRect inside = QRect(up->mapToGlobal(QPoint(0, 0)), up->size()).intersected(global);
        const bool across = inside.width() <= global.width() - kMinCoverPixels;
        const bool down = inside.height() <= global.height() - kMinCoverPixels;
        const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
        if (area && area->viewport() == up) {
            if ((across && !barShown(area->horizontalScrollBar())) || (down && !barShown(area->verticalScrollBar())))
                return area;
            if (across || down)
                return nullptr;
            continue;
        }
        if (across || down)
            return up;
        if (up->isWindow())
            return nullptr;
    }
    return nullptr;
}

// Gathers the report of the windows and the texts of their pages in view.
class VWindowReport : public QObject
{
public:
    VWindowReport(QObject* parent, bool checks, std::function<void(const QByteArray&)> done)
        : QObject(parent)
        , m_done(std::move(done))
        , m_checks(checks)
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
        if (top->isMinimized())
            window.insert(QStringLiteral("minimized"), true);
        if (top->testAttribute(Qt::WA_TransparentForMouseEvents))
            window.insert(QStringLiteral("mouseTransparent"), true);
        if (top->windowHandle() && top->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput))
            window.insert(QStringLiteral("inputTransparent"), true);
        if (showsNothing(top))
            window.insert(QStringLiteral("empty"), true);
        if (isModalWindow(top))
            window.insert(QStringLiteral("modal"), true);
        if (closesOnEscape(top))
            window.insert(QStringLiteral("escape"), true);
        const QRect through = m_checks ? seeThroughPart(top) : QRect();
        if (!through.isEmpty()) {
            window.insert(QStringLiteral("translucent"), true);
            window.insert(QStringLiteral("translucentPart"), rectJson(through));
        }
        const QRect clear = m_checks ? clearClickPart(top) : QRect();
        if (!clear.isEmpty())
            window.insert(QStringLiteral("clearClickPart"), rectJson(clear));
        m_windows.append(window);
        m_texts.append(QJsonArray());
        const int index = m_windows.size() - 1;
        QJsonArray texts;
        QVector<Shown> order;
        addTexts(top, top, index, texts, order);
        if (m_checks)
            markDrawnTexts(order, texts);
        m_texts.replace(index, texts);
    }

    // A shown widget of a window in painting order, with its entry's index.
    struct Shown
    {
        QWidget* widget;
        QRect shown;
        int entry;
    };

    // Marks the texts that do not fit ("cut") and those another widget of
    // the window draws over ("textCoveredBy", "textCoverPart"): one painted
    // later that is none of its children.
    // The first widget painted after order[i], none of its children, that
    // paints over a part of one of the text's inks.
    static const QWidget* coverOf(const QVector<Shown>& order, int i, const QVector<QRect>& inks)
    {
        const QWidget* widget = order.at(i).widget;
        for (int j = i + 1; j < order.size(); ++j) {
            const QWidget* other = order.at(j).widget;
            if (widget->isAncestorOf(other))
                continue;
            for (const QRect& ink : inks) {
                const QRect part = order.at(j).shown.intersected(ink);
                if (part.width() >= kMinCoverPixels && part.height() >= kMinCoverPixels
                    && paintsOver(order.at(j).widget, part))
                    return other;
            }
        }
        return nullptr;
    }

    static void markDrawnTexts(const QVector<Shown>& order, QJsonArray& texts)
    {
        for (int i = 0; i < order.size(); ++i) {
            const Shown& item = order.at(i);
            const DrawnText drawn = item.entry < 0 ? DrawnText() : drawnText(item.widget);
            if (drawn.rect.isEmpty())
                continue;
            QJsonObject entry = texts.at(item.entry).toObject();
            if (drawn.cut)
                entry.insert(QStringLiteral("cut"), true);
            const QPoint origin = item.widget->mapToGlobal(QPoint(0, 0));
            QVector<QRect> inks;
            for (const QRect& ink : drawn.lines.isEmpty() ? QVector<QRect> { drawn.rect } : drawn.lines) {
                const QRect shown = ink.translated(origin).intersected(item.shown);
                if (!shown.isEmpty())
                    inks.append(shown);
                const QWidget* holder = clippingHolder(item.widget, ink.translated(origin));
                if (holder && !entry.contains(QStringLiteral("clippedBy")))
                    entry.insert(QStringLiteral("clippedBy"), widgetName(holder));
            }
            if (const QWidget* cover = coverOf(order, i, inks))
                markCoverBy(entry, item.widget, cover, QStringLiteral("textCoveredBy"),
                            QStringLiteral("textCoverPart"));
            texts.replace(item.entry, entry);
        }
    }

    void addTexts(QWidget* top, QWidget* widget, int window, QJsonArray& texts, QVector<Shown>& order)
    {
        const QRect rect = shownRect(widget);
        if (rect.isEmpty()) {
            // Covered whole by its own children (a video render over its
            // container): the children still show.
            addChildTexts(top, widget, window, texts, order);
            return;
        }
        const int before = texts.size();
        if (widget != top && !describeWidget(widget, rect, texts) && isOwnWidget(widget))
            texts.append(entry(widget, QString(), rect));
        if (widget != top)
            order.append({ widget, rect, texts.size() > before ? before : -1 });

        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
            addItemRows(view, texts);
        if (const auto* menu = qobject_cast<const QMenu*>(widget))
            addMenuActions(menu, texts);
        if (auto* page = qobject_cast<QWebEngineView*>(widget))
            askPage(page, rect, window);
        addChildTexts(top, widget, window, texts, order);
    }

    void addChildTexts(QWidget* top, QWidget* widget, int window, QJsonArray& texts, QVector<Shown>& order)
    {
        for (QObject* child : widget->children()) {
            auto* sub = qobject_cast<QWidget*>(child);
            if (sub && !sub->isWindow() && sub->isVisible())
                addTexts(top, sub, window, texts, order);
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
    bool m_checks = false;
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
            if (request != "windows" && request != "windows check") {
                socket->write(QByteArrayLiteral("{\"error\":\"unknown request\"}\n"));
                continue;
            }
            describeWindows(
                socket, [socket](const QByteArray& json) { socket->write(json + '\n'); }, request.endsWith("check"));
        }
        // A line longer than the longest request is no request.
        if (socket->bytesAvailable() > kMaxRequestLine)
            socket->disconnectFromServer();
    });
}

void VTestHook::describeWindows(QObject* context, const std::function<void(const QByteArray&)>& done, bool checks)
{
    auto* report = new VWindowReport(context, checks, done);
    report->collect();
}
