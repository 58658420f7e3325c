#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class VInstanceOwner;

// A short text in a dark rounded box that hides itself after a while. The
// global instance is a frameless top-level window; a private one, made over
// a window, covers that window's area of the moment with the box centred.
// Neither takes the mouse.
class VToast : public QWidget
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    explicit VToast(QWidget* parent = nullptr);
    ~VToast() override;

    static VToast* getInstance();

    // Shows text until msec milliseconds after the latest call.
    void showToast(const QString& text, const int& msec);
    // The label's own sheet; the toast's rule fills what it leaves unset.
    void setTextStyleSheet(const QString& styleSheet);

    QLabel* label() const { return m_label; }
    const QTimer& hideTimer() const { return m_hideTimer; }

private:
    void setupForm();

    QLabel* m_label = nullptr;
    QTimer m_hideTimer;
};
