#!/usr/bin/env python3
"""A tiny SMTP server over implicit TLS on 127.0.0.1 for the mail tests.

Usage: smtp_standin.py CERT KEY OUTFILE [starttls]
With "starttls" the session starts plain, offers STARTTLS and refuses to
log in before it; each message then records "starttls": true.
Prints the port it listens on, serves connections until killed, and appends
to OUTFILE one JSON object per message: the login, the envelope, the data,
and what Python's own MIME parser reads in it (the Cc header, the HTML body
and every attachment with its name, type and bytes in base64, and every
MIME part with its type, Content-ID and disposition). A recipient whose
address holds "recusado" is refused (550) and recorded as {"refused": addr}.
"""
import base64, email, email.policy, json, socket, ssl, sys


HEADERS = ("From", "To", "Cc", "Subject", "Disposition-Notification-To", "X-Priority", "Content-Type")


def parse(data):
    msg = email.message_from_string(data, policy=email.policy.default)
    out = {"cc": msg.get("Cc", ""), "subject": msg.get("Subject", ""), "html": "", "attachments": [],
           "headers": {h: str(msg.get(h, "")) for h in HEADERS}, "parts": [],
           "from_name": msg["From"].addresses[0].display_name if msg["From"] else "",
           "defects": [str(d) for d in msg.defects]}
    for part in msg.walk():
        out["parts"].append({
            "type": part.get_content_type(),
            "cid": part.get("Content-ID", ""),
            "disposition": part.get_content_disposition() or "",
            "filename": part.get_filename() or "",
            "data": "" if part.is_multipart() else base64.b64encode(part.get_payload(decode=True) or b"").decode(),
            "defects": [str(d) for d in part.defects],
        })
        if part.is_multipart():
            continue
        if part.get_content_disposition() == "attachment":
            out["attachments"].append({
                "filename": part.get_filename(),
                "type": part.get_content_type(),
                "data": base64.b64encode(part.get_payload(decode=True)).decode(),
            })
        elif part.get_content_type() == "text/html":
            out["html"] = part.get_content()
    return out

cert, key, out = sys.argv[1:4]
starttls = len(sys.argv) > 4 and sys.argv[4] == "starttls"
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(cert, key)
srv = socket.socket()
srv.bind(("127.0.0.1", 0))
srv.listen(5)
print(srv.getsockname()[1], flush=True)

def serve(conn, greet=True, tls=True):
    f = conn.makefile("rwb")
    def say(line):
        f.write(line.encode() + b"\r\n"); f.flush()
    if greet:
        say("220 standin ESMTP")
    msg = {"auth": None, "from": None, "to": [], "data": "", "starttls": starttls and tls}
    while True:
        line = f.readline()
        if not line:
            return
        cmd = line.decode().rstrip("\r\n")
        up = cmd.upper()
        if up.startswith("EHLO") or up.startswith("HELO"):
            if not tls:
                f.write(b"250-standin\r\n250 STARTTLS\r\n"); f.flush()
            else:
                f.write(b"250-standin\r\n250 AUTH PLAIN LOGIN\r\n"); f.flush()
        elif up == "STARTTLS" and not tls:
            say("220 go ahead")
            with ctx.wrap_socket(conn, server_side=True) as secure:
                serve(secure, greet=False, tls=True)
            return
        elif up.startswith("AUTH") and not tls:
            say("530 must issue STARTTLS first")
        elif up.startswith("AUTH PLAIN"):
            parts = cmd.split(" ")
            if len(parts) < 3:
                say("334 "); parts.append(f.readline().decode().strip())
            _, user, pw = base64.b64decode(parts[2]).decode().split("\0")
            msg["auth"] = [user, pw]
            say("235 ok" if pw == "segredo-smtp" else "535 denied")
        elif up.startswith("AUTH LOGIN"):
            say("334 VXNlcm5hbWU6"); user = base64.b64decode(f.readline().strip()).decode()
            say("334 UGFzc3dvcmQ6"); pw = base64.b64decode(f.readline().strip()).decode()
            msg["auth"] = [user, pw]
            say("235 ok" if pw == "segredo-smtp" else "535 denied")
        elif up.startswith("MAIL FROM:"):
            msg["from"] = cmd[10:].strip(); say("250 ok")
        elif up.startswith("RCPT TO:"):
            rcpt = cmd[8:].strip()
            if "recusado" in rcpt.lower():
                # A mailbox the server refuses: recorded once per attempt.
                with open(out, "a") as o:
                    o.write(json.dumps({"refused": rcpt}) + "\n")
                say("550 mailbox unavailable")
            else:
                msg["to"].append(rcpt); say("250 ok")
        elif up == "DATA":
            say("354 go")
            data = []
            while True:
                l = f.readline()
                if l in (b".\r\n", b""):
                    break
                data.append(l.decode("utf-8", "replace"))
            msg["data"] = "".join(data)
            msg["parsed"] = parse(msg["data"])
            with open(out, "a") as o:
                o.write(json.dumps(msg) + "\n")
            say("250 queued")
        elif up == "QUIT":
            say("221 bye"); return
        else:
            say("250 ok")

while True:
    raw, _ = srv.accept()
    try:
        if starttls:
            with raw:
                serve(raw, tls=False)
        else:
            with ctx.wrap_socket(raw, server_side=True) as conn:
                serve(conn)
    except (ssl.SSLError, OSError, ValueError):
        pass
