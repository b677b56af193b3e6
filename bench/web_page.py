#!/usr/bin/python3
"""Figures of the game's web page in headless Chromium on this machine.

    bench/web_page.py [PAGE_DIR] [SECONDS]

Serves PAGE_DIR (build-web/page) on the loopback address and prints:
- the page's files and their sizes as served and gzipped (what a server that compresses
  sends);
- the time from navigation to the first frame that shows the attract screen, over five
  loads with the browser's cache off (median and slowest);
- the game's tick over SECONDS (30) of its running in one-player games steered at random
  by the page's swipes: ticks per second within its runs (a death's stand-still or the
  countdown pauses it), and how late after its grid point each tick came (median, p99,
  worst). The backend counts them (PageTicks, PageLateTicks, PageRunTicks, PageRunMillis).
Measures, never judges: the goals are in BENCHMARKS.md.
"""
import functools
import gzip
import http.server
import os
import random
import shutil
import statistics
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # no __pycache__ left in the tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import page_test  # noqa: E402  (the test's browser driver)

STEP_US = 50  # the backend's lateness steps
STEPS = 1000

# Records the time of the first animation frame in which the canvas shows the attract
# screen's title (its yellow), on the page's own clock (0 = navigation start).
FIRST_FRAME = """
(() => {
  function look() {
    const c = document.getElementById("canvas");
    if (c) {
      try {
        const d = c.getContext("2d").getImageData(4, 68, 441, 29).data;
        for (let i = 0; i < d.length; i += 4) {
          if (d[i] > 200 && d[i + 1] > 200 && d[i + 2] < 50) {
            window.firstFrameMs = performance.now();
            return;
          }
        }
      } catch (e) {}
    }
    requestAnimationFrame(look);
  }
  requestAnimationFrame(look);
})();
"""


def sizes(page_dir):
    files = ["index.html", "nomlet.js", "nomlet.wasm", "nomlet.data"]
    raw = zipped = 0
    for name in files:
        data = open(os.path.join(page_dir, name), "rb").read()
        z = len(gzip.compress(data, 9))
        print(f"  {name:12} {len(data):>9} bytes, gzipped {z:>9}")
        raw += len(data)
        zipped += z
    print(f"transfer: {raw} bytes, gzipped {zipped} bytes ({zipped / 1e6:.2f} MB)")


def percentile(counts, fraction):
    """The lateness (ms) under which `fraction` of the ticks came, from the step counts."""
    total = sum(counts)
    seen = 0
    for step, n in enumerate(counts):
        seen += n
        if seen >= fraction * total:
            return (step + 0.5) * STEP_US / 1000
    return None


def main():
    page_dir = sys.argv[1] if len(sys.argv) > 1 else "build-web/page"
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30.0
    sizes(page_dir)
    work = tempfile.mkdtemp()
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(page_test.QuietHandler, directory=page_dir))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    browser = page_test.Browser("about:blank", os.path.join(work, "profile"))
    try:
        browser.call("Page.enable")
        browser.call("Network.enable")
        browser.call("Network.setCacheDisabled", cacheDisabled=True)
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=FIRST_FRAME)
        firsts = []
        for _ in range(5):
            browser.call("Page.navigate", url=url)
            if not browser.wait_for("window.firstFrameMs !== undefined", 30):
                raise RuntimeError("the attract screen did not show")
            firsts.append(browser.eval("window.firstFrameMs"))
        print("navigation to the attract screen's first frame: "
              f"median {statistics.median(firsts):.0f} ms, slowest {max(firsts):.0f} ms "
              f"({', '.join(f'{f:.0f}' for f in firsts)})")

        def late_counts():
            return browser.eval(
                f"Array.from({{length: {STEPS}}}, (_, i) => Module._PageLateTicks(i))")

        def stats():
            return browser.eval(
                "[Module._PageTicks(), Module._PageRunTicks(), Module._PageRunMillis()]")

        rng = random.Random(1)
        start_late, (start_ticks, start_run, start_ms) = late_counts(), stats()
        wall = time.time()
        while True:
            ticks, run, ms = stats()
            if ms - start_ms >= seconds * 1000 or time.time() - wall > seconds * 4:
                break
            # A coin and a start whenever the game is not running (they do nothing in it).
            browser.eval("Module._PageTap(73), Module._PageTap(49)")
            browser.eval(f"Module._PageSteer({rng.choice((37, 38, 39, 40))})")
            time.sleep(0.4)
        ticks, run, ms = stats()
        late = [a - b for a, b in zip(late_counts(), start_late)]
        run_ticks, run_ms = run - start_run, ms - start_ms
        print(f"tick: {ticks - start_ticks} ticks in {time.time() - wall:.1f} s of play, "
              f"{run_ticks} of them in runs of {run_ms / 1000:.2f} s: "
              f"{1000 * run_ticks / run_ms:.2f} ticks per second")
        worst = max(i for i, n in enumerate(late) if n)
        worst = "50 ms or more" if worst == STEPS - 1 else f"{(worst + 1) * STEP_US / 1000:.2f} ms"
        print(f"tick lateness: median {percentile(late, 0.5):.2f} ms, "
              f"p99 {percentile(late, 0.99):.2f} ms, worst under {worst}")
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    print(f"load average: {' '.join(f'{x:.2f}' for x in os.getloadavg())}")


if __name__ == "__main__":
    main()
