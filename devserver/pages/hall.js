// The local server's hall page: lists the live rooms and tells the client
// which anchor's room was clicked through the "content" object.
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
        // A text that names no anchor: the client must not enter a room for it.
        document.getElementById("recharge").addEventListener("click", function () {
            send(JSON.stringify({action: 27}));
        });
        loadRooms();
        if (typeof qt !== "undefined" && qt.webChannelTransport)
            new QWebChannel(qt.webChannelTransport, function (channel) {
                content = channel.objects.content;
                document.body.setAttribute("data-channel", "1");
            });
    });
})();
