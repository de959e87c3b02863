#!/usr/bin/env python3
"""A local web server for the fetch tests. Prints its port, then serves until
it is ended. Pages: a recipe page and a MealMaster file; redirects that are
fine, too many, or to a file:// address; pages that never end, that claim to
be huge, that inflate to far more than they weigh, that trickle; a 404."""

import gzip
import http.server
import sys
import time

RECIPE_PAGE = b"""<!doctype html><html><head><title>Soup</title>
<script type="application/ld+json">
{"@context":"https://schema.org","@type":"Recipe","name":"Fetched Soup",
 "author":{"@type":"Person","name":"Net Cook"},
 "recipeIngredient":["1 leek","2 cups stock"],
 "recipeInstructions":[{"@type":"HowToStep","text":"Simmer &amp; serve."}]}
</script></head><body>Soup</body></html>"""

MEALMASTER = b"""MMMMM----- Recipe via Meal-Master (tm) v8.05

      Title: Fetched Bread
 Categories: Breads
   Servings: 1

      1 c  Flour

  Bake.
MMMMM
"""

BOMB = gzip.compress(b"\0" * (16 << 20))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def send(self, status, body=b"", headers=()):
        self.send_response(status)
        for k, v in headers:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, location):
        self.send(302, b"", [("Location", location)])

    def do_GET(self):
        p = self.path
        try:
            if p == "/recipe.html":
                self.send(200, RECIPE_PAGE, [("Content-Type", "text/html; charset=utf-8")])
            elif p == "/recipe.mmf":
                self.send(200, MEALMASTER, [("Content-Type", "text/plain")])
            elif p.startswith("/hop/"):
                n = int(p[5:])
                self.redirect("/hop/%d" % (n - 1) if n > 0 else "../recipe.html")
            elif p == "/to-file":
                self.redirect("file:///etc/passwd")
            elif p == "/forever":
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.end_headers()
                chunk = b"<p>more</p>" * 6000
                while True:
                    self.wfile.write(chunk)
            elif p == "/claims-huge":
                self.send_response(200)
                self.send_header("Content-Length", str(100 << 20))
                self.end_headers()
                self.wfile.write(b"<html>")
                time.sleep(30)
            elif p == "/stall":
                self.send_response(200)
                self.end_headers()
                self.wfile.flush()
                time.sleep(30)
            elif p == "/bomb":
                self.send(200, BOMB, [("Content-Encoding", "gzip"), ("Content-Type", "text/html")])
            elif p == "/trickle":
                self.send_response(200)
                self.end_headers()
                while True:
                    self.wfile.write(b"<")
                    self.wfile.flush()
                    time.sleep(0.2)
            else:
                self.send(404, b"not here")
        except (BrokenPipeError, ConnectionResetError):
            pass


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
