"""What the tests and the benchmark of logwer-robot drive it with: the program started in a
folder and stopped or killed, and a client that talks to it as a browser would (its cookie, the
form's token, the multipart upload of a log).
"""

import html
import http.client
import os
import re
import signal
import subprocess
import threading
import time
import uuid

LISTENING = re.compile(rb"listening on http://(?P<host>[^/]+):(?P<port>\d+)/")


class Robot:
    """logwer-robot serving FOLDER on a free port of the loopback interface."""

    def __init__(self, program, folder, *options, env=None):
        self.program = program
        self.folder = str(folder)
        self.options = [str(o) for o in options]
        self.env = env
        self.process = None
        self.port = None
        self.output = b""
        self.clients = []

    def start(self, timeout=30):
        command = [self.program, "--folder", self.folder, "--listen", "127.0.0.1:0", *self.options]
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        env=self.env)
        # Its standard output is read all along, as journald reads it: a pipe left full would
        # hold up the robot at its next line.
        listening = threading.Event()

        def read_output(stream):
            for line in stream:
                self.output += line
                found = LISTENING.search(line)
                if found and not listening.is_set():
                    self.port = int(found["port"])
                    listening.set()

        self.reader = threading.Thread(target=read_output, args=(self.process.stdout,),
                                       daemon=True)
        self.reader.start()
        deadline = time.monotonic() + timeout
        while not listening.wait(0.05):
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.process.kill()
                errors = self.process.stderr.read().decode(errors="replace")
                self.process.wait()
                raise RuntimeError(f"logwer-robot did not start: {errors}")
        return self

    def stop(self):
        """SIGTERM, as systemd stops it; returns the exit status and what it printed."""
        self.close_clients()
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(timeout=60)
        self.reader.join()
        errors = self.process.stderr.read()
        return (self.process.returncode, self.output.decode(errors="replace"),
                errors.decode(errors="replace"))

    def kill(self):
        self.close_clients()
        self.process.kill()
        self.process.wait(timeout=60)
        self.reader.join()
        self.process.stdout.close()
        self.process.stderr.close()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exception):
        if self.process and self.process.poll() is None:
            self.kill()

    def client(self, **kwargs):
        client = Client(self.port, **kwargs)
        self.clients.append(client)
        return client

    def close_clients(self):
        for client in self.clients:
            client.close()


def multipart(fields):
    """The body and content type of a form of (name, value) or (name, (filename, bytes))."""
    boundary = "----logwer" + uuid.uuid4().hex
    parts = []
    for name, value in fields:
        if isinstance(value, tuple):
            filename, data = value
            head = (f'--{boundary}\r\nContent-Disposition: form-data; name="{name}"; '
                    f'filename="{filename}"\r\nContent-Type: application/octet-stream\r\n\r\n')
        else:
            data = value.encode() if isinstance(value, str) else value
            head = f'--{boundary}\r\nContent-Disposition: form-data; name="{name}"\r\n\r\n'
        parts.append(head.encode() + data + b"\r\n")
    body = b"".join(parts) + f"--{boundary}--\r\n".encode()
    return body, f"multipart/form-data; boundary={boundary}"


class Response:
    def __init__(self, status, headers, body):
        self.status = status
        self.headers = headers
        self.body = body
        self.text = body.decode("utf-8", errors="replace")

    def header(self, name):
        for key, value in self.headers:
            if key.lower() == name.lower():
                return value
        return None


class Client:
    """A browser of one cookie, over one kept-alive connection."""

    def __init__(self, port, timeout=60, headers=None):
        self.port = port
        self.timeout = timeout
        self.cookie = None
        self.extra = dict(headers or {})
        self.connection = None

    def request(self, method, path, body=None, headers=None):
        all_headers = dict(self.extra)
        all_headers.update(headers or {})
        if self.cookie:
            all_headers["Cookie"] = self.cookie
        for attempt in range(2):
            if self.connection is None:
                self.connection = http.client.HTTPConnection("127.0.0.1", self.port,
                                                             timeout=self.timeout)
            try:
                self.connection.request(method, path, body=body, headers=all_headers)
                answer = self.connection.getresponse()
                response = Response(answer.status, answer.getheaders(), answer.read())
                break
            except (http.client.RemoteDisconnected, BrokenPipeError, ConnectionResetError):
                # The server closed a kept-alive connection between two requests: once more on a
                # new one.
                self.close()
                if attempt == 1:
                    raise
        if response.header("Connection") == "close":
            self.close()
        set_cookie = response.header("Set-Cookie")
        if set_cookie:
            self.cookie = set_cookie.split(";", 1)[0]
        return response

    def get(self, path, headers=None):
        return self.request("GET", path, headers=headers)

    def form_token(self, path="/"):
        page = self.get(path)
        found = re.search(r'name="form_token" value="([0-9a-f]+)"', page.text)
        return found[1] if found else None

    def upload(self, call, email, log, filename="log.cbr", token=None, lang=None):
        """Sends the form as a browser does: the token of the form page first, unless given."""
        if token is None:
            token = self.form_token()
        body, content_type = multipart([("form_token", token), ("call", call), ("email", email),
                                        ("log", (filename, log))])
        path = "/upload" + (f"?lang={lang}" if lang else "")
        return self.request("POST", path, body=body, headers={"Content-Type": content_type})

    def close(self):
        if self.connection is not None:
            self.connection.close()
            self.connection = None


def receipt_number(response):
    found = re.search(r'id="receipt">[^<]*?(\d+)</p>', response.text)
    return int(found[1]) if found else None


def reason(response):
    """The reason of a refusal, as the page shows it."""
    found = re.search(r'id="reason">([^<]*)</p>', response.text)
    return html.unescape(found[1]) if found else None


def generic_log(call, contacts=3, worked=None, tag=""):
    """A Cabrillo log of the generic contest: contacts lines with worked (or stations of its own),
    tag in its soapbox to tell two logs of one call apart."""
    lines = ["START-OF-LOG: 3.0", f"CALLSIGN: {call}", "CATEGORY-OPERATOR: SINGLE-OP",
             "CATEGORY-BAND: 80M", "CATEGORY-MODE: CW", f"SOAPBOX: {tag}"]
    for i in range(contacts):
        other = worked or f"SP{i % 9 + 1}{chr(65 + i // 9 % 26)}{chr(65 + i // 234 % 26)}Z"
        minute = i % (24 * 60)
        lines.append(f"QSO: 3512 CW 2009-01-04 {minute // 60:02d}{minute % 60:02d} {call:<13} "
                     f"599 {i + 1:03d}KR  {other:<13} 599 {i + 1:03d}GD")
    lines.append("END-OF-LOG:")
    return ("\r\n".join(lines) + "\r\n").encode()


def environment_without_proxies():
    env = dict(os.environ)
    for name in ("http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"):
        env.pop(name, None)
    return env
