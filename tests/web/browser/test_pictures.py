"""The canvas of the web front end against the Windows pictures.

    test_pictures.py TEST-SITE WINDOWS-PICTURES

Draws every position of picture_cases.txt on the test page, reads the canvas
back and compares it pixel for pixel with NAME.ppm that the Windows build's
windows_pictures wrote under Wine, at one device pixel per pixel and at two
(a dense screen, where every pixel must become a plain 2 by 2 block).
Exits 77 (skipped) when the Windows pictures are missing, or 1 when
ZARNITH_WEB_COMPARISONS_REQUIRED is set (the test command sets it).
"""

import base64
import os
import sys

import zarnith_browser

READ_CANVAS = """
const canvas = document.getElementById('board');
const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
let text = '';
for (let i = 0; i < data.length; i += 4)
  text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
return [canvas.width, canvas.height, btoa(text)];
"""


def read_ppm(path):
    with open(path, 'rb') as file:
        data = file.read()
    magic, width, height, depth, pixels = data.split(maxsplit=4)
    assert magic == b'P6' and depth == b'255', path
    return int(width), int(height), pixels


def compare(name, windows, canvas, scale):
    width, height, expected = windows
    canvas_width, canvas_height, encoded = canvas
    if (canvas_width, canvas_height) != (width * scale, height * scale):
        return '%s: canvas %dx%d, Windows %dx%d at scale %d' % (
            name, canvas_width, canvas_height, width, height, scale)
    actual = base64.b64decode(encoded)
    differ, first = 0, None
    for y in range(canvas_height):
        for x in range(canvas_width):
            a = 3 * (y * canvas_width + x)
            e = 3 * ((y // scale) * width + x // scale)
            if actual[a:a + 3] != expected[e:e + 3]:
                differ += 1
                first = first or (x, y, actual[a:a + 3].hex(), expected[e:e + 3].hex())
    if differ:
        return '%s at scale %d: %d pixels differ, first at (%d, %d): canvas %s, Windows %s' % (
            (name, scale, differ) + first)
    return None


def main():
    site, pictures = sys.argv[1], sys.argv[2]
    if not os.path.isdir(pictures) or not os.listdir(pictures):
        print('no Windows pictures in %s: run the Windows build\'s tests first' % pictures)
        return 1 if os.environ.get('ZARNITH_WEB_COMPARISONS_REQUIRED') else 77
    server = zarnith_browser.SiteServer(site)
    failures, compared = [], 0
    try:
        for scale in (1, 2):
            driver = zarnith_browser.start_chromium(1200, 900, scale=scale)
            try:
                driver.get(server.address + 'pictures.html')
                while True:
                    shown = zarnith_browser.wait_for(lambda: driver.execute_script(
                        'return window.pictureShown'), 'a picture', timeout=30)
                    if shown.startswith('done'):
                        break
                    path = os.path.join(pictures, shown + '.ppm')
                    if not os.path.exists(path):
                        failures.append('%s: no Windows picture' % shown)
                    else:
                        problem = compare(shown, read_ppm(path), driver.execute_script(READ_CANVAS),
                                          scale)
                        compared += 1
                        if problem:
                            failures.append(problem)
                    driver.execute_script('window.pictureShown = null; window.pictureNext();')
            finally:
                driver.quit()
    finally:
        server.close()
    for failure in failures:
        print(failure)
    print('%d pictures compared, %d differ' % (compared, len(failures)))
    return 1 if failures or not compared else 0


if __name__ == '__main__':
    sys.exit(main())
