#!/usr/bin/env python3
"""Registers COUNT installations with a running lindrel-server, opens a session for each, and
writes their session tokens as a Lua table for score.lua (the benchmark's load then rotates
through many installations, as real players would)."""
import base64
import hashlib
import hmac
import json
import ssl
import sys
import urllib.request


def token(message, secret):
    digest = hmac.new(secret.encode(), message.encode(), hashlib.sha1).hexdigest()
    return "QL_V1 " + base64.b64encode(digest.encode()).decode()


def post(opener, url, body, headers):
    request = urllib.request.Request(url, data=json.dumps(body).encode(), method="POST",
                                     headers={"Content-Type": "application/json", **headers})
    with opener.open(request, timeout=30) as answer:
        return json.loads(answer.read())


def main():
    base, ca, count, out = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    context = ssl.create_default_context(cafile=ca) if ca != "-" else None
    opener = urllib.request.build_opener(urllib.request.HTTPSHandler(context=context))
    tokens = []
    for n in range(count):
        issued = post(opener, base + "auth/registerdevice/",
                      {"app_version": "1.0.0", "app_platform": "0",
                       "device_udid": "bench-token-%d" % n, "app_id": "SolitaireLindrel"}, {})
        iid, secret = issued["InstallationID"], issued["SecretKey"]
        session = post(opener, base + "auth/startsession/",
                       {k: "bench" for k in ("network_status", "device_model", "device_vendor",
                                             "screen_width", "os_version", "locale",
                                             "screen_height", "os_name")},
                       {"X-AUTH-TOKEN": token("iid=" + iid, secret)})
        tokens.append(token("iid=%s;sid=%s" % (iid, session["SessionID"]), secret))
    with open(out, "w") as f:
        f.write("return {\n" + ",\n".join('"%s"' % t for t in tokens) + "\n}\n")


if __name__ == "__main__":
    main()
