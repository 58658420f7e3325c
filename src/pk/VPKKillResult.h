#pragma once

#include <QDialog>

// The result panel shown over the room when a PK ends.
class VPKKillResult : public QDialog
{
    Q_OBJECT
public:
    explicit VPKKillResult(QWidget* parent = nullptr);

    void closeResult();
    // Fills the panel from the stored result, and counts down to its close.
    void applyResult();
    void startCloseCountdown();
    // Shows the panel unless its parent window is minimised.
    void showUnlessParentMinimized();

    int closeSeconds() const { return m_closeSeconds; }

private:
    int m_closeSeconds = 0;
};
