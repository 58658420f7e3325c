#pragma once

#include <memory>

#include "vIngredientLuckyBagPopup.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Ui {
class vCommonLuckyBagWidget;
}

// The ingredient lucky bag of every listed bag: its pictures (the skin) come
// from the image server's folder of the bag id's first four characters, kept
// under "res/luckyBag/", with an embedded default.
class vCommonLuckyBagWidget : public vIngredientLuckyBagPopup
{
    Q_OBJECT
public:
    static constexpr qint64 kSkinTipMaxBytes = 8 * 1024;

    explicit vCommonLuckyBagWidget(QWidget* parent = nullptr);
    ~vCommonLuckyBagWidget() override;

    void showForGift(const QString& giftId) override;
    void requestData() override;

    QString skinPath() const { return m_skinPath; }

private:
    void loadSkin(const QString& giftId);
    void downloadSkinImages(const QString& key, const QString& folder);
    void applySkinImages();
    void fetchSkinTip(const QString& key, const QString& path);
    void readSkinTip(const QString& path);

    std::unique_ptr<Ui::vCommonLuckyBagWidget> ui;
    QString m_skinPath;
    QString m_skinKey;
    QStringList m_skinImageNames;
    QSet<QString> m_loadedSkinKeys;
    QMap<QString, QStringList> m_pendingSkinImages;
};
