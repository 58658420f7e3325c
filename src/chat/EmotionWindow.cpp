/*
 * Builds a frameless grid of emoticon labels and turns a click on one into an index signal. Each
 * label carries its index as a dynamic property, so the click slot reads the number from the cell
 * itself and does no row and column arithmetic. The window hides itself but is not destroyed, so
 * the cells filled once in the constructor serve every later show. Hiding comes from a click on a
 * filled cell or from an application-wide focus change.
 */
#include "EmotionWindow.h"

#include "VKitStyleFile.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

namespace {
constexpr int kCellSize = 40;
} // namespace

EmotionWindow::EmotionWindow(QWidget* parent)
    : QWidget(parent)
    , m_table(new QTableWidget(this))
    , m_pointer(new QLabel(this))
{
    setObjectName(QStringLiteral("EmotionWindowClass"));
    setWindowTitle(QCoreApplication::translate("EmotionWindowClass", "EmotionWindow"));
    resize(264, 220);
    setStyleSheet(QStringLiteral("#EmotionWindowClass { background: rgb(0, 0, 0); }"
                                 "#tableWidget { background: #FFFFFF; border-radius: 10px; padding: 5px; }"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setGeometry(0, 0, 264, 214);
    m_table->setFixedSize(264, 214);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);
    m_table->setDragDropOverwriteMode(false);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setShowGrid(false);
    for (QHeaderView* header : { m_table->horizontalHeader(), m_table->verticalHeader() }) {
        header->hide();
        header->setMinimumSectionSize(28);
        header->setDefaultSectionSize(kCellSize);
    }
    m_table->verticalScrollBar()->setStyleSheet(VKitStyleFile::read(QStringLiteral("blackScrollbar.qss")));
    // Without focus on the table, a click in the grid moves no focus, so sltFocusChanged does not
    // hide the window before the click is handled.
    m_table->setFocusPolicy(Qt::NoFocus);

    m_pointer->setObjectName(QStringLiteral("label"));
    m_pointer->setGeometry(13, 214, 15, 6);
    m_pointer->setFixedSize(15, 6);
    m_pointer->setPixmap(QPixmap(QStringLiteral(":/Mask Copy.png")));
    m_pointer->setScaledContents(true);

    connect(m_table, &QTableWidget::cellClicked, this, &EmotionWindow::sltItemClicked);
    // qApp reports focus changes of every widget in the program, so this slot also runs for
    // changes that have nothing to do with the picker.
    connect(qApp, &QApplication::focusChanged, this, &EmotionWindow::sltFocusChanged);
    initEmotions();
}

void EmotionWindow::initEmotions()
{
    m_table->clear();
    // The fixed width of 264 gives 264 / 40 = 6 columns. With 81 emoticons the row count is 81 / 6
    // + 1 = 14, which leaves the last 3 of the 84 cells empty.
    const int columns = m_table->width() / kCellSize;
    m_table->setColumnCount(columns);
    m_table->setRowCount(kEmotionCount / columns + 1);
    for (int index = 0; index < kEmotionCount; ++index) {
        auto* label = new QLabel;
        label->setProperty("index", index);
        label->setAlignment(Qt::AlignCenter);
        label->setPixmap(QPixmap(QStringLiteral(":/emoji/%1@3x.png").arg(index)));
        // The table takes ownership of the label. Index 80 lands in row 13, column 2.
        m_table->setCellWidget(index / columns, index % columns, label);
    }
}

void EmotionWindow::sltItemClicked(int row, int col)
{
    // The cells after the last emoticon hold no widget, so a click there emits nothing and leaves
    // the picker open.
    QWidget* cell = m_table->cellWidget(row, col);
    if (!cell)
        return;
    emit sigEmotionIndex(cell->property("index").toInt());
    hide();
}

void EmotionWindow::sltFocusChanged(QWidget* old, QWidget* now)
{
    Q_UNUSED(old)
    if (now != this)
        hide();
}

void EmotionWindow::showEvent(QShowEvent* event)
{
    m_table->scrollToTop();
    QWidget::showEvent(event);
}
