#!/usr/bin/env python3
"""A stand-in for NHC's servers on 127.0.0.1, for the tests only.

It makes a test certificate authority and server certificates with openssl in
--dir, serves the files of --root under their paths (with ETag and
Last-Modified, answering conditional requests with 304), and misbehaves on the
paths under /fault/. It prints one line, "ready TRUSTED SELFSIGNED WRONGHOST",
the ports of a server with a certificate of the test CA, one with a
self-signed certificate and one whose CA-signed certificate names another
host; and, with --plain, "ready PORT" for one plain HTTP server instead.
"""
import argparse
import email.utils
import hashlib
import http.server
import os
import ssl
import subprocess
import sys
import threading
import time


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def make_certificates(folder):
    ca_key, ca = os.path.join(folder, "ca.key"), os.path.join(folder, "ca.pem")
    openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
            "/CN=galeplot test CA", "-keyout", ca_key, "-out", ca)

    def signed(name, alt):
        key, csr = os.path.join(folder, name + ".key"), os.path.join(folder, name + ".csr")
        cert, ext = os.path.join(folder, name + ".pem"), os.path.join(folder, name + ".ext")
        with open(ext, "w") as f:
            f.write("subjectAltName=" + alt + "\n")
        openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj", "/CN=" + name,
                "-keyout", key, "-out", csr)
        openssl("x509", "-req", "-in", csr, "-CA", ca, "-CAkey", ca_key, "-CAcreateserial",
                "-days", "2", "-extfile", ext, "-out", cert)
        return cert, key

    trusted = signed("trusted", "IP:127.0.0.1,DNS:localhost")
    wrong = signed("wronghost", "DNS:wrong.example")
    self_key, self_cert = os.path.join(folder, "self.key"), os.path.join(folder, "self.pem")
    openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2", "-subj",
            "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
            "-keyout", self_key, "-out", self_cert)
    return trusted, (self_cert, self_key), wrong


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, code, body=b"", headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?")[0]
        faults = {
            "/fault/404": lambda: self.answer(404, b"not here"),
            "/fault/500": lambda: self.answer(500, b"broken"),
            "/fault/304": lambda: self.answer(304),
            "/fault/loop": lambda: self.answer(302, headers=[("Location", "/fault/loop")]),
            "/fault/redirect": lambda: self.answer(
                302, headers=[("Location", "/CurrentStorms.json")]),
            "/fault/to-plain": lambda: self.answer(
                302, headers=[("Location", "http://127.0.0.1:9/CurrentStorms.json")]),
            "/fault/huge": lambda: self.answer(200, b"[" + b" " * (3 << 20) + b"]"),
            "/fault/badjson": lambda: self.answer(200, b'{"activeStorms": [ {"id": "al01'),
            "/fault/echo": lambda: self.answer(200, str(self.headers).encode()),
        }
        if path in faults:
            faults[path]()
        elif path == "/fault/truncated":
            self.send_response(200)
            self.send_header("Content-Length", "5000")
            self.end_headers()
            self.wfile.write(b'{"activeStorms": [')
            self.wfile.flush()
            self.close_connection = True
        elif path == "/fault/slow":
            # Two seconds for four kilobytes: long enough to show progress.
            self.send_response(200)
            self.send_header("Content-Length", "4096")
            self.end_headers()
            for _ in range(4):
                self.wfile.write(b" " * 1024)
                self.wfile.flush()
                time.sleep(0.5)
        elif path == "/fault/stall":
            time.sleep(30)
        else:
            self.serve_file(path)

    def serve_file(self, path):
        if path.endswith("/"):
            path += "index.html"
        full = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if not full.startswith(os.path.realpath(self.root) + os.sep) or not os.path.isfile(full):
            self.answer(404, b"not here")
            return
        with open(full, "rb") as f:
            body = f.read()
        etag = '"' + hashlib.sha1(body).hexdigest()[:16] + '"'
        modified = email.utils.formatdate(os.path.getmtime(full), usegmt=True)
        headers = [("ETag", etag), ("Last-Modified", modified)]
        if self.headers.get("If-None-Match") == etag:
            self.answer(304, headers=headers)
        else:
            self.answer(200, body, headers)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


def serve(context):
    server = Server(("127.0.0.1", 0), Handler)
    if context is not None:
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def tls(cert_key):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(*cert_key)
    return context


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--dir", required=True)
    parser.add_argument("--plain", action="store_true")
    options = parser.parse_args()
    Handler.root = options.root
    if options.plain:
        print("ready", serve(None), flush=True)
    else:
        trusted, self_signed, wrong = make_certificates(options.dir)
        ports = [serve(tls(trusted)), serve(tls(self_signed)), serve(tls(wrong))]
        print("ready", *ports, flush=True)
    # Ends when the test closes its end of standard input.
    sys.stdin.read()


if __name__ == "__main__":
    main()
