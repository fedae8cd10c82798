#!/usr/bin/env python3
"""Serves the built page on loopback, each file compressed where the build left a .br or .gz
beside it and the browser takes that encoding. Any static host serves the same files; this one
also says how each was sent when asked (--log).
  python3 scripts/serve_web.py --dir build-web [--port 8080] [--log]
Port 0 takes a free one; the first line printed names the address."""
import argparse
import email.utils
import http.server
import os
import sys
from functools import partial

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".json": "application/json", ".png": "image/png",
         ".webmanifest": "application/manifest+json"}
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


class Handler(http.server.BaseHTTPRequestHandler):
    def __init__(self, *args, root, log, **kwargs):
        self.root, self.log = root, log
        super().__init__(*args, **kwargs)

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path.endswith("/"):
            path += "index.html"
        file = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if not file.startswith(self.root + os.sep) or not os.path.isfile(file) or file.endswith((".gz", ".br")):
            self.send_error(404)
            return
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        sent, encoding = file, None
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(file + suffix):
                sent, encoding = file + suffix, name
                break
        size = os.path.getsize(sent)
        # Asked again with the date it has (the offline worker's first copy is such a request),
        # the browser gets "not modified" and keeps the bytes it already holds.
        modified = int(os.path.getmtime(file))
        since = self.headers.get("If-Modified-Since")
        try:
            unchanged = since is not None and email.utils.parsedate_to_datetime(since).timestamp() >= modified
        except (TypeError, ValueError):
            unchanged = False
        if unchanged:
            self.send_response(304)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(file)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(size))
        # Always asked again, so a new build is seen at once; the page's worker keeps its own copy.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if body:
            with open(sent, "rb") as f:
                self.wfile.write(f.read())

    def log_message(self, format, *args):
        if self.log:
            sys.stderr.write("serve_web: %s\n" % (format % args))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", required=True)
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--log", action="store_true")
    args = parser.parse_args()
    root = os.path.realpath(args.dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), partial(Handler, root=root, log=args.log))
    print("serve_web: serving %s/ at http://127.0.0.1:%d/ (Ctrl-C stops)" % (root, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
