#pragma once

#include <QString>
#include <QWidget>

class FlashView;

// The animation view: plays a local animation folder.
class WidgetFlash : public QWidget
{
    Q_OBJECT
public:
    explicit WidgetFlash(QWidget* parent = nullptr);
    ~WidgetFlash() override;

    // Reloads when the folder differs from the one playing; shows on success.
    void playFlash(const QString& name, const QString& folder, float scale, int loopCount);
    QString currentFolder() const { return m_folder; }
    // An animation of the flash table: folder and address from VFlashConfigMgr,
    // downloaded when missing; shows once it plays.
    void playConfigFlash(const QString& name, float scale);
    // Clears the view and hides it.
    void stopFlash();

private:
    FlashView* m_view = nullptr;
    QString m_folder;
};
