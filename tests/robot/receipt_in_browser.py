#!/usr/bin/env python3
"""A station's upload in headless Chromium, driven through the DevTools protocol: the form of
logwer-robot filled in, a sample log chosen in its file field, the button pressed, and the
findings read off the receipt the browser shows.

    receipt_in_browser.py LOGWER_ROBOT SAMPLE_LOG [--screenshots DIR]

With --screenshots, the form and the receipt (in English) are also saved as DIR/robot-form.png
and DIR/robot-receipt.png, the pictures of the README. Exits with 77 (skipped) without chromium,
python3-websocket or hamradio-files.
"""

import argparse
import base64
import itertools
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request
from pathlib import Path

from robot_client import Robot

SKIPPED = 77

try:
    import websocket
except ImportError:
    # Debian's python3-websocket, for a Python of another installation.
    sys.path.append("/usr/lib/python3/dist-packages")
    try:
        import websocket
    except ImportError:
        websocket = None


class DevTools:
    """One page of a headless Chromium, commanded over its DevTools WebSocket."""

    def __init__(self, chromium, profile):
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--hide-scrollbars", f"--user-data-dir={profile}",
                 "--remote-debugging-port=0", "--window-size=900,700"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium will not start as root otherwise
        self.process = subprocess.Popen([chromium, *flags, "about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = Path(profile) / "DevToolsActivePort"
        deadline = time.monotonic() + 30
        while not port_file.exists() or not port_file.read_text().strip():
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("Chromium did not open its DevTools port")
            time.sleep(0.1)
        port = port_file.read_text().split()[0]
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as answer:
            pages = [t for t in json.load(answer) if t["type"] == "page"]
        self.socket = websocket.create_connection(pages[0]["webSocketDebuggerUrl"], timeout=30,
                                                  suppress_origin=True)
        self.ids = itertools.count(1)
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")

    def call(self, method, **params):
        number = next(self.ids)
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == number:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message.get("method"))

    def wait_for(self, event, timeout=30):
        deadline = time.monotonic() + timeout
        while event not in self.events:
            if time.monotonic() > deadline:
                raise RuntimeError(f"no {event} from Chromium")
            message = json.loads(self.socket.recv())
            self.events.append(message.get("method"))
        self.events.clear()

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def navigate(self, url):
        self.events.clear()
        self.call("Page.navigate", url=url)
        self.wait_for("Page.loadEventFired")

    def screenshot(self, path):
        """The whole page, however long, as a PNG."""
        size = self.call("Page.getLayoutMetrics")["cssContentSize"]
        self.call("Emulation.setDeviceMetricsOverride", width=900,
                  height=max(400, int(size["height"])), deviceScaleFactor=1, mobile=False)
        shot = self.call("Page.captureScreenshot", format="png")
        Path(path).write_bytes(base64.b64decode(shot["data"]))
        self.call("Emulation.clearDeviceMetricsOverride")

    def close(self):
        self.socket.close()
        self.process.kill()
        self.process.wait()


def send_log(browser, base, sample, call, lang, shot=None):
    """Fills the form and presses its button as a station would; returns the receipt's text."""
    browser.navigate(f"{base}/?lang={lang}")
    browser.evaluate(f"document.getElementById('call').value = {json.dumps(call)};"
                     "document.getElementById('email').value = 'op@example.de';")
    root = browser.call("DOM.getDocument")["root"]["nodeId"]
    field = browser.call("DOM.querySelector", nodeId=root, selector="#log")["nodeId"]
    browser.call("DOM.setFileInputFiles", nodeId=field, files=[str(Path(sample).resolve())])
    if shot:
        browser.screenshot(shot / "robot-form.png")
    browser.events.clear()
    browser.evaluate("document.querySelector('form.upload button').click()")
    browser.wait_for("Page.loadEventFired")
    return browser.evaluate(
        "({receipt: (document.getElementById('receipt') || {}).textContent,"
        " findings: Array.from(document.querySelectorAll('ol.findings li')).map(li => ({"
        "   text: li.querySelector('.finding').textContent,"
        "   line: (li.querySelector('pre.line') || {}).textContent}))})")


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("sample")
    parser.add_argument("--screenshots", type=Path)
    arguments = parser.parse_args(argv)
    chromium = shutil.which("chromium")
    if chromium is None or websocket is None or not Path("/usr/share/hamradio-files/cty.dat").exists():
        print("chromium, python3-websocket or hamradio-files is not installed")
        return SKIPPED
    sample = Path(arguments.sample)
    call = sample.stem.upper()
    problems = []
    with tempfile.TemporaryDirectory(prefix="logwer-browser-") as work:
        folder = Path(work) / "contest"
        folder.mkdir()
        with Robot(arguments.program, folder, "--contest", "sp-dx-contest",
                   "--deadline", "2999-04-08T23:59Z") as robot:
            browser = DevTools(chromium, Path(work) / "profile")
            try:
                base = f"http://127.0.0.1:{robot.port}"
                seen = send_log(browser, base, sample, call, "pl")
                if arguments.screenshots:
                    arguments.screenshots.mkdir(parents=True, exist_ok=True)
                    send_log(browser, base, sample, call, "en", arguments.screenshots)
                    browser.screenshot(arguments.screenshots / "robot-receipt.png")
            finally:
                browser.close()
        kept = (folder / f"{call}.log").read_bytes() if (folder / f"{call}.log").exists() else b""
    findings = seen["findings"]
    expect = [
        ("the receipt's number", seen["receipt"] == "Potwierdzenie nr 1"),
        ("the log kept as it was sent", kept == sample.read_bytes()),
        ("a finding", len(findings) == 1),
        ("the finding as 'wiersz N: message'",
         findings and findings[0]["text"].startswith("wiersz 14: powtórzenie łączności z wiersza 11")),
        ("the finding's line", findings and findings[0]["line"].startswith("QSO:  3510 CW 2024-04-06 1900")),
    ]
    problems = [what for what, holds in expect if not holds]
    if problems:
        print("the receipt Chromium showed lacks: " + "; ".join(problems))
        print(json.dumps(seen, ensure_ascii=False, indent=1))
        return 1
    print("the receipt reads as it should: " + ", ".join(what for what, _ in expect))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
