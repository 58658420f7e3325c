// A page's own close control. A page that fills a page window (taller than a
// banner strip) shows "关闭" at its foot once the client's web channel is up;
// a click asks the client to close the window ({"action":0}). Served after
// qwebchannel.js; included at the end of a page's body. The page's own
// scripts reach the client through window.cvPageBridge once it is up.
(function () {
  var content = null;
  function closePage() {
    if (content)
      content.JsToCpp(JSON.stringify({ action: 0 }));
    else
      window.close();
  }
  function addControl() {
    if (!document.body || document.getElementById("cvPageClose"))
      return;
    // A hidden window's page may not have its size yet: the rule follows it.
    var rule = document.createElement("style");
    rule.textContent = "@media (max-height:399px){#cvPageClose{display:none}}";
    document.head.appendChild(rule);
    var button = document.createElement("button");
    button.id = "cvPageClose";
    button.type = "button";
    button.textContent = "关闭";
    button.style.cssText = "position:fixed;left:50%;bottom:20px;transform:translateX(-50%);z-index:2147483647;"
      + "min-width:96px;height:32px;padding:0 18px;border:0;border-radius:16px;cursor:pointer;"
      + "background:rgba(0,0,0,.45);color:#fff;font-size:14px;font-family:sans-serif";
    button.addEventListener("click", closePage);
    document.body.appendChild(button);
  }
  if (window.qt && qt.webChannelTransport && window.QWebChannel) {
    new QWebChannel(qt.webChannelTransport, function (channel) {
      content = channel.objects.content || null;
      window.cvPageBridge = content;
      addControl();
    });
  } else {
    addControl();
  }
})();
