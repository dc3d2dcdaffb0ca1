#!/usr/bin/env python3
"""The update server of the online update's tests, on 127.0.0.1.

    updateserver.py <root> [<port>]

Serves the files under <root>/www and prints "port <number>" once it listens
(on the port given, or on one the system picks). When its input is a pipe (a
test started it) it ends when the pipe closes.
Before every request it reads <root>/control.json (when there is one):

    {"cut": {"/get.php?file=a.rar": {"after": 4096, "times": 1}},
     "delay": 0.01,         seconds to wait before each block of 1024 bytes
     "newer": true,         newversion.php leads to newversion2.php
     "norange": true,       Range headers are ignored (200 with the whole file)
     "chunked": true,       bodies go out with Transfer-Encoding: chunked and
                            no Content-Length
     "slow": {"/files/up.cfg": 0.2},      one byte of that body every 0.2 s
     "endless": {"/files/up.cfg": "x"},   that address sends "x" over and over,
                                          chunked, until the client goes away
     "oversized": {"/files/up.cfg": 10737418240}}
                            that address announces that Content-Length and
                            sends its file, then zero bytes without end

"cut" breaks the connection after that many bytes of the body, for the first
"times" requests of that address as the request names it ("times" missing:
every request). Every request is appended to <root>/requests.log as one line:
    <path>[?<query>]\t<Range header or ->\t<User-Agent>\t<Accept>

Addresses: /newversion.php, /newversion2.php, /download/st.php, st2.php and
st3.php (the notices); /get.php?file=<name> serves www/files/<name>; any other
path a file under www. A backslash in a path counts as a slash, and a run of
slashes as one. Range requests of the form "bytes=N-" are answered with 206
and Content-Range, or 416 when N is the file's size or more.
"""

import json
import os
import re
import socket
import stat
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ROOT = os.path.abspath(sys.argv[1])
WWW = os.path.join(ROOT, "www")
served = {}
lock = threading.Lock()


def control():
    try:
        with open(os.path.join(ROOT, "control.json"), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        ctl = control()
        parts = urllib.parse.urlsplit(self.path)
        path = urllib.parse.unquote(parts.path).replace("\\", "/")
        path = re.sub("/+", "/", path)
        with lock:
            with open(os.path.join(ROOT, "requests.log"), "a", encoding="utf-8") as log:
                logged = path + ("?" + parts.query if parts.query else "")
                log.write("%s\t%s\t%s\t%s\n" % (logged, self.headers.get("Range", "-"),
                                                self.headers.get("User-Agent", ""),
                                                self.headers.get("Accept", "")))
        if path == "/newversion.php":
            if ctl.get("newer"):
                self.answer(302, b"", [("Location", "/newversion2.php")])
            else:
                self.answer(200, "Это последняя версия".encode())
            return
        if path in ("/newversion2.php", "/download/st.php", "/download/st2.php",
                    "/download/st3.php"):
            self.answer(200, b"ok")
            return
        endless = ctl.get("endless", {}).get(self.path)
        if endless is not None:
            self.send_endless(endless.encode())
            return
        if path == "/get.php":
            name = urllib.parse.parse_qs(parts.query).get("file", [""])[0]
            relative = "files/" + name
        else:
            relative = path.lstrip("/")
        file = os.path.realpath(os.path.join(WWW, relative))
        if not file.startswith(WWW + os.sep) or not os.path.isfile(file):
            self.answer(404, b"not found")
            return
        with open(file, "rb") as f:
            data = f.read()
        self.send_file(path, data, ctl)

    def send_file(self, path, data, ctl):
        start = 0
        status = 200
        headers = []
        wanted = self.headers.get("Range")
        if wanted and not ctl.get("norange"):
            m = re.fullmatch(r"\s*bytes=(\d+)-\s*", wanted)
            if m:
                start = int(m.group(1))
                if start >= len(data):
                    self.answer(416, b"", [("Content-Range", "bytes */%d" % len(data))])
                    return
                status = 206
                headers.append(("Content-Range",
                                "bytes %d-%d/%d" % (start, len(data) - 1, len(data))))
        body = data[start:]
        cut = ctl.get("cut", {}).get(self.path)
        limit = None
        if cut is not None:
            with lock:
                count = served.get(path, 0)
                served[path] = count + 1
            if "times" not in cut or count < cut["times"]:
                limit = cut["after"]
        delay = float(ctl.get("delay", 0))
        slow = ctl.get("slow", {}).get(self.path)
        chunked = ctl.get("chunked")
        size = 1024 if chunked is True else int(chunked or 1024)
        oversized = ctl.get("oversized", {}).get(self.path)
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Type", "application/octet-stream")
        if chunked:
            self.send_header("Transfer-Encoding", "chunked")
        else:
            self.send_header("Content-Length", str(oversized or len(body)))
        self.end_headers()
        if slow is not None:
            for i in range(len(body)):
                time.sleep(float(slow))
                self.send_block(body[i:i + 1], chunked)
            self.end_body(chunked)
            return
        sent = 0
        while sent < len(body):
            if limit is not None and sent >= limit:
                self.wfile.flush()
                self.close_connection = True
                # The end of the stream after the bytes sent, not a reset that
                # could drop them on their way.
                self.connection.shutdown(socket.SHUT_WR)
                return
            block = body[sent:sent + size]
            if limit is not None:
                block = block[:limit - sent]
            if delay:
                time.sleep(delay)
            self.send_block(block, chunked)
            sent += len(block)
        if oversized:
            self.send_endless(b"\0" * 1024, started=True)
            return
        self.end_body(chunked)

    def send_block(self, block, chunked):
        if chunked:
            self.wfile.write(b"%x\r\n%s\r\n" % (len(block), block))
        else:
            self.wfile.write(block)
        self.wfile.flush()

    def end_body(self, chunked):
        if chunked:
            self.wfile.write(b"0\r\n\r\n")
            self.wfile.flush()

    # Without end, until the client closes the connection.
    def send_endless(self, text, started=False):
        if not started:
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
        block = text * max(1, 16384 // len(text))
        try:
            while True:
                self.send_block(block, not started)
        except OSError:
            self.close_connection = True


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client that went away, as the cancel tests do


def end_with_parent():
    # A test that starts the server holds its input open; when the test
    # ends, even killed, the input closes and so does the server.
    while sys.stdin.buffer.read(4096):
        pass
    os._exit(0)


if stat.S_ISFIFO(os.fstat(0).st_mode):
    threading.Thread(target=end_with_parent, daemon=True).start()

server = Server(("127.0.0.1", int(sys.argv[2]) if len(sys.argv) > 2 else 0), Handler)
print("port %d" % server.server_address[1], flush=True)
server.serve_forever()
