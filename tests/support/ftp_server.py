#!/usr/bin/python3
"""A throw-away FTP server on 127.0.0.1 for the tests.

Prints "PORT <n>" on stdout once it listens, then serves until it is killed
or its stdin closes. Options:
  --root DIR          the user's home folder (read and write)
  --user NAME --password TEXT
  --cert FILE         serve FTPS (explicit TLS) with this PEM certificate+key,
                      TLS required for commands and data
  --drop-after N      close the whole connection once N bytes of a file
                      transfer (STOR or RETR) have gone through
"""
import argparse
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--drop-after", type=int, default=-1)
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")

    if args.cert:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
        base_handler, base_dtp = TLS_FTPHandler, TLS_DTPHandler
    else:
        base_handler, base_dtp = FTPHandler, DTPHandler

    drop_after = args.drop_after

    class DroppingProducer:
        """Hands out at most drop_after bytes, then cuts the connection."""

        def __init__(self, producer, dtp):
            self.producer, self.dtp, self.sent = producer, dtp, 0

        def more(self):
            if self.sent >= drop_after:
                self.dtp.cmd_channel.close()
                return b""
            data = self.producer.more()[: drop_after - self.sent]
            self.sent += len(data)
            return data

    class Dtp(base_dtp):
        def use_sendfile(self):
            return False

        def readable(self):
            # A client may start the TLS handshake of a data connection
            # before it sends STOR; pyftpdlib would take those bytes for a
            # disconnection and close the channel.
            if getattr(self, "_ssl_accepting", False):
                return True
            return base_dtp.readable(self)

        def push_with_producer(self, producer):
            if drop_after >= 0:
                producer = DroppingProducer(producer, self)
            base_dtp.push_with_producer(self, producer)

        def handle_read(self):
            base_dtp.handle_read(self)
            if drop_after >= 0 and self.tot_bytes_received >= drop_after:
                self.cmd_channel.close()

    if not args.cert:
        # The plain handler reads through an alias of handle_read; the TLS
        # one does its handshake in handle_read_event and calls handle_read.
        Dtp.handle_read_event = Dtp.handle_read

    class Handler(base_handler):
        dtp_handler = Dtp
        authorizer = None
        banner = "Brevora test FTP server ready."
        permit_privileged_ports = False

    Handler.authorizer = authorizer
    if args.cert:
        Handler.certfile = args.cert
        Handler.tls_control_required = True
        Handler.tls_data_required = True

    server = FTPServer(("127.0.0.1", 0), Handler)
    port = server.socket.getsockname()[1]
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()

    def watch_stdin():
        try:
            sys.stdin.read()
        finally:
            os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.WARNING)
    main()
