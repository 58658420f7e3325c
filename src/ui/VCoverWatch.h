#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Whether a window lies wholly under another window of this program: the cover
// is shown, not minimised, holds the window's whole frame and was shown or
// activated after the window was. The program places its own windows and,
// without a window manager, nothing reports covering, so it is worked out here.
// A raise that comes without a show or an activation is not seen: the window
// then counts as uncovered.
class VCoverWatch : public QObject
{
    Q_OBJECT
public:
    explicit VCoverWatch(QWidget* window);

    void setCover(QWidget* cover);
    bool isCovered() const { return m_covered; }

signals:
    void sigCoveredChanged(bool covered);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recheck();

    QWidget* m_window;
    QPointer<QWidget> m_cover;
    bool m_coverOnTop = false;
    bool m_covered = false;
};
