#!/usr/bin/python3
"""The game's web page in headless Chromium, against the native replay tool's pictures.

    page_test.py PAGE_DIR NATIVE_REPLAY

Serves PAGE_DIR on the loopback address, opens it in headless Chromium through its
DevTools protocol, presses keys as a person would and reads the canvas back. The page must
show exactly what the native tool shows at the same point of the game (the colour-cycling
banner and the blinking insert-coin line, which run on their own clocks, are left out of
the attract screen's comparison). A whole game is played to its end, with its deaths and
their sounds played to their ends, and the page must come back to the attract screen. Then
as on a phone, by touch: the page's buttons put a coin in and start a game, and a swipe on
the game holds its arrow until the next one (the player must go that way). The page re-fits
the game to a phone's screen, turned either way, without scroll bars, and a second without
timeouts (a hidden tab) is not made up afterwards. The arrow keys steer as the swipes do. Esc ends the program and the page offers
to start again, which it must then do; no script error may happen on the way. Exits with 77
(skipped) without Chromium, python3-websocket or a page.
"""
import base64
import functools
import http.server
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

W, H = 448, 553
# Regions (x, y, w, h) that change on their own clocks on the attract screen.
GLIMMO = (4, 248, 441, 29)
INSERT = (4, 404, 441, 29)
SCORES = (0, 0, W, 25)  # the score line: the page's game need not go as the tool's


def skip(why):
    print(f"{why}: skipped")
    sys.exit(77)


try:
    import websocket  # python3-websocket
except ImportError:
    skip("python3-websocket is missing")


def read_bmp(path):
    """The 24-bit BMP's pixels as rows of (r, g, b) bytes, top row first."""
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    w, h = struct.unpack_from("<ii", data, 18)
    assert (w, abs(h)) == (W, H), (path, w, h)
    stride = (w * 3 + 3) & ~3
    rows = []
    for y in range(H):
        src = y if h < 0 else H - 1 - y
        row = data[offset + src * stride: offset + src * stride + w * 3]
        rgb = bytearray(len(row))
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::3], row[1::3], row[0::3]
        rows.append(bytes(rgb))
    return rows


def native_shots(tool, script, names, workdir):
    """Runs the native replay tool on the script; returns its shots by name."""
    path = os.path.join(workdir, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    subprocess.run([tool, path], cwd=workdir, check=True, stdout=subprocess.DEVNULL)
    return {n: read_bmp(os.path.join(workdir, n)) for n in names}


def player_x(rows):
    """Where the player is across its starting row: the middle of the yellow there."""
    xs = [x for y in range(380, 424) for x in range(W)
          if rows[y][3 * x] > 120 and rows[y][3 * x + 1] > 90 and rows[y][3 * x + 2] < 60
          and rows[y][3 * x] > rows[y][3 * x + 1]]
    return sum(xs) / len(xs) if len(xs) > 50 else None


def inside(x, y, region):
    rx, ry, rw, rh = region
    return rx <= x < rx + rw and ry <= y < ry + rh


def differences(page, native, left_out=()):
    """The pixels where the page and the native picture differ, outside the regions."""
    diffs = []
    for y in range(H):
        if page[y] == native[y]:
            continue
        for x in range(W):
            if page[y][3 * x:3 * x + 3] != native[y][3 * x:3 * x + 3] and not any(
                    inside(x, y, r) for r in left_out):
                diffs.append((x, y))
    return diffs


class Browser:
    def __init__(self, url, profile):
        chromium = shutil.which("chromium") or shutil.which("chromium-browser")
        if chromium is None:
            skip("chromium is missing")
        self.proc = subprocess.Popen(
            [chromium, "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--autoplay-policy=no-user-gesture-required", "--remote-debugging-port=0",
             "--remote-allow-origins=*", f"--user-data-dir={profile}", "--window-size=480,640",
             url],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        port = None
        deadline = time.time() + 60
        while port is None and time.time() < deadline:
            line = self.proc.stderr.readline()
            if not line:
                break
            m = re.search(r"DevTools listening on ws://[^:]+:(\d+)/", line)
            if m:
                port = int(m.group(1))
        if port is None:
            self.close()
            raise RuntimeError("Chromium did not start its DevTools server")
        threading.Thread(target=self.proc.stderr.read, daemon=True).start()
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60)
        self.next_id = 0
        self.errors = []  # the page's uncaught exceptions

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            reply = json.loads(self.ws.recv())
            if reply.get("method") == "Runtime.exceptionThrown":
                self.errors.append(reply["params"]["exceptionDetails"])
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply["result"]

    def eval(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.eval(expression):
                return True
            time.sleep(0.05)
        return False

    def key(self, key, code, vk, text="", kinds=("keyDown", "keyUp")):
        for kind in kinds:
            params = dict(type=kind, key=key, code=code, windowsVirtualKeyCode=vk,
                          nativeVirtualKeyCode=vk)
            if kind == "keyDown" and text:
                params["text"] = text
            self.call("Input.dispatchKeyEvent", **params)

    def touch(self, points):
        """A finger put down at the first point, moved through the others and lifted."""
        x, y = points[0]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[dict(x=x, y=y)])
        for x, y in points[1:]:
            self.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=[dict(x=x, y=y)])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def centre(self, selector):
        return self.eval(f"""(() => {{
            const r = document.querySelector({json.dumps(selector)}).getBoundingClientRect();
            return [r.x + r.width / 2, r.y + r.height / 2];
        }})()""")

    def swipe(self, dx, dy):
        """A swipe over the middle of the game, in three moves."""
        x, y = self.centre("#canvas")
        self.touch([(x, y)] + [(x + dx * k / 3, y + dy * k / 3) for k in (1, 2, 3)])

    def canvas(self):
        """The canvas's pixels as rows of (r, g, b) bytes."""
        data = base64.b64decode(self.eval("""(() => {
            const c = document.getElementById("canvas");
            const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
            let s = "";
            for (let i = 0; i < d.length; i += 4)
              s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
            return btoa(s);
        })()"""))
        assert len(data) == W * H * 3, len(data)
        return [data[y * W * 3:(y + 1) * W * 3] for y in range(H)]

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def touch_and_fit(browser, shots, countdowns, check, failures):
    """As on a phone: the buttons, a swipe each way, and the page turned."""
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    x, y = browser.centre("#buttons button[data-key='73']")
    browser.touch([(x, y)])
    time.sleep(0.3)
    check("a coin from the button", browser.canvas(), [shots["again.bmp"]],
          (GLIMMO, INSERT, SCORES))
    x, y = browser.centre("#buttons button[data-key='49']")
    browser.touch([(x, y)])
    time.sleep(0.5)
    check("a game started from the button", browser.canvas(), countdowns, (SCORES,))
    # Once the game runs the player goes right by itself; a swipe to the left turns it round,
    # and the next one, to the right, turns it back.
    start = player_x(browser.canvas())
    if start is None or not wait_until(
            lambda: (player_x(browser.canvas()) or start) >= start + 4, 10):
        failures.append(f"the game started from the button did not run (player at {start})")
    else:
        browser.swipe(-60, 5)
        at = player_x(browser.canvas()) or start
        if not wait_until(lambda: (player_x(browser.canvas()) or at) <= at - 12, 3):
            failures.append(f"a swipe to the left did not steer the player left (from {at})")
        else:
            at = player_x(browser.canvas()) or at
            browser.swipe(60, -5)
            if not wait_until(lambda: (player_x(browser.canvas()) or at) >= at + 12, 3):
                failures.append("a swipe to the right did not turn the player round")

    no_catching_up(browser, failures)

    # A phone's screen, upright and then turned: the game fits whole and fills most of the
    # screen's width or height (turned, the buttons go beside it), without scroll bars.
    for w, h in ((360, 640), (640, 360)):
        browser.call("Emulation.setDeviceMetricsOverride", width=w, height=h,
                     deviceScaleFactor=2, mobile=True)
        time.sleep(0.2)
        fit = browser.eval("""(() => {
            const r = document.getElementById("canvas").getBoundingClientRect();
            const e = document.documentElement;
            return [r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.5 &&
                    r.bottom <= innerHeight + 0.5 &&
                    (r.width >= 0.8 * innerWidth || r.height >= 0.8 * innerHeight),
                    e.scrollWidth <= e.clientWidth && e.scrollHeight <= e.clientHeight,
                    Math.round(r.width), Math.round(r.height)];
        })()""")
        if not fit[0] or not fit[1]:
            failures.append(f"at {w} x {h} the game does not fit or is small ({fit[2]} x "
                            f"{fit[3]}), or the page scrolls")
    browser.call("Emulation.clearDeviceMetricsOverride")


def no_catching_up(browser, failures):
    """A second without timeouts, as a hidden tab has, is not made up afterwards: the tick
    goes on at its pace (about 25 in the next quarter second, not 125)."""
    for _ in range(3):  # again when a death's stand-still stopped the tick
        before = browser.eval("""(() => {
            const n = Module._PageTicks(), t = performance.now();
            while (performance.now() - t < 1000) {}
            return n;
        })()""")
        time.sleep(0.25)
        ticks = browser.eval("Module._PageTicks()") - before
        if ticks >= 5:
            if ticks > 70:
                failures.append(f"after a second without timeouts, {ticks} ticks in 0.25 s")
            return
    failures.append("the game's tick did not run during the game")


def wait_until(condition, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return False


def main():
    page_dir, native = sys.argv[1], os.path.abspath(sys.argv[2])
    if not os.path.isfile(os.path.join(page_dir, "nomlet.js")):
        skip(f"no page in {page_dir} (make web builds it)")
    work = tempfile.mkdtemp()
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=page_dir))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    browser = Browser(f"http://127.0.0.1:{server.server_address[1]}/index.html",
                      os.path.join(work, "profile"))
    failures = []

    def check(what, page, natives, left_out=()):
        best = min((differences(page, n, left_out) for n in natives), key=len)
        if best:
            failures.append(f"{what}: {len(best)} pixels differ from the native tool's, "
                            f"the first at {best[0]}")

    try:
        browser.call("Runtime.enable")
        if not browser.wait_for("typeof Module !== 'undefined' && Module.calledRun === true", 60):
            raise RuntimeError("the page did not start: " + str(browser.eval(
                "document.getElementById('line').textContent")))
        time.sleep(0.3)
        if browser.eval("Module.SDL2 && Module.SDL2.audioContext ? "
                        "Module.SDL2.audioContext.state : 'none'") != "running":
            failures.append("the page's audio output is not running")

        shots = native_shots(native, "wait 300\nshot attract.bmp\nkey 73\nwait 300\n"
                             "shot credit.bmp\nkey 69\nwait 300\nshot old.bmp\nkey 69\n"
                             "key 49\nticks 100000\nwait 300\nshot over.bmp\nkey 73\nwait 300\n"
                             "shot again.bmp\n",
                             ["attract.bmp", "credit.bmp", "old.bmp", "over.bmp", "again.bmp"],
                             work)
        # The countdown: nothing moves, and its label shows every other half second. The
        # first ghost faces a random way, and the banner's colours take random numbers
        # until the start: the page's start must look as one of the tool's started after
        # 0 to 1 s of banner.
        countdowns = []
        for k in range(11):
            got = native_shots(native, f"key 73\nwait {100 * k}\nkey 49\nwait 250\n"
                               "shot ready0.bmp\nwait 500\nshot ready1.bmp\n",
                               ["ready0.bmp", "ready1.bmp"], work)
            countdowns += got.values()
        check("the attract screen", browser.canvas(), [shots["attract.bmp"]], (GLIMMO, INSERT))
        browser.key("i", "KeyI", 73, "i")
        time.sleep(0.3)
        check("a coin in", browser.canvas(), [shots["credit.bmp"]], (GLIMMO, INSERT))
        browser.key("e", "KeyE", 69, "e")
        time.sleep(0.3)
        check("the old pictures", browser.canvas(), [shots["old.bmp"]], (GLIMMO, INSERT))
        browser.key("e", "KeyE", 69, "e")
        browser.key("1", "Digit1", 49, "1")
        time.sleep(1.2)
        check("the countdown", browser.canvas(), countdowns)
        # The arrow keys steer: the left arrow, held from the countdown on, sends the player
        # left (left alone, it goes right).
        browser.key("ArrowLeft", "ArrowLeft", 37, kinds=("keyDown",))
        start = player_x(browser.canvas())
        if start is None or not wait_until(
                lambda: (player_x(browser.canvas()) or start) <= start - 12, 10):
            failures.append(f"the left arrow key did not steer the player left (from {start})")
        browser.key("ArrowLeft", "ArrowLeft", 37, kinds=("keyUp",))
        # Nobody steers: the game ends by itself, with a death sound played to its end each
        # time, and the attract screen comes back.
        deadline = time.time() + 120
        over = None
        while time.time() < deadline:
            page = browser.canvas()
            if not differences(page, shots["over.bmp"], (GLIMMO, INSERT, SCORES)):
                over = page
                break
            time.sleep(0.5)
        if over is None:
            failures.append("the attract screen did not come back after the game")
        touch_and_fit(browser, shots, countdowns, check, failures)
        browser.key("Escape", "Escape", 27)
        if not browser.wait_for("getComputedStyle(document.getElementById('end')).display"
                                " !== 'none'", 10):
            failures.append("Esc did not end the program, or the page did not say so")
        elif browser.eval("getComputedStyle(document.getElementById('buttons')).display") != "none":
            failures.append("the game's buttons stay on the page after its end")
        else:
            browser.eval("document.getElementById('again').click()")
            time.sleep(0.5)
            if not browser.wait_for("typeof Module !== 'undefined' && Module.calledRun === true "
                                    "&& getComputedStyle(document.getElementById('end'))"
                                    ".display === 'none'", 30):
                failures.append("the page's button did not start the game again")
            else:
                time.sleep(0.3)
                check("the attract screen after starting again", browser.canvas(),
                      [shots["attract.bmp"]], (GLIMMO, INSERT))
        failures.extend("a script error on the page: "
                        f"{e.get('exception', {}).get('description', e)}" for e in browser.errors)
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)

    for f in failures:
        print("FAILED:", f)
    if failures:
        sys.exit(1)
    print("page test passed: audio, attract screen, coin, old pictures, countdown, a whole game, "
          "touch buttons and swipes, a phone's screen both ways, no catching up, Esc, starting "
          "again and no script errors")


if __name__ == "__main__":
    main()
