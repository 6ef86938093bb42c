#!/usr/bin/python3
"""A TCP relay on 127.0.0.1 for the tests that cuts connections part-way.

Prints "PORT <n>" on stdout once it listens, then relays every connection to
127.0.0.1:<target> until its stdin closes. Once a client has sent more than
--drop-after bytes through a connection, both sides of it are closed at once,
as when the network fails during a transfer.
"""
import argparse
import selectors
import socket
import sys
import threading


def relay(client, target_port, drop_after):
    try:
        server = socket.create_connection(("127.0.0.1", target_port), timeout=10)
    except OSError:
        client.close()
        return
    server.settimeout(None)
    sent = 0
    sel = selectors.DefaultSelector()
    sel.register(client, selectors.EVENT_READ, server)
    sel.register(server, selectors.EVENT_READ, client)
    try:
        while True:
            for key, _ in sel.select(timeout=60):
                source, sink = key.fileobj, key.data
                data = source.recv(65536)
                if not data:
                    return
                if source is client:
                    sent += len(data)
                    if sent > drop_after:
                        return
                sink.sendall(data)
    except OSError:
        pass
    finally:
        sel.close()
        for s in (client, server):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            s.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--target", type=int, required=True)
    parser.add_argument("--drop-after", type=int, required=True)
    args = parser.parse_args()

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)

    def accept_loop():
        while True:
            try:
                client, _ = listener.accept()
            except OSError:
                return
            threading.Thread(target=relay, args=(client, args.target, args.drop_after), daemon=True).start()

    threading.Thread(target=accept_loop, daemon=True).start()
    print("PORT %d" % listener.getsockname()[1], flush=True)
    sys.stdin.read()  # runs until stdin closes


if __name__ == "__main__":
    main()
