#pragma once

#include <QObjectCleanupHandler>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace Ui {
class VWidgetListView;
}

// A vertical scrolling list of widgets that follows its newest entry,
// optionally caps its length, and can report entries that arrive while the
// user reads older ones.
class VWidgetListView : public QWidget
{
    Q_OBJECT
public:
    explicit VWidgetListView(QWidget* parent = nullptr);
    ~VWidgetListView() override;

    // Appends an entry (null is ignored); the list takes it as a child.
    void addWidget(QWidget* widget);
    void insertWidgetAtTop(QWidget* widget);
    // Deletes every entry and withdraws the new-entries announcement.
    void clearWidgets();
    // Deletes the entries whose "sender" property equals sender.
    void removeWidgetsBySender(const QString& sender);
    // Margins of the inner list layout.
    void setContentsMargins(int left, int top, int right, int bottom);
    // Above 100: once the list is longer, its 100 oldest entries go.
    void setMaxCount(int count);
    void setNewMessageHint(bool on);
    void setKeepPosition(bool on);
    void scrollToBottomLater();
    // Delay of that scroll (100 ms).
    void setScrollDelay(int ms);
    void setScrollBarAlwaysOn(bool on);

    QList<QWidget*> entries() const;
    bool isReadingOlder() const { return readingOlder; }

signals:
    // false: an entry arrived while the user reads older ones; true: withdrawn.
    void sigExistNewMessage(bool bCancel);
    void sigAddNewWidget();

public slots:
    void sltShowLastMessage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void trim();
    void removeEntry(QWidget* widget);
    void leaveReading();
    void onWheel(const QWheelEvent* event);
    void onKey(const QKeyEvent* event);

    std::unique_ptr<Ui::VWidgetListView> ui;
    QVBoxLayout* layout = nullptr;
    QList<QPointer<QWidget>> widgets;
    QObjectCleanupHandler cleanup;
    int maxCount = -1;
    bool newMessageHint = false;
    bool readingOlder = false;
    bool keepPosition = false;
    QTimer scrollTimer;
};
