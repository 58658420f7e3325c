#pragma once

class VDevServer;
struct VDevModuleRows;

// The couple flash's two pop-up pages under the H5 folder: the sender's
// ("/h5/2022/starMoon/sendPopUp/index.html") and the receiver's
// ("/h5/2022/starMoon/recePopUp/index.html").
class VDevCouplePages
{
public:
    static constexpr const char* kSendPage = "/h5/2022/starMoon/sendPopUp/index.html";
    static constexpr const char* kRecePage = "/h5/2022/starMoon/recePopUp/index.html";

    static VDevModuleRows rows(VDevServer& server);
};
