#pragma once

#include "MyMessageBox.h"

#include <QApplication>
#include <QStringList>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <functional>

// What a box's label shows of a text: rich text as rendered, plain text as it is.
inline QString shownBoxText(const QString& labelText)
{
    if (!Qt::mightBeRichText(labelText))
        return labelText;
    QTextDocument document;
    document.setHtml(labelText);
    return document.toPlainText();
}

// Texts of the message boxes shown since the last call ("title/text" when
// titled); they are closed.
inline QStringList takeBoxTexts(bool titled = false)
{
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<MyMessageBox*>(w);
        if (box && box->isVisible()) {
            texts << (titled ? box->windowTitle() + QLatin1Char('/') + box->text() : box->text());
            box->close();
        }
    }
    return texts;
}

// The same texts sorted (top-level windows come in no order).
inline QStringList takeShownBoxTexts()
{
    QStringList texts = takeBoxTexts();
    texts.sort();
    return texts;
}

// Collects (and closes) the boxes shown while it lives, modal ones included:
// a modal box runs its own loop, which this timer's checks reach.
class CvBoxTexts : public QObject
{
public:
    CvBoxTexts()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { texts << takeBoxTexts(); });
        m_timer.start(20);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

// Hands each message box to `seen` once it shows, then closes it; modal ones
// too, since their own loop reaches this timer. `waiting` tells whether the
// box runs an event loop of its own, so that its caller waits for the answer.
// Wait with QTRY_* while it lives (a QSignalSpy::wait adds a loop level).
class CvBoxWatch : public QObject
{
public:
    using Seen = std::function<void(MyMessageBox* box, bool waiting)>;
    explicit CvBoxWatch(Seen seen)
        : m_seen(std::move(seen))
        , m_level(QThread::currentThread()->loopLevel())
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<MyMessageBox*>(w);
                if (box && box->isVisible()) {
                    ++boxes;
                    m_seen(box, QThread::currentThread()->loopLevel() > m_level);
                    box->close();
                }
            }
        });
        m_timer.start(20);
    }
    int boxes = 0;

private:
    Seen m_seen;
    int m_level = 0;
    QTimer m_timer;
};
