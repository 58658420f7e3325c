#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The anchor's live-level badge of the room header: the level icon, and when
// expanded the progress towards the next level. A press asks for the level
// in a personal room and opens the union grade list in a channel room.
class vLiveGradeButton : public QWidget
{
    Q_OBJECT
public:
    explicit vLiveGradeButton(QWidget* parent = nullptr);

    // Tooltip, collapsed, no progress, level 0; shown for the own live, a
    // personal room or a channel room with an anchor on air.
    void reset();
    void setProgress(int received, int required);
    // Shows the live-level icon of the level (capped at 10) when its file
    // exists, and tells the room whether its top flash may play (below 10).
    void setGrade(int level);
    // Opens the progress for five seconds.
    void expand();
    void collapse();
    void setExpanded(bool expanded);
    // Asks for the current anchor's level and shows the answer.
    void requestAnchorLevel();

    QString iconPath() const { return m_iconPath; }
    // Folder of the level icons; "ui/" of the run folder unless changed.
    void setImageRoot(const QString& root) { m_imageRoot = root; }

    // The bar's value for received of required: full above, 0 without a
    // requirement; computed in 64 bits.
    static int progressPercent(qint64 received, qint64 required);

signals:
    void sigUnionGrade();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAnchorLevel(int received, int required, int level);
    void hoverEntered();

    QLabel* labelLevel = nullptr;
    QWidget* widgetProgress = nullptr;
    QLabel* labelImage = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* labelText = nullptr;
    QTimer timer;
    int expandedWidth = 0;
    QString m_imageRoot = QStringLiteral("ui/");
    QString m_iconPath;
};
