#!/usr/bin/python3
"""Walks every path of the menus from the stage map in the headless runner, as a grown-up
showing a child around would: the side menu, each tab of the settings dialog (the
profile and contact tabs through the grown-up gate), the account dialog with both
kinds of medals, the messenger and the leaderboard, a contact message sent through the
gate to a real tamberly-serve and found in its inbox, and the language changed to
English (where the walk is done again) and back to Persian. Each dialog leaves a
screenshot and a scene tree in the output folder, with the script that was played.

    menu_walk.py --program build/bin/tamberly --package build/package
                 --serve build/bin/tamberly-serve --leaderboard build/bin/tamberly-leaderboard --out DIR
"""

import argparse
import json
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from read_story1 import Failure, Game, centre, check, nodes, of_class  # noqa: E402
from services import Service  # noqa: E402

# The contact message, with the separators of the form encoding inside its values.
SUBJECT = "Hello & welcome"
MESSAGE = "Is story 2 ready? a=b&c"


class MenuGame(Game):
    """The program from its loading scene, with a settings file."""

    def __init__(self, program, package, data, shots, settings):
        super().__init__(program, package, data, shots, ["--settings", settings])
        self.count = 0

    def look(self, name):
        self.count += 1
        return self.step("%02d_%s" % (self.count, name))

    def tap(self, node, then=0.5):
        x, y = centre(node)
        self.send("tap %g %g" % (x, y))
        self.send("wait %g" % then)


def showing(tree):
    """The nodes on show: visible, and all their parents too."""
    found = []

    def walk(node):
        if not node["visible"]:
            return
        found.append(node)
        for child in node["children"]:
            walk(child)

    walk(tree)
    return found


def named(tree, name):
    return [n for n in showing(tree) if n["name"] == name]


def tagged(tree, cls, tag):
    return [n for n in showing(tree) if n["class"] == cls and n["tag"] == tag]


def labelled(tree, cls, text):
    """Nodes of the class with a label of that text among their children."""
    return [n for n in showing(tree) if n["class"] == cls and any(c.get("text") == text for c in n["children"])]


def one(found, what):
    check(found, "no " + what)
    return found[0]


def strings(package, language):
    with open(os.path.join(package, "i18n", language, "string.json"), encoding="utf-8") as table:
        return json.load(table)["UI"]


def answer_gate(game, tree, texts, right=True):
    """Reads the gate's question in words and taps its answer on the digit pad."""
    gates = of_class(tree, "GrownUpGate")
    check(gates, "the grown-up gate did not open")
    question = one(named(gates[0], "gateQuestion"), "gate question")["text"]
    words = {texts["gate_number_%d" % n]: n for n in range(2, 10)}
    factors = []
    # The longest words first, so that one number's word inside another's is not taken.
    for word in sorted(words, key=len, reverse=True):
        for match in re.finditer(r"(?<!\w)" + re.escape(word) + r"(?!\w)", question):
            factors.append((match.start(), words[word]))
    check(len(factors) in (1, 2), "cannot read the gate's question: " + question)
    product = factors[0][1] * (factors[1][1] if len(factors) == 2 else factors[0][1])
    if not right:
        product += 1
    for digit in str(product):
        game.tap(one(tagged(gates[0], "Button", 100 + int(digit)), "key " + digit), 0.1)
    game.tap(one(tagged(gates[0], "Button", 91), "OK key"), 0.3)


def open_menu(game, tree):
    game.tap(one(named(tree, "menuStage"), "menu button on the map"), 0.5)
    tree = game.look("menu")
    check(of_class(tree, "MenuGame"), "the menu button opened no menu")
    return tree


def walk_settings(game, tree, texts, language, send_message):
    menu = of_class(tree, "MenuGame")[0]
    game.tap(one(tagged(menu, "Layout", 3), "settings row"), 1.5)
    tree = game.look("settings_language")
    dialog = one(of_class(tree, "SettingLayer"), "settings dialog")
    for tab in (2, 3, 4, 5):
        game.tap(one(tagged(dialog, "ButtonTTF", tab), "tab %d" % tab), 0.4)
        tree = game.look("settings_tab%d" % tab)
        if tab in (3, 5):
            if tab == 3:
                # A wrong answer keeps the page shut.
                answer_gate(game, tree, texts, right=False)
                tree = game.look("gate_wrong")
                check(not of_class(tree, "GrownUpGate"), "a wrong answer left the gate open")
                game.tap(one(tagged(dialog, "ButtonTTF", tab), "tab %d" % tab), 0.4)
                tree = game.look("gate")
            answer_gate(game, tree, texts)
            tree = game.look("settings_tab%d_open" % tab)
        check(not of_class(tree, "GrownUpGate"), "the gate stayed open on tab %d" % tab)
    if send_message:
        tree = send_contact(game, tree, texts)
    game.send("key back")
    game.send("wait 0.5")
    tree = game.look("settings_closed")
    check(not of_class(tree, "SettingLayer"), "the back key did not close the settings")
    check(of_class(tree, "MenuGame"), "the menu closed with the settings")
    return tree


def send_contact(game, tree, texts):
    dialog = one(of_class(tree, "SettingLayer"), "settings dialog")
    fields = [n for n in showing(dialog) if n["class"] == "TextField"]
    contact = {f["tag"]: f for f in fields if f["tag"] in (0, 1, 2, 3)}
    check(len(contact) == 4, "the contact page has %d fields" % len(contact))
    for tag, text in ((0, "Sara"), (1, "sara@example.com"), (2, SUBJECT), (3, MESSAGE)):
        game.tap(contact[tag], 0.1)
        game.send("type " + text)
    tree = game.look("contact_filled")
    send = one(labelled(dialog, "MenuItemLabel", texts["send"]), "send item")
    game.tap(send, 0.3)
    tree = game.look("contact_gate")
    answer_gate(game, tree, texts)
    game.send("settle 20")
    game.send("wait 0.3")
    return game.look("contact_sent")


def walk_shortcut(game, tree):
    menu = of_class(tree, "MenuGame")[0]
    game.tap(one(tagged(menu, "Layout", 2), "all-stories row"), 1.5)
    tree = game.look("shortcut")
    check(of_class(tree, "Shortcut"), "the all-stories row opened no browser")
    game.send("key back")
    game.send("wait 0.5")
    tree = game.look("shortcut_closed")
    check(of_class(tree, "MenuGame") and not of_class(tree, "Shortcut"), "the browser did not close")
    return tree


def walk_account(game, tree, texts, first_time):
    menu = of_class(tree, "MenuGame")[0]
    game.tap(one(tagged(menu, "Layout", 1), "achievements row"), 1.5)
    tree = game.look("account")
    account = one(of_class(tree, "AccountLayer"), "account dialog")
    for tag, name in ((1, "medals_categories"), (3, "medals_gems")):
        game.tap(one(tagged(account, "myButton", tag), "tile %d" % tag), 0.6)
        tree = game.look(name)
        medals = one(of_class(tree, "MedalsLayer"), "medals dialog from tile %d" % tag)
        forward = one([n for n in tagged(medals, "Button", 1) if n["enabled"]], "forward arrow")
        game.tap(forward, 0.6)
        game.look(name + "_page2")
        game.send("key back")
        game.send("wait 0.5")
    game.tap(one(tagged(account, "myButton", 2), "messenger tile"), 0.6)
    tree = game.look("messenger")
    one(of_class(tree, "Messenger"), "messenger dialog")
    game.send("key back")
    game.send("wait 0.5")
    buttons = [b for b in of_class(account, "ButtonTTF") if b["texture"].endswith("/AccountBtnranking.png")]
    game.tap(one(buttons, "ranking button"), 1.0)
    tree = game.look("ranking_opened")
    consents = of_class(tree, "SharingConsent")
    if first_time:
        # The first opening asks a grown-up; declined, the child's score stands alone.
        check(consents, "the first opening of the ranking asked nobody")
        game.tap(one(tagged(consents[0], "Button", 2), "'not now' choice"), 0.6)
        tree = game.look("ranking_alone")
        check(not of_class(tree, "SharingConsent"), "declining left the question open")
        check(named(tree, "aloneRow"), "declining showed no score of the child's own")
    else:
        check(not consents, "the ranking asked again after a choice")
        game.tap(one(named(tree, "joinRanking"), "join button"), 0.4)
        tree = game.look("ranking_join")
        consents = of_class(tree, "SharingConsent")
        game.tap(one(tagged(consents[0], "Button", 1), "'yes' choice"), 0.4)
        answer_gate(game, game.look("ranking_gate"), texts)
        # The players are asked for a second after the sign-in starts.
        game.send("wait 1.2")
    # The leaderboard signs in, then asks for the players: a few rounds of answers.
    for _ in range(4):
        game.send("settle 10")
        game.send("wait 0.3")
    tree = game.look("ranking")
    check(of_class(tree, "Ranking"), "the ranking button opened no leaderboard")
    game.send("key back")
    game.send("wait 0.5")
    tree = game.look("account_again")
    check(of_class(tree, "AccountLayer"), "the account dialog closed with a sub-dialog")
    game.send("key back")
    game.send("wait 0.5")
    tree = game.look("account_closed")
    check(of_class(tree, "MenuGame") and not of_class(tree, "AccountLayer"), "the account dialog did not close")
    return tree


def change_language(game, tree, item_tag, name):
    menu = of_class(tree, "MenuGame")[0]
    game.tap(one(tagged(menu, "Layout", 3), "settings row"), 1.5)
    tree = game.look("settings_for_" + name)
    dialog = one(of_class(tree, "SettingLayer"), "settings dialog")
    game.tap(one(tagged(dialog, "MenuItemImage", item_tag), "language item %d" % item_tag), 2.0)
    tree = game.look("map_" + name)
    check(not of_class(tree, "MenuGame"), "the menu survived the change of language")
    check(named(tree, "stageLayer"), "no stage map after the change of language")
    return tree


def wait_for_map(game):
    for _ in range(60):
        game.send("wait 1")
        game.count += 1
        tree = game.step("%02d_loading" % game.count)
        if named(tree, "menuStage"):
            return tree
    raise Failure("the stage map never came")


def walk(program, package, serve, leaderboard, out):
    data = os.path.join(out, "data")
    shots = os.path.join(out, "shots")
    served = os.path.join(out, "served")
    inbox = os.path.join(out, "contact-inbox.jsonl")
    for folder in (data, shots, served):
        os.makedirs(folder)
    services = []
    try:
        server = Service([serve, served, "--port", "0", "--inbox", inbox])
        services.append(server)
        players = Service([leaderboard, "--port", "0", "--data", os.path.join(out, "leaderboard"), "--seed", "40"])
        services.append(players)
        settings = os.path.join(out, "tamberly.json")
        with open(settings, "w", encoding="utf-8") as file:
            json.dump({"contactEndpoint": server.url + "contact", "grownUpGate": True,
                       "playfabTitleId": "7A3B", "playfabBaseUrl": players.url,
                       "playfabTitleInfoEmail": "title@tamberly.example",
                       "playfabContactEmail": "grown-ups@tamberly.example",
                       "playfabSegmentId": "0000000000000001"}, file)

        game = MenuGame(program, package, data, shots, settings)
        fa, en = strings(package, "fa"), strings(package, "en")
        tree = wait_for_map(game)
        tree = open_menu(game, tree)
        tree = walk_settings(game, tree, fa, "fa", send_message=True)
        tree = walk_shortcut(game, tree)
        tree = walk_account(game, tree, fa, first_time=True)
        check(not players.lines_so_far(), "the service was asked something before a grown-up agreed")
        tree = change_language(game, tree, 3, "en")
        check(game.store("store_en").get("lang") == "en", "English was not stored")
        tree = open_menu(game, tree)
        tree = walk_settings(game, tree, en, "en", send_message=False)
        tree = walk_shortcut(game, tree)
        tree = walk_account(game, tree, en, first_time=False)
        tree = change_language(game, tree, 1, "fa")
        stored = game.store("store_fa")
        check(stored.get("lang") == "fa" and stored.get("isRTL") is True, "Persian was not stored again")
        game.finish()

        with open(inbox, encoding="utf-8") as lines:
            messages = [json.loads(line) for line in lines if line.strip()]
        check(len(messages) == 1, "%d messages in the inbox, 1 expected" % len(messages))
        check(messages[0].get("subject") == SUBJECT and messages[0].get("message") == MESSAGE,
              "the inbox holds %s" % messages[0])
    finally:
        for service in services:
            service.stop()
    return game.count


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--package", required=True)
    parser.add_argument("--serve", required=True)
    parser.add_argument("--leaderboard", required=True)
    parser.add_argument("--out", required=True)
    options = parser.parse_args()
    shutil.rmtree(options.out, ignore_errors=True)
    try:
        steps = walk(options.program, options.package, options.serve, options.leaderboard, options.out)
        print("menus walked in Persian and English: %d screens" % steps)
    except Failure as failure:
        print("menu walk failed: %s" % failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
