# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Offline: the kept copy at every address, a new version, a sub-folder, a lost request.
import json
import os
import time

import re
import shutil
import subprocess
import tempfile

from board_reading import dealt_board, read_board
from common import CANNOT, SITE, WAIT, Case, check


def kept_copies(page):
    """The site's copies and which of the site's files each holds. Read without opening a copy:
    caches.open() of a name that a worker's activation is just dropping would make it anew, empty,
    and leave two copies where the site has one."""
    return page.js_promise(
        f"(() => {{ const files = {json.dumps(SHELL)};"
        "return caches.keys().then(async names => { const out = {};"
        "  for (const n of names) { out[n] = [];"
        "    for (const f of files) if (await caches.match(new URL(f, location.href).href, { cacheName: n }))"
        "      out[n].push(new URL(f, location.href).pathname); }"
        "  return out; }); })()")


SHELL = ["", "slidegame.css", "start.js", "slidegame.js", "slidegame.wasm", "manifest.json", "slidegame.png",
         "slidegame-256.png", "notices/NOTICES.txt"]


def workers(page):
    """What the site's service workers are doing, as the page sees them."""
    return page.js_promise(
        "navigator.serviceWorker.getRegistration().then(r => r ? ['installing', 'waiting', 'active']"
        ".map(w => r[w] && `${w}: ${r[w].state}`).filter(Boolean) : 'no worker registered')")


def wait_kept(page, wanted, what="the site to be kept"):
    page.wait(what, lambda: any(wanted <= set(paths) for paths in kept_copies(page).values()),
              seen=lambda: ({name: sorted(set(wanted) - set(paths)) for name, paths in kept_copies(page).items()},
                            workers(page), f"asked of the server: {sorted(set(page.server.paths))}"))


def played_offline(page, address):
    """A visit with the server stopped: the page plays whole, every tile with its picture, and
    nothing of it came from the server (a connection the browser kept open is closed too)."""
    try:
        page.open(address)
    except AssertionError as error:
        raise AssertionError(f"offline at {address}: {error}") from None
    before, _ = dealt_board(page)
    page.click_slot(15)  # left of the blank: slides right
    after, _ = read_board(page)
    expected = before[:14] + [0, before[14]]
    check(after == expected, f"offline at {address}: after a click on slot 15 the board is {after}, expected {expected}")
    check(page.js("return !!navigator.serviceWorker.controller"), f"offline at {address}: not served by the worker")
    check(not page.server.answered_offline, f"offline at {address}: the stopped server was asked for "
          f"{page.server.answered_offline}")


def case_offline_at_every_address(page):
    """After one visit, with no network, the page plays at every address a visitor comes back
    by: a bookmark to index.html, a link with a query, a fragment."""
    page.keep_site(True)
    page.unemulate()
    page.open()
    wait_kept(page, {"/" + p for p in SHELL})
    page.server.stop()  # offline from here
    try:
        for address in ("", "index.html", "?from=home", "index.html?from=home", "#board"):
            played_offline(page, page.origin + address)
    finally:
        page.server.start()


def case_offline_and_updated(page):
    """A second visit with no network plays from the kept copy; a new site replaces it."""
    page.keep_site(True)
    page.unemulate()
    page.open()
    wait_kept(page, {"/" + p for p in SHELL})
    first = list(kept_copies(page))
    if page.engine == "chromium":  # the others install no sites
        manifest = page.cdp("Page.getAppManifest")
        check(not manifest.get("errors") and '"standalone"' in manifest.get("data", ""),
              f"the manifest: {manifest.get('errors')}")
        refusals = page.cdp("Page.getInstallabilityErrors").get("installabilityErrors")
        check(not refusals, f"the browser would not install the game: {refusals}")
    page.server.stop()  # offline from here
    try:
        page.open()
        dealt_board(page)
        check(page.js("return !!navigator.serviceWorker.controller"), "the offline page is not served by the worker")
    except BaseException:
        page.server.start()  # the cases after this one are online
        raise
    # A new version of the site on the same address that changes the page alone, its worker made
    # as the build makes it: the new page reaches the visitor through a new copy.
    release_page_alone(page.server.directory)
    page.server.reset()
    page.server.start()
    # The browser looks for a new worker after a visit and installs it in the background, which
    # takes a while on a busy machine; an install that failed is tried again on the next visit.
    # The new copy in charge: the old one dropped, which the new worker does as it activates (read
    # once: two readings could see the old copy alone, then the new one being filled beside it).
    def replaced():
        copies = kept_copies(page)
        return len(copies) == 1 and list(copies) != first
    deadline = time.monotonic() + 6 * WAIT  # a fail-safe: the new copy is waited for, not timed
    while True:
        page.open()
        try:
            page.wait("the new copy to replace the old", replaced, seconds=WAIT, seen=lambda: (
                {name: len(files) for name, files in kept_copies(page).items()}, f"the first copy {first}", workers(page),
                f"asked of the server since the release: {sorted(set(page.server.paths))}"))
            break
        except AssertionError:
            if time.monotonic() > deadline:
                raise
    asked = len(page.server.paths)
    page.open()
    check(page.js("return !!document.querySelector('meta[name=version]')"),
          "the visit after the update still shows the old page: "
          f"{ {name: len(files) for name, files in kept_copies(page).items()} }, the first copy {first}, "
          f"{workers(page)}, controlled {page.js('return !!navigator.serviceWorker.controller')}, "
          f"asked of the server on that visit: {page.server.paths[asked:]}")


def case_dropped_copy_stays_dropped(page):
    """A worker still serving the page after a newer one has dropped its copy (a new version
    just installed) does not make that copy anew, empty, by fetching for the page."""
    page.unemulate()
    page.forget_site()
    page.keep_site(True)
    try:
        page.open()
        wait_kept(page, {"/" + p for p in SHELL})
        copy = list(kept_copies(page))[0]
        page.js_promise(f"caches.delete({json.dumps(copy)})")
        # Through the worker: a file it keeps and one it does not.
        page.js_promise("fetch('slidegame.png?again').then(r => r.ok)")
        page.js_promise("fetch('notices/LICENSE.txt').then(r => r.ok)")
        copies = kept_copies(page)
        check(copy not in copies, f"the dropped copy is back: {copies}")
    finally:
        page.keep_site(False)


def case_in_a_sub_folder(page):
    """The site in a folder of a larger one: it plays, an installed game starts there, and after
    one visit it plays offline at the folder's addresses."""
    page.unemulate()
    page.forget_site()
    page.keep_site(True)
    folder = page.origin + "games/slidegame/"
    page.open(folder)
    dealt_board(page)
    places = page.js_promise("fetch('manifest.json').then(r => r.json()).then(m => { "
                             "const at = new URL('manifest.json', location.href); "
                             "return [new URL(m.start_url, at).pathname, new URL(m.scope, at).pathname]; })")
    check(places == ["/games/slidegame/", "/games/slidegame/"],
          f"the manifest's start and scope in the folder are {places}")
    wait_kept(page, {"/games/slidegame/" + p for p in SHELL})
    page.server.stop()  # offline from here
    try:
        for address in ("", "index.html", "index.html?from=home#board"):
            played_offline(page, folder + address)
    finally:
        page.server.start()


def case_kept_despite_a_dropped_request(page):
    """One request of the worker's lost on the first visit: tried again, the copy is whole."""
    page.unemulate()
    page.forget_site()
    page.keep_site(True)
    page.server.reset({"/notices/NOTICES.txt": "dropped once"})
    page.open()
    wait_kept(page, {"/" + p for p in SHELL})
    check(page.server.count("/notices/NOTICES.txt") >= 2, "the dropped request was never made")


def case_each_file_downloaded_once(page):
    """With the browser's HTTP cache at work (as for a visitor), the page and its worker download
    every file once: the code's early start is the code the game uses, and the worker keeps what
    the browser already has."""
    page.unemulate()
    page.forget_site()
    page.keep_site(True)
    page.http_cache(True)
    try:
        page.server.reset()
        page.open()
        wait_kept(page, {"/" + p for p in SHELL})
        code = {"/", "/slidegame.css", "/start.js", "/slidegame.js", "/slidegame.wasm"}
        with page.server.lock:
            downloads = [path for path, by_worker in page.server.downloads
                         if page.engine != "webkit" or (not by_worker and path in code)]
        if page.engine == "webkit":
            print(f"# the page's downloads of its code alone: {CANNOT['http cache']['webkit']}, so the "
                  "worker fetches anew")
        twice = sorted({p for p in downloads if downloads.count(p) > 1})
        print(f"# {len(downloads)} downloads of {len(set(downloads))} files")
        check(code <= set(downloads), f"a first visit that never downloaded {sorted(code - set(downloads))}")
        check(not twice, f"downloaded more than once: {twice}")
    finally:
        page.http_cache(False)


def release_page_alone(served):
    """The site with a changed page and nothing else, its worker made by the build's own script
    from the same template, version and list of kept files: copied into the served folder."""
    worker = os.path.join(SITE, "sw.js")
    with open(worker, encoding="utf-8") as f:
        text = f.read()
    name = re.search(r'var KEPT = "([^"]+)";', text).group(1)
    shell = re.search(r"var SHELL = \[(.*?)\];", text).group(1)
    version = re.fullmatch(r"slidegame-(.+)-[0-9a-f]+", name).group(1)
    work = tempfile.mkdtemp(prefix="slidegame-release-")
    try:
        site = os.path.join(work, "site")
        shutil.copytree(SITE, site)
        template = os.path.join(work, "sw.js.in")
        with open(template, "w", encoding="utf-8") as f:
            f.write(text.replace(name, "@SLIDEGAME_CACHE@").replace(shell, "@SLIDEGAME_SHELL@"))
        index = os.path.join(site, "index.html")
        with open(index, encoding="utf-8") as f:
            page = f.read()
        with open(index, "w", encoding="utf-8") as f:
            f.write(page.replace("</head>", '<meta name="version" content="next">\n</head>'))
        subprocess.run(["cmake", f"-DSITE_DIR={site}", f"-DTEMPLATE={template}", f"-DVERSION={version}",
                        "-DSHELL=" + ",".join(json.loads(f"[{shell}]")), "-P", MAKE_WORKER], check=True,
                       stdout=subprocess.DEVNULL)
        for changed in ("index.html", "sw.js"):
            shutil.copyfile(os.path.join(site, changed), os.path.join(served, changed))
    finally:
        shutil.rmtree(work, ignore_errors=True)


MAKE_WORKER = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "web",
                                            "MakeServiceWorker.cmake"))
CASES = [
    Case("offline at every address of the page", case_offline_at_every_address),
    Case("offline from the kept copy, replaced by a release of a new page", case_offline_and_updated),
    Case("a copy dropped under its worker stays dropped", case_dropped_copy_stays_dropped),
    Case("in a sub-folder: plays, installs there, offline there", case_in_a_sub_folder),
    Case("a request of the worker's dropped once: the copy is whole", case_kept_despite_a_dropped_request),
    Case("each file downloaded once, the worker's keeping included", case_each_file_downloaded_once, fresh_server=True),
]
