"""The loopback stand-in for the usage counter, shared by the benchmark runners."""

import http.server
import threading


class Counter(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b"<html><body>counted</body></html>"
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *arguments):
        pass


def start_counter():
    """Serves the counter on a free loopback port; returns the server, its port as text."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Counter)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, str(server.server_address[1])
