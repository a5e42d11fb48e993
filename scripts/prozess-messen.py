#!/usr/bin/env python3
"""The instructions of whole processes of the program: a start from the process's first instruction until its main
window stands idle on the remembered farm, counted by callgrind, so that the work no benchmark sees (the program
folder's filling, the farm check of a process's first opening, the text table's reading, the libraries' own
start) is held to an older build too.

Each language gets a program folder and a settings folder of its own; the first start fills the program folder
(the sample farm with it, which "FQ.DAT" names, so that no dialog stands in the way) and is the figure of a first
start; every later start (`--laeufe`) finds the program folder filled and the farm as the last run left it, which
is what a farmer's every day start is. A run is dumped as soon as the process has used no processor time for
`--ruhe` seconds (the main window waiting for input), then killed; its run marker is set back before the next run,
so that no run asks about an unclean end.

  scripts/prozess-messen.py messen FQ AUSGABE.json [--sprachen 1,5] [--laeufe 3]
  scripts/prozess-messen.py vergleichen ALT.json NEU.json
  scripts/prozess-messen.py funktionen AUSGABE.json SPRACHE LAUF MUSTER...

FQ is the program's executable of a build tree (build/fq); its resources are those beside it. `funktionen` prints
the inclusive instructions of the functions whose names match the patterns in one kept profile.
"""

import argparse
import glob
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SPRACHEN = {1: "Deutsch", 2: "Englisch", 3: "Französisch", 4: "Italienisch", 5: "Ungarisch"}


def cpu_ticks(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            felder = f.read().rsplit(")", 1)[1].split()
        return int(felder[11]) + int(felder[12])
    except (FileNotFoundError, ProcessLookupError, IndexError):
        return None


def summe(profil):
    with open(profil, encoding="utf-8", errors="replace") as f:
        for zeile in f:
            if zeile.startswith(("summary:", "totals:")):
                return int(zeile.split()[1])
    raise SystemExit(f"{profil}: no summary")


def lauf(fq, programm, einstellungen, profilordner, name, ruhe):
    with open(os.path.join(programm, "Status.dat"), "w") as f:
        f.write("0\r\n")
    umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen", FQ_PROGRAM_DIR=programm, FQ_CONFIG_DIR=einstellungen,
                    XDG_CONFIG_HOME=einstellungen)
    umgebung.pop("FQ_RESOURCE_DIR", None)
    ausgabe = os.path.join(profilordner, name + ".%p")
    prozess = subprocess.Popen(["valgrind", "--tool=callgrind", "--dump-instr=no", "--compress-strings=no",
                                f"--callgrind-out-file={ausgabe}", fq], env=umgebung,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    zuletzt, still_seit = None, time.monotonic()
    while True:
        time.sleep(0.5)
        if prozess.poll() is not None:
            raise SystemExit(f"{name}: the program ended by itself (status {prozess.returncode})")
        ticks = cpu_ticks(prozess.pid)
        if ticks != zuletzt:
            zuletzt, still_seit = ticks, time.monotonic()
        elif time.monotonic() - still_seit >= ruhe:
            break
    subprocess.run(["callgrind_control", "--dump", str(prozess.pid)], check=True, stdout=subprocess.DEVNULL)
    profil = os.path.join(profilordner, f"{name}.{prozess.pid}.1")
    for _ in range(120):
        if os.path.exists(profil) and os.path.getsize(profil) > 0:
            break
        time.sleep(0.5)
    time.sleep(1)
    prozess.send_signal(signal.SIGKILL)
    prozess.wait()
    for rest in glob.glob(os.path.join(profilordner, f"{name}.{prozess.pid}")):
        os.remove(rest)
    return profil


def messen(args):
    fq = os.path.abspath(args.fq)
    profilordner = os.path.abspath(os.path.splitext(args.ausgabe)[0] + ".profile")
    os.makedirs(profilordner, exist_ok=True)
    ergebnis = {}
    for sprache in [int(s) for s in args.sprachen.split(",")]:
        with tempfile.TemporaryDirectory(prefix="fq-prozess-") as ordner:
            programm = os.path.join(ordner, "programm")
            einstellungen = os.path.join(ordner, "einstellungen")
            os.makedirs(programm)
            os.makedirs(einstellungen)
            for datei, inhalt in (("SPRACHE.DAT", str(sprache)), ("FQ.DAT", "Demobetrieb.0801")):
                with open(os.path.join(programm, datei), "w") as f:
                    f.write(inhalt + "\r\n")
            zahlen = []
            for nummer in range(1, args.laeufe + 1):
                profil = lauf(fq, programm, einstellungen, profilordner, f"s{sprache}-l{nummer}", args.ruhe)
                zahlen.append({"lauf": nummer, "instruktionen": summe(profil), "profil": profil})
                print(f"{SPRACHEN[sprache]} run {nummer}: {zahlen[-1]['instruktionen'] / 1e6:.2f} M", flush=True)
            ergebnis[str(sprache)] = zahlen
    with open(args.ausgabe, "w") as f:
        json.dump(ergebnis, f, indent=1)


def vergleichen(args):
    alt = json.load(open(args.alt))
    neu = json.load(open(args.neu))
    print("| Sprache | Lauf | alt | neu | % |")
    print("|---|---|---:|---:|---:|")
    for sprache, laeufe in neu.items():
        for eintrag in laeufe:
            vorher = next((e for e in alt.get(sprache, []) if e["lauf"] == eintrag["lauf"]), None)
            art = "erster Start" if eintrag["lauf"] == 1 else f"{eintrag['lauf']}. Start"
            if vorher is None:
                print(f"| {SPRACHEN[int(sprache)]} | {art} | – | {eintrag['instruktionen'] / 1e6:.2f} | – |")
                continue
            a, n = vorher["instruktionen"], eintrag["instruktionen"]
            print(f"| {SPRACHEN[int(sprache)]} | {art} | {a / 1e6:.2f} | {n / 1e6:.2f} | {100 * (n - a) / a:+.1f} % |")


def funktionen(args):
    daten = json.load(open(args.ausgabe))
    profil = next(e["profil"] for e in daten[args.sprache] if e["lauf"] == int(args.lauf))
    text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", profil],
                          capture_output=True, text=True, check=True).stdout
    for zeile in text.splitlines():
        if any(re.search(muster, zeile) for muster in args.muster):
            print(zeile[:200])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    teile = parser.add_subparsers(dest="befehl", required=True)
    m = teile.add_parser("messen")
    m.add_argument("fq")
    m.add_argument("ausgabe")
    m.add_argument("--sprachen", default="1,5")
    m.add_argument("--laeufe", type=int, default=3)
    m.add_argument("--ruhe", type=float, default=3.0)
    m.set_defaults(tun=messen)
    v = teile.add_parser("vergleichen")
    v.add_argument("alt")
    v.add_argument("neu")
    v.set_defaults(tun=vergleichen)
    f = teile.add_parser("funktionen")
    f.add_argument("ausgabe")
    f.add_argument("sprache")
    f.add_argument("lauf")
    f.add_argument("muster", nargs="+")
    f.set_defaults(tun=funktionen)
    args = parser.parse_args()
    if not shutil.which("valgrind"):
        sys.exit("valgrind is needed (apt-get install valgrind)")
    args.tun(args)


if __name__ == "__main__":
    main()
