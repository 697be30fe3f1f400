#!/usr/bin/env python3
"""Stand-in image hosts over TLS on 127.0.0.1, for the upload transport tests.

    upload_standin.py FOLDER

Makes a test authority and a certificate for 127.0.0.1 in FOLDER (authority.pem is what the
client trusts), listens, and prints "port N" once it is ready. It serves:

- S3: PUT /BUCKET/KEY. Every request's signature is computed again with botocore's
  S3SigV4Auth from the headers it came with, and x-amz-content-sha256 must be the body's
  SHA-256; a mismatch answers 403 with "SignatureDoesNotMatch" or "XAmzContentSHA256Mismatch".
  The buckets "status-403", "status-413", "status-429" and "status-301" answer that status.
  Objects are kept and served by GET /public/KEY with Range support (206).
- imgBB: POST .../SHAPE/1/upload; NodeImage: POST .../SHAPE/api/upload. The multipart body is
  parsed: imgBB must carry the form field "key" = KEY, NodeImage the header "X-API-Key" = KEY,
  and both a part "image" whose bytes are kept and served as /public/NAME. SHAPE picks the
  answer: "ok", "failed" (success false), "html", "huge" (JSON over 1,000,000 bytes), "silent"
  (never answers), "stall" (reads no body and never answers).
- Link checks: GET /link/CASE answers a scripted status, type and body.
- GET /last-request: the headers and form fields of the last upload as JSON.
"""

import hashlib
import http.server
import json
import os
import ssl
import subprocess
import sys
import threading
import time
from datetime import datetime
from unittest import mock

from botocore.auth import S3SigV4Auth
from botocore.awsrequest import AWSRequest
from botocore.credentials import Credentials

ACCESS_KEY = "AKIDSTANDIN"
SECRET = "standin/secret+KEY"
API_KEY = "api-key-for-tests"

PNG = bytes.fromhex("89504e470d0a1a0a") + b"\0" * 40
LINKS = {
    "png-206": (206, "image/png", PNG),
    "png-200": (200, "image/png", PNG + b"\0" * 4000),
    "html": (200, "text/html", PNG),
    "wave": (200, "image/webp", b"RIFF\0\0\0\0WAVEfmt "),
    "png-4": (206, "image/png", PNG[:4]),
    "png-3": (206, "image/png", PNG[:3]),
    "webp-11": (206, "image/webp", b"RIFF\0\0\0\0WEB"),
    "webp": (206, "image/webp", b"RIFF\0\0\0\0WEBPVP8 " + b"\0" * 20),
    "heic": (206, "image/heic", b"\0\0\0\x18ftypheic" + b"\0" * 20),
    "forbidden": (403, "application/xml", b"<Error>AccessDenied</Error>"),
    "untyped": (200, None, PNG),
}

objects = {}
last_request = {}
lock = threading.Lock()


def make_certificates(folder):
    def run(*args):
        subprocess.run(["openssl", *args], check=True, capture_output=True)

    ca_key, ca, key, csr, cert = (os.path.join(folder, name) for name in
                                  ("authority.key", "authority.pem", "server.key", "server.csr", "server.pem"))
    ext = os.path.join(folder, "server.ext")
    run("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", ca_key,
        "-out", ca, "-days", "2", "-subj", "/CN=Quillarbor Upload Test Authority",
        "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    run("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", key, "-out", csr,
        "-subj", "/CN=127.0.0.1")
    with open(ext, "w") as out:
        out.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=critical,CA:FALSE\nextendedKeyUsage=serverAuth\n")
    run("x509", "-req", "-in", csr, "-CA", ca, "-CAkey", ca_key, "-CAcreateserial", "-out", cert, "-days", "2",
        "-extfile", ext)
    return cert, key


def signature_problem(method, path, headers, body):
    if hashlib.sha256(body).hexdigest() != headers.get("x-amz-content-sha256"):
        return "XAmzContentSHA256Mismatch"
    authorization = headers.get("authorization", "")
    try:
        scope = authorization.split("Credential=")[1].split(",")[0].split("/")
        access, region = scope[0], scope[2]
    except IndexError:
        return "AuthorizationHeaderMalformed"
    if access != ACCESS_KEY:
        return "InvalidAccessKeyId"
    request = AWSRequest(method=method, url="https://" + headers["host"] + path, data=body)
    request.context["client_config"] = mock.Mock(s3={"payload_signing_enabled": True})
    token = headers.get("x-amz-security-token")
    when = datetime.strptime(headers["x-amz-date"], "%Y%m%dT%H%M%SZ")
    # Signed at the request's own date; botocore reads its clock through get_current_datetime.
    with mock.patch("botocore.auth.get_current_datetime", return_value=when, create=True), \
            mock.patch("botocore.auth.datetime") as clock:
        clock.datetime.utcnow.return_value = when
        clock.datetime.strptime = datetime.strptime
        S3SigV4Auth(Credentials(ACCESS_KEY, SECRET, token), "s3", region).add_auth(request)
    return None if request.headers["Authorization"] == authorization else "SignatureDoesNotMatch"


def parse_multipart(content_type, body):
    boundary = content_type.split("boundary=", 1)[1].encode()
    if not body.endswith(b"\r\n--" + boundary + b"--\r\n"):
        raise ValueError("no closing boundary")
    fields = {}
    for part in body.split(b"--" + boundary)[1:-1]:
        head, _, value = part[2:].partition(b"\r\n\r\n")
        lines = head.decode().split("\r\n")
        disposition = dict(item.strip().split("=", 1) for item in lines[0].split(";")[1:])
        name = disposition["name"].strip('"')
        part_type = next((line.split(": ", 1)[1] for line in lines[1:] if line.lower().startswith("content-type")), None)
        fields[name] = {"value": value[:-2], "filename": disposition.get("filename", "").strip('"'), "type": part_type}
    return fields


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", content_type="application/json", extra=()):
        self.send_response(status)
        if content_type:
            self.send_header("Content-Type", content_type)
        for name, value in extra:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def body(self):
        return self.rfile.read(int(self.headers.get("Content-Length", "0")))

    def do_PUT(self):
        headers = {name.lower(): value for name, value in self.headers.items()}
        body = self.body()
        bucket = self.path.split("/")[1]
        with lock:
            last_request.clear()
            last_request.update({"path": self.path, "headers": headers, "size": len(body)})
        if bucket.startswith("status-"):
            status = int(bucket[len("status-"):])
            extra = [("Location", "https://127.0.0.1/elsewhere")] if status == 301 else []
            # As S3 words a refusal, with an entity in the message.
            document = (f"<?xml version=\"1.0\"?><Error><Code>Status{status}</Code>"
                        f"<Message>The stand-in answers {status} &amp; stops</Message></Error>")
            return self.answer(status, document.encode(), "application/xml", extra)
        problem = signature_problem("PUT", self.path, headers, body)
        if problem:
            return self.answer(403, f"<Error><Code>{problem}</Code></Error>".encode(), "application/xml")
        key = self.path.split("/", 2)[2]
        with lock:
            objects[key] = (headers.get("content-type"), body)
        self.answer(200, b"", None)

    def do_POST(self):
        parts = self.path.strip("/").split("/")
        shape = parts[0]
        if shape == "stall":
            time.sleep(30)
            return
        if shape == "early":
            # Refused before the body is read, as a host refuses a body it will not take: the
            # answer, then the rest of the body read and dropped until the client has gone.
            self.send_response(413)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", "2")
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(b"{}")
            self.wfile.flush()
            self.close_connection = True
            self.connection.settimeout(10)
            try:
                while self.rfile.read1(65536):
                    pass
            except OSError:
                pass
            return
        body = self.body()
        if shape == "silent":
            time.sleep(30)
            return
        host = "imgBB" if parts[-2:] == ["1", "upload"] else "nodeImage"
        try:
            fields = parse_multipart(self.headers["Content-Type"], body)
        except (ValueError, KeyError, IndexError) as error:
            return self.answer(400, json.dumps({"error": str(error)}).encode())
        key = fields["key"]["value"].decode() if "key" in fields else self.headers.get("X-API-Key")
        with lock:
            last_request.clear()
            last_request.update({
                "path": self.path, "headers": {name.lower(): value for name, value in self.headers.items()},
                "fields": sorted(fields), "filename": fields.get("image", {}).get("filename"),
                "type": fields.get("image", {}).get("type"), "size": len(fields.get("image", {}).get("value", b"")),
            })
        if key != API_KEY:
            return self.answer(401, b'{"error":"bad key"}')
        image = fields["image"]
        with lock:
            objects[image["filename"]] = (image["type"], image["value"])
        link = "https://127.0.0.1:%d/public/%s" % (self.server.server_address[1], image["filename"])
        if shape == "html":
            return self.answer(200, b"<html>Service unavailable</html>", "text/html")
        if shape == "huge":
            return self.answer(200, b'{"url":"' + link.encode() + b'","pad":"' + b"x" * 1_000_000 + b'"}')
        if host == "imgBB":
            answer = {"success": shape != "failed", "data": {"id": "ibb-1", "image": {"url": link}}}
        else:
            answer = {"success": shape != "failed", "image_id": 7, "links": {"direct": link, "url": link + "/page"}}
        encoded = json.dumps(answer).encode()
        if shape == "chunked":
            # An interim answer first, then the answer in chunks of a few bytes, one with an
            # extension, and a trailer.
            self.wfile.write(b"HTTP/1.1 100 Continue\r\n\r\n")
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for start in range(0, len(encoded), 7):
                piece = encoded[start:start + 7]
                extension = b";note=1" if start == 7 else b""
                self.wfile.write(b"%x%s\r\n%s\r\n" % (len(piece), extension, piece))
            self.wfile.write(b"0\r\nX-Trailer: 1\r\n\r\n")
            return
        if shape == "closing":
            # No length: the answer ends where the host closes the connection.
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(encoded)
            self.close_connection = True
            return
        self.answer(200, encoded)

    def do_GET(self):
        if self.path == "/last-request":
            with lock:
                return self.answer(200, json.dumps(last_request).encode())
        if self.path.startswith("/link/"):
            name = self.path[len("/link/"):]
            if name == "redirect":
                return self.answer(302, b"", None, [("Location", "/link/png-206")])
            status, content_type, body = LINKS[name]
            return self.answer(status, body, content_type)
        if self.path.startswith("/public/"):
            with lock:
                found = objects.get(self.path[len("/public/"):])
            if not found:
                return self.answer(404, b"<Error>NoSuchKey</Error>", "application/xml")
            content_type, body = found
            byte_range = self.headers.get("Range", "")
            if byte_range.startswith("bytes="):
                first, last = byte_range[len("bytes="):].split("-")
                piece = body[int(first):int(last) + 1]
                extra = [("Content-Range", "bytes %s-%d/%d" % (first, int(first) + len(piece) - 1, len(body)))]
                return self.answer(206, piece, content_type, extra)
            return self.answer(200, body, content_type)
        self.answer(404, b"not found", "text/plain")


def main():
    folder = sys.argv[1]
    cert, key = make_certificates(folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("port", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
