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
from common import CANNOT, FAILED, SITE, WAIT, Case, check, code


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


SHELL = ["", *(code(name)[1:] for name in ("slidegame.css", "start.js", "slidegame.js", "slidegame.wasm")),
         "manifest.json", "slidegame.png", "slidegame-256.png", "notices/index.html"]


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
    page.server.reset({"/notices/index.html": "dropped once"})
    page.open()
    wait_kept(page, {"/" + p for p in SHELL})
    check(page.server.count("/notices/index.html") >= 2, "the dropped request was never made")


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
        page_code = {"/", *(code(name) for name in ("slidegame.css", "start.js", "slidegame.js", "slidegame.wasm"))}
        with page.server.lock:
            downloads = [path for path, by_worker in page.server.downloads
                         if page.engine != "webkit" or (not by_worker and path in page_code)]
        if page.engine == "webkit":
            print(f"# the page's downloads of its code alone: {CANNOT['http cache']['webkit']}, so the "
                  "worker fetches anew")
        twice = sorted({p for p in downloads if downloads.count(p) > 1})
        print(f"# {len(downloads)} downloads of {len(set(downloads))} files")
        check(page_code <= set(downloads), f"a first visit that never downloaded {sorted(page_code - set(downloads))}")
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
    files = re.search(r"var FILES = \{(.*?)\};", text).group(1)
    version = re.fullmatch(r"slidegame-(.+)-[0-9a-f]+", name).group(1)
    work = tempfile.mkdtemp(prefix="slidegame-release-")
    try:
        site = os.path.join(work, "site")
        shutil.copytree(SITE, site)
        template = os.path.join(work, "sw.js.in")
        with open(template, "w", encoding="utf-8") as f:
            f.write(text.replace(name, "@SLIDEGAME_CACHE@").replace(files, "@SLIDEGAME_FILES@"))
        index = os.path.join(site, "index.html")
        with open(index, encoding="utf-8") as f:
            page = f.read()
        with open(index, "w", encoding="utf-8") as f:
            f.write(page.replace("</head>", '<meta name="version" content="next">\n</head>'))
        subprocess.run(["cmake", f"-DSITE_DIR={site}", f"-DTEMPLATE={template}", f"-DVERSION={version}",
                        "-DSHELL=" + ",".join(json.loads(f"{{{files}}}")), "-P", MAKE_WORKER], check=True,
                       stdout=subprocess.DEVNULL)
        for changed in ("index.html", "sw.js"):
            shutil.copyfile(os.path.join(site, changed), os.path.join(served, changed))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def wasm_with_custom_section(code_bytes, name, payload):
    """The same module with one more custom section (id 0) at its end: other bytes, the same game."""
    def leb(n):
        out = bytearray()
        while True:
            byte, n = n & 0x7F, n >> 7
            out.append(byte | (0x80 if n else 0))
            if not n:
                return bytes(out)
    body = leb(len(name)) + name + payload
    return code_bytes + b"\0" + leb(len(body)) + body


def next_release():
    """A whole new release, made from this build's staged page and code by the build's own
    script: the page says it is the next, the loader and the game differ (a comment, a custom
    section). Returns its site folder (in a folder to remove) and the files in which it
    differs from this release's site."""
    with open(os.path.join(SITE, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    version = re.fullmatch(r"slidegame-(.+)-[0-9a-f]+", re.search(r'var KEPT = "([^"]+)";', worker).group(1)).group(1)
    kept = json.loads("{" + re.search(r"var FILES = \{(.*?)\};", worker).group(1) + "}")
    shell = [re.sub(r"\.[0-9a-f]{10}\.", ".", address) for address in kept]  # the files' first names
    with open(os.path.join(SITE, "notices", "index.html"), encoding="utf-8") as f:
        source = re.search(r'The game\'s source.*?<a href="([^"]+)"', f.read(), re.S).group(1)
    work = tempfile.mkdtemp(prefix="slidegame-next-")
    stage, site = os.path.join(work, "stage"), os.path.join(work, "site")
    shutil.copytree(STAGE, stage)
    shutil.copytree(SITE, site)
    with open(os.path.join(stage, "index.html"), encoding="utf-8") as f:
        page = f.read()
    with open(os.path.join(stage, "index.html"), "w", encoding="utf-8") as f:
        f.write(page.replace("</head>", '<meta name="version" content="next">\n</head>'))
    with open(os.path.join(stage, "slidegame.js"), "a", encoding="utf-8") as f:
        f.write("\n// the next release\n")
    with open(os.path.join(stage, "slidegame.wasm"), "rb") as f:
        game = f.read()
    with open(os.path.join(stage, "slidegame.wasm"), "wb") as f:
        f.write(wasm_with_custom_section(game, b"release", b"next"))
    with open("/usr/share/emscripten/emscripten-version.txt", encoding="utf-8") as f:
        emscripten = f.read().strip()
    subprocess.run(["cmake", f"-DSTAGE_DIR={stage}", f"-DSITE_DIR={site}", f"-DTEMPLATE={WORKER_TEMPLATE}",
                    f"-DVERSION={version}", "-DSHELL=" + ",".join(shell), f"-DSOURCE_URL={source}",
                    f"-DEMSCRIPTEN_VERSION={emscripten}", "-P", MAKE_SITE], check=True, stdout=subprocess.DEVNULL)
    changed = sorted(name for name in site_files(site)
                     if not os.path.exists(os.path.join(SITE, name)) or not same_file(site, SITE, name))
    return work, site, changed


def site_files(folder):
    return [os.path.relpath(os.path.join(top, name), folder)
            for top, _, names in os.walk(folder) for name in names]


def same_file(one, other, name):
    with open(os.path.join(one, name), "rb") as a, open(os.path.join(other, name), "rb") as b:
        return a.read() == b.read()


def served_as_built(served):
    """The served folder as this build made the site: what a case changed there put back."""
    for name in site_files(served):
        if not name.startswith("games" + os.sep) and not os.path.exists(os.path.join(SITE, name)):
            os.remove(os.path.join(served, name))
    upload(SITE, served, site_files(SITE))


def upload(site, served, names):
    """Files put up as a site owner does, each newer than the one it replaces by the second that
    the server's Last-Modified counts in (within one second a browser's check of the worker would
    be told "not modified")."""
    for name in names:
        target = os.path.join(served, name)
        later = os.stat(target).st_mtime + 2 if os.path.exists(target) else time.time()
        shutil.copyfile(os.path.join(site, name), target)
        os.utime(target, (later, later))


def is_next(page):
    return page.js("return !!document.querySelector('meta[name=version]')")


def case_release_uploaded_file_by_file(page, first):
    """A returning player while a new release is uploaded file by file, `first` up before the
    rest: each visit meanwhile plays this release whole from its kept copy (the new worker does
    not keep a copy that is not all its own); once the upload is complete, the returning player
    plays the new release within two visits."""
    page.unemulate()
    page.forget_site()
    page.keep_site(True)
    served = page.server.directory
    work, site, changed = next_release()
    try:
        served_as_built(served)
        page.server.reset()
        page.open()
        wait_kept(page, {"/" + p for p in SHELL})
        old = list(kept_copies(page))
        ahead = [name for name in changed if first(name)]
        check("sw.js" in ahead and len(ahead) < len(changed), f"the upload's first part is {ahead} of {changed}")
        upload(site, served, ahead)
        release = release_of(site)
        for visit in (1, 2):
            page.server.reset()
            page.open()
            check(not is_next(page), f"visit {visit} with {ahead} up: the new page, with the old copy {old}")
            played(page, f"visit {visit} with {ahead} up")
            tried_and_refused(page, release)
            copies = kept_copies(page)
            check(list(copies) == old, f"visit {visit} with {ahead} up: the copies are {copies}, not the old one alone "
                                       f"({workers(page)}; asked of the server: {sorted(set(page.server.paths))})")
        upload(site, served, [name for name in changed if name not in ahead])
        page.server.reset()
        for visit in (1, 2):
            page.open()
            if is_next(page):
                break
            # The new worker keeps the release in the background, for the next visit.
            page.wait("the new copy in charge", lambda: list(kept_copies(page)) == [release[0]],
                      seen=lambda: (kept_copies(page), workers(page), sorted(set(page.server.paths))))
        check(is_next(page), f"two visits after the upload was complete: still the old page ({kept_copies(page)}, "
                             f"{workers(page)})")
        played(page, "the new release")
    finally:
        served_as_built(served)
        page.server.reset()
        page.keep_site(False)
        shutil.rmtree(work, ignore_errors=True)


def release_of(site):
    """A release's copy name and the addresses its worker keeps."""
    with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    files = json.loads("{" + re.search(r"var FILES = \{(.*?)\};", worker).group(1) + "}")
    return re.search(r'var KEPT = "([^"]+)";', worker).group(1), {"/" + a.lstrip("./") for a in files}


def tried_and_refused(page, release):
    """The visit's look for the new release over: its worker has been answered every file it
    keeps, and has dropped the copy it was filling (which it made before asking)."""
    name, paths = release
    page.wait("the new worker's try to end", lambda: paths <= page.server.answered and name not in kept_copies(page),
              seen=lambda: (workers(page), sorted(paths - page.server.answered), list(kept_copies(page))))
    # The browser may look again on its own meanwhile (after the navigation, beside the page's
    # look): a look of the case's own comes after every look before it, and once it is over
    # there is none still under way.
    page.js_promise("navigator.serviceWorker.getRegistration().then(r => r.update()).then(() => true, () => true)")
    page.wait("the last look's try to end", lambda: name not in kept_copies(page) and not any(
        w.startswith("installing") for w in workers(page)), seen=lambda: (workers(page), list(kept_copies(page))))


def played(page, what):
    before, _ = dealt_board(page)
    page.click_slot(15)  # left of the blank: slides right
    expected = before[:14] + [0, before[14]]
    page.wait(f"{what}: the board to answer a click", lambda: read_board(page)[0] == expected,
              seen=lambda: read_board(page)[0])


def case_partial_upload_to_a_first_visitor(page):
    """A first-time visitor while a new page is up before its code: told that the game could not
    load (its own code is not there yet), never the new page with the old code; once the code is
    up, a reload plays."""
    page.unemulate()
    page.forget_site()
    served = page.server.directory
    work, site, changed = next_release()
    try:
        served_as_built(served)
        page_first = [name for name in changed if not re.match(r"slidegame\.[0-9a-f]{10}\.(js|wasm|wasm\.js)$", name)]
        upload(site, served, page_first)
        page.server.reset()
        page.go()
        page.wait("the failure words", lambda: page.js(
            "const n = document.getElementById('noGame'); return !!n && !n.hidden && n.textContent") == FAILED,
            seen=lambda: (page.js("return document.documentElement.className"), sorted(set(page.server.paths))))
        upload(site, served, [name for name in changed if name not in page_first])
        page.server.reset()
        page.open()
        check(is_next(page), "the page after the upload is not the new one")
        played(page, "after the upload")
    finally:
        served_as_built(served)
        page.server.reset()
        shutil.rmtree(work, ignore_errors=True)


def page_reads(page):
    """How often the browser read the page itself from the server, the worker's keeping aside."""
    with page.server.lock:
        return sum(1 for path, by_worker in page.server.downloads if path == "/" and not by_worker)


def case_broken_copy_mends_itself(page):
    """A kept copy that cannot start (its loader spoilt in the browser's storage): the page drops
    it and its worker and reads the site from the network, once: the next visit plays. Where the
    network's site cannot start either, the failure is told, and the page is not read again and
    again."""
    page.unemulate()
    page.forget_site()
    page.keep_site(True)
    loader = code("slidegame.js")
    try:
        page.server.reset()
        page.open()
        wait_kept(page, {"/" + p for p in SHELL})
        spoil = ("caches.keys().then(names => Promise.all(names.map(name => caches.open(name).then(cache => "
                 f"cache.put({json.dumps(loader)}, new Response('this is not the loader', "
                 "{headers: {'Content-Type': 'text/javascript'}})))))).then(() => true)")
        page.js_promise(spoil)
        page.server.reset()
        page.open()  # the copy fails, is dropped, and the page comes from the network
        check(page_reads(page) == 1, f"the mended visit read the page from the network {page_reads(page)} times")
        played(page, "the mended visit")
        # Once more, with the network's loader missing too: told, and not read again and again
        # (the tab remembers that it has mended once).
        wait_kept(page, {"/" + p for p in SHELL})
        page.js_promise(spoil)
        page.server.reset({loader: "missing"})
        page.go()
        page.wait("the failure words", lambda: page.js(
            "const n = document.getElementById('noGame'); return !!n && !n.hidden && n.textContent") == FAILED,
            seen=lambda: (page.js("return document.documentElement.className"), sorted(page.server.paths)))
        check(page_reads(page) == 1, f"the page was read from the network {page_reads(page)} times")
        check(page.js("return sessionStorage.getItem('slidegame-mended')") == "1", "the tab does not remember its mend")
    finally:
        page.server.reset()
        page.keep_site(False)


STAGE = os.path.normpath(os.path.join(SITE, "..", "src", "web", "stage"))
SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "web"))
MAKE_SITE = os.path.join(SOURCE, "MakeSite.cmake")
WORKER_TEMPLATE = os.path.join(SOURCE, "sw.js.in")
MAKE_WORKER = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "web",
                                            "MakeServiceWorker.cmake"))
CASES = [
    Case("offline at every address of the page", case_offline_at_every_address),
    Case("offline from the kept copy, replaced by a release of a new page", case_offline_and_updated),
    Case("a copy dropped under its worker stays dropped", case_dropped_copy_stays_dropped),
    Case("in a sub-folder: plays, installs there, offline there", case_in_a_sub_folder),
    Case("a request of the worker's dropped once: the copy is whole", case_kept_despite_a_dropped_request),
    Case("each file downloaded once, the worker's keeping included", case_each_file_downloaded_once, fresh_server=True),
    *[Case(f"a release uploaded file by file, {what} first: the old copy whole meanwhile, the new one after",
           case_release_uploaded_file_by_file, first, fresh_server=True) for what, first in (
        ("(C) the worker and the page", lambda name: name in ("sw.js", "index.html")
         or re.match(r"(start|slidegame)\.[0-9a-f]{10}\.css$|start\.[0-9a-f]{10}\.js$", name)),
        ("(D) all but the page", lambda name: name != "index.html"),
        ("(E) all but the loader", lambda name: not re.match(r"slidegame\.[0-9a-f]{10}\.js$", name)),
    )],
    Case("a release's page up before its code, to a first-time visitor: told, then plays",
         case_partial_upload_to_a_first_visitor, fresh_server=True),
    Case("a kept copy that cannot start mends itself, once", case_broken_copy_mends_itself, fresh_server=True),
]
