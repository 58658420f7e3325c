#!/usr/bin/env python3
"""Writes the default static data tables to config/dataTable/<Key>.json.

Each file: {"type": <int>, "name": "<key text>", "version": <int>, "rows": [...]}
with rows keyed by field name (see platform/cfgbase for what each manager
reads). Run from anywhere; the output is committed.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "config", "dataTable")

# Open-ended windows use 0; this one lies far ahead (2100-01-01).
FAR_FUTURE = 4102444800
PAST_END = 1700000000  # 2023-11-14, for an expired entry
SINCE = 1704067200     # 2024-01-01


def write(type_, name, rows, version=1):
    doc = {"type": type_, "name": name, "version": version, "rows": rows}
    path = os.path.join(OUT, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def compact(obj):
    return json.dumps(obj, ensure_ascii=False, separators=(",", ":"))


# ---- public configuration (0) -------------------------------------------

def public_config():
    speak = {
        "fun": [{"level": 0, "eq": 5000, "neq": 5000},
                {"level": 10, "eq": 3000, "neq": 4000},
                {"level": 30, "eq": 1000, "neq": 2000}],
        "noble": [{"level": 1, "eq": 3000, "neq": 3000},
                  {"level": 4, "eq": 1000, "neq": 1000},
                  {"level": 200, "eq": 0, "neq": 0}],
    }
    entries = [
        (190, "300", "每日免费礼物冷却时间（秒）"),
        (191, "G100", "每日免费礼物ID"),
        (301, "30", "绝杀时刻时长（秒）"),
        (304, "1", "房间投票开关"),
        (310, "0", "支付渠道：1 京东/淘宝，其他 支付宝/微信"),
        (331, "匿名送礼后，主播和其他观众将看不到你的昵称", "匿名送礼提示"),
        (364, "3", "印章红点阈值"),
        (372, "1", "高级礼物页签开关"),
        (375, "1", "红包按钮开关"),
        (379, "A172G01,A172G02,A172G03,A172G04", "雪花进度礼物"),
        (383, "A184G001,A184G002,A184G014,A184G026", "头条进度礼物"),
        (386, "1", "红包结果皮肤"),
        (388, "1", "关播任务提醒"),
        (389, "1", "触发文字特效"),
        (390, "1", "触发文字特效（聊天）"),
        (413, "PK期间请文明互动，理性消费", "PK邀请提示"),
        (414, "5000", "主播升级差值飘屏上限"),
        (433, "0", "充值等级礼包"),
        (442, "100000", "兄弟团红包上限"),
        (449, compact(speak), "发言间隔（毫秒）"),
        (482, "热度卡时长:2,单位小时", "热度卡"),
        (486, "1", "轮播收益角标/星级徽章"),
        (514, "0", "大厅灰色模式"),
        (533, "0", "H5禁止点击头像"),
        (535, "0", "皮肤边框关闭"),
        (536, "A191G11,lhspk", "礼物提示"),
    ]
    return [{"id": str(i), "value": v, "desc": d} for i, v, d in entries]


# ---- system configuration (1) -------------------------------------------

def system_config():
    banner = {"isShow": "1", "startTime": "2024-01-01 00:00:00", "endTime": "2099-12-31 23:59:59",
              "pictureUrl": "app/images/recharge/banner.png", "h5Url": "recharge/activity.html"}
    tabs = {"video": [
        {"name": "礼物", "code": 0, "status": 1, "isDefault": True},
        {"name": "活动", "code": 1, "status": 1, "isDefault": False},
        {"name": "星座", "code": 2, "status": 1, "isDefault": False},
        {"name": "贵族", "code": 4, "status": 1, "isDefault": False},
        {"name": "礼盒", "code": 5, "status": 1, "isDefault": False},
        {"name": "年度", "code": 7, "status": 0, "isDefault": False},
        {"name": "背包", "code": 102, "status": 1, "isDefault": False},
        {"name": "整蛊", "code": 103, "status": 1, "isDefault": False},
        {"name": "印章", "code": 104, "status": 1, "isDefault": False},
    ]}
    entries = [
        (17, "searchHint", "搜索主播昵称/房间号"),
        (32, "publicChat", "1"),
        (35, "liveTitleEdit", "1"),
        (36, "privateChatPhone", "1"),
        (55, "bankHolder", "深圳市科维网络科技有限公司"),
        (56, "bankAccount", "4000 0233 0910 0123 456"),
        (57, "bankBranch", "中国工商银行深圳南山支行"),
        (59, "rechargeNotice", "充值遇到问题？请联系在线客服"),
        (62, "pkLevelBadge", "1"),
        (68, "serviceGreeting", "您好，欢迎咨询在线客服，请问有什么可以帮您？"),
        (70, "movingBanner", "美女直播广播：(2)送给(3)(5)，价值(4)钻石"),
        (83, "publicChatPhone", "1"),
        (84, "prankPhone", "1"),
        (87, "connectMicPhone", "1"),
        (89, "hornMaintenance", "0"),
        (90, "bannerFunLevel", "30"),
        (103, "thanksLine", "感谢{}送出的礼物，么么哒"),
        (110, "rechargeBanner", compact(banner)),
        (146, "serviceAccount", "10000"),
        (147, "godNobility", "1"),
        (153, "activityNoticeLevel", "20"),
        (156, "prettyCardFragments", "10"),
        (165, "giftTabs", compact(tabs)),
        (168, "roomRankDecoration", "1"),
    ]
    return [{"id": str(i), "name": n, "value": v, "type": "0", "remark": ""} for i, n, v in entries]


# ---- nobility (2, 3, 4, 19) ---------------------------------------------

NOBLES = [
    (1, "游侠", 30000, 43200), (2, "骑士", 150000, 43200), (3, "男爵", 500000, 43200),
    (4, "伯爵", 1500000, 43200), (5, "公爵", 5000000, 43200), (6, "国王", 15000000, 43200),
    (90, "体验贵族", 0, 4320), (100, "回归贵族", 0, 10080), (110, "荣耀贵族", 0, 43200),
    (120, "传奇贵族", 0, 43200), (200, "神", 50000000, 43200),
]


def noble_consume():
    rows = []
    for level, name, price, minutes in NOBLES:
        returns = []
        for other, _, other_price, _ in NOBLES:
            returns.append(str(int(price * 0.3)) if other < level and other <= 6 and price else "0")
        rows.append({"id": level, "nobleName": name, "openPrice": str(price),
                     "openReturn": str(int(price * 0.9)), "upgradeReturns": returns,
                     "renewPrice": str(int(price * 0.8)), "renewReturn": str(int(price * 0.7)),
                     "validMinutes": minutes})
    return rows


def noble_config():
    rows = []
    for level, name, _, _ in NOBLES:
        car = "noble_car_%d" % level if level >= 3 and level not in (90, 100) else ""
        rows.append({"nobleId": str(level), "nobleName": name, "carId": car,
                     "badgeImage": "noble_badge_%d.png" % level})
    return rows


def noble_grade():
    return [{"id": level, "name": name, "sort": i} for i, (level, name, _, _) in enumerate(NOBLES)]


def noble_privilege():
    # (name, text, first base level owning it, value per step); 200 owns every
    # one, the trial level 90 owns what level 3 owns, the return level 100 the
    # rows every level owns (each text with a value), 110 and 120 what 5 and 6
    # own. The last row is the god's alone.
    rows_in = [("专属勋章", "佩戴{0}专属勋章", 1, 1), ("进场特效", "进入直播间展示{0}种进场特效", 1, 1),
               ("贵族表情", "可使用{0}套贵族表情", 1, 1), ("专属客服", "尊享一对一专属客服", 2, 0),
               ("贵族礼物", "可赠送贵族专属礼物", 2, 0), ("防踢", "不会被普通管理员踢出", 3, 0),
               ("防禁言", "不会被普通管理员禁言", 3, 0), ("开通返利", "开通返还{0}蓝钻", 1, 1),
               ("专属座驾", "赠送贵族专属座驾", 4, 0), ("开通广播", "开通时全站广播", 4, 0),
               ("隐身", "榜单与在线列表中隐身", 5, 0), ("神级光环", "全站独有的神级光环", 200, 0)]
    like = {90: 3, 100: 0, 110: 5, 120: 6}
    rows = []
    for i, (name, desc, first, step) in enumerate(rows_in, start=1):
        ids, values = [], []
        for level in (1, 2, 3, 4, 5, 6, 90, 100, 110, 120, 200):
            base = like.get(level, level)
            rank = 7 if level == 200 else base
            owned = level == 200 or (first <= 6 and (base >= first or (level == 100 and first == 1)))
            if owned:
                ids.append(str(level))
                if name == "开通返利":
                    prices = {n[0]: n[2] for n in NOBLES}
                    price = prices.get(level) or prices.get(base, 0)
                    values.append(str(price * 9 // 10))
                else:
                    values.append(str(step * max(1, rank - first + 1)) if step else "")
        rows.append({"id": i, "privilegeName": name, "privilegeDesc": desc,
                     "iconKey": "privilege_%d" % i, "greyIconKey": "privilege_%d_grey" % i,
                     "imageType": 1, "nobleIds": ",".join(ids),
                     "nobleValues": ",".join(values) if step else "", "remark": ""})
    return rows


# ---- gifts (24) -----------------------------------------------------------

def gift(id_, name, price, kind=0, tab=0, type_value=0, **extra):
    row = {"id": id_, "name": name, "description": extra.pop("description", "送给主播的" + name),
           "descUrl": extra.pop("descUrl", ""), "price": price, "kind": kind, "showTab": tab,
           "typeValue": type_value, "startTime": 0, "endTime": 0, "labelId": 0, "displayState": 0,
           "labelStartTime": 0, "labelEndTime": 0, "maxGroup": -1, "sendInterval": 0,
           "isShow": True, "isPlace": False, "animationScale": 1.0, "isFullScale": False,
           "bgAnimation": "", "bgAndAnimation": "", "bannerTextBefore": "送给", "bannerTextAfter": "",
           "family": 0, "image": id_ + ".png", "animation": "", "animationVersion": 0,
           "bgImage": "", "showTabIcon": ""}
    row.update(extra)
    return row


def gift_list():
    rows = [gift("G100", "小心心", 0, description="每日免费礼物", maxGroup=1, sendInterval=300)]
    ordinary = [("G01", "棒棒糖", 10), ("G02", "玫瑰", 20), ("G03", "么么哒", 50), ("G04", "666", 66),
                ("G05", "荧光棒", 100), ("G06", "啤酒", 200), ("G07", "比心", 520),
                ("G08", "钻戒", 1314), ("G09", "跑车", 5200), ("G10", "游艇", 13140),
                ("G11", "城堡", 52000), ("G12", "火箭", 131400)]
    for i, (gid, name, price) in enumerate(ordinary):
        extra = {"maxGroup": 1314 if price < 1000 else 99}
        if price >= 5200:
            extra.update(typeValue=1, animation="gift_" + gid.lower(), animationVersion=1,
                         animationScale=0.8, isFullScale=price >= 52000,
                         bgImage="bg_" + gid.lower() + ".png",
                         bgAnimation="giftbg_" + gid.lower(), bannerTextAfter="，太壕了！")
        if gid in ("G07", "G08"):
            extra.update(labelId=1, labelStartTime=SINCE, labelEndTime=FAR_FUTURE)
        rows.append(gift(gid, name, price, **extra))
    # Prank tab, in the order the panel adds them.
    for gid, name, price in [("G28", "整蛊泡泡", 100), ("G35", "整蛊蛋糕", 200),
                             ("G29", "整蛊面具", 500), ("G36", "整蛊喇叭", 1000)]:
        rows.append(gift(gid, name, price, kind=1, tab=103, sendInterval=10))
    rows.append(gift("G40", "救援卡", 300, kind=2, tab=103))
    # A lucky gift (the local server opens 跑车 from it) and a server-wide gift
    # without a background animation: its banner is the moving one.
    rows.append(gift("L01", "幸运星", 100, maxGroup=99, description="送出后随机开出礼物"))
    rows.append(gift("G13", "星际战舰", 66666, maxGroup=99, typeValue=1, animation="gift_g13",
                     animationVersion=1, isFullScale=True))
    # Level-locked and special cells.
    rows.append(gift("lhspk", "灵魂伴侣", 3344, kind=3, tab=0, typeValue=5, animation="gift_lhspk",
                     animationVersion=2, labelId=2, labelStartTime=SINCE, labelEndTime=FAR_FUTURE,
                     descUrl="gift/lhspk.html"))
    rows.append(gift("fdzlx", "风电之恋", 1888, kind=3, tab=0, typeValue=1, animation="gift_fdzlx"))
    rows.append(gift("A191G11", "真爱定格", 9999, kind=3, tab=1, typeValue=5, animation="gift_a191g11",
                     descUrl="gift/zadg.html"))
    # Constellation and noble tabs.
    for i, name in enumerate(["白羊座", "金牛座", "双子座", "巨蟹座"], start=1):
        rows.append(gift("X%02d" % i, name, 999, tab=2, typeValue=1, animation="gift_x%02d" % i))
    for level, name in [(1, "游侠之剑"), (3, "男爵之冠"), (6, "国王权杖")]:
        rows.append(gift("N%02d" % level, name, 2000 * level, tab=4, description="%s专属礼物" % name))
    # Gift boxes with lucky-bag contents (family 7), tab 5.
    for gid, name, price in [("A125G07", "幸运福袋", 1000), ("A125G09", "豪华福袋", 5000),
                             ("A125G10", "至尊福袋", 10000), ("A163G07", "中秋礼盒", 880),
                             ("A163G08", "团圆礼盒", 1880), ("A163G09", "月圆礼盒", 8880)]:
        rows.append(gift(gid, name, price, tab=5, family=7, showTabIcon="tab_" + gid.lower() + ".png"))
    # Festival gifts of the activity tab.
    for n in range(1, 9):
        rows.append(gift("A172G%02d" % n, "雪花礼物%d" % n, 100 * n, tab=1,
                         startTime=SINCE, endTime=FAR_FUTURE))
    for n in range(1, 9):
        rows.append(gift("A173G%02d" % n, "新春礼物%d" % n, 188 * n, tab=1))
    for gid, name, price in [("A176G11", "七夕鹊桥", 5200), ("A181G08", "周年蛋糕", 1000),
                             ("A181G10", "周年皇冠", 10000), ("A184G001", "头条火箭", 10000),
                             ("A184G002", "头条飞船", 52000), ("A184G014", "头条之星", 1000),
                             ("A184G016", "头条徽章", 500), ("A184G026", "头条花束", 200),
                             ("A184G027", "头条礼花", 300), ("A184G029", "头条烟火", 600),
                             ("A184G032", "头条王冠", 20000), ("A68G33", "经典之吻", 100),
                             ("A98G05", "挚爱永恒", 3344)]:
        rows.append(gift(gid, name, price, tab=1, typeValue=1 if price >= 5000 else 0,
                         animation="gift_" + gid.lower() if price >= 5000 else ""))
    rows.append(gift("A140G07", "过期礼物", 100, tab=1, startTime=1672531200, endTime=PAST_END,
                     description="已过期的活动礼物"))
    rows.append(gift("A140G08", "下架礼物", 100, tab=1, displayState=1, isShow=False))
    # Friend-chat gift panel (tab 3).
    for gid, name, price in [("F01", "早安", 10), ("F02", "晚安", 10), ("F03", "抱抱", 52), ("F04", "想你", 99)]:
        rows.append(gift(gid, name, price, tab=3))
    # PK props and goods: package items, not listed.
    for gid, name in [("pkProp_blood_60_10", "回血卡(10%)"), ("pkProp_blood_60_20", "回血卡(20%)"),
                      ("pkProp_guard_0_0", "守护盾"), ("BRO_SUMMON", "兄弟召集令"),
                      ("TREASURE_MAP_S", "藏宝图"), ("customized_car_card", "定制座驾卡"),
                      ("gender_card", "性别修改卡"), ("charge_box", "充值宝箱"), ("CheerHorn", "喝彩喇叭"),
                      ("ConfessionsHorn", "表白喇叭"), ("exp_card_100", "经验卡"),
                      ("noble_trial_3", "贵族体验卡"), ("profile_card", "资料卡"),
                      ("noble_vip_card", "超新星体验卡"), ("kefu_card", "客服卡"),
                      ("car_card_7d", "七天座驾卡"), ("invisible_card", "隐身卡"), ("heat_card", "热度卡"),
                      ("prank_card", "整蛊卡"), ("cute_number_card", "靓号卡"),
                      ("luckybag_helper", "福袋助手")]:
        rows.append(gift(gid, name, 0, kind=4, tab=102, isShow=False, description=name))
    # A package good that counts in the demo anchor votes.
    rows.append(gift("VT01", "投票券", 0, kind=4, tab=102, isShow=False, maxGroup=99,
                     description="为喜欢的主播投票"))
    # Collection-value lucky bags: the gifts they open (tab 99 lists none of
    # them, one has no name), their pages in four forms and the Qixi bags
    # with their tab backgrounds.
    bag_pages = {"A173G01": "2023/loveSeason/index.html", "A173G02": "http://h5.test/h5/2023/loveSeason/rule.html",
                 "A173G03": "HTTP://h5.test/h5/2023/loveSeason/rule.html", "A173G05": "",
                 "A173G06": "@other.host/x", "A173G04": "2023/loveSeason/index.html",
                 "A172G04": "2023/midAutumn/index.html"}
    for row in rows:
        if row["id"] in bag_pages:
            row["descUrl"] = bag_pages[row["id"]]
            row["description"] = "每次送出可开出福袋中的任意一个礼物"
    for gid, name, price in [("A173C01", "甜心糖果", 10), ("A173C02", "爱心气球", 52), ("A173C03", "玫瑰花束", 99),
                             ("A173C04", "浪漫烛光", 188), ("A173C05", "星光项链", 520),
                             ("A173C06", "缤纷甜心", 13140), ("A172C01", "桂花糕", 10), ("A172C02", "玉兔灯", 66),
                             ("A172C09", "圣光星使", 5400), ("A176C01", "鹊桥花灯", 10), ("A176C02", "银河彩带", 66),
                             ("A176C03", "织女锦囊", 188), ("A176C05", "", 52),
                             ("A176C06", "云鹊轻罗舞·七夕限定典藏版", 52000)]:
        rows.append(gift(gid, name, price, tab=99, description="福袋开出的礼物"))
    for gid, name, price, icon, page in [("A176G01", "七夕福袋", 520, "tab_a176g01.png", "2023/qixi/index.html"),
                                         ("A176G02", "七夕典藏福袋", 1314, "tab_a176g02.png",
                                          "http://h5.test/h5/2023/qixi/rule.html"),
                                         ("A176G03", "鹊桥福袋", 188, "", "")]:
        rows.append(gift(gid, name, price, tab=1, showTabIcon=icon, descUrl=page,
                         description="送出累计典藏值，集满必得云鹊轻罗舞"))
    return rows


def gift_label():
    return [{"id": 1, "text": "热门", "startColor": "#FF6A00", "endColor": "#FF2D55", "sort": 1, "remark": ""},
            {"id": 2, "text": "新品", "startColor": "#00C6FF", "endColor": "#0072FF", "sort": 2, "remark": ""},
            {"id": 3, "text": "限定", "startColor": "#B24BF3", "endColor": "#7F00FF", "sort": 3, "remark": ""},
            {"id": 4, "text": "周星", "startColor": "#FFD200", "endColor": "#F7971E", "sort": 4, "remark": ""},
            {"id": 5, "text": "专属", "startColor": "#43E97B", "endColor": "#38F9D7", "sort": 5, "remark": ""}]


# ---- levels, medals, frames, cars -----------------------------------------

TIERS = ["平民", "骑士", "子爵", "伯爵", "侯爵", "公爵", "郡王", "亲王", "国王", "皇帝",
         "大帝", "天尊", "神王", "至尊", "传说"]


def fun_level():
    rows = []
    for level in range(1, 151):
        tier = TIERS[(level - 1) // 10]
        rows.append({"level": level, "name": "%s%d" % (tier, (level - 1) % 10 + 1), "shortName": str(level),
                     "tierName": tier, "image": "funlevel_%d.png" % level,
                     "flash": "fun_badge_%d" % level if level >= 100 else "",
                     "entrance": "fun_enter_%d" % level if level >= 50 and level % 10 == 0 else "",
                     "upgrade": "fun_upgrade_%d" % ((level - 1) // 10 + 1) if level >= 30 else ""})
    return rows


def anchor_level():
    names = ["新秀", "偶像", "明星", "巨星", "天王"]
    return [{"level": lv, "name": "%s%d" % (names[(lv - 1) // 8], (lv - 1) % 8 + 1), "score": (lv - 1) ** 2 * 1000}
            for lv in range(1, 41)]


def anchor_labels():
    return [{"id": i, "name": n} for i, n in enumerate(["唱歌", "跳舞", "聊天", "游戏", "户外", "才艺", "脱口秀", "乐器"], 1)]


def medal():
    rows = [{"id": str(1000 + i), "name": n, "image": "medal_%d.png" % (1000 + i), "shouHuImage": ""}
            for i, n in enumerate(["年度人气王", "年度土豪", "周星冠军", "活动达人", "元老勋章", "新春勋章"], 1)]
    rows += [{"id": "sh%d" % i, "name": "守护%s" % n, "image": "medal_sh%d.png" % i, "shouHuImage": "shouhu_%d.png" % i}
             for i, n in enumerate(["青铜", "白银", "黄金", "钻石"], 1)]
    # The guard-group medals by guard days: 30 (and any other), 180, 360, 36000.
    rows += [{"id": mid, "name": n, "image": "", "shouHuImage": "shouhu_%s.png" % mid}
             for mid, n in [("201", "守护·月"), ("202", "守护·半年"), ("203", "守护·年"), ("480", "守护·一生")]]
    return rows


def image_frame():
    rows = []
    for i in range(1, 11):
        fid = 1000 + i
        animated = i > 6
        rows.append({"id": fid, "kind": 4 if i == 10 else (1 if i % 2 else 2), "name": "头像框%d" % i,
                     "file": "frame_%d.png" % fid, "animation": "txk_%d" % fid if animated else ""})
    return rows


def image_car():
    rows = []
    # "number" is the mount lane's show type: 0 normal, 1 large at the right edge, 2 large and centred.
    cars = [("101", "小绵羊", "0", 0), ("102", "敞篷跑车", "1", 0), ("103", "越野车", "1", 0), ("104", "直升机", "1", 1),
            ("105", "飞天扫帚", "1", 0), ("106", "麋鹿雪橇", "1", 2)]
    for cid, name, type_, show in cars:
        rows.append({"id": cid, "type": type_, "date": "2099-12-31T23:59:59", "name": name, "number": show,
                     "image": "car_%s.png" % cid, "flash": "car_%s" % cid if type_ == "1" else ""})
    for level, name, _, _ in NOBLES:
        if level >= 3 and level not in (90, 100):
            rows.append({"id": "noble_car_%d" % level, "type": "1", "date": "2099-12-31T23:59:59",
                         "name": name + "座驾", "number": 0, "image": "noble_car_%d.png" % level,
                         "flash": "noble_car_%d" % level})
    rows.append({"id": "customized_car_card", "type": "0", "date": "2099-12-31T23:59:59", "name": "定制座驾卡",
                 "number": 0, "image": "customized_car_card.png", "flash": ""})
    return rows


# ---- chat -------------------------------------------------------------------

def bubble():
    rows = []
    for i, (name, kind) in enumerate([("默认气泡", "0"), ("粉色少女", "0"), ("星空", "0"), ("游侠气泡", "1"),
                                      ("男爵气泡", "1"), ("国王气泡", "1"), ("新春气泡", "0"), ("周年气泡", "0")], 1):
        rows.append({"id": str(i), "kind": kind, "name": name, "image": "bubble_%d.png" % i,
                     "chatImage": "bubble_%d_chat.png" % i, "border": "17" if i % 2 else "20", "padding": "-10"})
    return rows


def message():
    rows = [
        ("44", "扩列广场", "0", "", "{1}邀请你加入#2#扩列广场", "去看看", 7, "square/index.html", 2),
        ("46", "扩列广场", "0", "", "你在扩列广场的动态收到了{1}条新评论", "查看", 7, "square/comment.html", 2),
        ("1103", "禁播通知", "1103", "", "你的直播间因违规被{1}，请遵守直播规范", "", 0, "", 5),
        ("1104", "禁播通知", "1104", "", "你的直播间已被{1}，如有疑问请联系客服", "联系客服", 8, "", 5),
        ("101", "开播提醒", "0", "", "你关注的主播{1}开播啦，快去看看吧", "进入直播间", 1, "", 6),
        ("102", "关注提醒", "0", "", "{1}关注了你", "查看", 2, "", 6),
        ("103", "贵族开通", "0", "", "恭喜你成功开通{1}，尊享#3#贵族特权", "了解特权", 3, "", 16),
        ("104", "贵族到期", "0", "", "你的{1}将于{2}到期，记得续费哦", "续费", 4, "", 16),
        ("105", "充值成功", "0", "", "你已成功充值{1}#2#", "", 0, "", 17),
        ("106", "大额充值", "0", "", "大额充值请联系客服，单笔满{1}元享专属服务", "立即充值", 5, "", 17),
        ("107", "节目预告", "0", "", "你预约的节目《{1}》将于{2}开始", "查看节目", 6, "", 18),
        ("108", "活动通知", "0", "", "#1#年度盛典开启，{1}等你来战", "查看活动", 7, "activity/annual.html", 20),
        ("109", "客服回复", "0", "", "客服已回复你的问题：{1}", "联系客服", 8, "", 21),
        ("110", "礼物到账", "0", "", "{1}送给你{2}个{3}", "", 0, "", 2),
        ("131", "贵族开通", "0", "", "恭喜<font color=#FFE384>{1}</font>开通了<font color=#FFE384>{2}</font>，尊享贵族特权", "", 0, "", 0),
        ("132", "贵族续费", "0", "", "恭喜<font color=#FFE384>{1}</font>续费了<font color=#FFE384>{2}</font>，已连续{3}个月", "", 0, "", 0),
        ("133", "贵族过期", "0", "", "<font color=#FFE384>{1}</font>的<font color=#FFE384>{2}</font>已过期", "", 0, "", 0),
        # Requests answered with agree or refuse, the answers and the safety notices.
        ("1001", "好友申请", "0", "", "{1}想加你为好友", "", 0, "", 2),
        ("1004", "公会申请", "0", "", "{1}申请加入公会{2}", "", 0, "", 5),
        ("1005", "公会消息", "0", "", "你已成功加入公会{1}", "", 0, "", 5),
        ("1007", "群申请", "0", "", "{1}申请加入群{2}", "", 0, "", 6),
        ("1008", "群消息", "0", "", "你已成功加入群{1}", "", 0, "", 6),
        ("12017", "兄弟团申请", "0", "", "{1}申请加入兄弟团{2}", "", 0, "", 20),
        ("12018", "兄弟团消息", "0", "", "团长{1}已同意你加入兄弟团{2}", "", 0, "", 20),
        ("12024", "兄弟团申请", "0", "", "{1}申请加入兄弟团{2}，等待团长审核", "", 0, "", 20),
        ("12028", "安全提醒", "0", "", "你的账号在新设备登录，如非本人操作请及时修改密码", "", 0, "", 21),
        ("12029", "防骗提醒", "0", "", "检测到{1}向你发送了可疑链接，请谨防诈骗，切勿向陌生人转账", "", 0, "", 21),
        # One of each jump: the link word inside the text, at its end, absent or empty.
        ("2000", "实名认证", "0", "", "你的账号于{1}完成实名认证，查看详情", "查看详情", 0, "", 16),
        ("2001", "开播提醒", "0", "", "你关注的主播{1}正在直播，进入直播间看看吧", "进入直播间", 1, "", 18),
        ("2002", "访客提醒", "0", "", "{1}查看了你的主页", "查看资料", 2, "", 16),
        ("2003", "贵族特权", "0", "", "开通贵族即可享受#3#专属特权，了解贵族特权", "了解贵族特权", 3, "", 17),
        ("2004", "贵族续费", "0", "", "你的{1}贵族将于{2}到期，立即续费可保留全部特权", "立即续费", 4, "", 17),
        ("2005", "大额充值", "0", "", "单笔充值满{1}元可享大额充值专属通道，点击本条消息了解", "", 5, "", 17),
        ("2006", "节目开播", "0", "", "你预约的节目《{1}》开始了，去观看", "去观看", 6, "", 18),
        ("2007", "活动通知", "0", "", "#1#周年庆火热进行中，点击查看活动详情", "活动详情", 7, "activity/anniversary.html", 16),
        ("2008", "举报受理", "0", "", "你的举报已受理，处理结果将通过消息通知你", "查看进度", 8, "", 16),
        ("2010", "大额充值", "0", "", "单笔充值满{1}元可联系客服开通大额通道", "联系客服", 5, "", 17),
        ("2009", "审核结果", "0", "", "你的开播申请未通过审核，如有疑问请[联系客服]", "", 0, "", 16),
    ]
    return [{"id": a, "title": b, "msgType": c, "remark": d, "content": e, "linkText": f,
             "jumpType": g, "jumpPath": h, "tabType": t} for a, b, c, d, e, f, g, h, t in rows]


def quick_input():
    phrases = ["主播好棒！", "666666", "来了来了", "主播唱得真好听", "关注主播不迷路",
               "晚上好呀", "求翻牌", "礼物走一波"]
    return [{"id": str(i), "text": t} for i, t in enumerate(phrases, 1)]


def user_stamp():
    names = [("小可爱", 100), ("大帅哥", 100), ("女神", 200), ("土豪", 500), ("萌新", 50),
             ("话痨", 100), ("戏精", 200), ("锦鲤", 520)]
    return [{"id": str(i), "name": n, "price": p, "image": "stamp_%d.png" % i} for i, (n, p) in enumerate(names, 1)]


def fun_stamp():
    return [{"id": "fs1", "name": "新春快乐", "start": SINCE, "end": FAR_FUTURE, "price": 1000, "image": "funstamp_fs1.png"},
            {"id": "fs2", "name": "中秋团圆", "start": SINCE, "end": FAR_FUTURE, "price": 800, "image": "funstamp_fs2.png"},
            {"id": "fs3", "name": "往年印章", "start": 1672531200, "end": PAST_END, "price": 500, "image": "funstamp_fs3.png"}]


def doutu():
    groups = {1: ["猫咪", "哈哈", "委屈", "生气", "比心", "晚安", "加油", "拜拜"],
              2: ["熊猫", "害羞", "吃瓜", "震惊", "点赞", "无语", "开心", "再见"],
              3: ["小狗", "撒娇", "困了", "哭哭", "鼓掌", "疑问", "得意", "爱你"]}
    rows = []
    for group, names in groups.items():
        rows.append({"group": group, "index": 0, "name": "tab", "image": "doutu_%d_0.png" % group})
        for i, name in enumerate(names, 1):
            rows.append({"group": group, "index": i, "name": name, "image": "doutu_%d_%d.gif" % (group, i)})
    return rows


# ---- room -------------------------------------------------------------------

def h5_config():
    pages = [(3, "举报规则", "report/rules.html"), (16, "聊天活动", "chat/action.html"),
             (21, "PK等级规则", "pk/levelRules.html"), (24, "喇叭确认", "horn/confirm.html"),
             (25, "充值协议", "recharge/agreement.html"), (26, "充值等级", "recharge/level.html"),
             (40, "直播间大Banner", "room/banner.html"), (41, "节目预告", "program/preview.html"),
             (42, "PK积分规则", "pk/scoreRules.html"), (43, "道具说明", "goods/props.html"),
             (44, "藏宝图", "goods/treasureMap.html"), (45, "首充", "firstRecharge/index.html"),
             (46, "首充Banner", "firstRecharge/banner.html"), (47, "文明公约", "rules/civility.html"),
             (52, "道具详情", "goods/detail.html"), (54, "充值等级礼包", "recharge/levelPack.html"),
             (55, "宝箱活动", "activity/treasureBox.html?from=pc"), (56, "神界贵族", "noble/god.html"),
             (57, "防骗指南", "safety/antiFraud.html"), (58, "直播规范", "rules/live.html"),
             (59, "公会规范", "rules/union.html"), (60, "防骗课堂", "safety/antiFraudClass.html"),
             (61, "用户规范", "rules/user.html"), (63, "真爱定格", "capture/index.html?from=pc")]
    return [{"id": i, "name": n, "url": u} for i, n, u in pages]


def flash_names(frames, levels):
    names = ["cybydx1", "ic_gj_spf", "cjhd_bp_gp_nwe1", "cjhd_bp_gp_nwe2", "chhd_bp_lt2",
             "app_icon_hbdd01", "hb_cj", "app_ndhj_zbfm04", "ic_jhj", "dwbaoxiang2", "bxll_fjjb",
             "djsg11", "app_148xdt_01", "hf_yssh_enter01", "hf_wymj_enter01", "stream_show_01"]
    for level, _, _, _ in NOBLES:
        names += ["gzxzxiao%d" % level, "gzxzxiaonew%d" % level]
    names += ["pkbox_lv%d" % i for i in range(1, 6)]
    # the PK treasure box by level
    names += ["yypkysbx", "yypkzzbx", "yypkwzbx"]
    # info-bar backgrounds of the two entrance lanes by wealth level
    names += ["cfzjhffw44", "cfhffw4", "cfhfzjc33", "cfhfqw3", "cfzjhfgw2", "cfhfgw2", "cfzjhf11", "cfhfdw1",
              "cfdjrcsz03", "cfdjrcsz04"]
    # noble banners of the entrance lane
    names += ["gzhf%d" % i for i in (1, 2, 3, 4, 5, 6, 100)]
    names += ["app_146xgz_jc01", "app_146xgz_jc02", "app_146xgz_jc03", "hf_sgz_enter02"]
    names += [f["animation"] for f in frames if f["animation"]]
    for lv in levels:
        names += [n for n in (lv["entrance"], lv["upgrade"], lv["flash"]) if n]
    seen = []
    for n in names:
        if n not in seen:
            seen.append(n)
    return [{"name": n, "version": 1, "url": "app/flash/%s.zip" % n, "desc": ""} for n in seen]


def banners(voice):
    ms = 1704067200000
    far = FAR_FUTURE * 1000
    if voice:
        rows = [(201, 1, "app/images/banner/voice_201.png", 1, "voice/activity.html", 1, 0, "语音活动"),
                (202, 2, "app/images/banner/voice_202.png", 5, "voice/rank.html", 3, 1, "语音榜单"),
                (203, 3, "voice/banner.html", 1, "voice/banner.html", 1, 0, "语音H5"),
                (204, 1, "app/images/banner/voice_204.png", 1, "voice/mobile.html", 2, 0, "仅移动端")]
    else:
        rows = [(101, 1, "app/images/banner/video_101.png", 1, "activity/annual.html", 1, 0, "年度盛典"),
                (102, 2, "app/images/banner/video_102.png", 5, "activity/weekStar.html", 3, 1, "周星榜"),
                (103, 3, "room/banner.html", 0, "", 1, 0, "直播间活动"),
                (104, 1, "app/images/banner/video_104.png", 1, "firstRecharge/banner.html", 1, 1, "首充福利"),
                (105, 2, "app/images/banner/video_105.png", 0, "", 2, 0, "仅移动端")]
    return [{"id": i, "type": t, "address": a, "jumpType": j, "jumpUrl": u, "startTime": ms, "endTime": far,
             "client": c, "halfScreen": h, "icon": "app/images/banner/icon_%d.png" % i, "title": title}
            for i, t, a, j, u, c, h, title in rows]


def pc_skin():
    return [{"id": 1, "location": 0, "image": "skin_border.png", "startTime": 0, "endTime": 0},
            {"id": 2, "location": 1, "image": "skin_overlay.png", "startTime": 0, "endTime": 0},
            {"id": 3, "location": 0, "image": "skin_border_2023.png", "startTime": 1672531200, "endTime": PAST_END}]


def fans_config():
    # The purchase card's four durations: 1, 6 and 12 months and the lifetime (360 days too).
    return [{"id": "1", "name": "1个月", "price": "1000", "days": 30},
            {"id": "2", "name": "6个月", "price": "5400", "days": 180},
            {"id": "3", "name": "12个月", "price": "10000", "days": 360},
            {"id": "4", "name": "一生", "price": "19800", "days": 360}]


def recreation():
    return [{"id": "1", "name": "骰子", "animation": "yl_shaizi", "playType": "1,6,30,1", "version": 1},
            {"id": "2", "name": "猜拳", "animation": "yl_caiquan", "playType": "2,3,20,1", "version": 1},
            {"id": "3", "name": "幸运转盘", "animation": "yl_zhuanpan", "playType": "3,8,40,1", "version": 1}]


def first_recharge():
    return [{"id": "1", "taskName": "首次充值", "type": 1, "target": 1, "title": "首充好礼", "subTitle": "充值任意金额",
             "awardImages": "award_car,award_bubble,award_medal", "awardNames": "座驾7天,专属气泡,首充勋章",
             "description": "首次充值任意金额##即可领取\n价值##元礼包", "figures": "1,88",
             "note": "奖励将在充值后发放", "lineBreaks": "1"},
            {"id": "2", "taskName": "累计充值", "type": 2, "target": 100, "title": "累充有礼", "subTitle": "累计充值100元",
             "awardImages": "award_frame,award_gift", "awardNames": "头像框15天,礼物x10",
             "description": "累计充值满##元\n额外赠送##个礼物", "figures": "100,10",
             "note": "活动期间有效", "lineBreaks": "1"},
            {"id": "3", "taskName": "连续充值", "type": 3, "target": 3, "title": "连充奖励", "subTitle": "连续3天充值",
             "awardImages": "award_noble", "awardNames": "游侠贵族3天",
             "description": "连续##天充值\n即可体验贵族", "figures": "3", "note": "", "lineBreaks": "1"}]


def group_welcome():
    texts = ["欢迎新朋友加入，大家多多关照！", "热烈欢迎，一起给主播打call吧", "欢迎入团，以后就是一家人啦",
             "新人报到，快来打个招呼", "欢迎欢迎，团里有福利哦", "来了就别走啦，欢迎加入"]
    return [{"id": str(i), "text": t} for i, t in enumerate(texts, 1)]


def main():
    os.makedirs(OUT, exist_ok=True)
    frames = image_frame()
    levels = fun_level()
    write(0, "PublicConfig", public_config(), version=3)
    write(1, "SystemConfig", system_config(), version=4)
    write(2, "NobleConsume", noble_consume())
    write(3, "NobleConfig", noble_config())
    write(4, "NobleGrade", noble_grade())
    write(5, "FansConfig", fans_config(), version=2)
    write(6, "FlashConfig", flash_names(frames, levels), version=2)
    write(8, "AnchorLevel", anchor_level())
    write(9, "UserStamp", user_stamp())
    write(15, "QuickInput", quick_input())
    write(18, "BubbleConfig", bubble())
    write(19, "NoblePrivilege", noble_privilege())
    write(21, "H5WebConfig", h5_config(), version=2)
    write(22, "Message", message())
    write(24, "GiftList", gift_list(), version=6)
    write(25, "ImageCarInfo", image_car())
    write(26, "Medal", medal(), version=2)
    write(27, "ImageFrameInfo", frames)
    write(33, "CS_AnchorLableList", anchor_labels())
    write(34, "GiftLabel", gift_label())
    write(40, "Banner", banners(False))
    write(61, "FunLevel", levels)
    write(71, "PCSkin", pc_skin())
    write(81, "FunStamp", fun_stamp())
    write(82, "VoiceBanner", banners(True), version=2)
    write(83, "Doutu", doutu())
    write(84, "Recreation", recreation())
    write(85, "FirstRechargeBox", first_recharge())
    write(86, "GroupWelcome", group_welcome())
    return 0


if __name__ == "__main__":
    sys.exit(main())
