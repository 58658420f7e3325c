#pragma once

class VDevServer;
struct VDevModuleRows;

// The report rules page ("GET /h5/report/rules.html", H5 define 3) with the
// web channel script beside it: a close link sends {"action":10} through the
// page bridge, a test button {"action":"10"} (a text, which closes nothing).
class VDevReportPages
{
public:
    static VDevModuleRows rows(VDevServer& server);
};
