"""Our loopback services (tamberly-serve, tamberly-leaderboard) started for a script."""

import os
import re
import subprocess
import threading

from read_story1 import Failure


class Service:
    """A service on a free loopback port, which it names in the first line it prints."""

    def __init__(self, command, log_path=None):
        self.log = open(log_path, "w", encoding="utf-8") if log_path else None
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=self.log, text=True)
        first = self.process.stdout.readline()
        match = re.match(r"listening on 127\.0\.0\.1:(\d+)", first)
        if not match:
            self.stop()
            raise Failure("%s said %r instead of its port" % (os.path.basename(command[0]), first))
        self.port = match.group(1)
        self.url = "http://127.0.0.1:%s/" % self.port
        # Read as it comes, so that a chatty service never blocks on a full pipe.
        self.lines = []
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            if line.strip():
                with self.lock:
                    self.lines.append(line.strip())

    def lines_so_far(self):
        """The lines the service has printed after its port, so far."""
        with self.lock:
            return list(self.lines)

    def stop(self):
        """Stops the service; returns the lines it printed after its port."""
        self.process.terminate()
        self.process.wait(timeout=30)
        self.reader.join(timeout=30)
        if self.log:
            self.log.close()
        return self.lines_so_far()
