#!/usr/bin/env python3
"""Recipe pages for the fetch tests, on 127.0.0.1.

    pageserver.py <root>

Prints "port <number>" once it listens; ends when its input closes.
    /page/<name>    the file <root>/<name> as text/html
    /picture/<name> the file <root>/<name> as image/png
    /loop           redirects to itself for ever
    /hops/<n>       redirects to /hops/<n-1>, /hops/0 to /page/recipe.html
    /text           a plain text answer, not HTML
    /big            an HTML answer that goes on without end
    /slow           headers, then silence for a minute
"""

import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ROOT = os.path.abspath(sys.argv[1])


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send(self, status, ctype, body):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, to):
        self.send_response(302)
        self.send_header("Location", to)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        p = self.path
        try:
            if p.startswith("/page/") or p.startswith("/picture/"):
                name = os.path.join(ROOT, os.path.basename(p.split("/", 2)[2]))
                if not os.path.isfile(name):
                    self.send(404, "text/plain", b"none")
                    return
                with open(name, "rb") as f:
                    body = f.read()
                ctype = "text/html; charset=utf-8" if p.startswith("/page/") else "image/png"
                self.send(200, ctype, body)
            elif p == "/loop":
                self.redirect("/loop")
            elif p.startswith("/hops/"):
                n = int(p[6:])
                self.redirect("/hops/%d" % (n - 1) if n > 0 else "/page/recipe.html")
            elif p == "/text":
                self.send(200, "text/plain", b"not a page")
            elif p == "/big":
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.end_headers()
                block = b"<p>" + b"x" * 65536 + b"</p>"
                while True:
                    self.wfile.write(block)
            elif p == "/slow":
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", "100")
                self.end_headers()
                self.wfile.flush()
                time.sleep(60)
            else:
                self.send(404, "text/plain", b"none")
        except (BrokenPipeError, ConnectionResetError, FileNotFoundError):
            pass


server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print("port %d" % server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
