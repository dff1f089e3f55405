# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The site on 127.0.0.1 for the page's tests.
import functools
import http.server
import socket
import threading
import urllib.parse

from common import STALL


class Server:
    """The site on 127.0.0.1, with what it was asked for, files it fails on purpose, and a stop
    and a restart on the same port (a visitor who goes offline and comes back)."""

    def __init__(self, directory):
        self.directory = directory
        self.paths = []
        self.downloads = []
        # path → "missing", "garbled", "stalled", "untyped", "dropped once", or "after PATH": held
        # back until the server has answered PATH
        self.faults = {}
        self.answered = set()  # paths answered since the last reset
        self.answered_offline = []  # paths asked for over a connection opened before a stop
        self.offline = False
        self.connections = set()
        self.headers = {}  # sent with every file, by a case
        self.base_headers = {}  # sent with every file, in every case
        self.release = threading.Event()
        self.lock = threading.Lock()
        self.answers = threading.Condition(self.lock)
        self.port = 0
        self.httpd = None
        self.start()

    def start(self):
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            untyped = False

            def do_GET(self):
                path = urllib.parse.urlsplit(self.path).path
                if server.offline:  # a connection that outlived the stop: no answer, but told
                    with server.lock:
                        server.answered_offline.append(path)
                    self.close_connection = True
                    return
                try:
                    self.answer(path)
                finally:
                    with server.answers:
                        server.answered.add(path)
                        server.answers.notify_all()

            def answer(self, path):
                with server.lock:
                    if not path.startswith(("/clean-slate/", "/reference-tiles/")):  # not the game's
                        server.paths.append(path)
                        # A body sent, not a "not modified" for a copy the browser has.
                        if not self.headers.get("If-Modified-Since") and not self.headers.get("If-None-Match"):
                            # by the worker (its requests come from sw.js) or by the page
                            by_worker = (self.headers.get("Referer") or "").endswith("/sw.js")
                            server.downloads.append((path, by_worker))
                    fault = server.faults.get(path)
                    if fault == "dropped once":  # one request lost on a bad connection
                        del server.faults[path]
                if path == "/favicon.ico":  # the town's page asks for its icon
                    return self.reply(204, b"")
                if path == "/town/":
                    return self.reply(200, b"<!DOCTYPE html><title>town</title><p>town", "text/html")
                if path == "/clean-slate/":  # where a case clears what the site kept
                    return self.reply(200, b"<!DOCTYPE html><title>clean slate</title>", "text/html")
                if fault == "missing":
                    return self.reply(404, b"not found", "text/plain")
                if fault == "garbled":  # a captive portal's page in place of the file
                    return self.reply(200, b"<!DOCTYPE html><title>login</title><p>log in first", "text/html")
                if fault in ("stalled", "stalled, then missing"):
                    server.release.wait(STALL)
                if fault == "stalled, then missing":  # held, then never to come
                    return self.reply(404, b"not found", "text/plain")
                if fault and fault.startswith("after "):
                    with server.answers:
                        server.answers.wait_for(lambda: fault[6:] in server.answered, STALL)
                if fault == "dropped once":
                    self.close_connection = True
                    return self.reply(503, b"try again", "text/plain")
                self.untyped = fault == "untyped"
                super().do_GET()

            def guess_type(self, path):
                # A server that knows no .wasm type says what it says of any file.
                return "application/octet-stream" if self.untyped else super().guess_type(path)

            def end_headers(self):
                for name, value in {**server.base_headers, **server.headers}.items():
                    self.send_header(name, value)
                super().end_headers()

            def reply(self, status, body, kind=None):
                self.send_response(status)
                if kind:
                    self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        Handler.extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                                  ".wasm": "application/wasm", ".json": "application/json"}
        class Quiet(http.server.ThreadingHTTPServer):
            def handle_error(self, request, client_address):
                pass  # a browser that hangs up on a stalled file

            def process_request(self, request, client_address):
                with server.lock:
                    server.connections.add(request)
                super().process_request(request, client_address)

            def shutdown_request(self, request):
                with server.lock:
                    server.connections.discard(request)
                super().shutdown_request(request)

        self.offline = False
        self.answered_offline = []
        self.httpd = Quiet(("127.0.0.1", self.port), functools.partial(Handler, directory=self.directory))
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        """Offline: no new connection, and the ones a browser keeps open closed as well (over one
        of those a stopped server would still answer a visit)."""
        self.offline = True
        self.release.set()
        self.httpd.shutdown()
        self.httpd.server_close()
        with self.lock:
            connections = list(self.connections)
        for connection in connections:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def count(self, path):
        with self.lock:
            return self.paths.count(path)

    def reset(self, faults=None):
        self.release.set()
        with self.lock:
            self.paths.clear()
            self.downloads.clear()
            self.faults = dict(faults or {})
            self.answered.clear()
        self.release = threading.Event()
