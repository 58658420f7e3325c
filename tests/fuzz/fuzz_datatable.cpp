// A data-table file: parsed as a table, then, when it is a table with a
// loader, installed under res/dataTable/ and loaded by its manager.

#include "FuzzSupport.h"
#include "VCfgPaths.h"
#include "VDataTableLoader.h"
#include "VDataTableMgr.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"

namespace {
void enterScratch()
{
    static const bool entered = QDir::setCurrent(CvFuzz::scratch().path());
    if (!entered)
        CvFuzz::fail("cannot enter the scratch folder");
    QDir().mkpath(VCfgPaths::tableDir());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CvFuzz::app();
    enterScratch();
    const QByteArray bytes = CvFuzz::bytesOf(data, size);
    VTableFile table;
    QString error;
    if (!table.parse(bytes, &error))
        return 0;
    VTableFile::keyOf(table.type());
    if (!VDataTableLoader::hasLoader(table.type()))
        return 0;
    const QString file = VDataTableMgr::getInstance()->getTableFileName(table.type());
    if (file.isEmpty())
        return 0;
    CvFuzz::writeFile(VCfgPaths::tableDir() + file, bytes);
    VDataTableLoader::load(table.type());
    VInstanceOwner::resetAll();
    return 0;
}
