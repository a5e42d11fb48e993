#!/usr/bin/env python3
"""The instructions of the old work's steps (the start, the ten most used windows opened, report previews and an
export), counted by callgrind on two builds so that a change can be held to its predecessor.

Each step is a benchmark case that runs in both trees. Under callgrind with Zeitmarken.c preloaded, instructions are
counted only while the benchmark's timer runs, and each run of a case writes its own profile; a step's figure is
the fewest instructions per iteration over the warm runs (the first run of a case, which reads the text table or
the farm for the first time, is left out). The benchmarks run at their small size (--klein), where the texts weigh
the most beside the data.

  scripts/texte-messen.py messen BUILD AUSGABE.json [--sprachen 1,5] [--nur MUSTER] [--dazu]
  scripts/texte-messen.py vergleichen ALT.json NEU.json [--sprachen 1,5]
  scripts/texte-messen.py alt-vorbereiten ALTQUELLE

`alt-vorbereiten` lays this tree's measuring benchmarks (the files of UEBERTRAGEN) into an older source tree
(a detached worktree) and builds the benchmark executables there in build-messung, so that both trees run the
same cases; `git -C ALTQUELLE checkout -- . && git -C ALTQUELLE clean -fd` takes them out again.
"""

import argparse
import concurrent.futures
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

QUELLE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Step, executable, case ("{s}" is the language's argument of a case that sets its language itself; a case
# without one runs in the measured language through Zeitmarken.c).
SCHRITTE = [
    ("Start bis Hauptfenster", "fq_shell_bench", "BM_StartBisHauptfenster/{s}/iterations:10"),
    ("Betriebsfenster", "fq_farms_bench", "BM_BetriebeOeffnen/{s}"),
    ("Stammdaten", "fq_masterdata_bench", "BM_StammdatenOeffnen/{s}"),
    ("Feldstücke", "fq_masterdata_bench", "BM_FeldstueckeOeffnen/{s}"),
    ("Kulturen", "fq_masterdata_bench", "BM_KulturenOeffnen/{s}"),
    ("Anbauplan", "fq_cropplan_bench", "BM_AnbauplanOeffnen/{s}"),
    ("Maßnahmenliste", "fq_measures_bench", "BM_ListeOeffnen/{s}"),
    ("Maßnahmeneditor", "fq_measures_bench", "BM_EditorOeffnen/0/{s}"),
    ("Lagerbuch", "fq_stock_bench", "BM_LagerbuchOeffnen/{s}"),
    ("Planeditor (Düngerplan)", "fq_duengerplanung_bench", "BM_PlaneditorOeffnen/{s}"),
    ("Berichtsbaum", "fq_reports_bench", "BM_BerichtsbaumOeffnen/{s}"),
    # The report windows' previews (to the preview's pages or the PDF the preview saves).
    ("Anbauplan nach Schlägen", "fq_reports_bench", "BM_AnbauplanSchlaege/iterations:3"),
    ("Anbauplan nach Kulturen", "fq_reports_bench", "BM_AnbauplanKulturen/iterations:3"),
    ("Schlagblatt", "fq_reports_fieldsheet_bench", "BM_SchlagblattPdf/iterations:2"),
    ("Schlagblatt UBAG", "fq_reports_fieldsheet_bench", "BM_UBAGSchlagblattPdf/iterations:2"),
    ("Schlagblatt IP", "fq_reports_fieldsheet_bench", "BM_IPSchlagblattPdf/iterations:2"),
    ("Schlagblatt GW 2010", "fq_reports_fieldsheet_bench", "BM_GW2010SchlagblattPdf/iterations:2"),
    ("Schlagblatt CC", "fq_reports_fieldsheet_bench", "BM_CCSchlagblattPdf/iterations:2"),
    ("Planung GW 2010", "fq_reports_fieldsheet_bench", "BM_GW2010PlanungPdf/iterations:2"),
    ("Schlagblätter eines Jahres", "fq_reports_fieldsheet_bench", "BM_SchlagblattDesJahres/1/iterations:2"),
    ("Deckungsbeitrag Schema nach Schlägen", "fq_reports_margin_report_bench", "BM_SchemaNachSchlaegenPdf/iterations:2"),
    ("Deckungsbeitrag Schema nach Kulturen", "fq_reports_margin_report_bench", "BM_SchemaNachKulturenPdf/iterations:2"),
    ("Deckungsbeitrag Liste nach Schlägen", "fq_reports_margin_report_bench", "BM_ListeNachSchlaegenPdf/iterations:2"),
    ("Stammdaten Sorten", "fq_reports_masterdata_bench", "BM_SortenVorschau/iterations:3"),
    ("Feldstücke nach Eigentümern", "fq_reports_masterdata_bench", "BM_FeldstueckeNachEigentuemer/iterations:3"),
    ("Dünger eines Jahres", "fq_reports_operating_bench", "BM_DuengerEinJahr/iterations:3"),
    ("Erntegüter fünf Jahre", "fq_reports_operating_bench", "BM_ErntegueterFuenfJahre/iterations:3"),
    ("Maschinen eines Jahres", "fq_reports_operating_bench", "BM_MaschinenEinJahr/iterations:3"),
    ("Hitliste nach Schlägen", "fq_reports_ranking_bench", "BM_NachSchlaegenEinJahr/iterations:2"),
    ("Hitliste nach Kulturen", "fq_reports_ranking_bench", "BM_NachKulturenFuenfJahre/iterations:2"),
    ("Hitliste Grafik", "fq_reports_ranking_bench", "BM_GrafikDreizehnDurchlaeufe/iterations:2"),
    ("Stickstoff", "fq_reports_records_bench", "BM_Stickstoffbericht/0/iterations:3"),
    ("Stickstoff (zweite Form)", "fq_reports_records_bench", "BM_Stickstoffbericht/1/iterations:3"),
    ("Phosphor", "fq_reports_records_bench", "BM_Phosphorbericht/0/iterations:3"),
    ("Phosphor (zweite Form)", "fq_reports_records_bench", "BM_Phosphorbericht/1/iterations:3"),
    ("Immergrün", "fq_reports_records_bench", "BM_Immergruenbericht/iterations:3"),
    # The NAPV record's window at its year's choice, on the sample farm and with its plots 4 and 16 times.
    ("NAPV-Aufzeichnung", "fq_reports_records_bench", "BM_NapvAufzeichnung/1/iterations:3"),
    ("NAPV-Aufzeichnung, Schläge ×4", "fq_reports_records_bench", "BM_NapvAufzeichnung/4/iterations:3"),
    ("NAPV-Aufzeichnung, Schläge ×16", "fq_reports_records_bench", "BM_NapvAufzeichnung/16/iterations:3"),
    ("Lagerbestand", "fq_reports_stock_bench", "BM_LagerbestandPdf/iterations:3"),
    ("Lagerbewegung eines Jahres", "fq_reports_stock_bench", "BM_LagerbewegungJahrPdf/iterations:2"),
    ("Einkaufsliste Pflanzenschutz", "fq_planning_bench", "BM_EinkaufslisteVorschau/iterations:3"),
    ("Einkaufsliste Saatgut", "fq_planning_bench", "BM_SaatEinkaufsliste400ZeilenVorschau/iterations:3"),
    ("Ausbringungsplan", "fq_duengerplanung_bench", "BM_AusbringungsplanPdf/iterations:3"),
    ("Einkaufsliste Dünger", "fq_duengerplanung_bench", "BM_EinkaufslistePdf/iterations:3"),
    ("Ausbringungsplan Pflanzenschutz", "fq_planning_bench", "BM_AusbringungsplanVorschau/iterations:3"),
    ("Ausbringungsplan Saatgut", "fq_planning_bench", "BM_SaatAusbringungsplanVorschau/iterations:3"),
    ("Wirtschaftsdüngeranfall Stickstoff", "fq_reports_records_bench", "BM_Anfallbericht/0/iterations:3"),
    ("Wirtschaftsdüngeranfall Phosphor", "fq_reports_records_bench", "BM_Anfallbericht/1/iterations:3"),
    ("Grundstückseigentümer", "fq_reports_bench", "BM_GrundstueckseigentuemerVorschau/iterations:3"),
] + [
    # Each master-data list of the report tree on the master-data set's rows, by its place in the lists.
    ("Stammdatenliste " + liste, "fq_reports_masterdata_bench", "BM_Liste/%d/iterations:3" % i)
    for i, liste in enumerate(["Einheiten", "Maßnahmenarten", "Bonituren", "Entwicklungsstadien", "Fruchtfolgen",
                               "Saatstufen", "Kulturen", "Erntegüter", "Ernterückstände", "Nebenleistungen",
                               "Ausgleichszahlungen", "Sorten", "Dünger", "Pflanzenschutzmittel", "Artikel",
                               "Grundstückseigentümer", "Lagerstellen", "Vieh", "Arbeitskräfte", "Maschinen",
                               "Feldstücke"])
] + [
    # A window the older tree does not have: its case runs only where it exists.
    ("Pflanzenschutz-Aufzeichnung", "fq_reports_records_bench", "BM_PflanzenschutzVorschau/iterations:3"),
    # The two XLSX exports of the report engine and the working-group export.
    ("XLSX-Export", "fq_report_bench", "BM_ReportToXlsx/iterations:3"),
    ("XLSX-Export mit Gruppen", "fq_report_bench", "BM_ReportToXlsxGroupedWithDates/iterations:3"),
    ("Arbeitskreisexport eines Jahres", "fq_export_bench", "BM_ExportEinesJahres/iterations:3"),
]

# What alt-vorbereiten lays into the older tree: the cases above and what they stand on.
UEBERTRAGEN = [
    "testsupport/Benchbetrieb.h",
    "testsupport/Benchsprache.h",
    "farms/bench/BetriebeBench.cpp",
    "masterdata/bench/Stammbench.h",
    "masterdata/bench/FeldstueckeBench.cpp",
    "cropplan/bench/AnbauplanBench.cpp",
    "measures/bench/MassnahmeBench.cpp",
    "stock/bench/LagerverwaltungBench.cpp",
    "planning/bench/DuengerplanungBench.cpp",
    "reports/bench/BerichteBench.cpp",
    "reports/masterdata/bench/StammdatenberichtBench.cpp",
    "reports/records/bench/AnfallBench.cpp",
    "planning/bench/PlanungBench.cpp",
    "shell/bench/ShellBench.cpp",
]
FARMS_BENCH = "fq_benchmark(fq_farms_bench SOURCES bench/BetriebeBench.cpp DEPS fq_farms fq_schema fq_testdriver)\n"


def wiederholungen(name):
    """Runs of a case: the first (cold) and two warm ones; one warm run for a case of several iterations."""
    return 2 if "/iterations:" in name else 3


def zeitmarken(ziel):
    """Zeitmarken.c built into `ziel`; its path."""
    so = os.path.join(ziel, "zeitmarken.so")
    subprocess.run(["gcc", "-O2", "-shared", "-fPIC", "-o", so,
                    os.path.join(QUELLE, "scripts", "texte-messen", "Zeitmarken.c"), "-ldl"], check=True)
    return so


def fall(muster, sprache):
    return muster.replace("{s}", str(sprache))


def sprachadresse(programm):
    """The address of the language variable fq::Sprache in the executable, or None for a program below the
    windows, which has no language of its own."""
    symbole = subprocess.run(["nm", programm], check=True, stdout=subprocess.PIPE, text=True).stdout
    return next((z.split()[0] for z in symbole.splitlines() if z.endswith(" _ZN2fq7SpracheE")), None)


def faelle(programm):
    """The names of the cases the benchmark executable holds."""
    liste = subprocess.run([programm, "--benchmark_list_tests"], check=True, stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, text=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    return set(liste.stdout.split())


def zaehlen(build, so, programm, name, sprache):
    """The fewest instructions per iteration over the warm runs of the case `name`; `sprache` for a case without
    a language of its own (None where its program has no languages and `sprache` is not German)."""
    with tempfile.TemporaryDirectory() as ordner:
        # A settings folder of its own: a window's remembered year or filter from another run changes its work.
        umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen", LD_PRELOAD=so,
                        FQ_CONFIG_DIR=os.path.join(ordner, "einstellungen"))
        if sprache:
            adresse = sprachadresse(os.path.join(build, programm))
            if adresse is None and sprache != 1:
                return None   # the same work as in German
            if adresse is not None:
                umgebung["FQ_MESS_SPRACHE"] = str(sprache)
                umgebung["FQ_MESS_SPRACHADRESSE"] = adresse
        wiederholt = wiederholungen(name)
        lauf = subprocess.run(
            ["valgrind", "--tool=callgrind", "--collect-atstart=no",
             "--callgrind-out-file=" + os.path.join(ordner, "cg.%p"),
             os.path.join(build, programm), "--klein", "--benchmark_filter=^" + re.escape(name) + "$",
             "--benchmark_min_time=0", "--benchmark_repetitions=%d" % wiederholt,
             "--benchmark_out=" + os.path.join(ordner, "laeufe.json"), "--benchmark_out_format=json"],
            env=umgebung, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if lauf.returncode != 0:
            raise RuntimeError("%s %s: exit %d\n%s" % (programm, name, lauf.returncode, lauf.stderr[-2000:]))
        with open(os.path.join(ordner, "laeufe.json")) as f:
            laeufe = [l for l in json.load(f)["benchmarks"] if l.get("run_type") == "iteration"]
        profile = sorted(glob.glob(os.path.join(ordner, "cg.*.*")), key=lambda p: int(p.rsplit(".", 1)[1]))
        if len(laeufe) != wiederholt or len(profile) != wiederholt:
            raise RuntimeError("%s %s: %d runs, %d profiles" % (programm, name, len(laeufe), len(profile)))
        werte = []
        for lauf, profil in list(zip(laeufe, profile))[1:]:
            with open(profil) as f:
                summe = next(int(z.split()[1]) for z in f if z.startswith("summary:"))
            werte.append(summe / lauf["iterations"])
        return min(werte)


def messen(args):
    build = os.path.abspath(args.build)
    sprachen = [int(s) for s in args.sprachen.split(",")]
    auftraege = []
    vorhanden = {}
    for schritt, programm, muster in SCHRITTE:
        if args.nur and not re.search(args.nur, schritt):
            continue
        if programm not in vorhanden:
            vorhanden[programm] = faelle(os.path.join(build, programm))
        if fall(muster, 1) not in vorhanden[programm]:
            print("%s: not in this tree" % schritt, file=sys.stderr, flush=True)   # a window the tree lacks
            continue
        for sprache in sprachen:
            eigene = "{s}" in muster
            auftraege.append((schritt, sprache, programm, fall(muster, sprache), 0 if eigene else sprache))
    ergebnis = {}
    if args.dazu and os.path.exists(args.ausgabe):
        with open(args.ausgabe) as f:
            ergebnis = json.load(f)   # the figures of an earlier run, the steps measured now replaced
    with tempfile.TemporaryDirectory() as ordner:
        so = zeitmarken(ordner)
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            laufend = {pool.submit(zaehlen, build, so, p, n, e): (s, l) for s, l, p, n, e in auftraege}
            for erledigt in concurrent.futures.as_completed(laufend):
                schritt, sprache = laufend[erledigt]
                try:
                    wert = erledigt.result()
                except Exception as fehler:   # one step's failure leaves the others' figures
                    print("%s %d: %r" % (schritt, sprache, fehler), file=sys.stderr, flush=True)
                    continue
                if wert is None:
                    continue
                ergebnis.setdefault(schritt, {})[str(sprache)] = wert
                print("%-36s %d %14.0f" % (schritt, sprache, wert), flush=True)
    with open(args.ausgabe, "w") as f:
        json.dump(ergebnis, f, ensure_ascii=False, indent=1)


SPRACHNAMEN = {1: "Deutsch", 2: "Englisch", 3: "Französisch", 4: "Italienisch", 5: "Ungarisch"}


def vergleichen(args):
    """The table of the steps: per language the newer figure and its change against the older tree's figure in the
    same language where the older tree was measured in it, else against the older German."""
    with open(args.alt) as f:
        alt = json.load(f)
    with open(args.neu) as f:
        neu = json.load(f)
    sprachen = sorted({int(l) for werte in neu.values() for l in werte} | {1})
    if args.sprachen:
        sprachen = [int(l) for l in args.sprachen.split(",")]
    mit_alt = {l for l in sprachen if any(str(l) in werte for werte in alt.values())} | {1}

    def zahl(wert):
        return "%.2f" % (wert / 1e6) if wert is not None else "–"

    def prozent(wert, bezug):
        return "%+.1f %%" % ((wert / bezug - 1) * 100) if wert is not None and bezug is not None else "–"

    kopf = []
    for l in sprachen:
        kopf += (["alt " + SPRACHNAMEN[l]] if l in mit_alt else []) + ["neu " + SPRACHNAMEN[l], "%"]
    print("| Schritt | " + " | ".join(kopf) + " |")
    print("|---|" + "---:|" * len(kopf))
    for schritt, _, _ in SCHRITTE:
        if not any(str(l) in neu.get(schritt, {}) for l in sprachen):
            continue
        zellen = []
        for l in sprachen:
            bezug = alt.get(schritt, {}).get(str(l) if l in mit_alt else "1")
            wert = neu.get(schritt, {}).get(str(l))
            zellen += ([zahl(bezug)] if l in mit_alt else []) + [zahl(wert), prozent(wert, bezug)]
        print("| %s | %s |" % (schritt, " | ".join(zellen)))


def alt_vorbereiten(args):
    alt = os.path.abspath(args.quelle)
    for datei in UEBERTRAGEN:
        os.makedirs(os.path.dirname(os.path.join(alt, datei)), exist_ok=True)
        shutil.copyfile(os.path.join(QUELLE, datei), os.path.join(alt, datei))
    cmake = os.path.join(alt, "farms", "CMakeLists.txt")
    with open(cmake) as f:
        inhalt = f.read()
    if "fq_farms_bench" not in inhalt:
        with open(cmake, "a") as f:
            f.write(FARMS_BENCH)
    build = os.path.join(alt, "build-messung")
    subprocess.run(["cmake", "-S", alt, "-B", build, "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True)
    ziele = sorted({p for _, p, _ in SCHRITTE})
    subprocess.run(["cmake", "--build", build, "-j4", "--target"] + ziele, check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    befehle = parser.add_subparsers(dest="befehl", required=True)
    m = befehle.add_parser("messen")
    m.add_argument("build")
    m.add_argument("ausgabe")
    m.add_argument("--sprachen", default="1,5")
    m.add_argument("--nur", default="")
    m.add_argument("--jobs", type=int, default=4)
    m.add_argument("--dazu", action="store_true", help="add to the figures AUSGABE.json holds")
    m.set_defaults(tun=messen)
    v = befehle.add_parser("vergleichen")
    v.add_argument("alt")
    v.add_argument("neu")
    v.add_argument("--sprachen", default="", help="the languages' columns (default: every language measured)")
    v.set_defaults(tun=vergleichen)
    a = befehle.add_parser("alt-vorbereiten")
    a.add_argument("quelle")
    a.set_defaults(tun=alt_vorbereiten)
    args = parser.parse_args()
    args.tun(args)


if __name__ == "__main__":
    main()
