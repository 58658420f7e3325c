/*
 * Offers a horizontal strip of text buttons that hand their text to the listener when clicked.
 * loadData chooses the source: mode 1 shows the stored quick phrases, mode 2 the first trigger
 * texts from the server. Both modes request the triggers, because containsTriggerText also works
 * on that list. Every refresh ends in showButtons, which rebuilds the buttons from the stored
 * lists and hides the strip if there are none.
 */
#include "vQuickInputMessageWidget.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MessageCmd.h"
#include "promiseErrorMessage.h"
#include "vFriendChatManager.h"
#include "VQuickInputMessageMgr.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr int kMaxTriggerButtons = 3;
constexpr int kButtonGap = 10;
} // namespace

vQuickInputMessageWidget::vQuickInputMessageWidget(QWidget* parent)
    : QWidget(parent)
    , m_buttonGroup(nullptr)
{
    setupUi();
    setAttribute(Qt::WA_TranslucentBackground);
    const QString scrollStyle = vFriendChatManager::styleFileText(QStringLiteral("whiteScrollbar.qss"));
    if (!scrollStyle.isEmpty()) {
        m_scrollArea->verticalScrollBar()->setStyleSheet(scrollStyle);
        m_scrollArea->horizontalScrollBar()->setStyleSheet(scrollStyle);
    }
    // buttonClicked can be overloaded, so the variant with the button pointer is named; the slot
    // needs the button to read its text.
    connect(&m_buttonGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &vQuickInputMessageWidget::sltButtonClicked);
    connect(VQuickInputMessageMgr::getInstance(), &VQuickInputMessageMgr::sigUpdateFinished, this,
            &vQuickInputMessageWidget::sltQuickInputDataUpdate);
}

void vQuickInputMessageWidget::setupUi()
{
    setObjectName(QStringLiteral("vQuickInputMessageWidget"));
    setWindowTitle(QStringLiteral("vQuickInputMessageWidget"));
    resize(260, 40);
    setMinimumSize(0, 40);
    setMaximumSize(QWIDGETSIZE_MAX, 40);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setFixedHeight(36);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea { border:none; background: transparent; }\nQScrollArea > QWidget > QWidget { background: "
        "transparent; }\nQScrollArea > QWidget > QScrollBar { background: palette(base); }\n\n"));
    // Created without a parent because setWidget below makes the scroll area its owner.
    m_contents = new QWidget;
    m_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_contents->setGeometry(0, 0, 260, 32);
    m_contents->setFixedHeight(32);
    m_buttonLayout = new QHBoxLayout(m_contents);
    m_buttonLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_buttonLayout->setSpacing(6);
    m_buttonLayout->setContentsMargins(1, 0, 1, 0);
    m_scrollArea->setWidget(m_contents);
    outer->addWidget(m_scrollArea);
}

bool vQuickInputMessageWidget::containsTriggerText(const QString& text) const
{
    // The whole list is searched, not just the texts that have buttons: with five triggers the
    // fourth still matches although it is not shown.
    for (const QString& trigger : m_triggerTexts) {
        if (text.contains(trigger, Qt::CaseSensitive))
            return true;
    }
    return false;
}

void vQuickInputMessageWidget::fillQuickPhrases()
{
    m_quickPhrases.clear();
    for (const auto& phrase : VQuickInputMessageMgr::getInstance()->getQuickInputMessages())
        m_quickPhrases.append(phrase.second);
}

void vQuickInputMessageWidget::loadData(int mode)
{
    if (mode < 1)
        return;
    m_mode = mode;
    if (mode == 1)
        fillQuickPhrases();
    // The reply can arrive after the widget is gone, so the callbacks go through a QPointer and
    // test it first.
    QPointer<vQuickInputMessageWidget> bar(this);
    MessageCmd_listTriggerEffectText(mode)
        .timeout(kTriggerRequestMs)
        .then([bar](const KxServerResponse& reply) {
            if (!bar)
                return;
            // The throw skips the list update, so a failed request keeps the earlier triggers; the
            // empty fail handler then ends the error quietly.
            if (reply.code != KxResultCode::Success)
                throw KxPromiseError(promiseErrorMessage(reply), reply.code);
            bar->m_triggerTexts.clear();
            if (reply.pbMsg)
                bar->m_triggerTexts = reply.pbMsg->getRepeatedString(QStringLiteral("datas"));
        })
        .fail([] {})
        .finally([bar] {
            if (!bar)
                return;
            // Placed after fail, this runs on success, error and timeout alike. In mode 1 the
            // phrases therefore appear even if the trigger request failed.
            bar->showButtons();
            emit bar->sigQuickWidgetUpadate();
        });
}

void vQuickInputMessageWidget::showButtons()
{
    rebuildButtons();
    // Back to the left end, so that new content does not open at the old scroll position.
    m_scrollArea->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    if (m_buttonGroup.buttons().isEmpty()) {
        hide();
        return;
    }
    // m_maxWidth acts only as a switch here; the width applied is the sum over the buttons, and
    // the scroll area scrolls what does not fit.
    if (m_maxWidth > 0)
        m_contents->setFixedWidth(m_totalWidth);
    show();
}

void vQuickInputMessageWidget::setMaxWidth(int width)
{
    // Zero and negative widths are ignored, so a limit once set cannot be taken back with this
    // call.
    if (width > 0)
        m_maxWidth = width;
}

void vQuickInputMessageWidget::clearButtons()
{
    // showButtons relies on the old buttons having left m_buttonGroup after this, which a button
    // does by itself when it is destroyed. The width sum starts again with them, since addButton
    // only adds to it.
    m_buttonHolder.clear();
    m_totalWidth = 0;
}

void vQuickInputMessageWidget::rebuildButtons()
{
    clearButtons();
    // The font size must be set before the first addButton, which measures its text with this
    // font.
    m_measureFont.setPixelSize(14);
    m_buttonLayout->setContentsMargins(1, 0, 1, 0);
    if (m_mode == 1) {
        for (const QString& phrase : m_quickPhrases)
            addButton(phrase);
    } else if (m_mode == 2) {
        for (const QString& trigger : m_triggerTexts.mid(0, kMaxTriggerButtons))
            addButton(trigger);
    }
}

void vQuickInputMessageWidget::addButton(const QString& text)
{
    // Empty texts get no button, so a list holding nothing else hides the strip just as an empty
    // list does.
    if (text.isEmpty())
        return;
    auto* button = new QPushButton(m_contents);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: #FFFFFF; color: #000000; border: 1px solid "
                                         "rgba(255, 255, 255, 0.2); border-radius: 15px;}"));
    button->setCursor(Qt::PointingHandCursor);
    const int textWidth = QFontMetrics(m_measureFont).horizontalAdvance(text);
    // The width follows the text plus 28 px; the height of 30 is twice the border radius, which
    // gives round ends.
    button->setFixedSize(textWidth + 28, 30);
    m_buttonHolder.add(button);
    m_buttonGroup.addButton(button, -1);
    button->setText(text);
    m_buttonLayout->addWidget(button);
    // Texts of 42 and 56 px give buttons of 70 and 84 and a sum of 174. The layout needs 1 + 70 +
    // 6 + 84 + 1 = 162, so the 10 px counted for each button covers spacing and margins.
    m_totalWidth += button->width() + kButtonGap;
}

void vQuickInputMessageWidget::sltButtonClicked(QAbstractButton* button)
{
    if (button && !button->text().isEmpty())
        emit sigSelectCopywriter(button->text());
}

void vQuickInputMessageWidget::sltQuickInputDataUpdate()
{
    // Changed phrases matter to mode 1 alone. The strip is refilled from the manager directly,
    // with no new trigger request and no sigQuickWidgetUpadate.
    if (m_mode != 1)
        return;
    clearButtons();
    fillQuickPhrases();
    showButtons();
}

void vQuickInputMessageWidget::wheelEvent(QWheelEvent* event)
{
    // The vertical wheel is turned into horizontal movement: a negative delta, the wheel turned
    // towards the user, goes one step right. The size of the delta does not matter.
    m_scrollArea->horizontalScrollBar()->triggerAction(
        event->angleDelta().y() < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
}
