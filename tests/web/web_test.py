#!/usr/bin/python3
"""The web build in headless Chromium, played as a player would: the start
screen, the menu, a run with pulled jumps, the game over, the store, a reload
that keeps the best score, and screenshots at a phone's size in English and Chinese.

Usage: web_test.py WEB_FOLDER SHOT_FOLDER. Exits 77 (skipped) when the folder
holds no web build."""
import functools
import http.server
import os
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'web'))
import cdp  # noqa: E402

WIDTH, HEIGHT = 412, 860


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return httpd, 'http://127.0.0.1:%d/' % httpd.server_address[1]


class Failure(Exception):
    pass


def check(cond, what):
    if not cond:
        raise Failure(what)
    print('ok:', what)


def state(b):
    return b.eval('typeof whiskbotState === "function" ? whiskbotState() : null')


def wait_state(b, pred, what, timeout=60):
    deadline = time.time() + timeout
    s = None
    while time.time() < deadline:
        s = state(b)
        if s and pred(s):
            return s
        time.sleep(0.25)
    raise Failure('%s (last state: %s)' % (what, {k: s.get(k) for k in ('frame', 'gameState', 'currentScore',
                                                                         'bestScore')} if s else None))


def tap_object(b, path):
    at = b.wait_for('typeof whiskbotLocate === "function" && whiskbotLocate(%r)' % path, 20)
    b.tap(at['x'], at['y'])


def start(b, url):
    b.open(url)
    return wait_state(b, lambda s: s['frame'] > 10, 'the game starts and runs frames')


def play_a_run(b, url, shots, lang):
    s = start(b, url)
    b.screenshot(os.path.join(shots, 'title-%s.png' % lang))
    check(s['gameState'] == 'screen', 'the start screen is shown first (%s)' % s['gameState'])
    tap_object(b, 'Canvas/StartScreen')
    wait_state(b, lambda s: s['gameState'] == 'MENU', 'a tap on the start screen opens the menu')
    time.sleep(0.5)
    b.screenshot(os.path.join(shots, 'menu-%s.png' % lang))
    tap_object(b, 'Canvas/MenuView/Play')
    s = wait_state(b, lambda s: s['gameState'] == 'PLAY' and s['currentScore'] >= 1, 'play starts a run')
    first = s['currentScore']
    # A pull straight down from the lower middle of the screen, as a finger would.
    rect = b.eval('(function(){var r=document.getElementById("canvas").getBoundingClientRect();'
                  'return {x:r.left,y:r.top,w:r.width,h:r.height};})()')
    x, y = rect['x'] + rect['w'] / 2, rect['y'] + rect['h'] * 0.55
    for _ in range(3):
        before = state(b)['currentScore']
        b.drag(x, y, x, y + rect['h'] * 0.2, steps=8, seconds=0.3)
        try:
            wait_state(b, lambda s: s['currentScore'] > before or s['gameState'] != 'PLAY', 'the jump lands', 8)
        except Failure:
            pass
        if state(b)['gameState'] != 'PLAY':
            break
    s = state(b)
    b.screenshot(os.path.join(shots, 'run-%s.png' % lang))
    check(s['currentScore'] > first, 'pulled jumps climb floors (%d -> %d)' % (first, s['currentScore']))
    # Lingering on a floor raises the enemy from below: the run ends by itself.
    s = wait_state(b, lambda s: s['gameState'] == 'OVER' and s.get('bestScore', 0) > 0, 'the run ends in the results',
                   90)
    time.sleep(1.5)
    b.screenshot(os.path.join(shots, 'results-%s.png' % lang))
    best = s['bestScore']
    # From the results to the skin store.
    tap_object(b, 'Canvas/OverView/BG/OverPanel/Store')
    opened = b.wait_for('(whiskbotQuery("Canvas/SkinPanel") || {}).active === true', 20)
    check(opened, 'the results open the skin store')
    time.sleep(1)
    b.screenshot(os.path.join(shots, 'store-%s.png' % lang))
    return best


def main():
    web, shots = sys.argv[1], sys.argv[2]
    if not os.path.exists(os.path.join(web, 'index.html')) or not os.path.exists(os.path.join(web, 'whiskbot.wasm')):
        print('skipped: no web build in', web)
        return 77
    os.makedirs(shots, exist_ok=True)
    httpd, url = serve(web)
    failures = 0
    for lang in ('en', 'zh-CN'):
        b = cdp.Browser(WIDTH, HEIGHT, scale=2.6, language=lang)
        try:
            best = play_a_run(b, url + '?lang=' + lang, shots, lang)
            check(best > 0, 'the run set a best score (%d)' % best)
            s = start(b, url + '?lang=' + lang)
            check(s.get('bestScore') == best, 'the best score persists across a reload (%s)' % s.get('bestScore'))
            errors = [e for e in s.get('errors', []) if 'Current platform not implemented' not in e]
            check(not any('settings' in e.lower() for e in errors), 'the settings store opened cleanly')
        except (Failure, TimeoutError, RuntimeError) as e:
            failures += 1
            print('FAIL [%s]: %s' % (lang, e))
            b.screenshot(os.path.join(shots, 'failure-%s.png' % lang))
        finally:
            b.close()
    httpd.shutdown()
    print('%d passed, %d failed' % (2 - failures, failures))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
