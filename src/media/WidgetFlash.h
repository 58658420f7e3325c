#pragma once

#include "FlashView.h"

#include <QString>

#include <functional>

// A looping decoration: a FlashView that remembers the folder it shows, so
// that asking again for the same animation does nothing.
class WidgetFlash : public FlashView
{
    Q_OBJECT
public:
    explicit WidgetFlash(QWidget* parent = nullptr);
    ~WidgetFlash() override;

    // From the local folder path; shown on success.
    void playFlash(const QString& name, const QString& path, float scale, int loops);
    // From the flash configuration table, fetched when missing.
    void playConfigFlash(const QString& name, float scale);
    // An activity animation, fetched when missing.
    void playActivityFlash(const QString& name, float scale);
    // The local folder and the address of an activity animation ("" for a
    // refused name); the activity area sets them at start-up. Unset, no
    // activity animation plays.
    using ActivityFlashPlace = std::function<QString(const QString& name)>;
    static void setActivityFlashSource(ActivityFlashPlace path, ActivityFlashPlace url);
    void stopFlash();

    // The folder shown now; empty when none or the last attempt failed.
    QString currentPath() const { return m_currentPath; }

private:
    void playFetched(const QString& name, const QString& path, const QString& url, float scale);

    QString m_currentPath;
};
