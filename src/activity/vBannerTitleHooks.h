#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

// The circular avatar label of the fans area, which sits above this one:
// the fans area fills the maker and the setter at start-up
// (registerBannerTitleHooks). Without them a plain label is made and an
// avatar address changes nothing.
class vBannerTitleHooks : public QObject
{
    Q_OBJECT
public:
    static vBannerTitleHooks* getInstance();

    QLabel* makeImageLabel(QWidget* parent) const;
    // The avatar at url (cached under name) on a label makeImageLabel made.
    void setImageUrl(QLabel* label, const QString& url, const QString& name) const;

    std::function<QLabel*(QWidget* parent)> imageLabelMaker;
    std::function<void(QLabel* label, const QString& url, const QString& name)> imageUrlSetter;

private:
    friend class VInstanceOwner;
    vBannerTitleHooks() = default;
};

// Filled by the fans area (the definition lives there).
void registerBannerTitleHooks();
