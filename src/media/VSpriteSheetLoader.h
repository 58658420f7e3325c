#pragma once

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

struct SpriteSheetVo;
class VInstanceOwner;

// Effect movies as sprite sheets. A movie is fetched into its folder, stored
// when the answer has a body and made into a sheet that arrives on the GUI
// thread; every call fetches, and each answer serves the callers of the file
// waiting by then.
class VSpriteSheetLoader : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    // The callback owns the sheet it gets; null when none could be made.
    using SheetCallback = std::function<void(SpriteSheetVo*)>;

    static VSpriteSheetLoader* getInstance();

    void downloadMovie(const QString& url, const QString& folder, bool trimmed, SheetCallback callback);

    // downloadMovie parks a callback per file until its sheet is made; true
    // for the first waiter of the file.
    bool addPendingSheet(const QString& filePath, SheetCallback callback);
    void deliverSpriteSheet(const QString& filePath, SpriteSheetVo* sheet);

private:
    VSpriteSheetLoader();
    ~VSpriteSheetLoader() override;

    bool startConversion(const QString& filePath);
    void finishMovieDownload(const QString& filePath, SpriteSheetVo* sheet);

    QMap<QString, QList<SheetCallback>> pendingSheets;
    QSet<QString> convertingSheets; // files whose sheet is being made
    QMutex pendingSheetsMutex;
};
