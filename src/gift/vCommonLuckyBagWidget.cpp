/*
 * Dresses the ingredient lucky bag popup in a skin chosen by the gift id. showForGift has loadSkin
 * turn the id into a key and a folder; pictures and the tip text come from that folder, or are
 * fetched into it when they are not there. applySkinImages then writes the style sheets from
 * m_skinPath, which new gift cells read too.
 */
#include "vCommonLuckyBagWidget.h"
#include "ui_vCommonLuckyBagWidget.h"

#include "VCacheFile.h"
#include "vCommonLuckyBagItem.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "vUserImageInfoManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace {
const char kCommonSkinDefault[] = ":/gift/gift/luckybag/2023Spring/";
const char kCommonSkinFolder[] = "res/luckyBag/";
const char kCommonSkinRemote[] = "pc/luckyBag/";
const char kCommonSkinTip[] = "tip";

// The key goes into folder names and style sheets: letters and digits only.
bool commonSkinKeyValid(const QString& key)
{
    // "A184" passes; "A1_4" and an empty key do not, and loadSkin then takes the embedded skin.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9]{1,4}$"));
    return valid.match(key).hasMatch();
}
} // namespace

vCommonLuckyBagWidget::vCommonLuckyBagWidget(QWidget* parent)
    : vIngredientLuckyBagPopup(parent)
    , ui(std::make_unique<Ui::vCommonLuckyBagWidget>())
    , m_skinPath(QString::fromLatin1(kCommonSkinDefault))
{
    ui->setupUi(this);
    // The texts of both labels come from a downloaded tip, so any tags in them are shown as typed
    // and not rendered.
    ui->label_giftToast->setTextFormat(Qt::PlainText);
    ui->label_toast->setTextFormat(Qt::PlainText);
    vIngredientLuckyBag::Look look;
    look.widenCells = true;
    look.lockedItems = true;
    // The lambda reads m_skinPath when a cell is made, not when the popup is built, so cells made
    // after loadSkin get the current folder.
    look.makeCell = [this](QWidget* cellParent) {
        auto* cell = new vCommonLuckyBagItem(cellParent);
        cell->setSkinPath(m_skinPath);
        return cell;
    };
    setUpBag(look, {});
    // The pictures downloadSkinImages looks for. A picture named in a style sheet here or in the
    // cell must be listed too, or it is not fetched.
    m_skinImageNames
        = QStringList { "luckyBagAdd.png",   "luckyBagAddOff.png",    "luckyBagMinu.png", "luckyBagMinuOff.png",
                        "luckyBagWater.png", "luckyBagSun.png",       "luckyBagBg.png",   "luckyBagBtnTip.png",
                        "luckyBagUpUp.png",  "luckyBagGiftItemBg.png" };
}

void vCommonLuckyBagWidget::requestData()
{
    applySkinImages();
    vIngredientLuckyBagPopup::requestData();
}

void vCommonLuckyBagWidget::showForGift(const QString& giftId)
{
    if (giftId.isEmpty())
        return;
    // The skin comes first, so that m_skinPath is already right for whatever the base class builds
    // for this gift.
    loadSkin(giftId);
    vIngredientLuckyBagPopup::showForGift(giftId);
}

void vCommonLuckyBagWidget::loadSkin(const QString& giftId)
{
    // "A184G014" gives "A184", so gifts that share four leading characters share a skin, and going
    // from one to the other returns below without touching disk or network.
    const QString key = giftId.left(4);
    if (key == m_skinKey)
        return;
    m_skinKey = key;
    if (!commonSkinKeyValid(key)) {
        m_skinPath = QString::fromLatin1(kCommonSkinDefault);
        applySkinImages();
        return;
    }
    const QString folder = QString::fromLatin1(kCommonSkinFolder) + key + QLatin1Char('/');
    m_skinPath = folder;
    // The key is noted before any reply is in, so this popup starts a key's downloads once. On a
    // later switch back to the key, the background picture on disk decides whether the skin is
    // applied here.
    if (!m_loadedSkinKeys.contains(key)) {
        m_loadedSkinKeys.insert(key);
        downloadSkinImages(key, folder);
    } else if (QFileInfo::exists(folder + QStringLiteral("luckyBagBg.png"))) {
        applySkinImages();
    }
    const QString tip = folder + QLatin1String(kCommonSkinTip);
    if (QFileInfo::exists(tip))
        readSkinTip(tip);
    else
        fetchSkinTip(key, tip);
}

void vCommonLuckyBagWidget::downloadSkinImages(const QString& key, const QString& folder)
{
    QDir().mkpath(folder);
    QStringList missing;
    for (const QString& name : m_skinImageNames) {
        if (!QFileInfo::exists(folder + name))
            missing << name;
    }
    // Stored before the requests go out, since their replies strike names off this list.
    m_pendingSkinImages[key] = missing;
    // With nothing to fetch no reply will come, so the skin has to be applied right here.
    if (missing.isEmpty()) {
        applySkinImages();
        return;
    }
    // The remote path mirrors the local folder: for key A184 the background is
    // "pc/luckyBag/A184/luckyBagBg.png".
    const QString remote = QString::fromLatin1(kCommonSkinRemote) + key + QLatin1Char('/');
    for (const QString& name : missing) {
        vUserImageInfoManager::getInstance()
            ->requestImage(folder + name, remote + name, true)
            .then(this,
                  [this, name](const QString& path) {
                      // The download ends either way: a picture that did not
                      // arrive stays pending.
                      if (!QFileInfo::exists(path))
                          return;
                      QStringList& pending = m_pendingSkinImages[m_skinKey];
                      pending.removeOne(name);
                      if (pending.isEmpty())
                          applySkinImages();
                  })
            .fail([] {});
    }
}

void vCommonLuckyBagWidget::applySkinImages()
{
    const QString path = m_skinPath;
    // A single arg call fills both %1 marks, because arg replaces each occurrence of the lowest
    // numbered mark.
    const QString add
        = QStringLiteral("QPushButton{border-image: url(%1luckyBagAdd.png);}QPushButton:!enabled{border-image: "
                         "url(%1luckyBagAddOff.png);}");
    const QString minus
        = QStringLiteral("QPushButton{border-image: url(%1luckyBagMinu.png);}QPushButton:!enabled{border-"
                         "image: url(%1luckyBagMinuOff.png);}");
    ui->pushButton_waterAdd->setStyleSheet(add.arg(path));
    ui->pushButton_sunlightAdd->setStyleSheet(add.arg(path));
    ui->pushButton_waterSubtract->setStyleSheet(minus.arg(path));
    ui->pushButton_sunlightSubtract->setStyleSheet(minus.arg(path));
    ui->label_water->setStyleSheet(QStringLiteral("border-image: url(%1luckyBagWater.png);").arg(path));
    ui->label_sunlight->setStyleSheet(QStringLiteral("border-image: url(%1luckyBagSun.png);").arg(path));
    // The #widget_gift selector keeps the picture on this widget; a bare rule would be inherited
    // by its children as well.
    ui->widget_gift->setStyleSheet(QStringLiteral("#widget_gift{border-image: url(%1luckyBagBg.png);}").arg(path));
    ui->pushButton_toast->setStyleSheet(QStringLiteral("border:0;border-image: url(%1luckyBagBtnTip.png);").arg(path));
}

// The tip is text, no picture: fetched here and stored whole, whatever it
// holds (a tip that is no JSON object empties the texts).
void vCommonLuckyBagWidget::fetchSkinTip(const QString& key, const QString& path)
{
    const QUrl base(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")));
    // resolved replaces what follows the last slash of the base path: "/img/" leads to
    // "/img/pc/luckyBag/A184/tip", while "/img" would lose "img".
    const QUrl url = base.resolved(
        QUrl(QString::fromLatin1(kCommonSkinRemote) + key + QLatin1Char('/') + QLatin1String(kCommonSkinTip)));
    // An unset or malformed server setting has no such scheme and ends here, with the labels
    // keeping their texts.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    VHttpComm::getInstance()
        ->get(url, kSkinTipMaxBytes, 0, this)
        .then(this,
              [this, path](const QByteArray& body) {
                  // The tip is read back from the stored file, so a fetched tip and one already on
                  // disk take the same way to the labels.
                  if (VCacheFile::write(path, body))
                      readSkinTip(path);
              })
        .fail([] {});
}

void vCommonLuckyBagWidget::readSkinTip(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened leaves both texts alone, whereas a missing or non-string entry
    // below empties its label.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject tip = QJsonDocument::fromJson(file.readAll()).object();
    ui->label_giftToast->setText(tip.value(QStringLiteral("autoTip")).toString());
    ui->label_toast->setText(tip.value(QStringLiteral("btnTip")).toString());
}

vCommonLuckyBagWidget::~vCommonLuckyBagWidget() = default;
