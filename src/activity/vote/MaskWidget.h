#pragma once

#include <QLabel>
#include <QPointer>

// The semi-transparent cover laid over a window under the vote dialog it hosts.
class MaskWidget : public QLabel
{
    Q_OBJECT
public:
    explicit MaskWidget(QWidget* parent = nullptr);

    // Covers widget from now on (closed until showFor).
    void setTarget(QWidget* widget);
    QWidget* target() const { return m_target; }
    // Shown until the dialog finishes.
    void showFor(QObject* dialog);

private:
    QPointer<QWidget> m_target;
};
