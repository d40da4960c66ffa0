#!/usr/bin/env python3
"""The browser edition in headless Chromium, driven through its own controls.

Serves the built page on 127.0.0.1 at a free port, under a sub-path, runs
each method from the keyboard, and checks that the text shown and the file
saved equal the model's files byte for byte, that the picture's three series
hold the errors of the files, that the Romberg table holds the file's rows,
that no console error was logged, and that a module that cannot be loaded is
reported in words. Saves screenshots at 1280x800 and 390x844 and prints the
time from navigation until the first result showed.

  web_page_test.py --site DIR --page web/ --screenshots DIR
                   --pow-oracle PROGRAM [--emulator-arg WORD ...]

Exits 77 (skipped) where Selenium, Chromium or ChromeDriver is missing.
"""

import argparse
import functools
import http.server
import os
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_results  # noqa: E402  (the model, beside this file)

SKIPPED = 77
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
PAGE_LIMIT = 150 * 1024  # bytes, everything the page transfers
SERIES = {"midpoint": "Result_1.txt", "trapezoid": "Result_2.txt", "simpson": "Result_3.txt"}


def skip(reason):
    print("skipped: " + reason)
    sys.exit(SKIPPED)


try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    skip("Selenium is not installed for %s (sudo apt-get install python3-selenium)" % sys.executable)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(directory):
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(downloads, profile):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile, "--window-size=1280,800"):
        options.add_argument(flag)
    options.add_experimental_option("prefs", {"download.default_directory": downloads,
                                              "download.prompt_for_download": False})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return driver


def text_of(driver, element_id):
    return driver.execute_script("return document.getElementById(arguments[0]).textContent", element_id)


def wait_for_file(path, timeout=10):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if os.path.exists(path):
            with open(path, "rb") as saved:
                content = saved.read()
            if content:
                return content
        time.sleep(0.05)
    return None


def viewport_screenshot(driver, width, height, path):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})
    time.sleep(0.3)
    driver.save_screenshot(path)
    overflow = driver.execute_script(
        "return document.documentElement.scrollWidth - document.documentElement.clientWidth")
    print("screenshot %dx%d: %s" % (width, height, path))
    return overflow


def whole_page_screenshot(driver, width, path):
    height = driver.execute_script("return document.documentElement.scrollHeight")
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
    time.sleep(0.3)
    driver.save_screenshot(path)
    print("screenshot of the whole page at %d px: %s" % (width, path))


def check(options):
    failures = []

    def expect(condition, what):
        if not condition:
            failures.append(what)
            print("FAILED: " + what)

    power = reference_results.TargetPow((options.emulator_arg or []) + [options.pow_oracle])
    expected = reference_results.expected(power)[0]

    page_dir = os.path.join(options.site, options.page)
    size = sum(os.path.getsize(os.path.join(page_dir, name))
               for name in ("index.html", "app.js", "style.css", "integrate.js", "integrate.wasm"))
    print("the page's files: %d bytes" % size)
    expect(size < PAGE_LIMIT, "the page's files come to %d bytes, over %d" % (size, PAGE_LIMIT))

    server = serve(options.site)
    url = "http://127.0.0.1:%d/%s" % (server.server_address[1], options.page)
    with tempfile.TemporaryDirectory() as downloads, tempfile.TemporaryDirectory() as profile:
        driver = start_browser(downloads, profile)
        try:
            driver.get(url)
            wait = WebDriverWait(driver, 30)
            wait.until(lambda d: text_of(d, "result-text") != "" or "could not" in text_of(d, "status"))
            first = driver.execute_script(
                "const m = performance.getEntriesByName('first-result'); return m.length ? m[0].startTime : null")
            print("time from navigation until the first result showed: %s ms" % (
                "%.0f" % first if first is not None else "never"))
            expect(first is not None, "no result showed: " + text_of(driver, "status"))

            for method in (1, 2, 3, 4):
                name = "Result_%d.txt" % method
                button = driver.find_element(By.CSS_SELECTOR, "#methods button[data-method='%d']" % method)
                button.send_keys(Keys.ENTER)  # the keyboard alone
                wait.until(lambda d: text_of(d, "result-title") == name)
                expect(text_of(driver, "result-text") == expected[name], name + ": the text shown equals the model's")
                driver.find_element(By.ID, "save").send_keys(Keys.ENTER)
                saved = wait_for_file(os.path.join(downloads, name))
                expect(saved == expected[name].encode(), name + ": the saved file equals the model's")

            for series, name in SERIES.items():
                plotted = driver.execute_script(
                    "return Array.from(document.querySelectorAll("
                    "'#convergence g.series[data-series=' + arguments[0] + '] .point'),"
                    " p => [p.dataset.n, p.dataset.error])", series)
                rows = [line.split()[:3] for line in expected[name].splitlines()[3:]]
                errors = [[n, error] for n, _, error in rows if float(error) > 0]
                expect(plotted == errors, "%s: the picture's series holds the file's errors" % series)

            table = driver.execute_script(
                "return Array.from(document.querySelectorAll('#romberg tbody tr'),"
                " r => Array.from(r.cells, c => c.textContent).filter(t => t !== ''))")
            rows = [[field.strip("()") for field in line.split(" \t") if field]
                    for line in expected["Result_4.txt"].splitlines()]
            expect(table == rows, "the Romberg table holds the file's rows and percent errors")

            errors = [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
            expect(not errors, "no console error: %s" % errors)

            for width, height in ((1280, 800), (390, 844)):
                overflow = viewport_screenshot(driver, width, height,
                                               os.path.join(options.screenshots, "web-%dx%d.png" % (width, height)))
                expect(overflow <= 0, "at %d px the page scrolls sideways by %d px" % (width, overflow))
            whole_page_screenshot(driver, 1280, os.path.join(options.screenshots, "web-whole-page.png"))

            # A module that does not arrive is reported in words.
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*integrate.wasm"]})
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            driver.get(url)
            WebDriverWait(driver, 30).until(lambda d: "could not" in text_of(d, "status"))
            print("without its module the page says: " + text_of(driver, "status"))
        finally:
            driver.quit()
            server.shutdown()

    print("%d failed" % len(failures) if failures else "the page agrees with the model")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--screenshots", required=True)
    parser.add_argument("--pow-oracle", required=True)
    parser.add_argument("--emulator-arg", action="append")
    options = parser.parse_args()
    for program, package in ((CHROMIUM, "chromium"), (CHROMEDRIVER, "chromium-driver")):
        if not os.access(program, os.X_OK):
            skip("%s is not installed (sudo apt-get install %s)" % (program, package))
    return check(options)


if __name__ == "__main__":
    sys.exit(main())
