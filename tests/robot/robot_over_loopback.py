"""logwer-robot over the loopback interface, as stations and the organiser use it: uploads taken
and refused, a log sent again, the deadline, every limit with its own answer, the admin password,
the results button, a restart, and a hundred uploads at once.

    LOGWER_ROBOT=build/src/robot/logwer-robot python3 -m unittest robot_over_loopback
"""

import base64
import hashlib
import json
import os
import socket
import sqlite3
import subprocess
import tempfile
import threading
import time
import unittest
from pathlib import Path

from robot_client import Robot, generic_log, multipart, reason, receipt_number

PROGRAM = os.environ.get("LOGWER_ROBOT", "logwer-robot")
PASSWORD = "hasło organizatora"


def basic(password, user="admin"):
    return "Basic " + base64.b64encode(f"{user}:{password}".encode()).decode()


def password_file(folder):
    path = Path(folder) / "admin.hash"
    made = subprocess.run([PROGRAM, "--hash-password"], input=PASSWORD.encode(),
                          capture_output=True, check=True)
    path.write_bytes(made.stdout)
    return path


def submissions(folder):
    with sqlite3.connect(Path(folder) / "_logwer_robot.sqlite") as database:
        return database.execute(
            "SELECT receipt, call, sha256, file FROM submissions ORDER BY receipt").fetchall()


class RobotCase(unittest.TestCase):
    """A robot of its own for each test, in a folder of its own."""

    options = ()

    def setUp(self):
        self.work = tempfile.TemporaryDirectory(prefix="logwer-robot-")
        self.folder = Path(self.work.name) / "contest"
        self.folder.mkdir()
        self.robot = Robot(PROGRAM, self.folder, *self.options).start()

    def tearDown(self):
        if self.robot.process.poll() is None:
            self.robot.kill()
        self.work.cleanup()

    def logs_in_folder(self):
        return sorted(p.name for p in self.folder.iterdir() if p.suffix == ".log")


class Uploads(RobotCase):
    def test_a_log_taken_is_kept_and_answered_with_its_receipt(self):
        client = self.robot.client()
        log = generic_log("SP1AAA", 3).replace(b"599 002KR", b"5 002KR")
        answer = client.upload("sp1aaa", "op@example.pl", log, lang="en")
        self.assertEqual(answer.status, 200, answer.text)
        self.assertEqual(receipt_number(answer), 1)
        self.assertIn("<td>3</td>", answer.text)  # the QSO lines
        self.assertIn("SINGLE-OP 80M CW", answer.text)
        self.assertIn('<p class="finding">line 8: ', answer.text)
        self.assertIn(hashlib.sha256(log).hexdigest(), answer.text)
        self.assertEqual((self.folder / "SP1AAA.log").read_bytes(), log)
        self.assertEqual(answer.header("Cache-Control"), "no-store")
        self.assertIn("default-src 'none'", answer.header("Content-Security-Policy"))

        listed = json.loads(client.get("/api/logs").body)
        self.assertEqual(listed, [{"call": "SP1AAA", "category": "SINGLE-OP 80M CW", "qsoLines": 3,
                                   "received": listed[0]["received"], "times": 1}])
        page = client.get("/logs")
        self.assertIn("<td>SP1AAA</td>", page.text)
        for public in (page.text, json.dumps(listed)):
            self.assertNotIn("op@example.pl", public)

    def test_a_log_sent_again_takes_the_place_of_the_first(self):
        client = self.robot.client()
        first, second = generic_log("SP1AAA", 2, tag="1"), generic_log("SP1AAA", 5, tag="2")
        self.assertEqual(receipt_number(client.upload("SP1AAA", "op@example.pl", first)), 1)
        self.assertEqual(receipt_number(client.upload("SP1AAA", "op@example.pl", second)), 2)
        self.assertEqual((self.folder / "SP1AAA.log").read_bytes(), second)
        self.assertEqual((self.folder / "_history" / "SP1AAA-1.log").read_bytes(), first)
        self.assertEqual(self.logs_in_folder(), ["SP1AAA.log"])
        listed = json.loads(client.get("/api/logs").body)
        self.assertEqual((listed[0]["qsoLines"], listed[0]["times"]), (5, 2))

    def test_a_refused_upload_says_why_and_keeps_nothing(self):
        client = self.robot.client()
        cases = [
            # An ADIF log, which the generic contest reads, of another station than the one named.
            ("SP1AAA", "op@example.pl",
             b"<ADIF_VER:5>3.1.0 <STATION_CALLSIGN:6>SP3CCC <EOH>\n<CALL:6>SP2BBB <EOR>\n", 422,
             "SP3CCC"),
            ("SP2BBB", "op@example.pl", generic_log("SP1AAA"), 422, "SP1AAA"),
            ("SP1AAA", "op@example.pl", b"", 422, "pusty"),
            ("../etc", "op@example.pl", generic_log("SP1AAA"), 422, "znakiem"),
            ("<b>SP1AAA</b>", "op@example.pl", generic_log("SP1AAA"), 422, "<B>SP1AAA</B>"),
            ("SP1AAA", "not an address", generic_log("SP1AAA"), 422, "e-mail"),
        ]
        for call, email, log, status, said in cases:
            with self.subTest(call=call, email=email):
                answer = client.upload(call, email, log)
                self.assertEqual(answer.status, status, answer.text)
                self.assertIn(said, reason(answer))
                self.assertNotIn("<b>", answer.text.lower())
        self.assertEqual(self.logs_in_folder(), [])
        self.assertEqual(list((self.folder / "_history").iterdir()), [])
        self.assertEqual(submissions(self.folder), [])

    def test_a_form_without_its_token_is_refused(self):
        client = self.robot.client()
        client.get("/")
        other = self.robot.client()
        token_of_other = other.form_token()
        for token in ("", "0" * 64, token_of_other):
            with self.subTest(token=token):
                answer = client.upload("SP1AAA", "op@example.pl", generic_log("SP1AAA"),
                                       token=token)
                self.assertEqual(answer.status, 403)
        self.assertEqual(self.logs_in_folder(), [])
        # A client with no cookie at all, as a form posted from another site.
        body, content_type = multipart([("form_token", token_of_other), ("call", "SP1AAA"),
                                        ("email", "op@example.pl"),
                                        ("log", ("a.cbr", generic_log("SP1AAA")))])
        anonymous = self.robot.client()
        self.assertEqual(anonymous.request("POST", "/upload", body,
                                           {"Content-Type": content_type}).status, 403)

    def test_the_pages_speak_polish_unless_english_is_asked_for(self):
        client = self.robot.client()
        self.assertIn('<html lang="pl">', client.get("/").text)
        self.assertIn("Wyślij log", client.get("/").text)
        self.assertIn('<html lang="en">', client.get("/?lang=en").text)
        english = client.get("/", headers={"Accept-Language": "en-GB,en;q=0.9,pl;q=0.5"})
        self.assertIn("Send the log", english.text)
        refused = client.upload("SP2BBB", "op@example.pl", generic_log("SP1AAA"), lang="en")
        self.assertEqual(reason(refused), "The log is SP1AAA's (CALLSIGN:), not SP2BBB's.")
        self.assertEqual(client.get("/nowhere").status, 404)


class Deadline(RobotCase):
    options = ("--deadline", "2020-01-01T00:00Z")

    def test_no_upload_is_taken_after_the_deadline(self):
        client = self.robot.client()
        form = client.get("/?lang=en")
        self.assertNotIn("<form", form.text)
        self.assertIn("The deadline for logs, 2020-01-01 00:00 UTC, has passed", form.text)
        answer = client.upload("SP1AAA", "op@example.pl", generic_log("SP1AAA"), token="x")
        self.assertEqual(answer.status, 403)
        self.assertIn("2020-01-01 00:00 UTC", reason(answer))
        self.assertEqual(self.logs_in_folder(), [])


class OpenDeadline(RobotCase):
    options = ("--deadline", "2999-12-31T23:59Z")

    def test_uploads_are_taken_before_it(self):
        client = self.robot.client()
        self.assertIn("2999-12-31 23:59 UTC", client.get("/").text)
        self.assertEqual(client.upload("SP1AAA", "op@example.pl", generic_log("SP1AAA")).status,
                         200)


def answer_until(connection, text):
    """What the robot answered on a raw connection, read until it holds text or the robot closes
    it: the head and the page may come in pieces of their own on a loaded machine."""
    answer = b""
    while text.encode() not in answer:
        piece = connection.recv(65536)
        if not piece:
            break
        answer += piece
    return answer.decode()


class Limits(RobotCase):
    options = ("--max-log-size", "2000", "--max-connections", "3", "--request-time", "2",
               "--uploads-per-minute", "3")

    def raw(self):
        connection = socket.create_connection(("127.0.0.1", self.robot.port), timeout=10)
        self.addCleanup(connection.close)
        return connection

    def test_a_log_too_large_is_413(self):
        client = self.robot.client()
        answer = client.upload("SP1AAA", "op@example.pl", generic_log("SP1AAA", 40))
        self.assertEqual(answer.status, 413)
        self.assertIn("2000", reason(answer))
        # A request beyond the limit of the whole request is refused by the server alike.
        body, content_type = multipart([("log", ("a.cbr", b"x" * 200000))])
        answer = client.request("POST", "/upload?lang=en", body, {"Content-Type": content_type})
        self.assertEqual(answer.status, 413)
        self.assertIn("The file is too large: at most 2000 bytes", reason(answer))
        self.assertEqual(self.logs_in_folder(), [])

    def test_a_head_without_end_is_413(self):
        connection = self.raw()
        connection.sendall(b"GET /?lang=en HTTP/1.1\r\nHost: robot\r\n")
        try:
            for _ in range(400):
                connection.sendall(b"X-More: " + b"m" * 1000 + b"\r\n")
        except (BrokenPipeError, ConnectionResetError):
            pass  # the robot stopped reading: what it answered is still to be read
        answer = answer_until(connection, "The file is too large")
        self.assertTrue(answer.startswith("HTTP/1.1 413 "), answer[:80])
        self.assertIn("The file is too large", answer)

    def test_uploads_beyond_the_minute_s_limit_are_429(self):
        client = self.robot.client()
        statuses = [client.upload(f"SP{n}AAA", "op@example.pl", generic_log(f"SP{n}AAA")).status
                    for n in range(1, 5)]
        self.assertEqual(statuses, [200, 200, 200, 429])
        answer = client.upload("SP5AAA", "op@example.pl", generic_log("SP5AAA"), lang="en")
        self.assertEqual(answer.header("Retry-After"), "60")
        self.assertIn("at most 3 a minute", reason(answer))
        self.assertEqual(len(self.logs_in_folder()), 3)

    def test_a_connection_beyond_the_limit_is_503(self):
        held = [self.raw() for _ in range(3)]
        time.sleep(0.3)
        extra = self.raw()
        extra.sendall(b"GET /?lang=en HTTP/1.1\r\nHost: robot\r\n\r\n")
        answer = answer_until(extra, "The server is busy")
        self.assertTrue(answer.startswith("HTTP/1.1 503 "), answer[:80])
        self.assertIn("The server is busy", answer)
        for connection in held:
            connection.close()
        time.sleep(0.3)
        self.assertEqual(self.robot.client().get("/").status, 200)

    def test_a_request_that_takes_too_long_is_408(self):
        head = (b"POST /upload?lang=en HTTP/1.1\r\nHost: robot\r\n"
                b"Content-Type: multipart/form-data; boundary=b\r\nContent-Length: 100000\r\n\r\n"
                b'--b\r\nContent-Disposition: form-data; name="log"; filename="a.cbr"\r\n\r\n')
        for what, first, trickle in (("body", head, b"QSO: "), ("head", b"GET / HTTP/1.1\r\n",
                                                                 b"X-Slow: 1\r\n")):
            with self.subTest(what):
                connection = self.raw()
                connection.sendall(first)
                started = time.monotonic()
                connection.settimeout(0.5)
                answer = b""
                # A byte now and then does not keep the request alive past its time.
                while not answer and time.monotonic() - started < 8:
                    try:
                        connection.sendall(trickle)
                        answer = connection.recv(65536)
                    except socket.timeout:
                        pass
                self.assertTrue(answer.startswith(b"HTTP/1.1 408 "), answer[:80])
                self.assertLess(time.monotonic() - started, 4)
        self.assertEqual(self.logs_in_folder(), [])


class Admin(RobotCase):
    def setUp(self):
        super().setUp()
        self.robot.kill()
        self.robot = Robot(PROGRAM, self.folder, "--admin-password-file",
                           password_file(self.work.name)).start()

    def test_the_admin_page_needs_the_password(self):
        client = self.robot.client()
        client.upload("SP1AAA", "op@example.pl", generic_log("SP1AAA"))
        for headers in ({}, {"Authorization": basic("wrong")}, {"Authorization": "Basic x"}):
            with self.subTest(headers=headers):
                answer = client.get("/admin", headers=headers)
                self.assertEqual(answer.status, 401)
                self.assertIn("Basic", answer.header("WWW-Authenticate"))
                self.assertNotIn("op@example.pl", answer.text)
        page = client.get("/admin", headers={"Authorization": basic(PASSWORD, "any")})
        self.assertEqual(page.status, 200)
        self.assertIn("op@example.pl", page.text)
        self.assertIn(hashlib.sha256(generic_log("SP1AAA")).hexdigest(), page.text)
        self.assertIn("<td>127.0.0.1</td>", page.text)

    def test_failed_logins_are_limited(self):
        client = self.robot.client()
        statuses = [client.get("/admin", headers={"Authorization": basic(f"guess {n}")}).status
                    for n in range(11)]
        self.assertEqual(statuses, [401] * 10 + [429])
        # Not even the right password passes from that address for the while.
        self.assertEqual(client.get("/admin", headers={"Authorization": basic(PASSWORD)}).status,
                         429)

    def test_the_results_button_makes_the_results_and_links_them(self):
        if not Path("/usr/share/hamradio-files/MASTER.SCP").exists():
            self.skipTest("hamradio-files is not installed")
        client = self.robot.client(headers={"Authorization": basic(PASSWORD)})
        for call, worked in (("SP1AAA", "SP2BBB"), ("SP2BBB", "SP1AAA")):
            client.upload(call, "op@example.pl", generic_log(call, 1, worked=worked))
        for call in ("SP3CCC", "SP4DDD", "SP5EEE"):
            client.upload(call, "op@example.pl", generic_log(call, 1, worked="SP9WWW"))
        page = client.get("/admin?lang=en")
        self.assertIn("<td>SP9WWW</td><td class=\"number\">3</td>", page.text)
        self.assertIn("The results have not been made yet.", page.text)
        token = client.form_token("/admin")
        refused = client.request("POST", "/admin/results", b"form_token=forged",
                                 {"Content-Type": "application/x-www-form-urlencoded"})
        self.assertEqual(refused.status, 403)
        made = client.request("POST", "/admin/results?lang=en", f"form_token={token}".encode(),
                              {"Content-Type": "application/x-www-form-urlencoded"})
        self.assertEqual(made.status, 200, made.text)
        self.assertIn("The results are written. Logs: 5", made.text)
        self.assertIn('href="/admin/results/results.html"', made.text)
        self.assertTrue((self.folder / "_logwer_wyniki" / "results.csv").exists())
        results = client.get("/admin/results/results.html")
        self.assertEqual(results.status, 200)
        self.assertIn("SP1AAA", results.text)
        self.assertEqual(client.get("/admin/results/SP1AAA.txt").status, 200)
        # No name leads out of the results' folder, nor to its hidden list.
        for name in ("..%2F_logwer_robot.sqlite", "%2E%2E", ".logwer-score", "nothing.html"):
            self.assertEqual(client.get("/admin/results/" + name).status, 404, name)
        self.assertEqual(self.robot.client().get("/admin/results/results.html").status, 401)


class AdminOff(RobotCase):
    def test_without_a_password_file_the_admin_page_is_off(self):
        answer = self.robot.client().get("/admin?lang=en",
                                         headers={"Authorization": basic(PASSWORD)})
        self.assertEqual(answer.status, 404)
        self.assertIn("--admin-password-file", reason(answer))


class Restart(RobotCase):
    def test_a_restart_picks_up_where_it_was(self):
        client = self.robot.client()
        client.upload("SP1AAA", "op@example.pl", generic_log("SP1AAA", tag="1"))
        token = client.form_token()
        status, out, _ = self.robot.stop()
        self.assertEqual(status, 0)
        self.assertIn("logwer-robot: stopped", out)
        self.robot = Robot(PROGRAM, self.folder).start()
        client.port = self.robot.port
        self.robot.clients.append(client)
        # The form given before the restart still holds; receipts go on from the last one.
        answer = client.upload("SP1AAA", "op@example.pl", generic_log("SP1AAA", tag="2"),
                               token=token)
        self.assertEqual(receipt_number(answer), 2)
        self.assertEqual(json.loads(client.get("/api/logs").body)[0]["times"], 2)
        self.assertTrue((self.folder / "_history" / "SP1AAA-1.log").exists())


class AtOnce(RobotCase):
    options = ("--uploads-per-minute", "0")

    def test_a_hundred_uploads_at_once_lose_and_mix_up_nothing(self):
        # Eighty stations once, and ten that send two different logs at the same moment.
        jobs = [(f"SP{n % 9 + 1}{chr(65 + n // 9)}{chr(65 + n % 7)}A", str(n)) for n in range(80)]
        jobs += [(f"SQ{n}ZZ", f"{n}-{copy}") for n in range(10) for copy in (1, 2)]
        logs = {tag: generic_log(call, 5 + int(tag.split("-")[0]) % 7, tag=tag)
                for call, tag in jobs}
        clients = [self.robot.client() for _ in jobs]
        tokens = [client.form_token() for client in clients]
        barrier = threading.Barrier(len(jobs))
        answers = [None] * len(jobs)

        def send(i):
            call, tag = jobs[i]
            barrier.wait()
            answers[i] = clients[i].upload(call, f"{tag}@example.pl", logs[tag], token=tokens[i])

        threads = [threading.Thread(target=send, args=(i,)) for i in range(len(jobs))]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        self.assertEqual([a.status for a in answers], [200] * len(jobs))
        receipts = [receipt_number(a) for a in answers]
        self.assertEqual(sorted(receipts), list(range(1, len(jobs) + 1)))
        # Each receipt names the log it was given for.
        recorded = {receipt: (call, digest) for receipt, call, digest, _ in
                    submissions(self.folder)}
        for (call, tag), receipt in zip(jobs, receipts):
            self.assertEqual(recorded[receipt], (call, hashlib.sha256(logs[tag]).hexdigest()))
        # The folder holds the last of each call, the history the one before it.
        for n in range(10):
            call = f"SQ{n}ZZ"
            first, second = sorted((r, tag) for (c, tag), r in zip(jobs, receipts) if c == call)
            self.assertEqual((self.folder / f"{call}.log").read_bytes(), logs[second[1]])
            self.assertEqual((self.folder / "_history" / f"{call}-{first[0]}.log").read_bytes(),
                             logs[first[1]])
        self.assertEqual(len(self.logs_in_folder()), 90)
        self.assertEqual(len(json.loads(self.robot.client().get("/api/logs").body)), 90)


if __name__ == "__main__":
    unittest.main()
