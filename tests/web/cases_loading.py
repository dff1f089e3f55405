# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Loading: words and never a blank page, failing files, a folder, the policy, the sizes.
import gzip
import json
import os
import shutil
import tempfile
import time
import urllib.request

from board_reading import dealt_board, page_board, read_board
from common import FAILED, SITE, SLOW, STRICT_POLICY, STUCK, WAIT, Between, Case, check, code


def seen_state(page):
    try:
        return read_state(page)
    except Between:
        return "no page yet"


def read_state(page):
    return page.js("""
      const shown = id => { const e = document.getElementById(id); return !!e && !e.hidden && e.getClientRects().length > 0; };
      // about:blank still, or ours not read as far as its loading words
      if (!document.body || !document.getElementById('loadingText')) return 'no page yet';
      // Nor drawn before its stylesheet is in (a busy browser is asked in between): the styles
      // computed without it are no state a player sees.
      if (getComputedStyle(document.querySelector('#loading .words')).display !== 'grid') return 'no page yet';
      const playing = document.documentElement.classList.contains('playing');
      if (shown('Form2') && playing) return 'window';
      const failing = ['noGame', 'loadingStuck'].filter(id => shown(id) && getComputedStyle(document.getElementById(id)).visibility === 'visible');
      if (shown('Form2') && failing.length) return 'a board beside failure words: ' + failing;
      if (shown('Form2') && shown('loading')) return 'board: ' + document.getElementById('loadingText').textContent;
      if (shown('Form2')) return 'board';
      if (shown('noGame') && shown('loading')) return 'noGame beside the loading words';
      if (shown('noGame')) return 'noGame: ' + document.getElementById('noGame').textContent;
      const visible = id => getComputedStyle(document.getElementById(id)).visibility === 'visible';
      if (shown('loading') && visible('loadingStuck')) return 'stuck: ' + document.getElementById('loadingStuck').textContent;
      if (shown('loading')) return 'loading: ' + document.getElementById('loadingText').textContent;
      return 'blank';""")


def watch_loading(page, expected, what):
    """Polls from navigation on: every state seen is the window or words, until the expected one."""
    page.go()
    seen = []
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        state = seen_state(page)
        if not seen or seen[-1] != state:
            seen.append(state)
        check(state != "blank", f"{what}: a blank page after {seen}")
        check(not state.startswith("a board beside"), f"{what}: {seen}")
        if expected(state):
            return seen
        time.sleep(0.05)
    raise AssertionError(f"{what}: waited {WAIT} s, saw {seen}")


def case_failing_file(page, faults, outcome):
    """Files failing as the table says: the page shows the window, or words, and never a blank."""
    what = ", ".join(f"{path} {fault}" for path, fault in faults.items())
    page.unemulate()
    page.server.reset(faults)
    try:
        if outcome == "window":
            seen = watch_loading(page, lambda s: s == "window", what)
        elif outcome == "stuck":  # no script of the page runs: the stylesheet's own words
            seen = watch_loading(page, lambda s: s == f"stuck: {STUCK}", what)
        elif outcome == "failed":
            seen = watch_loading(page, lambda s: s == f"noGame: {FAILED}", what)
        else:  # slow: the board, words for the wait above it, then the game once the stalled file arrives
            seen = watch_loading(page, lambda s: s == f"board: {SLOW}", what)
            check(seen[0] in ("no page yet", "board"), f"{what}: first seen {seen[0]}")
            page.server.release.set()
            page.wait("the window once the stalled file arrives", page.shown)
        print(f"# {what}: {' → '.join(seen)}")
    finally:
        page.server.reset()


def unstyled_words(page):
    """What a page without its stylesheet shows once it has loaded all it can and its game (if
    any script runs) has started or failed: its words, how many tile pictures are laid out
    anywhere, and whether the window's caption is."""
    return page.js("""
      // Ours, read to its end (not about:blank still, on a busy machine).
      if (document.readyState !== 'complete' || !document.getElementById('caption')) return null;
      const hidden = id => document.getElementById(id).hidden;
      if (document.querySelector('html.scripted') && hidden('Form2') && hidden('noGame')) return null;
      const laidOut = e => e.getClientRects().length > 0;
      const pictures = [...document.querySelectorAll('.tile svg')].filter(laidOut);
      return [document.body.innerText.trim(), pictures.length, laidOut(document.getElementById('caption'))];""")


def case_without_stylesheet(page, missing, scripting):
    """A half-finished upload without the page's stylesheet: words say that the game could not
    start, with the page's scripts or without them; never the loading words, never the pictures
    flowing in a column under an unstyled title."""
    page.unemulate()
    if not scripting:
        page.needs("devtools")
        page.cdp("Emulation.setScriptExecutionDisabled", {"value": True})
    page.server.reset({path: "missing" for path in missing})
    try:
        page.go()
        text, pictures, caption = page.wait("the page without its stylesheet to settle", lambda: unstyled_words(page))
        check(STUCK in text, f"no word that the game could not start: {text!r}")
        check("読み込んでいます" not in text, f"the loading words without a stylesheet: {text!r}")
        check(pictures == 0 and not caption, f"{pictures} pictures laid out, the caption shown {caption}: {text!r}")
        print(f"# {', '.join(missing)} missing, scripting {'on' if scripting else 'off'}: {text!r}")
    finally:
        page.server.reset()
        if not scripting:
            page.cdp("Emulation.setScriptExecutionDisabled", {"value": False})


def case_without_webassembly(page):
    page.unemulate()
    # A browser without WebAssembly, from here on in this session.
    page.before_every_document("delete globalThis.WebAssembly;")
    seen = watch_loading(page, lambda s: s.startswith("noGame: ") and "WebAssembly" in s, "without WebAssembly")
    check(not page.displayed("#Form2"), f"a window that cannot play is shown: {seen}")


def case_opened_from_a_folder(page):
    page.unemulate()
    folder = tempfile.mkdtemp(prefix="slidegame-unpacked-")
    try:
        shutil.copytree(SITE, folder, dirs_exist_ok=True)
        page.console_errors()  # what earlier cases left
        page.open("file://" + os.path.join(folder, "index.html"))
        before, _ = dealt_board(page)
        page.click_slot(15)
        page.wait("a tile to move", lambda: page_board(page) == before[:14] + [0, before[14]])
        errors = page.console_errors()
        check(not errors, f"console errors: {errors}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def case_strict_policy(page):
    """Served with a strict Content-Security-Policy header, the page plays and breaks no rule of it."""
    page.unemulate()
    page.console_errors()  # what earlier cases left
    page.server.headers = {"Content-Security-Policy": STRICT_POLICY}
    try:
        page.open()
        before, _ = dealt_board(page)
        page.click_slot(15)  # left of the blank: slides right
        after, _ = read_board(page)
        check(after == before[:14] + [0, before[14]], f"under the policy, after a click on slot 15: {after}")
        errors = page.console_errors()
        check(not errors, f"console errors under the policy: {json.dumps(errors, ensure_ascii=False)}")
    finally:
        page.server.headers = {}


def place_words(slot):
    return f"{(slot - 1) // 4 + 1} 行目、{(slot - 1) % 4 + 1} 列目"


def case_board_before_the_code(page):
    """The game's code held back by the server: the board is whole at once, dealt as one of the
    three arrangements, named for a screen reader in board order; presses made meanwhile are
    carried out once the code is in, in order, each once, as they would have been (a far tile
    stays, the tile beside the empty slot moves, a press on a tile no longer beside it does
    nothing, the menu opens), and no tile jumps when the game takes the board."""
    page.unemulate()
    page.server.reset({code("slidegame.wasm"): "stalled"})
    try:
        page.go()
        page.wait("the dealt board before the game's code", page.drawn_board)
        drawn, worst = dealt_board(page)
        check(page_board(page) == drawn, f"the pictures show {drawn}, the page's places say {page_board(page)}")
        check(not page.js("return document.documentElement.classList.contains('playing')"),
              "the game played though its code was held back")
        order, names, board_words = page.js(
            "const ts = [...document.querySelectorAll('#board .tile')];"
            "return [ts.map(t => +t.dataset.tile), ts.map(t => t.getAttribute('aria-description')),"
            " document.getElementById('board').getAttribute('aria-description')]")
        tiles = [t for t in drawn if t]
        check(order == tiles, f"the tiles stand in the page as {order}, the board in reading order is {tiles}")
        check(names == [place_words(drawn.index(t) + 1) for t in tiles], f"the tiles' places told as {names}")
        check(board_words == "空きマス: 4 行目、4 列目", f"the board described as {board_words!r}")
        page.click_slot(1)   # far from the empty slot: stays
        page.click_slot(15)  # beside it: moves into slot 16
        page.click_slot(12)  # beside where it was, not where it is now: stays
        page.click_slot(3)   # far again: stays, and is what the reader hears last
        page.js("document.getElementById('N1').click()")  # the menu, opened once the code is in
        check(page_board(page) == drawn, f"the board changed before the game's code was in: {page_board(page)}")
        page.server.release.set()
        page.wait("the game to take the board", page.shown)
        moved = drawn[:14] + [0, drawn[14]]
        page.wait("the presses made before the code to be carried out", lambda: page_board(page) == moved,
                  seen=lambda: page_board(page))
        check(page.live_words() == f"{drawn[2]}: 動かせません。空きマス: 4 行目、3 列目",
              f"the last press heard as {page.live_words()!r}")
        check(page.js("return document.getElementById('N1').getAttribute('aria-expanded')") == "true",
              "the menu pressed before the code is not open")
        page.js("document.getElementById('N1').click()")  # closed again: it covers the first row
        after, _ = read_board(page)
        check(after == moved, f"after the presses, the screen shows {after}, expected {moved}")
        # Played on: the board the game took is the one that was drawn.
        page.click_slot(16)
        page.wait("the moved tile to move back", lambda: page_board(page) == drawn, seen=lambda: page_board(page))
    finally:
        page.server.reset()


def case_code_never_comes(page):
    """The board drawn, then the game's code refused (404 after a wait): within 5 s the board is
    gone and the words say that the game could not start."""
    page.unemulate()
    page.server.reset({code("slidegame.wasm"): "stalled, then missing"})
    try:
        page.go()
        page.wait("the dealt board before the game's code", page.drawn_board)
        page.server.release.set()
        page.wait("the words that the game could not start", lambda: read_state(page) == f"noGame: {FAILED}",
                  seconds=5, seen=lambda: read_state(page))
    finally:
        page.server.reset()


def case_playing_says_nothing_of_failing(page):
    """A page whose game plays shows none of the words for a game that cannot start, nor the
    loading words: not at once, not once every timed word of the stylesheet has had its time
    (its animations run to their end), not after a press."""
    page.unemulate()
    page.server.reset()
    page.open()
    before, _ = dealt_board(page)
    page.click_slot(15)
    page.wait("a tile to move", lambda: page_board(page) == before[:14] + [0, before[14]])
    text = page.js("document.getAnimations().forEach(a => a.finish()); return document.body.innerText")
    for words in (FAILED, STUCK, SLOW, "WebAssembly", "読み込んでいます"):
        check(words not in text, f"a page that plays says {words!r}: {text!r}")


def case_no_console_errors(page):
    page.unemulate()
    page.console_errors()  # what earlier cases left
    page.open()
    errors = page.console_errors()
    check(not errors, f"console errors: {json.dumps(errors, ensure_ascii=False)}")


def gz(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


def case_sizes(page):
    """What a first visit downloads, by the server's log, the manifest and the worker included:
    no picture but the window's icon, and all of it within 64 KiB gzip at any ratio (the tiles'
    pictures come in the page)."""
    page.unemulate()
    page.server.reset()
    page.open()
    page.wait("the worker to be asked for", lambda: "/sw.js" in page.server.paths or page.engine == "webkit")
    # The page's icon, the manifest's and the worker's files are counted whether or not the browser
    # has asked for them yet.
    loaded = set(page.server.paths) | {"/manifest.json", "/sw.js", "/slidegame.png", "/slidegame-256.png",
                                       "/notices/index.html"}
    total = sum(gz(os.path.join(SITE, p.lstrip("/") or "index.html")) for p in loaded if p not in ("/favicon.ico",))
    game = gz(os.path.join(SITE, code("slidegame.wasm")[1:])) + gz(os.path.join(SITE, code("slidegame.js")[1:]))
    print(f"# gzip -9: .wasm + its loader {game} B; a first visit {total} B ({len(loaded)} files)")
    check(game <= 48 * 1024, f".wasm + its loader weigh {game} B gzip -9, over 48 KiB")
    check(total <= 64 * 1024, f"a first visit loads {total} B gzip -9, over 64 KiB: {sorted(loaded)}")
    pictures = sorted(p for p in loaded if p.endswith((".jpg", ".png", ".svg", ".webp", ".gif")))
    check(pictures == ["/slidegame-256.png", "/slidegame.png"], f"a first visit downloads pictures: {pictures}")


def case_leaving_while_the_code_comes(page):
    """A page reloaded while the game's code is still coming (its download stopped by the
    leaving itself) never shows the failure words on its way out; the next page plays."""
    page.unemulate()
    wasm = code("slidegame.wasm")
    page.server.reset({wasm: "stalled"})
    try:
        page.go()
        page.wait("the code asked for", lambda: wasm in page.server.paths and page.drawn_board(),
                  seen=lambda: (sorted(set(page.server.paths)), page.js("return [location.href, document.readyState, "
                                "document.documentElement.className]")))
        # The tab's own storage, which the next page reads, hears of any failure words meanwhile.
        page.js("window.__old = true; sessionStorage.removeItem('told'); const notice = document.getElementById('noGame');"
                "new MutationObserver(() => { if (!notice.hidden) sessionStorage.setItem('told', notice.textContent); })"
                ".observe(notice, {attributes: true});"
                "addEventListener('pagehide', () => sessionStorage.setItem('left', '1'));"
                "setTimeout(() => location.reload());")
        page.wait("the next page", lambda: page.js("return sessionStorage.getItem('left') === '1' && "
                                                    "document.readyState !== 'loading' && !window.__old"))
        told = page.js("return sessionStorage.getItem('told')")
        check(told is None, f"the page being left said {told!r}")
        page.server.reset()
        page.wait("the next page to play", page.shown)
    finally:
        page.server.reset()


def case_licence_page(page):
    """The licence page, served as a plain server serves it (no charset said), reads right and
    names each file the site ships, nothing else, each link reaching a file that is there; the
    licence texts it names read right too."""
    page.unemulate()
    page.server.reset()
    page.navigate_and_load(page.origin + "notices/index.html")
    page.wait("the licence page", lambda: page.js("return location.pathname === '/notices/index.html' && "
                                                  "document.readyState === 'complete'"))
    heading = page.js("return document.querySelector('h1').textContent")
    check(heading == "スライドゲーム", f"the licence page's heading reads {heading!r}")
    named = set(page.js("return [...document.querySelectorAll('dt a')].map(a => new URL(a.href).pathname)"))
    shipped = {"/" + os.path.relpath(os.path.join(top, f), SITE) for top, _, files in os.walk(SITE) for f in files}
    check(named == shipped, f"the licence page names {sorted(named - shipped)} that the site lacks and leaves out "
                            f"{sorted(shipped - named)}")
    texts = page.js("return [...new Set([...document.querySelectorAll('dd a')].map(a => a.href))]")
    def there(address):  # asked from here: the page's own policy lets it fetch nothing
        try:
            with urllib.request.urlopen(address) as answer:
                return answer.status == 200
        except OSError:
            return False
    missing = [t for t in texts if not there(t)]
    check(not missing, f"the licence page links to {missing}, which the site lacks")
    page.navigate_and_load(page.origin + "notices/LICENSE.txt")
    page.wait("the licence text", lambda: page.js("return location.pathname === '/notices/LICENSE.txt' && "
                                                  "document.readyState === 'complete'"))
    text = page.js("return document.body.innerText")
    check("The スライドゲーム developers" in text, f"the licence text reads {text[:120]!r}")


FAULTS = [
    ({code("slidegame.wasm"): "missing"}, "failed"),
    ({code("slidegame.wasm"): "garbled"}, "failed"),
    ({code("slidegame.wasm"): "stalled"}, "slow"),
    ({code("slidegame.wasm"): "untyped"}, "window"),  # not said to be application/wasm
    ({code("slidegame.js"): "missing"}, "failed"),
    ({code("start.js"): "missing"}, "stuck"),  # no deal, no board: the stylesheet's words
    ({code("start.js"): "missing", code("slidegame.js"): "missing"}, "stuck"),
]
CASES = [
    Case("sizes within the limits, no picture downloaded", case_sizes),
    Case("no error in the console", case_no_console_errors),
    Case("a page that plays says nothing of failing", case_playing_says_nothing_of_failing),
    Case("the board before the code: whole, dealt, its presses kept", case_board_before_the_code, fresh_server=True),
    Case("the board drawn, the code never comes: the words within 5 s", case_code_never_comes, fresh_server=True),
    Case("a strict security policy: the game plays, nothing refused", case_strict_policy),
    *[Case(f"{', '.join(f'{p} {f}' for p, f in faults.items())}: {outcome}", case_failing_file, faults, outcome,
           fresh_server=True) for faults, outcome in FAULTS],
    Case("without its stylesheet the page says the game could not start", case_without_stylesheet,
         [code("slidegame.css")], True, fresh_server=True),
    Case("without its stylesheet and scripts the page says so too", case_without_stylesheet,
         [code("slidegame.css"), code("start.js"), code("slidegame.js")], True, fresh_server=True),
    Case("without its stylesheet, scripting off, the page says so", case_without_stylesheet,
         [code("slidegame.css")], False),
    Case("opened from a folder, the game plays", case_opened_from_a_folder),
    Case("reloaded while the code comes: no failure words on the way out", case_leaving_while_the_code_comes,
         fresh_server=True),
    Case("the licence page reads right and names what the site ships", case_licence_page),
    Case("without WebAssembly the page says so", case_without_webassembly),
]
