#!/usr/bin/python3
"""The page's keyboard and the leaderboard in headless Chromium, played as a parent on a
tablet would, with touches on the canvas through the DevTools protocol. The profile
page's fields take Persian typed as text and as a composition, keys, Backspace, Enter
and more than a field holds, each field asking for its own keyboard, and what was
typed is stored; the contact form's message takes a new line and reaches
tamberly-serve's inbox; after a grown-up's consent the ranking shows the players of a
loopback tamberly-leaderboard, called across origins, and the page never makes a
call that needs the service's secret key.

    forms.py --site build-web/site --build build --out DIR
"""

import sys

# Keep the source folders free of compiled modules.
sys.dont_write_bytecode = True

import argparse
import base64
import json
import os
import shutil
import sqlite3
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scripts"))
sys.path.insert(0, HERE)

from devtools import Browser  # noqa: E402
from menu_walk import answer_gate, labelled, named, one, showing, strings, tagged  # noqa: E402
from read_story1 import Failure, centre, check, of_class  # noqa: E402
from services import Service  # noqa: E402

SCENE = ("(() => { const p = Module._tamberly_scene_tree(); const t = JSON.parse(UTF8ToString(p));"
         " Module._free(p); return t; })()")
STORE = ("(() => { const p = Module._tamberly_store(); const t = JSON.parse(UTF8ToString(p));"
         " Module._free(p); return t; })()")
# The service holds a key, as the real one does; the page must never need it.
SECRET_KEY = "web-forms-secret-key-0123456789"
# One more digit than a profile field holds.
TOO_LONG = "0912" * 20 + "3"


class Page:
    """The game in the browser's own frame loop, touched as a tablet is."""

    def __init__(self, browser, out):
        self.browser = browser
        self.out = out
        self.count = 0

    def tree(self):
        return self.browser.evaluate(SCENE)

    def look(self, name):
        self.count += 1
        tree = self.tree()
        with open(os.path.join(self.out, "%02d_%s.json" % (self.count, name)), "w", encoding="utf-8") as f:
            json.dump(tree, f, ensure_ascii=False)
        return tree

    def shot(self, name):
        picture = self.browser.call("Page.captureScreenshot", format="png")["data"]
        with open(os.path.join(self.out, name + ".png"), "wb") as f:
            f.write(base64.b64decode(picture))

    def store(self):
        return self.browser.evaluate(STORE)

    def on_page(self, x, y):
        """A point of design space (y up) in the page's CSS pixels."""
        left, top, width, height = self.browser.evaluate(
            "(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
        return left + x / 1280 * width, top + (720 - y) / 720 * height

    def tap(self, node, then=0.6):
        x, y = self.on_page(*centre(node))
        point = {"x": x, "y": y}
        # A finger rests a few frames, as a child's tap does.
        self.browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        time.sleep(0.08)
        self.browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        time.sleep(then)

    def click(self, node, then=0.6):
        """The mouse of a school laptop instead of a finger."""
        x, y = self.on_page(*centre(node))
        self.browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
            time.sleep(0.08)
        time.sleep(then)

    def key(self, key, code, keycode, text=None):
        down = {"type": "keyDown", "key": key, "code": code, "windowsVirtualKeyCode": keycode}
        if text is not None:
            down["text"] = text
        self.browser.call("Input.dispatchKeyEvent", **down)
        self.browser.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code, windowsVirtualKeyCode=keycode)
        time.sleep(0.2)

    def insert(self, text):
        self.browser.call("Input.insertText", text=text)
        time.sleep(0.2)

    def compose(self, text):
        self.browser.call("Input.imeSetComposition", text=text, selectionStart=len(text), selectionEnd=len(text))
        time.sleep(0.2)

    def focused(self):
        """The element with the focus: its tag, keyboard kind, Enter key and text."""
        return self.browser.evaluate(
            "(() => { const e = document.activeElement; return {tag: e.tagName, mode: e.getAttribute('inputmode'),"
            " enter: e.getAttribute('enterkeyhint'), value: e.value === undefined ? null : e.value,"
            " box: (({left, top, right, bottom}) => [left, top, right, bottom])(e.getBoundingClientRect())}; })()")

    def until(self, what, found, seconds):
        deadline = time.time() + seconds
        while True:
            tree = self.tree()
            if found(tree):
                return tree
            check(time.time() < deadline, what)
            time.sleep(0.5)


def typing(tree):
    """A field's text in the tree by its name."""
    return {f["name"]: f["text"] for f in showing(tree) if f["class"] == "TextField"}


def keyboard_open(page, field, mode, enter, value, what):
    """The page's keyboard is open for the field, of its kind, over it (where a browser
    that moves the page clear of its keyboard keeps it in sight)."""
    focused = page.focused()
    box = focused.pop("box")
    expected = {"tag": "TEXTAREA" if enter == "enter" else "INPUT", "mode": mode, "enter": enter, "value": value}
    check(focused == expected, "%s: the page's keyboard is %s, not %s" % (what, focused, expected))
    left, bottom, right, top = field["box"]
    x0, y0 = page.on_page(left, top)
    x1, y1 = page.on_page(right, bottom)
    check(max(abs(a - b) for a, b in zip(box, (x0, y0, x1, y1))) < 2,
          "%s: the page's keyboard is at %s, the field at %s" % (what, box, [x0, y0, x1, y1]))


def keyboard_closed(page, what):
    check(page.focused()["tag"] not in ("INPUT", "TEXTAREA"), what + ": the page's keyboard stayed open")


def open_menu(page):
    tree = page.tree()
    if not of_class(tree, "MenuGame"):
        page.tap(one(named(tree, "menuStage"), "menu button on the map"), 1.0)
        tree = page.look("menu")
    return one(of_class(tree, "MenuGame"), "menu")


def open_settings_tab(page, texts, tab):
    menu = open_menu(page)
    page.tap(one(tagged(menu, "Layout", 3), "settings row"), 2.0)
    dialog = one(of_class(page.look("settings"), "SettingLayer"), "settings dialog")
    page.tap(one(tagged(dialog, "ButtonTTF", tab), "tab %d" % tab), 1.0)
    answer_gate(page, page.look("gate_%d" % tab), texts)
    return page.look("settings_tab%d" % tab)


def profile(page, texts):
    tree = open_settings_tab(page, texts, 3)
    fields = {f["name"]: f for f in showing(tree) if f["class"] == "TextField"}
    check(set(fields) == {"user", "email", "tel"}, "the profile page has the fields %s" % sorted(fields))

    # iOS shows its keyboard only for a focus taken while the touch is being handled.
    browser = page.browser
    browser.evaluate("addEventListener('touchend', () => { window.focusAtTouchEnd = document.activeElement.tagName; })")
    page.tap(fields["user"])
    keyboard_open(page, fields["user"], "text", "done", "", "the name field")
    check(browser.evaluate("window.focusAtTouchEnd") == "INPUT", "the name field took the focus only after its touch")
    page.insert("سا")
    # A composition shows in the field while it is made, and is typed once when done.
    page.compose("ر")
    check(typing(page.tree())["user"] == "سار", "the composition is not shown in the field")
    page.compose("را")
    page.insert("را")
    check(typing(page.tree())["user"] == "سارا", "after the composition the field holds %r"
          % typing(page.tree())["user"])
    # Keys typed on a keyboard, Backspace taking back one of them.
    for letter in " جاز":
        page.key(letter, "", 0, letter)
    page.key("Backspace", "Backspace", 8)
    page.key("ن", "", 0, "ن")
    check(typing(page.tree())["user"] == "سارا جان", "the name field holds %r" % typing(page.tree())["user"])
    page.key("Enter", "Enter", 13, "\r")
    keyboard_closed(page, "Enter in the name field")

    page.tap(fields["email"])
    keyboard_open(page, fields["email"], "email", "done", "", "the e-mail field")
    page.insert("sara@example.com")
    # Straight to the next field: its own keyboard, with its own text.
    page.tap(fields["tel"])
    keyboard_open(page, fields["tel"], "tel", "done", "", "the phone field")
    page.insert(TOO_LONG)
    tree = page.look("profile_filled")
    check(typing(tree)["tel"] == TOO_LONG[:-1], "the phone field took %d characters" % len(typing(tree)["tel"]))
    check(page.focused()["value"] == TOO_LONG[:-1], "the page's keyboard kept what the full field refused")
    page.key("Backspace", "Backspace", 8)
    phone = TOO_LONG[:-2]
    tree = page.look("profile_typed")
    check(typing(tree) == {"user": "سارا جان", "email": "sara@example.com", "tel": phone},
          "the profile page holds %s" % typing(tree))
    page.shot("profile")
    dialog = one(of_class(tree, "SettingLayer"), "settings dialog")
    page.tap(one(labelled(dialog, "MenuItemLabel", texts["ok"]), "ok item"), 1.0)
    keyboard_closed(page, "the profile page's ok")
    stored = page.store()
    for key, value in (("User", "سارا جان"), ("Email", "sara@example.com"), ("Tel", phone), ("registrationUser", True)):
        check(stored.get(key) == value, "the store holds %s = %r" % (key, stored.get(key)))


def contact(page, texts, inbox):
    tree = open_settings_tab(page, texts, 5)
    dialog = one(of_class(tree, "SettingLayer"), "settings dialog")
    fields = {f["tag"]: f for f in showing(dialog) if f["class"] == "TextField" and f["tag"] in (0, 1, 2, 3)}
    check(len(fields) == 4, "the contact page has %d fields" % len(fields))
    # With a mouse and a keyboard, field after field.
    for tag, text in ((0, "سارا"), (1, "sara@example.com"), (2, "مرحبا")):
        page.click(fields[tag], 0.4)
        for letter in text:
            page.key(letter, "", 0, letter)
    page.tap(fields[3], 0.4)
    keyboard_open(page, fields[3], "text", "enter", "", "the message box")
    page.insert("خط یک")
    page.key("Enter", "Enter", 13, "\r")
    page.insert("خط دو")
    tree = page.look("contact_filled")
    message = [f["text"] for f in showing(tree) if f["class"] == "TextField" and f["tag"] == 3]
    check(message == ["خط یک\nخط دو"], "the message box holds %s" % message)
    page.tap(one(labelled(dialog, "MenuItemLabel", texts["send"]), "send item"), 0.6)
    answer_gate(page, page.look("contact_gate"), texts)
    deadline = time.time() + 30
    while not (os.path.exists(inbox) and os.path.getsize(inbox) > 0):
        check(time.time() < deadline, "no message reached the inbox")
        time.sleep(0.5)
    with open(inbox, encoding="utf-8") as lines:
        messages = [json.loads(line) for line in lines if line.strip()]
    check(len(messages) == 1 and (messages[0].get("name"), messages[0].get("subject"), messages[0].get("message")) ==
          ("سارا", "مرحبا", "خط یک\nخط دو"), "the inbox holds %s" % messages)
    page.key("Escape", "Escape", 27)
    page.key("Escape", "Escape", 27)
    time.sleep(1.0)
    check(not of_class(page.tree(), "SettingLayer"), "Escape did not close the settings")


def ranking(page, texts, players):
    menu = open_menu(page)
    page.tap(one(tagged(menu, "Layout", 1), "achievements row"), 2.0)
    account = one(of_class(page.look("account"), "AccountLayer"), "account dialog")
    buttons = [b for b in of_class(account, "ButtonTTF") if b["texture"].endswith("/AccountBtnranking.png")]
    page.tap(one(buttons, "ranking button"), 1.5)
    consents = of_class(page.look("ranking_opened"), "SharingConsent")
    page.tap(one(tagged(one(consents, "consent question"), "Button", 1), "'yes' choice"), 0.8)
    answer_gate(page, page.look("ranking_gate"), texts)
    tree = page.until("the ranking showed no players", lambda t: len(of_class(t, "Row")) > 10, 60)
    time.sleep(1.5)
    tree = page.look("ranking")
    page.shot("ranking")
    shown = {label["text"] for row in of_class(tree, "Row") for label in showing(row) if label.get("text")}
    listed = shown & players
    check(len(listed) >= 20, "the ranking shows %d of the leaderboard's players" % len(listed))


def run(args):
    out = os.path.abspath(args.out)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    site = os.path.join(out, "site")
    shutil.copytree(os.path.abspath(args.site), site, copy_function=os.link)
    for root, _, files in os.walk(site):
        for name in files:
            with open(os.path.join(root, name), "rb") as f:
                check(SECRET_KEY.encode() not in f.read(), "the served %s holds the secret key" % name)
    inbox = os.path.join(out, "inbox.jsonl")
    leaderboard_data = os.path.join(out, "leaderboard")
    key_file = os.path.join(out, "secret-key")
    with open(os.open(key_file, os.O_WRONLY | os.O_CREAT, 0o600), "w", encoding="utf-8") as f:
        f.write(SECRET_KEY + "\n")
    services, browser = [], None
    try:
        board = Service([os.path.join(args.build, "bin", "tamberly-leaderboard"), "--port", "0", "--data",
                         leaderboard_data, "--seed", "40", "--secret-key-file", key_file], os.path.join(out, "leaderboard.log"))
        services.append(board)
        with open(os.path.join(site, "tamberly.json"), encoding="utf-8") as f:
            settings = json.load(f)
        settings["playfabBaseUrl"] = board.url
        os.remove(os.path.join(site, "tamberly.json"))
        with open(os.path.join(site, "tamberly.json"), "w", encoding="utf-8") as f:
            json.dump(settings, f)
        server = Service([os.path.join(args.build, "bin", "tamberly-serve"), site, "--port", "0", "--inbox", inbox],
                         os.path.join(out, "serve.log"))
        services.append(server)
        with sqlite3.connect("file:%s?mode=ro" % os.path.join(leaderboard_data, "leaderboard.sqlite"), uri=True) as db:
            players = {name for (name,) in db.execute("SELECT display_name FROM players")}

        browser = Browser(os.path.join(out, "profile"), log_path=os.path.join(out, "chromium.log"))
        page = Page(browser, out)
        browser.navigate(server.url)
        tree = None
        deadline = time.time() + 120
        while not (tree and named(tree, "menuStage")):
            check(time.time() < deadline, "the map never came")
            time.sleep(0.5)
            try:
                tree = browser.evaluate("typeof Module !== 'undefined' && Module._tamberly_scene_tree && Module.calledRun"
                                        " ? %s : null" % SCENE)
            except RuntimeError:
                tree = None  # the page is still loading
        time.sleep(1.0)
        tree = page.look("map")
        if named(tree, "help"):
            page.tap(named(tree, "help")[0], 1.0)

        texts = strings(os.path.join(args.build, "package"), "fa")
        profile(page, texts)
        contact(page, texts, inbox)
        ranking(page, texts, players)
        with open(os.path.join(out, "console.log"), "w", encoding="utf-8") as f:
            f.write("\n".join(browser.console) + "\n")
    finally:
        if browser:
            browser.close()
        lines = [service.stop() for service in services]
    calls = lines[0]
    check(any(line.startswith("OPTIONS /Client/") for line in calls), "the page sent the leaderboard no preflight")
    check("POST /Client/GetLeaderboard 200" in calls, "the page did not get the leaderboard: %s" % calls)
    check(not [line for line in calls if "/Server/" in line or "/Admin/" in line],
          "the page made a call that needs the secret key: %s" % calls)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True, help="the served folder scripts/web built")
    parser.add_argument("--build", required=True, help="the native build folder")
    parser.add_argument("--out", default="build-web/forms")
    args = parser.parse_args()
    try:
        run(args)
    except Failure as e:
        print("forms.py: %s" % e, file=sys.stderr)
        print("0 passed, 1 failed")
        return 1
    print("browser forms and ranking: 1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
