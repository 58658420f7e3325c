// The local server's chat page: draws the client's lines as text and sends
// the page actions back through the "content" object.
(function () {
    "use strict";
    var MAX_LINES = 300;
    var content = null;
    var params = new URLSearchParams(window.location.search);
    var imageRoot = params.get("LOGO_SERVER_ROOT") || "";

    function send(object) {
        if (content)
            content.JsToCpp(JSON.stringify(object));
    }

    function str(value) {
        return value === undefined || value === null ? "" : String(value);
    }

    function text(value, className) {
        var span = document.createElement("span");
        span.textContent = str(value);
        if (className)
            span.className = className;
        return span;
    }

    // A name that opens the user's card; a right click asks for the user's
    // menu (variant 2 on private lines, 1 elsewhere). The page's own click
    // listeners read these marks: a line keeps no listener of its own.
    function userName(name, userId, variant) {
        var span = text(name, "name");
        if (str(userId) !== "") {
            span.dataset.userId = str(userId);
            span.dataset.userName = str(name);
            span.dataset.variant = String(variant || 1);
        }
        return span;
    }

    var CLOAK_NAME = "身披勇士斗篷的用户";

    // A party of a gift line: a user who wears the warrior cloak goes by the
    // cloak's name, an anonymous sender by "神秘人"; neither opens a card.
    function party(who, anonymous) {
        if (who.cloak === true)
            return userName(CLOAK_NAME, "");
        return anonymous ? userName("神秘人", "") : userName(who.nickName, who.userId);
    }

    // A cloaked party shows no noble tag either.
    function partyBadge(level, cloaked) {
        return !cloaked && Number(level) > 0 ? nobleBadge(level) : null;
    }

    function nobleBadge(level) {
        var span = text("贵" + str(level), "noble");
        span.dataset.action = JSON.stringify({publicAction: 2, nobleId: str(level), nobleLevel: Number(level) || 0});
        return span;
    }

    function button(label, action) {
        var b = document.createElement("button");
        b.className = "act";
        b.textContent = label;
        b.dataset.action = JSON.stringify(action);
        return b;
    }

    // Pictures come only from the image server the page was given: the
    // address a text names there, or "" for one it does not. A busy room
    // names the same few pictures on line after line, so each text's answer
    // is kept (up to MAX_CHECKED texts) rather than parsed anew.
    var MAX_CHECKED = 256;
    var checkedPictures = new Map();
    function pictureAddress(url) {
        try {
            var address = new URL(url, imageRoot);
            var root = new URL(imageRoot);
            if ((address.protocol !== "http:" && address.protocol !== "https:") || address.host !== root.host)
                return "";
            return address.href;
        } catch (e) {
            return "";
        }
    }
    function checkedPicture(url) {
        var address = checkedPictures.get(url);
        if (address === undefined) {
            if (checkedPictures.size >= MAX_CHECKED)
                checkedPictures.clear();
            address = pictureAddress(url);
            checkedPictures.set(url, address);
        }
        return address;
    }
    function picture(url) {
        url = str(url);
        var address = url === "" ? "" : checkedPicture(url);
        if (address === "")
            return null;
        var img = document.createElement("img");
        img.className = "pic";
        img.src = address;
        return img;
    }

    // The client's rich text, rebuilt from an inert parse: only text, a few
    // tags and #RRGGBB colours are kept.
    var TAGS = {FONT: "span", SPAN: "span", P: "span", B: "b", BR: "br", DIV: "span"};
    function colourOf(node) {
        var colour = node.getAttribute("color") || "";
        var style = (node.getAttribute("style") || "").match(/color\s*:\s*(#[0-9A-Fa-f]{6})\b/);
        if (style)
            colour = style[1];
        return /^#[0-9A-Fa-f]{6}$/.test(colour) ? colour : "";
    }
    function rebuild(from, to) {
        for (var child = from.firstChild; child; child = child.nextSibling) {
            if (child.nodeType === Node.TEXT_NODE) {
                to.appendChild(document.createTextNode(child.nodeValue));
            } else if (child.nodeType === Node.ELEMENT_NODE) {
                var tag = TAGS[child.tagName];
                if (!tag) {
                    rebuild(child, to);
                    continue;
                }
                var element = document.createElement(tag);
                var colour = colourOf(child);
                if (colour)
                    element.style.color = colour;
                to.appendChild(element);
                rebuild(child, element);
            }
        }
    }
    // Markup is parsed in a document of its own, never the page's; plain
    // text needs no parsing and goes in as it is.
    function rich(markup) {
        markup = str(markup);
        if (!/[<&]/.test(markup))
            return document.createTextNode(markup);
        var span = document.createElement("span");
        var doc = new DOMParser().parseFromString(markup, "text/html");
        rebuild(doc.body, span);
        return span;
    }

    // A line goes in at once when the page took none for UPDATE_MS; the
    // others wait until then and go in together: a few updates of the page
    // a second however many lines arrive, the newest MAX_LINES kept. In a
    // flood (an update of more than FLOOD_LINES lines) the next update waits
    // FLOOD_UPDATE_MS: lines no one can read as they pass cost fewer page
    // updates, and the page is back to UPDATE_MS once the flood is over. A
    // timer, not a frame, so that a page without frames still takes them.
    var UPDATE_MS = 100;
    var FLOOD_UPDATE_MS = 250;
    var FLOOD_LINES = 4;
    var pending = document.createDocumentFragment();
    var flushQueued = false;
    var lastUpdate = -FLOOD_UPDATE_MS;
    var updateWait = UPDATE_MS;

    function keepNewest(node) {
        while (node.childNodes.length > MAX_LINES)
            node.removeChild(node.firstChild);
    }

    function flush() {
        flushQueued = false;
        if (!pending.firstChild)
            return;
        updateWait = pending.childNodes.length > FLOOD_LINES ? FLOOD_UPDATE_MS : UPDATE_MS;
        var lines = document.getElementById("lines");
        lines.appendChild(pending);
        keepNewest(lines);
        window.scrollTo(0, document.body.scrollHeight);
        lastUpdate = window.performance.now();
    }

    function queueFlush() {
        if (flushQueued)
            return;
        flushQueued = true;
        window.setTimeout(flush, Math.max(0, lastUpdate + updateWait - window.performance.now()));
    }

    // atHead: an earlier line (the room's history) goes above those shown,
    // at once and after the waiting ones.
    function add(type, parts, atHead) {
        var line = document.createElement("div");
        line.className = "line";
        line.setAttribute("data-type", str(type));
        // Plain texts go in as text nodes: a line holds elements only where a
        // part has a look or a mark of its own.
        parts.forEach(function (part) {
            if (part === null || part === undefined)
                return;
            line.appendChild(typeof part === "string" ? document.createTextNode(part) : part);
        });
        if (atHead) {
            flush();
            var lines = document.getElementById("lines");
            lines.insertBefore(line, lines.firstChild);
            keepNewest(lines);
            window.scrollTo(0, document.body.scrollHeight);
            return line;
        }
        pending.appendChild(line);
        keepNewest(pending);
        if (!flushQueued && window.performance.now() - lastUpdate >= updateWait)
            flush();
        else
            queueFlush();
        return line;
    }

    function enterButton(o) {
        return o.showEnterRightNow === false ? null : button("立即进入", {publicAction: 8, roomId: str(o.roomId)});
    }

    function info(o) {
        return o && typeof o === "object" ? o : {};
    }

    // Gifts in a group times the groups sent.
    function giftCount(o) {
        return (Number(o.giftNum) || 0) * Math.max(1, Number(o.groupNum) || 1);
    }

    var RENDER = {
        1: function (o) { return [picture(o.bubbleUrl), rich(o.text)]; },
        2: function (o) {
            var from = info(o.fromInfo), to = info(o.toInfo);
            return [partyBadge(from.nobleLevel, from.cloak === true),
                    party(from, from.anonymous), " 送给 ", party(to, false), " " + str(o.giftName), picture(o.giftUrl),
                    " x" + str(giftCount(o)) + (Number(o.giftCombo) > 1 ? " 连击" + str(o.giftCombo) : ""),
                    o.luckyGiftName ? " 开出" + str(o.luckyGiftName) : null, picture(o.luckyGiftUrl)];
        },
        3: function (o) {
            return [userName(o.fromName), " 送给 ", userName(o.toName), picture(o.giftUrl), " 幸运中奖 ",
                    picture(o.luckyUrl), str(o.higher)];
        },
        4: function (o) {
            return [userName(o.fromName), " 给 ", userName(o.toName), " 盖章 " + str(o.stampName),
                    Number(o.duration) > 0 ? " " + str(o.duration) + "分钟" : null];
        },
        5: function (o) { return [rich(o.notifyText), Number(o.mod) === 3 && o.isDouble ? " (双倍)" : null]; },
        6: function (o) { return [userName(o.nickName), " 财富等级升至 " + str(o.newFunLevel) + " " + str(o.newFunName)]; },
        7: function (o) { return [userName(o.nickName), " 魅力等级升至 " + str(o.newCharmLevel) + " " + str(o.newCharmName)]; },
        9: function (o) {
            return [partyBadge(o.nobleLevel, o.cloak), picture(o.cuteType),
                    userName(o.cloak ? "神秘人" : o.userName, o.cloak ? "" : o.userId), " 进入直播间", picture(o.carUrl)];
        },
        10: function (o) {
            // A cloaked sender shows neither name nor avatar nor noble tag.
            return [o.timeStamp ? str(o.timeStamp) + " " : null, o.cloak ? null : picture(o.logoUrl),
                    partyBadge(o.nobleLevel, o.cloak),
                    userName(o.cloak ? CLOAK_NAME : (o.userName !== undefined ? o.userName : o.author),
                             o.cloak ? "" : o.userId), "：", rich(o.text)];
        },
        11: function (o) { return [o.isSelf ? "我：" : userName(o.userName, o.userId, 2), o.isSelf ? null : "：", text(o.text)]; },
        15: function (o) {
            var from = info(o.fromInfo), to = info(o.toInfo);
            return [userName(from.nickName, from.userId), " 给 ", userName(to.nickName, to.userId),
                    " 头戴 " + str(o.headStampName || o.stampName), " " + str(o.validTime)];
        },
        18: function (o) {
            return ["红包雨开启 ", button("查看结果", {publicAction: 10, activityId: str(o.activityId),
                                                      periodIndex: str(o.periodIndex), hongbaoId: str(o.hongbaoId)})];
        },
        19: function (o) { return ["年度宝箱已开奖 ", button("查看结果", {publicAction: 11, activityId: str(o.activityId)})]; },
        20: function (o) {
            return [picture(o.bubbleUrl), str(o.time) + " ", userName(o.nickName), o.inRoom ? " 就在本直播间" : null,
                    button("去看看", {publicAction: 21, roomId: str(o.roomId), templateId: str(o.templateId)})];
        },
        21: function (o) { return [rich(o.message), button("查看", {publicAction: 22, targetId: str(o.targetId)})]; },
        22: function (o) {
            return [picture(o.bubbleUrl), userName(o.userName), " 获奖 ",
                    button("查看", {publicAction: 14, activityId: str(o.activityId), awardId: str(o.awardId)})];
        },
        23: function (o) {
            return [userName(o.userName, o.userId), " 打开了整蛊菜单 ", button("整蛊", {publicAction: 4})];
        },
        24: function (o) {
            return [userName(o.isCloak ? "神秘人" : o.userName, o.isCloak ? "" : o.userId), " 选择了整蛊：", text(o.content),
                    button("巅峰整蛊", {publicAction: 24})];
        },
        25: function (o) {
            return [picture(o.bubbleUrl), rich(o.text), button("去投票", {publicAction: 17, voteType: Number(o.voteType) || 0})];
        },
        26: function (o) {
            return [rich(o.rainMessage), button("查看奖励", {publicAction: 18, rainId: str(o.rainId)})];
        },
        27: function (o) {
            return [picture(o.bubbleUrl), picture(o.icon), o.showBroMedal ? text(str(o.broGroupName) + str(o.broGroupLevel), "noble") : null,
                    rich(o.text)];
        },
        29: function (o) { return [userName(o.userName, o.userId), " 选择了才艺：" + str(o.talentName)]; },
        31: function (o) { return [picture(o.bubbleUrl), rich(o.text), button("进入", {publicAction: 8, roomId: str(o.roomId)})]; },
        32: function (o) { return [rich(o.text)]; },
        34: function (o) { return [picture(o.bubbleUrl), rich(o.text), enterButton(o)]; },
        35: function (o) {
            return [picture(o.bubbleUrl), rich(o.text), o.showEnterRightNow === false ? null
                    : button("立即进入", {publicAction: 28, roomId: str(o.roomId), webUrl: str(o.webUrl)})];
        },
        38: function (o) { return [picture(o.bubbleUrl), rich(o.text), button("活动详情", {publicAction: 3})]; },
        // The freeze frame's page opens in the client's half-size browser.
        39: function (o) {
            return [picture(o.imageUrl), userName(o.userName), " 真爱定格 " + str(o.scale),
                    str(o.url) === "" ? null : button("查看", {action: 4, url: str(o.url), half: true})];
        }
    };

    function onLine(textLine) {
        var o;
        try {
            o = JSON.parse(textLine);
        } catch (e) {
            return;
        }
        if (!o || typeof o !== "object")
            return;
        if (o.action === 1 && Array.isArray(o.userIds)) {
            add("action1", [text("风险用户提醒：" + o.userIds.map(str).join("，"), "notice")]);
            return;
        }
        var type = Number(o.type);
        if (type === 0) {
            document.getElementById("lines").textContent = "";
            pending.textContent = "";
            return;
        }
        var render = RENDER[type];
        var line = add(type, render ? render(o) : [rich(o.text)], o.insertHead === true);
        if (o.isError)
            line.className += " error";
    }

    function marked(event, key) {
        var target = event.target;
        var element = target && target.nodeType === Node.ELEMENT_NODE ? target : target && target.parentElement;
        while (element && !(key in element.dataset))
            element = element.parentElement;
        return element;
    }

    document.addEventListener("click", function (event) {
        var actor = marked(event, "action");
        if (actor) {
            send(JSON.parse(actor.dataset.action));
            return;
        }
        var user = marked(event, "userId");
        if (user)
            send({publicAction: 1, userId: user.dataset.userId});
    });
    document.addEventListener("contextmenu", function (event) {
        var user = marked(event, "userId");
        if (!user)
            return;
        event.preventDefault();
        send({contextMenu: Number(user.dataset.variant), userId: user.dataset.userId, userName: user.dataset.userName});
    });

    window.addEventListener("load", function () {
        new QWebChannel(qt.webChannelTransport, function (channel) {
            content = channel.objects.content;
            content.CppToJs.connect(onLine);
            window.cvPageReady = true;
            send({pageReady: true});
        });
    });
})();
