#!/usr/bin/env python3
"""Writes the file-made seeds of the harnesses into tests/fuzz/seeds/ from the
shipped data (config/, resources/tree/) and small samples made here: tables,
the SDK-init reply, pictures, animation zips and folders, ini files, sprite
indexes, IM frames and HTTP requests. Run once by hand; its output is
committed (the schema-made seeds come from cvfuzz_seedgen)."""

import io
import json
import pathlib
import shutil
import struct
import subprocess
import tempfile
import zipfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
SEEDS = ROOT / "tests" / "fuzz" / "seeds"


def put(harness, name, data):
    folder = SEEDS / harness
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


def compact(obj):
    return json.dumps(obj, ensure_ascii=False, separators=(",", ":")).encode()


def png(width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba) * width for _ in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def magick(*args):
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp) / ("out." + args[-1])
        subprocess.run(["convert", *args[:-1], str(out)], check=True)
        return out.read_bytes()


def animated(kind):
    return magick("-size", "6x4", "-delay", "4", "xc:red", "xc:lime", "xc:blue", "-loop", "0", kind)


def zip_of(entries):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            z.writestr(name, data)
    return buf.getvalue()


def symlink_zip():
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w") as z:
        info = zipfile.ZipInfo("link")
        info.create_system = 3
        info.external_attr = (0o120777 << 16)
        z.writestr(info, "../../outside")
    return buf.getvalue()


def sprite_index(frames, trimmed=False, width=6, height=4):
    return compact({"version": 1, "format": "rgba8888", "trimmed": trimmed, "interval": 40,
                    "width": width, "height": height,
                    "frames": [{"file": "frame_%04d.rgba" % i, "x": x, "y": y, "width": w, "height": h}
                               for i, (x, y, w, h) in enumerate(frames)]})


def tables():
    for path in sorted((ROOT / "config" / "dataTable").glob("*.json")):
        put("datatable", path.name, compact(json.loads(path.read_text(encoding="utf-8"))))
    put("datatable", "empty-rows", compact({"type": 34, "name": "GiftLabel", "version": 0, "rows": []}))


def sdkinit():
    config = json.loads((ROOT / "config" / "GlobalConfig.json").read_text(encoding="utf-8"))
    put("sdkinit", "config-from-GlobalConfig",
        compact({"code": 0, "msg": "ok", "data": {"updateType": 0, "version": "3.8.6.1", "config": config}}))
    put("sdkinit", "update-offered", compact({"code": 0, "msg": "", "data": {
        "updateType": 2, "updateArg": "http://127.0.0.1/up.exe", "version": "3.9.0", "description": "新版本",
        "config": {"RequestTimeoutMs": 5000, "flag": True, "nested": {"a": [1, 2]}, "none": None}}}))
    put("sdkinit", "failure", compact({"code": -1, "msg": "失败"}))
    put("sdkinit", "code-as-text", compact({"code": "7", "data": {"updateType": "1.5", "config": []}}))
    put("sdkinit", "not-an-object", b"[1,2,3]")


def pictures():
    for path in sorted((ROOT / "resources" / "tree").glob("*")):
        if path.suffix in (".png", ".jpg") and path.stat().st_size <= 2048:
            put("images", path.name, path.read_bytes())
    put("images", "made.png", png(3, 2, (10, 200, 30, 255)))
    put("images", "anim.gif", animated("gif"))
    put("images", "anim.webp", animated("webp"))
    put("images", "still.bmp", magick("-size", "5x3", "xc:navy", "bmp"))


def animations():
    frame = png(6, 4, (255, 0, 0, 128))
    rgba = b"\x10\x20\x30\x40" * 4
    put("flash", "sequence.zip", zip_of([("gift/gift_1.png", frame), ("gift/gift_2.png", frame)]))
    put("flash", "sheet.zip", zip_of([("gift/spritesheet.json", sprite_index([(0, 0, 2, 2), (4, 2, 2, 2)])),
                                      ("gift/frame_0000.rgba", rgba), ("gift/frame_0001.rgba", rgba)]))
    put("flash", "movie-in-zip.zip", zip_of([("gift.gif", animated("gif"))]))
    put("flash", "bare.gif", animated("gif"))
    put("flash", "bare.webp", animated("webp"))
    put("flash", "bare.png", frame)


def archives():
    put("unzip", "sequence.zip", zip_of([("gift/gift_1.png", png(2, 2, (1, 2, 3, 4))), ("gift/readme.txt", b"x")]))
    put("unzip", "folders.zip", zip_of([("a/", b""), ("a/b/c.txt", b"abc"), ("top.txt", b"t")]))
    put("unzip", "dot-dot.zip", zip_of([("../escape.txt", b"no")]))
    put("unzip", "dot-dot-deep.zip", zip_of([("a/../../../../../escape.txt", b"no")]))
    put("unzip", "absolute.zip", zip_of([("/tmp/cvfuzz-absolute.txt", b"no")]))
    put("unzip", "backslash.zip", zip_of([("..\\escape.txt", b"no")]))
    put("unzip", "symlink.zip", symlink_zip())
    put("unzip", "stored.zip", zipfile_stored())


def zipfile_stored():
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_STORED) as z:
        z.writestr("plain.bin", bytes(range(64)))
    return buf.getvalue()


def ini_files():
    put("ini", "groups.ini", "[General]\nkey=value\n[user]\nname=观众\ncount=3\n[a%2Fb]\nx\\y=1\n")
    put("ini", "quoted.ini", "[s]\nq=\"a, b\"\nlist=a, b, c\nesc=\"line\\nnext\\t\\x41\"\n")
    put("ini", "variants.ini", "[v]\nsize=@Size(3 4)\nrect=@Rect(1 2 3 4)\nbytes=@ByteArray(abc)\n"
                               "point=@Point(5 6)\ninvalid=@Invalid()\n")
    put("ini", "top-level.ini", "alone=1\n; comment\n# also\n[empty]\n")
    put("ini", "crlf.ini", "[w]\r\nkey=1\r\nother = 2 \r\n")


# The client's settings files as it writes them: the account files with
# escapes outside ASCII, the others as UTF-8.
def settings_files():
    shutil.rmtree(SEEDS / "settings", ignore_errors=True)
    put("settings", "login.ini", "[10001]\nisCheck=true\nlastLoginTime=2026-12-01 20:15:03\nuserPwd=\n\n"
                                 "[13800000001]\nisCheck=false\nlastLoginTime=\nuserPwd=\n\n"
                                 "[config]\nuserId=10001, \\x5c0f\\x660e, 13800000001\n\n"
                                 "[%U5C0F%U660E]\nisCheck=false\nlastLoginTime=\nuserPwd=\n")
    put("settings", "account.ini", "[10001]\nuserId=10001\n\n[13800000001]\nuserId=10001\n\n[8888]\nuserId=10001\n\n"
                                   "[config]\nid=10001, 13800000001, 8888\n")
    put("settings", "Cvsetting.ini", "[10001]\nBgValue=35\nMicValue=50\nVoiceValue=80\n\n"
                                     "[VideoParams]\nBitrate=1600\nFPS=20\nResolution=2\n")
    put("settings", "CvsettingTemp.ini", "[10001]\nrecohist1_id=10002\nrecohist1_nickname=\"主播, \\\"小明\\\"\"\n\n"
                                         "[SendKey]\nvalue=1\n\n[pk_hint]\n10001=true\n")
    put("settings", "one-account.ini", "[config]\nuserId=10001\n\n[10001]\nisCheck=false\nlastLoginTime=\nuserPwd=\n")
    put("settings", "no-accounts.ini", "[config]\nuserId=@Invalid()\nid=@Invalid()\n")


def sprite_indexes():
    put("spriteindex", "full.json", sprite_index([(0, 0, 6, 4), (0, 0, 6, 4)]))
    put("spriteindex", "trimmed.json", sprite_index([(1, 1, 2, 2), (3, 0, 3, 4)], trimmed=True))
    put("spriteindex", "edge.json", sprite_index([(4, 2, 2, 2)]))
    put("spriteindex", "outside.json", sprite_index([(5, 0, 2, 2)]))


def im_frames():
    msg = {"key": "4096", "convType": 1, "from": "2002", "to": "1001", "time": 1700000000,
           "elems": [{"elem_type": 0, "text_elem_content": "你好"}]}
    put("imframe", "login-ok", compact({"code": 0, "serverTimeMs": 1700000000000}))
    put("imframe", "login-refused", compact({"code": 70001, "text": "签名无效"}))
    put("imframe", "send-ok", compact({"code": 0, "key": "4098", "time": 1700000001,
                                       "elems": [{"image_elem_preview_url": "", "image_elem_full_url": ""}]}))
    put("imframe", "answer-to-send", compact({"id": 3, "code": 0, "key": "4100", "time": 5}))
    put("imframe", "push-c2c", compact({"op": "msg", "msg": msg}))
    put("imframe", "push-group", compact({"op": "msg", "msg": dict(msg, convType=2, to="g1", room=True)}))
    put("imframe", "push-custom-face", compact({"op": "msg", "msg": dict(msg, elems=[
        {"elem_type": 3, "custom_elem_data": "d", "custom_elem_desc": "type:text", "custom_elem_ext": ""},
        {"elem_type": 6, "face_elem_index": 2}])}))
    put("imframe", "push-offline", compact({"op": "offline", "text": "另一处登录"}))
    put("imframe", "push-unknown", compact({"op": "other"}))
    put("imframe", "not-json", b"not json at all")
    put("imframe", "empty-object", b"{}")


def http_requests():
    put("httpparser", "get", b"GET /sdkinit?app=1&v=2 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
    put("httpparser", "post-body", b"POST /datatable/list HTTP/1.1\r\nContent-Length: 7\r\n"
                                   b"Content-Type: application/json\r\n\r\n{\"a\":1}")
    put("httpparser", "upgrade", b"GET /push HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                 b"Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n")
    put("httpparser", "two-requests", b"GET /a HTTP/1.1\r\n\r\nGET /b HTTP/1.1\r\n\r\n")
    put("httpparser", "body-incomplete", b"POST /x HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc")
    put("httpparser", "percent-path", b"GET /res/%E5%9B%BE.png HTTP/1.0\r\nX-A: 1\r\nX-A: 2\r\n\r\n")


def main():
    for harness in ("datatable", "sdkinit", "images", "flash", "unzip", "ini", "spriteindex", "imframe",
                    "httpparser"):
        shutil.rmtree(SEEDS / harness, ignore_errors=True)
    tables()
    sdkinit()
    pictures()
    animations()
    archives()
    ini_files()
    sprite_indexes()
    im_frames()
    http_requests()
    settings_files()


if __name__ == "__main__":
    main()
