#!/usr/bin/python3
"""What a screen reader hears of Talvirance, checked through AT-SPI.

Runs the program given as argument (under the X server, session bus and
accessibility bus that scripts/check-accessibility.sh starts), drives it with
xdotool as a keyboard user would, and checks the names, roles, states and the
focus and selection events that reach the accessibility bus. Modal dialogs are
opened with keys: an AT-SPI action that opens one waits until it closes.
Every wait is bounded; the exit status is the number of failed checks.
"""
import re
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Atspi, GLib

WAIT = 10.0  # seconds for any one expected event
MAIN_TITLE = "Talvirance - La Tramiche"
LISTENED = (
    "focus:",
    "object:state-changed:focused",
    "object:state-changed:selected",
    "object:property-change:accessible-name",
    "window:activate",
)


class Event:
    def __init__(self, e):
        self.type = e.type
        self.detail = e.detail1
        try:
            self.role = e.source.getRole()
            self.name = e.source.name
        except Exception:  # the object is gone
            self.role, self.name = None, None

    def __repr__(self):
        role = pyatspi.Accessibility.Role(self.role) if self.role is not None else "?"
        return f"{self.type}({self.detail}) {role} {self.name!r}"


events = []
failures = []


def on_event(e):
    events.append(Event(e))


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(predicate, timeout=WAIT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump(0.05)
        found = predicate()
        if found:
            return found
    return None


def check(ok, what):
    print(("ok      " if ok else "ÉCHEC   ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True, timeout=WAIT)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "150", text], check=True, timeout=WAIT)


def click(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True, timeout=WAIT)


def focus_events(since=0):
    return [e for e in events[since:] if e.type.startswith("focus")]


def last_focus(since=0):
    found = focus_events(since)
    return found[-1] if found else None


def focus_is(role, name, since=0):
    def test():
        f = last_focus(since)
        return f if f and f.role == role and f.name == name else None

    return test


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application that has just gone
            continue
    return None


def descendants(root, role=None, name=None):
    """`root` and the nodes under it, in the order of the tree."""
    found = []
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        try:
            if (role is None or node.getRole() == role) and (name is None or node.name == name):
                found.append(node)
            stack.extend(node.getChildAtIndex(i) for i in reversed(range(node.childCount)))
        except Exception:
            continue
    return found


def find(root, role, name):
    return wait_for(lambda: next(iter(descendants(root, role, name)), None))


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def showing_dialogs(app, name):
    return [d for d in descendants(app, pyatspi.ROLE_DIALOG, name)
            if has_state(d, pyatspi.STATE_SHOWING)]


def activate_window(title):
    """Asks the window manager to activate the visible window `title`; says whether it could."""
    done = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$",
                           "windowactivate"], timeout=WAIT)
    return done.returncode == 0


def has_state(node, state):
    return node.getState().contains(state)


def window_activated(name, since):
    return lambda: any(
        e.type == "window:activate" and e.name == name for e in events[since:]
    )


def check_screen(app, since, moment):
    screen = wait_for(lambda: next(iter(descendants(app, pyatspi.ROLE_FRAME, "Talvirance")), None))
    if not check(screen is not None, f"{moment} : une fenêtre « Talvirance »"):
        return
    tips = [label.name for label in descendants(screen, pyatspi.ROLE_LABEL)]
    check(screen.description in tips and screen.description.endswith(("!!!", ".")),
          f"{moment} : l'astuce en description ({screen.description!r})")
    check(wait_for(window_activated("Talvirance", since)),
          f"{moment} : la fenêtre est activée")


def check_names(frame):
    buttons = descendants(frame, pyatspi.ROLE_PUSH_BUTTON)
    named = [b.name for b in buttons]
    check(named.count("Valider") == 5, f"cinq boutons « Valider » sans flèches ({named})")
    check("Détermination des paramètres en fonction du code" in named,
          "le bouton de détermination est lu sans ses chevrons")
    arrows = [n.name for n in descendants(frame) if n.name and re.search(r"^[<>]|[<>]$", n.name)]
    check(not arrows, f"aucun nom ne commence ou ne finit par une flèche ({arrows})")
    shift = descendants(frame, pyatspi.ROLE_TEXT, "Décalage")
    check(len(shift) == 1 and shift[0].description == "(Entier entre -26 et 26)"
          and labelled_by(shift[0]) == ["Décalage :"],
          "la case du décalage : son étiquette et sa description")
    combos = descendants(frame, pyatspi.ROLE_COMBO_BOX)
    check([labelled_by(c) for c in combos] == [["Configuration rapide :"]],
          "la liste des clés prédéfinies est nommée par son étiquette")


def enter_strips(since):
    # Shift+Tab from the message box walks back through the Morse panel to the code strip.
    for role, name in ((pyatspi.ROLE_CHECK_BOX, "Morse apparence binaire (ti=0, ta=1)"),
                       (pyatspi.ROLE_CHECK_BOX, "Intervertir les ti et les ta"),
                       (pyatspi.ROLE_PUSH_BUTTON, "Valider"),
                       (pyatspi.ROLE_TEXT, "Conseils"),
                       (pyatspi.ROLE_PAGE_TAB, "Morse")):
        key("shift+Tab")
        reached = wait_for(focus_is(role, name, since))
        if not check(reached, f"Maj+Tab jusqu'à {name!r} (dernier focus {last_focus(since)})"):
            return False
    pump(0.5)
    check(focus_is(pyatspi.ROLE_PAGE_TAB, "Morse", since)(),
          f"entrer dans la barre des codes : l'onglet choisi est le dernier focus ({last_focus(since)})")
    return True


def check_strip_states(frame):
    strip = find(frame, pyatspi.ROLE_PAGE_TAB_LIST, "Codes")
    tab = find(strip, pyatspi.ROLE_PAGE_TAB, "Morse")
    check(has_state(tab, pyatspi.STATE_FOCUSED) and not has_state(strip, pyatspi.STATE_FOCUSED),
          "seul l'onglet choisi porte l'état FOCUSED")


def selected_events(since):
    return [(e.name, e.detail) for e in events[since:] if e.type == "object:state-changed:selected"]


def main():
    program = sys.argv[1]
    for kind in LISTENED:
        pyatspi.Registry.registerEventListener(on_event, kind)
    Atspi.set_timeout(5000, 10000)
    stderr = tempfile.TemporaryFile(mode="w+")
    process = subprocess.Popen([program], stderr=stderr)
    try:
        run(process)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait(WAIT)
    stderr.seek(0)
    invalid = [line for line in stderr if "ccessible" in line and "invalid" in line]
    check(not invalid, f"aucun objet accessible invalide ({invalid[:3]})")
    print(f"{len(failures)} échec(s)")
    return min(len(failures), 100)


def run(process):
    app = wait_for(lambda: application(process.pid))
    if not check(app is not None, "le programme est sur le bus d'accessibilité"):
        return
    check_screen(app, 0, "écran d'accueil")

    frame = wait_for(lambda: next(iter(descendants(app, pyatspi.ROLE_FRAME, MAIN_TITLE)), None), 15)
    if not check(frame is not None, "la fenêtre principale s'ouvre"):
        return
    check(wait_for(window_activated(MAIN_TITLE, 0)), "la fenêtre principale est activée")
    check(wait_for(focus_is(pyatspi.ROLE_TEXT, "Message à coder")),
          f"le focus est sur « Message à coder » ({last_focus()})")
    check_names(frame)

    mark = len(events)
    key("Tab")
    wait_for(focus_is(pyatspi.ROLE_PAGE_TAB, "Message à coder", mark))
    pump(0.5)
    check(focus_is(pyatspi.ROLE_PAGE_TAB, "Message à coder", mark)(),
          f"Tab quitte la zone du message vers l'onglet choisi ({last_focus(mark)})")
    mark = len(events)
    key("shift+Tab")
    if not check(wait_for(focus_is(pyatspi.ROLE_TEXT, "Message à coder", mark)),
                 f"Maj+Tab revient dans la zone du message ({last_focus(mark)})"):
        return

    mark = len(events)
    if not enter_strips(mark):
        return
    check_strip_states(frame)
    mark = len(events)
    key("shift+Tab")
    check(wait_for(focus_is(pyatspi.ROLE_PAGE_TAB, "Message à coder", mark)),
          f"Maj+Tab vers la barre des messages : son onglet choisi ({last_focus(mark)})")
    mark = len(events)
    key("Tab")
    reached = wait_for(focus_is(pyatspi.ROLE_PAGE_TAB, "Morse", mark))
    pump(0.5)
    check(reached and focus_is(pyatspi.ROLE_PAGE_TAB, "Morse", mark)(),
          f"Tab vers la barre des codes : son onglet choisi ({last_focus(mark)})")

    mark = len(events)
    key("Right")
    check(wait_for(focus_is(pyatspi.ROLE_PAGE_TAB, "Décalages et Nombres", mark)),
          "Droite : le focus suit l'onglet choisi")
    pump(0.5)
    check(selected_events(mark) == [("Morse", 0), ("Décalages et Nombres", 1)],
          f"changer de code : l'ancien onglet perd la sélection, rien pour « Message à coder » "
          f"({selected_events(mark)})")

    # "Valider >>" of the shift panel, two Tabs further on.
    mark = len(events)
    key("Tab", "Tab")
    if not check(wait_for(focus_is(pyatspi.ROLE_PUSH_BUTTON, "Valider", mark)),
                 f"Tab jusqu'à « Valider » ({last_focus(mark)})"):
        return
    mark = len(events)
    key("space")
    renamed = wait_for(lambda: any(e.type == "object:property-change:accessible-name"
                                   and e.role == pyatspi.ROLE_TEXT and e.name == "Message codé"
                                   for e in events[mark:]))
    check(renamed, "après « Valider », la zone du message annonce « Message codé »")
    check(selected_events(mark) == [("Message à coder", 0), ("Message codé", 1)],
          f"l'onglet « Message codé » prend la sélection ({selected_events(mark)})")
    check(focus_is(pyatspi.ROLE_PUSH_BUTTON, "Valider", mark)() or not focus_events(mark),
          "le focus reste sur « Valider »")

    check_key_dialog(frame)
    check_key_search(frame)
    check_decoding(frame)

    mark = len(events)
    click(find(frame, pyatspi.ROLE_MENU_ITEM, "Quitter"))
    check_screen(app, mark, "écran de sortie")
    try:
        code = process.wait(15)
    except subprocess.TimeoutExpired:
        code = None
    check(code == 0, f"le programme se termine de lui-même ({code})")


def check_key_dialog(frame):
    # From "Valider" of the shift panel, Tab reaches the key dialog's button.
    mark = len(events)
    key("Tab")
    if not check(wait_for(focus_is(pyatspi.ROLE_PUSH_BUTTON,
                                   "Détermination des paramètres en fonction du code", mark)),
                 f"Tab jusqu'au bouton de détermination ({last_focus(mark)})"):
        return
    mark = len(events)
    key("space")
    choice = wait_for(lambda: next((e for e in focus_events(mark)
                                    if e.role == pyatspi.ROLE_COMBO_BOX), None))
    if not check(choice, "la fenêtre de détermination s'ouvre sur sa liste"):
        return
    dialog = next(iter(descendants(frame.parent, pyatspi.ROLE_DIALOG, "Détermination du décalage")),
                  None)
    if check(dialog is not None, "la fenêtre « Détermination du décalage »"):
        combos = descendants(dialog, pyatspi.ROLE_COMBO_BOX)
        check([labelled_by(c) for c in combos] == [["C'est une clé de :"]],
              "sa liste est nommée par son étiquette")
        start = descendants(dialog, pyatspi.ROLE_TEXT, "Valeur de départ")
        check(len(start) == 1 and labelled_by(start[0]) == ["Clé :"]
              and start[0].description == "(Par exemple K->7, C->D, etc...)",
              "la valeur de départ : son étiquette et sa description")
    mark = len(events)
    key("Escape")
    check(wait_for(lambda: not showing_dialogs(frame.parent, "Détermination du décalage")),
          "Échap ferme la fenêtre")
    button_focused = focus_is(pyatspi.ROLE_PUSH_BUTTON,
                              "Détermination des paramètres en fonction du code", mark)
    if not wait_for(button_focused):
        # When a dialog closes just after taking the focus, the window manager may
        # not hand the focus back to the main window: it is then activated as a
        # user would, and what matters is where the program puts the focus.
        print("note    le gestionnaire de fenêtres n'a pas rendu le focus : fenêtre activée",
              flush=True)
        check(activate_window(MAIN_TITLE), "la fenêtre principale peut être activée")
    check(wait_for(button_focused),
          f"le focus revient sur le bouton de détermination ({focus_events(mark)})")


def open_tool(frame, caption):
    """Opens the item `caption` of the "Outils" menu with the keyboard, the menu's title clicked."""
    menu = find(frame, pyatspi.ROLE_MENU_ITEM, "Outils")
    # The menu itself first: the first Down reaches its first item.
    items = [n.name for n in descendants(menu, pyatspi.ROLE_MENU_ITEM)]
    click(menu)
    pump(0.5)
    key(*(["Down"] * items.index(caption)), "Return")


def check_key_search(frame):
    mark = len(events)
    open_tool(frame, "Trouver la clé d'un décalage...")
    box = "Message codé par décalage"
    if not check(wait_for(focus_is(pyatspi.ROLE_TEXT, box, mark)),
                 f"la recherche de clé s'ouvre sur sa zone de texte ({last_focus(mark)})"):
        return
    dialog = next(iter(descendants(frame.parent, pyatspi.ROLE_DIALOG,
                                   "Recherche de la clé d'un décalage")), None)
    mark = len(events)
    type_text("KHOOR")
    found = wait_for(lambda: descendants(dialog, None, "HELLO"), 5) if dialog else None
    check(found, "la liste des clés suit la frappe (« HELLO » y figure)")
    pump(0.5)
    strays = [e for e in focus_events(mark) if (e.role, e.name) != (pyatspi.ROLE_TEXT, box)]
    check(not strays, f"taper dans la zone ne déplace pas le focus ({strays[:4]})")
    if dialog:
        text = descendants(dialog, pyatspi.ROLE_TEXT, box)
        check(text and labelled_by(text[0]) == ["Message codé par décalage :"],
              "la zone est nommée par son étiquette")
        lists = [n.getRoleName() for n in descendants(dialog, None, "Clés possibles")]
        check(lists == ["tree"], f"la liste des clés est nommée ({lists})")
    key("Escape")
    pump(0.5)


def check_decoding(frame):
    mark = len(events)
    open_tool(frame, "Décoder un message Morse ou binaire...")
    if not check(wait_for(focus_is(pyatspi.ROLE_TEXT, "Message à décoder", mark)),
                 f"le décodage s'ouvre sur sa zone de texte ({last_focus(mark)})"):
        return
    dialog = next(iter(descendants(frame.parent, pyatspi.ROLE_DIALOG,
                                   "Décodage d'un message Morse ou binaire")), None)
    boxes = [labelled_by(n) for n in descendants(dialog, pyatspi.ROLE_TEXT)] if dialog else []
    check(boxes == [["Message à décoder :"], ["Texte décodé :"]],
          f"ses deux zones sont nommées par leurs étiquettes ({boxes})")
    type_text("........")
    counted = wait_for(lambda: descendants(dialog, pyatspi.ROLE_LABEL, "1 groupe inconnu"), 5)
    check(counted, "le nombre de groupes inconnus est lu (« 1 groupe inconnu »)")
    key("Escape")
    pump(0.5)


if __name__ == "__main__":
    sys.exit(main())
