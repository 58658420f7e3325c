#pragma once

#include "MyMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers the client's modal message boxes while it lives: records each
// box's title and text and presses the configured button.
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(QDialogButtonBox::StandardButton answer = QDialogButtonBox::Ok)
        : m_answer(answer)
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::poll);
        m_timer.start(20);
    }

    void setAnswer(QDialogButtonBox::StandardButton answer) { m_answer = answer; }
    QStringList titles;
    QStringList texts;
    // Runs after a box is recorded, before it is answered.
    std::function<void()> onBox;

private:
    void poll()
    {
        auto* box = qobject_cast<MyMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == m_last)
            return;
        m_last = box;
        titles << box->windowTitle();
        texts << box->text();
        if (onBox)
            onBox();
        QAbstractButton* button = box->button(m_answer);
        if (!button)
            button = box->button(QDialogButtonBox::Ok);
        if (button)
            button->click();
        else
            box->reject();
    }

    QDialogButtonBox::StandardButton m_answer;
    QTimer m_timer;
    // Guarded: a later box may take the address of one that is gone.
    QPointer<QObject> m_last;
};
