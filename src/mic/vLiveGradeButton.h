#pragma once

#include <QPushButton>

// The anchor's union live grade button of the room header.
class vLiveGradeButton : public QPushButton
{
    Q_OBJECT
public:
    explicit vLiveGradeButton(QWidget* parent = nullptr);

    // Shows the live-level icon of the grade (capped at 10) and tells the
    // room whether its top flash may play (grades up to 9).
    void setGrade(int level);
    void setProgress(int value, int maximum);
    void expand();
    void collapse();
    void reset();

    QString iconPath() const { return m_iconPath; }
    // Folder of the level icons; "ui" of the run folder unless changed.
    void setImageRoot(const QString& root) { m_imageRoot = root; }

signals:
    void sigUnionGrade();

private:
    QString m_imageRoot = QStringLiteral("ui");
    QString m_iconPath;
};
