#pragma once

#include "FlashView.h"

#include <QString>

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
    void stopFlash();

    // The folder shown now; empty when none or the last attempt failed.
    QString currentPath() const { return m_currentPath; }

private:
    void playFetched(const QString& name, const QString& path, const QString& url, float scale);

    QString m_currentPath;
};
