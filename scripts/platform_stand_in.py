#!/usr/bin/env python3
"""A platform server to try the program against by hand, answering as a small store would.

It signs anyone in, serves one store's lists, confirms every pushed sale (adding a sale's unpaid
rest to its customer's balance, as the real server does) and writes each request to a log, one
line each. Prints its address, then serves until it is stopped. A large shop's lists:
STAND_IN_PRODUCTS and STAND_IN_CUSTOMERS add that many more records to them, and with
STAND_IN_PULL_WHOLE every pull answers with the whole lists, their prices raised by one each
time, as a server that sends a large change does. STAND_IN_SETTINGS_POS, a JSON object, is sent
as the store's settings ("settings_pos") in every bootstrap answer: a list the program keeps in a
table of its own (say "work_shifts_records" with a shift on a branch the store does not list)
is moved there at the program's next start. Answers are sent
gzip-compressed to a client that accepts it, as a platform server sends them.

A shop of two branches, and a server that changes under the program:
  STAND_IN_SECOND_BRANCH=1   lists a second branch, "branch-2" فرع الكرادة, and signs the user
                             "cashier" in on it (any other name on "branch-1"); every pull then
                             brings the branch list, so that a change of it reaches the program.
  STAND_IN_DROP_SECOND=1     drops "branch-2" from the next answers (bootstrap and pull).
  STAND_IN_DELAY=<seconds>   makes every answer wait that long (a fraction is fine).
  STAND_IN_REFUSE_PUSH=1     refuses every push with 503 Service Unavailable.
The same switches can be turned while it runs, with a control request whose fields are those
to change (the answer is the switches as they now stand; GET reads them):
    curl -X POST <address>/stand-in/control \
         -d '{"second_branch": true, "drop_second": true, "delay": 2.5, "refuse_push": false}'
A control request's "balances" sets what customers owe on the server, as another till's sale or
payment would ("cust-1" أبو علي, "cust-2" أم حسن); the next bootstrap brings the new figures:
    curl -X POST <address>/stand-in/control -d '{"balances": {"cust-2": 100}}'

    scripts/platform_stand_in.py <log file> [port]
"""

import gzip
import json
import os
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LOCK = threading.Lock()
BALANCES = {"cust-1": 0.0, "cust-2": 0.0}
PUSHES = [0]
PULLS = [0]

USER = {"id": 1, "username": "admin", "name": "مدير المتجر",
        "branch_id": "branch-1", "branch_name": "الفرع الرئيسي"}
CASHIER = {"id": 2, "username": "cashier", "name": "كاشير الكرادة",
           "branch_id": "branch-2", "branch_name": "فرع الكرادة"}
BRANCHES = [{"id": "branch-1", "name": "الفرع الرئيسي"}, {"id": "branch-2", "name": "فرع الكرادة"}]
SWITCHES = {
    "second_branch": bool(os.environ.get("STAND_IN_SECOND_BRANCH")),
    "drop_second": bool(os.environ.get("STAND_IN_DROP_SECOND")),
    "delay": float(os.environ.get("STAND_IN_DELAY") or 0),
    "refuse_push": bool(os.environ.get("STAND_IN_REFUSE_PUSH")),
}
SIGNED_IN = [USER]
STORE = {"id": 5, "uuid": "stand-in-store", "code": "S05", "name": "متجر التجربة"}
PRODUCTS = ["شاي العروسة", "سكر أبيض", "رز بسمتي", "زيت دوار الشمس"]


def bootstrap():
    customers = [
        {"id": "cust-1", "name": "أبو علي", "phone": "07701112233", "type": "customer",
         "balance": BALANCES["cust-1"]},
        {"id": "cust-2", "name": "أم حسن", "phone": "07704445566", "type": "customer",
         "balance": BALANCES["cust-2"]},
    ]
    products = [
        {"id": f"prod-{i + 1}", "sku": f"SKU-{i + 1}", "barcode": str(6260000000001 + i),
         "name_ar": name, "category_id": "cat-1", "price": 1000 * (i + 1),
         "cost": 750 * (i + 1), "stock": 50}
        for i, name in enumerate(PRODUCTS)
    ]
    for n in range(1, int(os.environ.get("STAND_IN_PRODUCTS") or 0) + 1):
        products.append({"id": f"big-prod-{n}", "sku": f"BIG-{n}", "barcode": str(6270000000000 + n),
                         "name_ar": f"صنف رقم {n}", "category_id": "cat-1",
                         "price": 250 + n % 997 + PULLS[0], "cost": 200 + n % 997, "stock": 40})
    for n in range(1, int(os.environ.get("STAND_IN_CUSTOMERS") or 0) + 1):
        customers.append({"id": f"big-cust-{n}", "name": f"زبون رقم {n}",
                          "phone": f"0780{n:07d}", "type": "customer", "balance": 0.0})
    answer = {
        "branches": listed_branches(),
        "categories": [{"id": "cat-1", "name_ar": "مواد غذائية"}],
        "products": products,
        "customers": customers,
        "payment_methods": [{"id": "pm-cash", "name": "نقدي", "is_cash": True}],
        "sync_cursor": f"cursor-{PUSHES[0]}",
    }
    if os.environ.get("STAND_IN_SETTINGS_POS"):
        answer["settings_pos"] = json.loads(os.environ["STAND_IN_SETTINGS_POS"])
    return answer


def listed_branches():
    if SWITCHES["second_branch"] and not SWITCHES["drop_second"]:
        return list(BRANCHES)
    return BRANCHES[:1]


def control(method, body):
    if method == "POST":
        try:
            changes = json.loads(body or b"{}")
            balances = changes.pop("balances", {})
            if not isinstance(balances, dict) or any(key not in BALANCES for key in balances):
                return 400, {"message": f"balances are for {', '.join(BALANCES)} only"}
            owed = {key: float(value) for key, value in balances.items()}
            unknown = [key for key in changes if key not in SWITCHES]
            if unknown:
                return 400, {"message": f"unknown switch: {', '.join(unknown)}"}
            read = {key: float(value) if key == "delay" else bool(value)
                    for key, value in changes.items()}
        except (ValueError, TypeError, AttributeError) as e:
            return 400, {"message": f"not a switch object: {e}"}
        SWITCHES.update(read)
        BALANCES.update(owed)
    return 200, dict(SWITCHES, balances=dict(BALANCES))


def sign_in(body):
    try:
        name = json.loads(body or b"{}").get("username")
    except (ValueError, AttributeError):
        name = None
    SIGNED_IN[0] = CASHIER if SWITCHES["second_branch"] and name == "cashier" else USER
    return SIGNED_IN[0]


def push(body):
    PUSHES[0] += 1
    synced = []
    for sale in body.get("sales", []):
        synced.append(sale.get("idempotency_key"))
        customer = sale.get("customerId")
        if isinstance(customer, str) and customer in BALANCES:
            BALANCES[customer] += float(sale.get("remainingBalance") or 0)
    return {"synced_ids": synced}


def answer(method, path, body):
    if path == "/stand-in/control":
        return control(method, body)
    if method == "POST" and path == "/api/v1/auth/login":
        return 200, {"access_token": "stand-in-token", "auth_scope": "tenant",
                     "user": sign_in(body), "store": STORE}
    if method == "GET" and path == "/api/v1/me":
        return 200, {"auth_scope": "tenant", "user": SIGNED_IN[0], "store": STORE}
    if method == "POST" and path == "/api/v1/auth/logout":
        return 200, {}
    if method == "GET" and path == "/api/v1/sync/bootstrap":
        return 200, bootstrap()
    if method == "POST" and path == "/api/v1/sync/pull":
        if os.environ.get("STAND_IN_PULL_WHOLE"):
            PULLS[0] += 1
            return 200, bootstrap()
        if SWITCHES["second_branch"]:
            return 200, {"branches": listed_branches(), "sync_cursor": f"cursor-{PUSHES[0]}"}
        return 200, {}
    if method == "POST" and path == "/api/v1/sync/push-sales":
        if SWITCHES["refuse_push"]:
            return 503, {"message": "Service Unavailable"}
        return 200, push(json.loads(body or b"{}"))
    return 404, {"message": "Not found"}


class Handler(BaseHTTPRequestHandler):
    log_file = None

    def handle_any(self):
        path = self.path.split("?", 1)[0]
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        if path != "/stand-in/control" and SWITCHES["delay"] > 0:
            time.sleep(SWITCHES["delay"])
        with LOCK:
            status, reply = answer(self.command, path, body)
            line = f"{self.command} {path} {status} {body.decode('utf-8', 'replace')}\n"
            self.log_file.write(line)
            self.log_file.flush()
        data = json.dumps(reply, ensure_ascii=False).encode("utf-8")
        self.send_response(status)
        if "gzip" in (self.headers.get("Accept-Encoding") or ""):
            data = gzip.compress(data, 6)
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    do_GET = do_POST = do_PUT = do_PATCH = do_DELETE = handle_any

    def log_message(self, *args):
        pass


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    Handler.log_file = open(sys.argv[1], "a", encoding="utf-8")
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 0
    server = ThreadingHTTPServer(("127.0.0.1", port), Handler)
    print(f"http://127.0.0.1:{server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
