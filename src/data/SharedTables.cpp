#include "SharedTables.h"

// Index -> bracketed emoticon name, as chat text and IM summaries carry it.
const QMap<int, QString> emotionNameMap = {
    { 0, QStringLiteral("[\u5FAE\u7B11]") }, // [微笑]
    { 1, QStringLiteral("[\u772F\u773C\u7B11]") }, // [眯眼笑]
    { 2, QStringLiteral("[\u5C2C\u7B11]") }, // [尬笑]
    { 3, QStringLiteral("[\u76AE\u7B11]") }, // [皮笑]
    { 4, QStringLiteral("[\u597D\u7B11]") }, // [好笑]
    { 5, QStringLiteral("[\u653E\u7535]") }, // [放电]
    { 6, QStringLiteral("[\u597D\u5403]") }, // [好吃]
    { 7, QStringLiteral("[\u561A\u745F]") }, // [嘚瑟]
    { 8, QStringLiteral("[\u6843\u82B1\u773C]") }, // [桃花眼]
    { 9, QStringLiteral("[\u98DE\u543B]") }, // [飞吻]
    { 10, QStringLiteral("[\u4EB2\u4EB2]") }, // [亲亲]
    { 11, QStringLiteral("[\u5047\u7B11]") }, // [假笑]
    { 12, QStringLiteral("[\u5F00\u5FC3]") }, // [开心]
    { 13, QStringLiteral("[\u661F\u5149]") }, // [星光]
    { 14, QStringLiteral("[\u601D\u8003]") }, // [思考]
    { 15, QStringLiteral("[\u7591\u8651]") }, // [疑虑]
    { 16, QStringLiteral("[\u4E2D\u6027\u8138]") }, // [中性脸]
    { 17, QStringLiteral("[\u7FFB\u767D\u773C]") }, // [翻白眼]
    { 18, QStringLiteral("[\u96BE\u53D7]") }, // [难受]
    { 19, QStringLiteral("[\u6C57\u989C]") }, // [汗颜]
    { 20, QStringLiteral("[\u60C5\u7EEA]") }, // [情绪]
    { 21, QStringLiteral("[\u75B2\u60EB]") }, // [疲惫]
    { 22, QStringLiteral("[\u7761\u89C9]") }, // [睡觉]
    { 23, QStringLiteral("[\u5475\u5475]") }, // [呵呵]
    { 24, QStringLiteral("[\u8C03\u76AE]") }, // [调皮]
    { 25, QStringLiteral("[\u6C89\u601D]") }, // [沉思]
    { 26, QStringLiteral("[\u98A0\u5012]") }, // [颠倒]
    { 27, QStringLiteral("[\u60B2\u4F24]") }, // [悲伤]
    { 28, QStringLiteral("[\u611F\u52A8]") }, // [感动]
    { 29, QStringLiteral("[\u9B3C\u8138]") }, // [鬼脸]
    { 30, QStringLiteral("[\u53EF\u6015]") }, // [可怕]
    { 31, QStringLiteral("[\u5C34\u5C2C]") }, // [尴尬]
    { 32, QStringLiteral("[\u5C16\u53EB]") }, // [尖叫]
    { 33, QStringLiteral("[\u60CA\u5446]") }, // [惊呆]
    { 34, QStringLiteral("[\u6ED1\u7A3D]") }, // [滑稽]
    { 35, QStringLiteral("[\u751F\u6C14]") }, // [生气]
    { 36, QStringLiteral("[\u6253\u55B7\u568F]") }, // [打喷嚏]
    { 37, QStringLiteral("[\u5618\u5618]") }, // [嘘嘘]
    { 38, QStringLiteral("[\u5077\u7B11]") }, // [偷笑]
    { 39, QStringLiteral("[\u4E66\u5446\u5B50]") }, // [书呆子]
    { 40, QStringLiteral("[\u6076\u9B54]") }, // [恶魔]
    { 41, QStringLiteral("[\u9B54\u9B3C]") }, // [魔鬼]
    { 42, QStringLiteral("[\u6342\u8138]") }, // [捂脸]
    { 43, QStringLiteral("[\u6342\u5634]") }, // [捂嘴]
    { 44, QStringLiteral("[\u738B\u5B50]") }, // [王子]
    { 45, QStringLiteral("[\u516C\u4E3B]") }, // [公主]
    { 46, QStringLiteral("[\u5973\u62D2\u7EDD]") }, // [女拒绝]
    { 47, QStringLiteral("[\u7537\u62D2\u7EDD]") }, // [男拒绝]
    { 48, QStringLiteral("[\u5973\u4E3E\u624B]") }, // [女举手]
    { 49, QStringLiteral("[\u7537\u4E3E\u624B]") }, // [男举手]
    { 50, QStringLiteral("[\u7C91\u7C91]") }, // [粑粑]
    { 51, QStringLiteral("[\u6492\u82B1]") }, // [撒花]
    { 52, QStringLiteral("[\u5E86\u795D]") }, // [庆祝]
    { 53, QStringLiteral("[\u94B1\u94B1]") }, // [钱钱]
    { 54, QStringLiteral("[\u6A31\u82B1]") }, // [樱花]
    { 55, QStringLiteral("[\u73AB\u7470]") }, // [玫瑰]
    { 56, QStringLiteral("[\u95EA\u661F]") }, // [闪星]
    { 57, QStringLiteral("[\u9633\u5149]") }, // [阳光]
    { 58, QStringLiteral("[\u543B\u4F60]") }, // [吻你]
    { 59, QStringLiteral("[\u7231\u5FC3]") }, // [爱心]
    { 60, QStringLiteral("[\u5FC3\u88C2]") }, // [心裂]
    { 61, QStringLiteral("[\u4E24\u9897\u5FC3]") }, // [两颗心]
    { 62, QStringLiteral("[\u84DD\u5FC3]") }, // [蓝心]
    { 63, QStringLiteral("[\u9F13\u638C]") }, // [鼓掌]
    { 64, QStringLiteral("[\u54DF\u54DF]") }, // [哟哟]
    { 65, QStringLiteral("[\u6CA1\u95EE\u9898])") }, // [没问题])
    { 66, QStringLiteral("[666]") }, // [666]
    { 67, QStringLiteral("[\u4E0B\u9762]") }, // [下面]
    { 68, QStringLiteral("[\u4E0A\u9762]") }, // [上面]
    { 69, QStringLiteral("[\u793C\u7269]") }, // [礼物]
    { 70, QStringLiteral("[\u5F00\u9ED1]") }, // [开黑]
    { 71, QStringLiteral("[\u7F8E\u5143]") }, // [美元]
    { 72, QStringLiteral("[\u4E00\u624E\u82B1]") }, // [一扎花]
    { 73, QStringLiteral("[\u661F\u661F]") }, // [星星]
    { 74, QStringLiteral("[\u5973\u4F34]") }, // [女伴]
    { 75, QStringLiteral("[\u7537\u4F34]") }, // [男伴]
    { 76, QStringLiteral("[\u8DF3\u821E1]") }, // [跳舞1]
    { 77, QStringLiteral("[\u8DF3\u821E2]") }, // [跳舞2]
    { 78, QStringLiteral("[\u50BB\u732A\u732A]") }, // [傻猪猪]
    { 79, QStringLiteral("[\u5E72\u676F]") }, // [干杯]
    { 80, QStringLiteral("[\u5AC1\u7ED9\u6211]") }, // [嫁给我]
    { 81, QStringLiteral("[\u5FC3\u788E]") }, // [心碎]
    { 82, QStringLiteral("[\u86CB\u7CD5]") }, // [蛋糕]
    { 83, QStringLiteral("[\u95EA\u7535]") }, // [闪电]
    { 84, QStringLiteral("[\u70B8\u5F39]") }, // [炸弹]
    { 85, QStringLiteral("[\u5200]") }, // [刀]
    { 86, QStringLiteral("[\u8DB3\u7403]") }, // [足球]
    { 87, QStringLiteral("[\u74E2\u866B]") }, // [瓢虫]
    { 88, QStringLiteral("[\u5C4E]") }, // [屎]
    { 89, QStringLiteral("[\u6708\u4EAE]") }, // [月亮]
    { 90, QStringLiteral("[\u592A\u9633]") }, // [太阳]
    { 91, QStringLiteral("[\u793C\u7269]") }, // [礼物]
    { 92, QStringLiteral("[\u62B1\u62B1]") }, // [抱抱]
    { 93, QStringLiteral("[\u8D5E]") }, // [赞]
    { 94, QStringLiteral("[\u5DEE\u8BC4]") }, // [差评]
    { 95, QStringLiteral("[\u63E1\u624B]") }, // [握手]
    { 96, QStringLiteral("[YES]") }, // [YES]
    { 97, QStringLiteral("[\u62B1\u62F3]") }, // [抱拳]
    { 98, QStringLiteral("[\u52FE\u5F15]") }, // [勾引]
    { 99, QStringLiteral("[\u62F3\u5934]") }, // [拳头]
    { 100, QStringLiteral("[\u5F31]") }, // [弱]
    { 101, QStringLiteral("[\u7231\u4F60]") }, // [爱你]
    { 102, QStringLiteral("[\u4E0D\u884C]") }, // [不行]
    { 103, QStringLiteral("[OK]") }, // [OK]
    { 104, QStringLiteral("[\u5403\u836F]") }, // [吃药]
    { 105, QStringLiteral("[\u67AA\u6BD9]") }, // [枪毙]
    { 106, QStringLiteral("[\u7F8E\u5143]") }, // [美元]
    { 107, QStringLiteral("[\u5976\u74F6]") }, // [奶瓶]
    { 108, QStringLiteral("[\u795D\u8D3A]") }, // [祝贺]
    { 109, QStringLiteral("[\u9ED8\u54C0]") }, // [默哀]
    { 110, QStringLiteral("[\u98DE\u673A]") }, // [飞机]
    { 111, QStringLiteral("[\u68D2\u68D2\u7CD6]") }, // [棒棒糖]
};

// Kaomoji offered by the emoji picker, in picker order (exact code points).
const QVector<QString> kaomojiList = {
    QStringLiteral("\uFF61\u25D5\u203F\u25D5\uFF61"),
    QStringLiteral("\u2570\u0028\u25CF\u2019\u25E1\u2019\u25CF\u0029\u256E"),
    QStringLiteral("\u00A0\u0028\u0020\uFF61\u1EDB\u0020\u2083\u1EDD\u0029\u06BE"),
    QStringLiteral("\u03B5\u0669\u0028\u0E51\u003E\u0020\u2083\u0020\u003C\u0029\u06F6\u0437"),
    QStringLiteral("\u0028\u25D5\u072B\u25D5\u0029"),
    QStringLiteral("\u00A0\u0028\u25CF\u2032\u03C9\u0060\u25CF\u0029"),
    QStringLiteral("\uFF08\u2299\u002E\u2299\uFF09"),
    QStringLiteral("\u250C\u0028\u003B\uFFE3\u25C7\uFFE3\u0029\u2518"),
    QStringLiteral("\u00A0\u0028\uFFE2\u005F\uFFE2\u0029"),
    QStringLiteral("\u00A0\u0028\u002A\u2022\u0300\u3142\u2022\u0301\u0029\u0648"),
    QStringLiteral("\u0669\u0028\u0E51\u00B4\u0030\u0060\u0E51\u0029\u06F6"),
    QStringLiteral("\u0028\u002C\u002C\u2022\u0301\u0020\u002E\u0020\u2022\u0300\u002C\u002C\u0029"),
    QStringLiteral("\u2565\uFE4F\u2565"),
    QStringLiteral("\u0028\u0020\u00B4\u25D4\u0020\u2038\u25D4\u0060\u0029"),
    QStringLiteral("\u0028\u002E\u002E\u2022\u02D8\u005F\u02D8\u2022\u002E\u002E\u0029"),
    QStringLiteral("\u0E51\u4E5B\u25E1\u4E5B\u0E51"),
    QStringLiteral("\u0028\uFF61\uFFEB\u203F\uFFE9\uFF61\u0029"),
    QStringLiteral("\u2265\u25BD\u2264"),
    QStringLiteral("\u0028\u0E51\u00AF\u0E34\u03B5\u0020\u00AF\u0E34\u0E51\u0029"),
    QStringLiteral("\u0028\u003F\u02CD\u003F\u002A\u0029\u0020"),
    QStringLiteral("\u0028\u00B0\u25A1\u00B0\uFF1B\u0029"),
    QStringLiteral("\u0028\u25CF\uFF35\u005F\uFF35\u25CF\u0029"),
};

const QString systemAdminAccount = QStringLiteral("brenik_admin");
const QString systemNoticeAccount = QStringLiteral("10004");

const QSet<QString> customNoticeTypes = { QStringLiteral("44"), QStringLiteral("46") };

const QVector<QString> specialGiftIds
    = { QStringLiteral("G28"), QStringLiteral("G35"), QStringLiteral("G29"), QStringLiteral("G36") };

// Video resolution enumeration values: 62 = 640x480, 64 = 960x720,
// 108 = 640x360, 110 = 960x540, 112 = 1280x720, 114 = 1920x1080.
const QVector<int> resolutionList = { 108, 110, 112, 114, 62, 64 };
const QVector<int> resolutionOrderA = { 62, 108, 110, 64, 112, 114 };
const QVector<int> resolutionOrderB = { 112, 108, 62, 110, 64, 114 };
