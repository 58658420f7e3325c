"""Helpers of the road's steps that reach what a person did beyond the
first road: admin requests to the server, plain spots to click and the
lines of a chat page. Standard library only."""

import json
import urllib.request

from roadkit import RoadFailure, rect_contains


def admin_request(server, path, payload):
    """A JSON request to an admin route of the server, with its token."""
    token = next((line.split()[-1] for line in server.output().splitlines()
                  if line.startswith("cvdevserver admin token ")), None)
    if token is None:
        raise RoadFailure("the server named no admin token")
    request = urllib.request.Request(server.base() + path, data=json.dumps(payload).encode(), method="POST",
                                     headers={"X-Admin-Token": token, "Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=30) as answer:
        return json.loads(answer.read() or b"{}")


# Parts a click on which does nothing but reach the window.
PLAIN_PARTS = {"QWidget", "QFrame"}


def plain_spot(report, window, place):
    """A point of the window on none of its controls or texts and under no
    other window of the program that takes clicks, or None."""
    x0, y0, width, height = window["geometry"]
    mine = place(window)
    for y in range(y0 + 4, y0 + height - 4, 6):
        for x in range(x0 + 4, x0 + width - 4, 6):
            point = [x, y, 1, 1]
            if any(entry["class"] not in PLAIN_PARTS and rect_contains(entry["geometry"], point)
                   for entry in window["texts"]):
                continue
            if any(other is not window and not other.get("inputTransparent") and place(other) < mine
                   and rect_contains(other["geometry"], point) for other in report.windows):
                continue
            return x, y
    return None


def row_of(report, window, entry):
    """The page texts on the first line of a page text: the line's sender and marks."""
    return [other for other in report.texts(window=window, cls="page", obj=entry["object"])
            if other is not entry and other["geometry"][1] == entry["geometry"][1]]
