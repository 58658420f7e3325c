// The local server's hall page: lists the live rooms and tells the client
// which anchor's room was clicked through the "content" object; a card's gift
// button asks the client to send that anchor a gift in the anchor's room.
(function () {
    "use strict";
    var content = null;

    function send(text) {
        if (content)
            content.JsToCpp(text);
    }

    function line(text, className) {
        var div = document.createElement("div");
        div.className = className;
        div.textContent = text;
        return div;
    }

    function roomCard(room) {
        var card = document.createElement("div");
        card.className = "room";
        card.setAttribute("data-anchor", room.anchorId);
        card.appendChild(line(room.title, "title"));
        card.appendChild(line("主播：" + room.anchorName, "anchor"));
        card.appendChild(line("在线 " + room.onlineCount, "online"));
        card.addEventListener("click", function () {
            send(JSON.stringify({anchorId: String(room.anchorId)}));
        });
        // A lollipop for the anchor of the room the user is in; the client asks first.
        var gift = document.createElement("button");
        gift.type = "button";
        gift.className = "gift";
        gift.textContent = "送TA一个棒棒糖";
        gift.addEventListener("click", function (event) {
            event.stopPropagation();
            send(JSON.stringify({action: 16, anchorId: String(room.anchorId), giftId: "G01", num: 1,
                                 roomId: "LP" + room.anchorId}));
        });
        card.appendChild(gift);
        return card;
    }

    function showRooms(rooms) {
        var list = document.getElementById("rooms");
        list.textContent = "";
        rooms.forEach(function (room) { list.appendChild(roomCard(room)); });
        document.body.setAttribute("data-rooms", String(rooms.length));
    }

    function loadRooms() {
        var request = new XMLHttpRequest();
        request.open("GET", "rooms.json");
        request.onload = function () {
            try { showRooms(JSON.parse(request.responseText)); } catch (e) { showRooms([]); }
        };
        request.send();
    }

    document.addEventListener("DOMContentLoaded", function () {
        // The recharge window on its diamond page; the text names no anchor.
        document.getElementById("recharge").addEventListener("click", function () {
            send(JSON.stringify({action: 5, type: 2}));
        });
        loadRooms();
        if (typeof qt !== "undefined" && qt.webChannelTransport)
            new QWebChannel(qt.webChannelTransport, function (channel) {
                content = channel.objects.content;
                document.body.setAttribute("data-channel", "1");
            });
    });
})();
