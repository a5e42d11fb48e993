#!/usr/bin/env python3
"""Writes resources/schema/demobetrieb-measures.tsv: the measures of the sample farm and its stock book.

    demobetrieb_measures.py <generated Demobetrieb.0801> <output tsv>

The scenario (which work is done on which crop, when, with what) is written down below; the values the measure
editor copies from master rows or works out itself (prices, nutrient contents, the plot's areas and crop, the
hours of a line on each plot, the stock bookings of a save) are read from the generated sample farm and computed
the way the editor computes them, so that the file holds what the program itself writes. Run it again after the
master data, the field pieces or the cropping plans change; MassnahmenDemobetrieb.EveryMeasureSavedUnchanged...
checks the result.
"""

import datetime
import math
import sqlite3
import sys
from decimal import Decimal

# --- the farm's own master rows this file adds -------------------------------------------------------------------

# Machines beyond the farm's ten: nummer, name, cost per hour.
MASCHINEN = [
    (11, "Grubber 3 m", 16),
    (12, "Mulcher 3 m", 18),
    (13, "Hackgerät 6-reihig", 14),
    (14, "Kartoffellegemaschine", 30),
    (15, "Roder (Lohn)", 240),
    (16, "Feldhäcksler (Lohn)", 320),
    (17, "Rundballenpresse", 45),
    (18, "Mähwerk 3 m", 20),
    (19, "Miststreuer 8 t", 22),
    (20, "Striegel 6 m", 12),
]
# Machines the farm keeps but no longer uses (inactive): nummer, name, cost per hour, description.
AUSSER_BETRIEB = [
    (21, "Traktor 55 PS (alt)", 20, "Baujahr 1978, seit 2024 abgestellt"),
]

# Varieties of the crops the master-data set has none for: nummer, name, unit nummer, crop nummer, rate, prices
# of the two seed grades, least and most rate.
SORTEN = [
    (101, "BEISPIEL Braugerste", 1, 6, 170, 0.72, 0.44, 120, 220),
    (102, "BEISPIEL Zuckerrübe", 9, 15, 1.2, 230, 0, 1.0, 1.5),
    (103, "BEISPIEL Kartoffel", 2, 16, 25, 60, 38, 18, 35),
    (104, "BEISPIEL ZF-Mischung", 1, 19, 25, 3.2, 0, 15, 40),
    (105, "BEISPIEL Erbse", 1, 13, 220, 0.9, 0.55, 160, 280),
]

# What the farmer enters in a seed line's details from the label of the seed lot: the thousand-kernel weight in
# grams by variety nummer. Maize and beet are sown in units of a number of kernels, potatoes in tubers by weight, the
# catch-crop mixture of several species: their lines keep 0, as the field sheet's kernels per m² take the rate in
# kilograms.
TKG = {1: 46, 2: 48, 4: 5.5, 5: 180, 101: 47, 105: 250}
# Measure types whose sowing the details name: single-seed drilling (sowing kind 1), and the catch crop drilled
# into the grubbed stubble (mulch sowing, sowing form 1); every other sowing is drilled in a ploughed or harrowed
# seedbed (0 and 0).
EINZELKORNSAAT, ZWISCHENFRUCHTANBAU = 11, 13

# --- the scenario ----------------------------------------------------------------------------------------------------

# Stores of the master-data set by nummer.
HOFSILO, HALLE, DUENGERLAGER, GUELLEGRUBE, MISTPLATTE, LAGERHAUS = 1, 2, 3, 4, 5, 6
# Machines and workers by nummer.
T120, T80, PFLUG, KREISELEGGE, SAEMASCHINE, EKS, STREUER, SPRITZE, GUELLEFASS, DRESCHER = range(1, 11)
GRUBBER, MULCHER, HACKE, LEGER, RODER, HAECKSLER, PRESSE, MAEHWERK, MISTSTREUER, STRIEGEL = range(11, 21)
LEITER, AUSHILFE = 1, 2

# Blocks of input lines.
SAAT, DUENGER, PFLSCHM, ERNTE, RUECKSTAND = 1, 2, 3, 5, 6

WW, WG, SG, KM, SM, RAPS, SOJA, ERBSE, RUEBE, KARTOFFEL, KLEEGRAS, WIESE, ZWISCHENFRUCHT, BRACHE = \
    1, 3, 6, 8, 9, 10, 12, 13, 15, 16, 17, 18, 19, 21


def m(datum, text, art, maschinen, arbeit, zeilen=(), neue=False, ec=None, uhrzeit=""):
    """A measure: date, text, type nummer, machines and workers [(nummer, hours per ha)], input lines
    [(block, item nummer, quantity per ha, store nummer or 0, {more})]; neue: only on the plots of the crop that
    no shipped measure stands on; ec: the crop's growth stage (BBCH) on every plot, None: the cropping record's;
    uhrzeit: the start time "hh:mm", "" none."""
    return dict(datum=datum, text=text, art=art, maschinen=maschinen, arbeit=arbeit, zeilen=list(zeilen), neue=neue,
                ec=ec, uhrzeit=uhrzeit)


def anwender(x):
    """The professional user of a plant-protection measure: its first worker; every other measure names none (0,
    the farm's default user), as the editor leaves it."""
    if not any(z[0] == PFLSCHM for z in x["zeilen"]):
        return "0"
    return "@key(Arbeitskräfte,%d)" % x["arbeit"][0][0]


def bodenzustand(x):
    """The farmer confirms on every dressing from November to mid-March that the ground was not flooded,
    water-saturated, frozen or snow-covered (the months the check asks it, as the farm's law bans N on such ground
    all year); any other measure leaves the box as the editor does, empty."""
    if any(z[0] == DUENGER for z in x["zeilen"]) and not ("0316" <= x["datum"][4:] <= "1031"):
        return "-1"
    return "\\N"


def saat(sorte, menge, lager=HALLE):
    return (SAAT, sorte, menge, lager, {})


def dueng(nummer, menge, lager):
    return (DUENGER, nummer, menge, lager, {})


def spritz(nummer, menge, lager=HALLE):
    return (PFLSCHM, nummer, menge, lager, {})


def ernte(nummer, menge, lager, beleg=""):
    """A harvest line; beleg: the number of its weighing slip ("Lfs. / Ws. Nr."), "" none."""
    return (ERNTE, nummer, menge, lager, {"beleg": beleg} if beleg else {})


def rest(nummer, menge, lager=0, abtransportiert=0):
    # Straw worked into the field earns nothing: the farmer sets the price the editor proposes to 0.
    mehr = {"Abtransportiert": abtransportiert}
    if not abtransportiert:
        mehr["preis"] = 0
    return (RUECKSTAND, nummer, menge, lager, mehr)


# The measures the farm shipped with, in their order and with their numbers 1 to 12; the plots are the ones
# they were entered on (field piece nummer, part), so that later plots do not change the rows of these.
WEIZEN_2025 = [(2, 0), (4, 0), (8, 0), (12, 0), (15, 0), (5, 1)]
BEKANNT = [
    (m("20251008", "Aussaat Winterweizen", 10, [(T120, 0.8), (KREISELEGGE, 0.8), (SAEMASCHINE, 0.8)], [(LEITER, 0.9)],
       [saat(1, 180)]), WEIZEN_2025),
    (m("20260310", "1. N-Gabe Weizen", 20, [(T80, 0.3), (STREUER, 0.3)], [(LEITER, 0.3)],
       [dueng(1, 220, DUENGERLAGER)]), WEIZEN_2025),
    (m("20260420", "2. N-Gabe Weizen", 20, [(T80, 0.3), (STREUER, 0.3)], [(LEITER, 0.3)],
       [dueng(1, 200, DUENGERLAGER)]), "weizen ohne sandgrube"),
    (m("20260422", "2. N-Gabe Weizen, doppelt gestreut", 20, [(T80, 0.3), (STREUER, 0.3)], [(LEITER, 0.3)],
       [dueng(1, 450, DUENGERLAGER)]), [(8, 0)]),
    (m("20260405", "Herbizid Getreide", 30, [(T80, 0.4), (SPRITZE, 0.4)], [(LEITER, 0.4)],
       [spritz(1, 1.0)], uhrzeit="07:30"), WEIZEN_2025),
    (m("20260520", "Fungizid Ähre", 31, [(T80, 0.4), (SPRITZE, 0.4)], [(LEITER, 0.4)],
       [spritz(3, 1.2)], uhrzeit="08:00"), WEIZEN_2025),
    (m("20260725", "Drusch Weizen", 50, [(DRESCHER, 0.6)], [(AUSHILFE, 0.6)],
       [ernte(1, 72, HOFSILO), rest(1, 50)]), WEIZEN_2025),
    (m("20260415", "Rindergülle vor Mais", 21, [(T120, 0.6), (GUELLEFASS, 0.6)], [(LEITER, 0.6)],
       [dueng(11, 25, GUELLEGRUBE)]), [(1, 0)]),
    (m("20260425", "Maisaussaat", 11, [(T120, 0.5), (EKS, 0.5)], [(LEITER, 0.5)],
       [saat(3, 1.0), dueng(4, 150, DUENGERLAGER)]), [(1, 0)]),
    (m("20260510", "Herbizid Mais", 30, [(T80, 0.4), (SPRITZE, 0.4)], [(LEITER, 0.4)],
       [spritz(2, 1.5)], ec=14, uhrzeit="07:15"), "mais"),
    (m("20251210", "Gülle auf die Stoppel", 21, [(T120, 0.6), (GUELLEFASS, 0.6)], [(AUSHILFE, 0.6)],
       [dueng(11, 20, GUELLEGRUBE)]), [(1, 0)]),
    (m("20261020", "Drusch Körnermais", 50, [(DRESCHER, 0.8)], [(AUSHILFE, 0.8)],
       [ernte(8, 110, LAGERHAUS), rest(2, 90)]), "körnermais"),
]

# The harvest of the crop year 2025 on the plot the catch crop of 2025 follows (field piece nummer, part), delivered
# from the field and weighed at the buyer's (no store, so no booking of the stock book of 2026): the crop's end,
# after which the green-cover sheet draws the catch crop.
VORJAHR = [
    (m("20250720", "Drusch Weizen", 50, [(DRESCHER, 0.6)], [(AUSHILFE, 0.6)],
       [ernte(1, 68, 0, beleg="WS 2025-0412")]), [(1, 0)]),
]

# The further work of the year, by crop: each list is done on every plot of the crop in the plan of 2026 (the
# catch crop's on its record of 2025) that no shipped measure above covers already for that kind of work.
GETREIDESTOPPEL = m("20250920", "Stoppelbearbeitung", 2, [(T120, 0.7), (GRUBBER, 0.7)], [(LEITER, 0.7)])
NACH_KULTUR = {
    # winter wheat: the plots the shipped measures cover get only the tillage; further wheat plots all of it
    WW: [
        GETREIDESTOPPEL,
        m("20251012", "Aussaat Winterweizen", 10, [(T120, 0.8), (KREISELEGGE, 0.8), (SAEMASCHINE, 0.8)],
          [(LEITER, 0.9)], [saat(1, 180)], neue=True),
        m("20260312", "1. N-Gabe Weizen", 20, [(T80, 0.3), (STREUER, 0.3)], [(LEITER, 0.3)],
          [dueng(1, 220, DUENGERLAGER)], neue=True),
        m("20260407", "Herbizid Getreide", 30, [(T80, 0.4), (SPRITZE, 0.4)], [(LEITER, 0.4)], [spritz(1, 1.0)], neue=True,
          ec=25, uhrzeit="07:30"),
        m("20260522", "Fungizid Ähre", 31, [(T80, 0.4), (SPRITZE, 0.4)], [(LEITER, 0.4)], [spritz(3, 1.2)], neue=True,
          ec=61, uhrzeit="08:00"),
        m("20260727", "Drusch Weizen", 50, [(DRESCHER, 0.6)], [(AUSHILFE, 0.6)],
          [ernte(1, 72, HOFSILO), rest(1, 50)], neue=True),
    ],
    WG: [
        m("20250810", "Stoppelsturz", 6, [(T120, 0.6), (GRUBBER, 0.6)], [(LEITER, 0.6)]),
        m("20250924", "Aussaat Wintergerste", 10, [(T120, 0.8), (KREISELEGGE, 0.8), (SAEMASCHINE, 0.8)],
          [(LEITER, 0.9)], [saat(2, 160)]),
        m("20251020", "Herbizid Herbst", 30, [(T80, 0.4), (SPRITZE, 0.4)], [(LEITER, 0.4)], [spritz(1, 1.0)],
          ec=13, uhrzeit="09:30"),
        m("20260302", "1. N-Gabe Gerste", 20, [(T80, 0.3), (STREUER, 0.3)], [(LEITER, 0.3)],
          [dueng(9, 250, DUENGERLAGER)]),
        m("20260406", "2. N-Gabe Gerste", 20, [(T80, 0.3), (STREUER, 0.3)], [(LEITER, 0.3)],
          [dueng(1, 150, DUENGERLAGER)]),
        m("20260415", "Wachstumsregler Gerste", 34, [(T80, 0.4), (SPRITZE, 0.4)], [(LEITER, 0.4)], [spritz(5, 0.8)],
          ec=31, uhrzeit="08:30"),
        m("20260428", "Fungizid Gerste", 31, [(T80, 0.4), (SPRITZE, 0.4)], [(LEITER, 0.4)], [spritz(3, 1.0)],
          ec=37, uhrzeit="07:45"),
        m("20260703", "Drusch Wintergerste", 50, [(DRESCHER, 0.6)], [(AUSHILFE, 0.6)],
          [ernte(3, 68, HOFSILO), rest(1, 45, HALLE, 1)]),
        m("20260705", "Stroh pressen", 53, [(T80, 0.5), (PRESSE, 0.5)], [(AUSHILFE, 0.5)]),
    ],
    SG: [
        m("20251105", "Herbstfurche", 1, [(T120, 1.4), (PFLUG, 1.4)], [(LEITER, 1.5)]),
        m("20260316", "Grunddüngung NPK", 20, [(T80, 0.3), (STREUER, 0.3)], [(LEITER, 0.3)],
          [dueng(8, 300, DUENGERLAGER)]),
        m("20260318", "Aussaat Sommergerste", 10, [(T120, 0.8), (KREISELEGGE, 0.8), (SAEMASCHINE, 0.8)],
          [(LEITER, 0.9)], [saat(101, 170)]),
        m("20260428", "Herbizid Getreide", 30, [(T80, 0.4), (SPRITZE, 0.4)], [(LEITER, 0.4)], [spritz(1, 0.8)],
          ec=21, uhrzeit="07:30"),
        m("20260718", "Drusch Sommergerste", 50, [(DRESCHER, 0.6)], [(AUSHILFE, 0.6)],
          [ernte(4, 55, HOFSILO), rest(1, 40)]),
    ],
    KM: [
        m("20260410", "Pflügen nach Zwischenfrucht", 1, [(T120, 1.4), (PFLUG, 1.4)], [(LEITER, 1.5)]),
        m("20260416", "Rindergülle vor Mais", 21, [(T120, 0.6), (GUELLEFASS, 0.6)], [(LEITER, 0.6)],
          [dueng(11, 18, GUELLEGRUBE)], neue=True),
        m("20260426", "Maisaussaat", 11, [(T120, 0.5), (EKS, 0.5)], [(LEITER, 0.5)],
          [saat(3, 1.0), dueng(4, 150, DUENGERLAGER)], neue=True),
    ],
    SM: [
        m("20260412", "Rindergülle vor Silomais", 21, [(T120, 0.6), (GUELLEFASS, 0.6)], [(LEITER, 0.6)],
          [dueng(11, 18, GUELLEGRUBE)]),
        m("20260414", "Pflügen", 1, [(T120, 1.4), (PFLUG, 1.4)], [(LEITER, 1.5)]),
        m("20260428", "Maisaussaat Silomais", 11, [(T120, 0.5), (KREISELEGGE, 0.5), (EKS, 0.5)], [(LEITER, 0.6)],
          [saat(3, 1.0), dueng(4, 150, DUENGERLAGER)]),
        m("20260915", "Silomais häckseln", 51, [(HAECKSLER, 0.7), (T120, 0.7), (T80, 0.7)], [(AUSHILFE, 1.4)],
          [ernte(9, 480, HOFSILO)]),
    ],
    RAPS: [
        m("20250815", "Saatbett Raps", 4, [(T120, 0.7), (KREISELEGGE, 0.7)], [(LEITER, 0.7)]),
        m("20250822", "Aussaat Winterraps", 11, [(T120, 0.5), (EKS, 0.5)], [(LEITER, 0.6)], [saat(4, 3)]),
        m("20260305", "1. N-Gabe Raps", 20, [(T80, 0.3), (STREUER, 0.3)], [(LEITER, 0.3)],
          [dueng(3, 250, DUENGERLAGER)]),
        m("20260420", "Insektizid Rapsglanzkäfer", 32, [(T80, 0.4), (SPRITZE, 0.4)], [(LEITER, 0.4)],
          [spritz(4, 0.1)], ec=55, uhrzeit="19:30"),
        m("20260715", "Drusch Raps", 50, [(DRESCHER, 0.6)], [(AUSHILFE, 0.6)],
          [ernte(10, 36, HOFSILO), rest(3, 60)]),
    ],
    SOJA: [
        m("20251110", "Herbstfurche", 1, [(T120, 1.4), (PFLUG, 1.4)], [(LEITER, 1.5)]),
        m("20260418", "Saatbett Soja", 4, [(T120, 0.7), (KREISELEGGE, 0.7)], [(LEITER, 0.7)]),
        m("20260422", "Aussaat Soja", 10, [(T120, 0.8), (SAEMASCHINE, 0.8)], [(LEITER, 0.9)], [saat(5, 120)]),
        m("20260525", "Hacken Soja", 41, [(T80, 0.6), (HACKE, 0.6)], [(LEITER, 0.6)]),
        m("20260924", "Drusch Soja", 50, [(DRESCHER, 0.6)], [(AUSHILFE, 0.6)],
          [ernte(12, 32, HOFSILO), rest(5, 40)]),
    ],
    ERBSE: [
        m("20251112", "Herbstfurche", 1, [(T120, 1.4), (PFLUG, 1.4)], [(LEITER, 1.5)]),
        m("20260312", "Aussaat Erbse", 10, [(T120, 0.8), (KREISELEGGE, 0.8), (SAEMASCHINE, 0.8)], [(LEITER, 0.9)],
          [saat(105, 220)]),
        m("20260420", "Striegeln Erbse", 40, [(T80, 0.4), (STRIEGEL, 0.4)], [(LEITER, 0.4)]),
        m("20260712", "Drusch Erbse", 50, [(DRESCHER, 0.6)], [(AUSHILFE, 0.6)],
          [ernte(13, 36, HOFSILO), rest(5, 35)]),
    ],
    RUEBE: [
        m("20250912", "Rindermist zu Rüben", 21, [(T120, 0.8), (MISTSTREUER, 0.8)], [(LEITER, 0.8)],
          [dueng(13, 12, MISTPLATTE)]),
        m("20251020", "Herbstfurche", 1, [(T120, 1.4), (PFLUG, 1.4)], [(LEITER, 1.5)]),
        m("20260320", "Grunddüngung Rübe", 20, [(T80, 0.3), (STREUER, 0.3)], [(LEITER, 0.3)],
          [dueng(9, 350, DUENGERLAGER)]),
        m("20260325", "Rübenaussaat", 11, [(T120, 0.6), (KREISELEGGE, 0.6), (EKS, 0.6)], [(LEITER, 0.7)],
          [saat(102, 1.2)]),
        m("20260520", "Hacken Rübe", 41, [(T80, 0.6), (HACKE, 0.6)], [(LEITER, 0.6)]),
        m("20260805", "Fungizid Cercospora", 31, [(T80, 0.4), (SPRITZE, 0.4)], [(LEITER, 0.4)], [spritz(3, 1.0)],
          ec=39, uhrzeit="07:00"),
        m("20261012", "Rüben roden", 52, [(RODER, 0.8)], [(AUSHILFE, 0.8)],
          [ernte(15, 760, LAGERHAUS), rest(6, 500)]),
    ],
    KARTOFFEL: [
        m("20251115", "Herbstfurche", 1, [(T120, 1.4), (PFLUG, 1.4)], [(LEITER, 1.5)]),
        m("20260401", "Grunddüngung Kartoffel", 20, [(T80, 0.4), (STREUER, 0.4)], [(LEITER, 0.4)],
          [dueng(8, 500, DUENGERLAGER), dueng(6, 150, DUENGERLAGER)]),
        m("20260415", "Kartoffellegen", 12, [(T120, 1.5), (LEGER, 1.5)], [(LEITER, 1.5), (AUSHILFE, 1.5)],
          [saat(103, 25)]),
        m("20260605", "Insektizid Kartoffelkäfer", 32, [(T80, 0.4), (SPRITZE, 0.4)], [(LEITER, 0.4)],
          [spritz(4, 0.1)], ec=31, uhrzeit="20:00"),
        m("20260625", "Fungizid Krautfäule", 31, [(T80, 0.4), (SPRITZE, 0.4)], [(LEITER, 0.4)], [spritz(3, 1.0)],
          ec=39, uhrzeit="06:45"),
        m("20260716", "Fungizid Krautfäule", 31, [(T80, 0.4), (SPRITZE, 0.4)], [(LEITER, 0.4)], [spritz(3, 1.0)],
          ec=65, uhrzeit="06:45"),
        m("20260915", "Kartoffeln roden", 52, [(RODER, 1.0), (T80, 1.0)], [(AUSHILFE, 1.0), (LEITER, 1.0)],
          [ernte(16, 380, HALLE), rest(7, 150)]),
    ],
    KLEEGRAS: [
        m("20260318", "Rindergülle Kleegras", 21, [(T120, 0.6), (GUELLEFASS, 0.6)], [(LEITER, 0.6)],
          [dueng(11, 15, GUELLEGRUBE)]),
        m("20260518", "1. Schnitt Kleegras", 54, [(T80, 1.6), (MAEHWERK, 0.6), (PRESSE, 0.5)], [(LEITER, 1.6)],
          [ernte(17, 35, HALLE)]),
        m("20260708", "2. Schnitt Kleegras", 54, [(T80, 1.6), (MAEHWERK, 0.6), (PRESSE, 0.5)], [(LEITER, 1.6)],
          [ernte(17, 30, HALLE)]),
        m("20260902", "3. Schnitt Kleegras", 54, [(T80, 1.6), (MAEHWERK, 0.6), (PRESSE, 0.5)], [(LEITER, 1.6)],
          [ernte(17, 22, HALLE)]),
    ],
    WIESE: [
        m("20260315", "Rindergülle Wiese", 21, [(T120, 0.6), (GUELLEFASS, 0.6)], [(LEITER, 0.6)],
          [dueng(11, 15, GUELLEGRUBE)]),
        m("20260522", "1. Schnitt Wiese", 54, [(T80, 1.6), (MAEHWERK, 0.6), (PRESSE, 0.5)], [(LEITER, 1.6)],
          [ernte(18, 32, HALLE)]),
        m("20260715", "2. Schnitt Wiese", 54, [(T80, 1.6), (MAEHWERK, 0.6), (PRESSE, 0.5)], [(LEITER, 1.6)],
          [ernte(18, 24, HALLE)]),
        m("20260910", "3. Schnitt Wiese", 54, [(T80, 1.6), (MAEHWERK, 0.6), (PRESSE, 0.5)], [(LEITER, 1.6)],
          [ernte(18, 18, HALLE)]),
    ],
    ZWISCHENFRUCHT: [
        m("20250808", "Aussaat Zwischenfrucht", 13, [(T120, 0.7), (GRUBBER, 0.7), (SAEMASCHINE, 0.7)], [(LEITER, 0.8)],
          [saat(104, 25)]),
    ],
    BRACHE: [
        m("20260710", "Brache mulchen", 42, [(T80, 0.8), (MULCHER, 0.8)], [(LEITER, 0.8)]),
    ],
}

# Bookings entered by hand: purchases before the first use, the slurry and manure in store when the year began,
# and sales and feeding of the harvest. Each: date, store, direction (0 in, 1 out), text, group, item nummer,
# quantity (None: worked out from the measures), remark.
# Purchases are rounded up to whole packs of this size, in the item's unit.
PACKUNG = {(0, 1): 500, (0, 2): 500, (0, 3): 5, (0, 4): 50, (0, 5): 500, (0, 101): 500, (0, 102): 1, (0, 103): 10,
           (0, 104): 25, (0, 105): 500, (1, 1): 1000, (1, 3): 500, (1, 4): 500, (1, 6): 500, (1, 8): 1000, (1, 9): 1000,
           (2, 1): 5, (2, 2): 5, (2, 3): 5, (2, 4): 1, (2, 5): 5}
# Share of a harvest good sold (the rest stays in store or is fed) and the date of the sale.
VERKAUF = {1: (0.9, "20260820"), 3: (0.5, "20260805"), 4: (1.0, "20260801"), 8: (1.0, "20261022"),
           10: (1.0, "20260720"), 12: (0.9, "20261010"), 13: (0.5, "20260728"), 15: (1.0, "20261030"),
           16: (0.8, "20261105")}
# Share of a harvest good fed on the farm by the end of the year.
FUETTERUNG = {3: (0.2, "20261215"), 9: (0.3, "20261215"), 13: (0.4, "20261215"), 17: (0.7, "20261215"),
              18: (0.6, "20261215")}

# --- what the editor writes ------------------------------------------------------------------------------------------

TABELLE = {SAAT: ("Maßnahmensaatgut", "Saatgut", "Sorten"), DUENGER: ("Maßnahmendünger", "dünger", "Dünger"),
           PFLSCHM: ("Maßnahmenpflschm", "pflschm", "Pflanzenschutzmittel"),
           ERNTE: ("Maßnahmenerntegüter", "Erntegut", "Erntegüter"),
           RUECKSTAND: ("Maßnahmenernterückstände", "Ernterückstand", "Ernterückstände")}
ARTIKELGRUPPE = {SAAT: 0, DUENGER: 1, PFLSCHM: 2, ERNTE: 3, RUECKSTAND: 4}
GRUPPENTABELLE = {0: "Sorten", 1: "Dünger", 2: "Pflanzenschutzmittel", 3: "Erntegüter", 4: "Ernterückstände"}
NAEHRSTOFFE = ["N", "P", "K", "C", "M", "S", "B", "Cu", "Zn", "Mn", "Fe"]


def zahl(v):
    """A value as the row files hold it: numbers in the shortest form that reads back to the same double."""
    if v is None:
        return "\\N"
    if isinstance(v, bool):
        return "-1" if v else "0"
    if isinstance(v, int):
        return str(v)
    if isinstance(v, float):
        if v == int(v) and abs(v) < 1e15:
            return str(int(v))
        return repr(v)
    if isinstance(v, Decimal):
        return str(v.normalize()) if v != 0 else "0"
    return str(v)


def text(v):
    if v == "":
        return '""'
    if v.strip() == "" or v != v.strip() or '"' in v:
        return '"%s"' % v
    return v


def currency(v):
    """The double a Currency holds (four decimals)."""
    return float(round(Decimal(str(v)) * 10000)) / 10000.0


class Betrieb:
    def __init__(self, pfad):
        self.db = sqlite3.connect(pfad)
        self.db.row_factory = sqlite3.Row
        self.spalten = {}

    def felder(self, tabelle):
        if tabelle not in self.spalten:
            self.spalten[tabelle] = [r["name"] for r in self.db.execute("pragma table_info([%s])" % tabelle)]
        return self.spalten[tabelle]

    def stamm(self, tabelle, nummer):
        r = self.db.execute("select * from [%s] where nummer = ? and (Aktiv is null or Aktiv <> -1 or nummer = 0)"
                            % tabelle, (nummer,)).fetchone()
        if r is None:
            raise SystemExit("%s %d: no such row in the generated farm (build once first)" % (tabelle, nummer))
        return r


def schlaege(b):
    """The cropping records a measure can stand on, with their place among the rows the files give Anbau."""
    rows = b.db.execute("select a.*, f.nummer as fsnummer from Anbau a join Feldstücke f on f.Lnummer = a.feldstück "
                        "order by a.Lnummer").fetchall()
    kulturen = {r["Lnummer"]: r["nummer"] for r in b.db.execute("select Lnummer, nummer from Kulturen")}
    sorten = {r["Lnummer"]: r["nummer"] for r in b.db.execute("select Lnummer, nummer from Sorten")}
    result = []
    for platz, r in enumerate(rows, start=1):
        d = dict(r)
        d["platz"] = platz
        d["kulturnr"] = kulturen[r["kultur"]]
        d["sortenr"] = sorten[r["Sorte"]]
        result.append(d)
    return result


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    b = Betrieb(sys.argv[1])
    alle = schlaege(b)
    plan = [s for s in alle if s["Jahr"] == 2026 and s["Variante"] == 0 and s["frucht"] == 1]
    plan2025 = [s for s in alle if s["Jahr"] == 2025 and s["Variante"] == 0 and s["frucht"] == 1]
    zwischen = [s for s in alle if s["Jahr"] == 2025 and s["Variante"] == 0 and s["frucht"] == 3]

    def finden(fs, teil):
        return next(s for s in plan if s["fsnummer"] == fs and s["Teil"] == teil)

    def nach_kultur(k):
        return [s for s in plan if s["kulturnr"] == k]

    # The measures: the shipped ones first, then the further ones in the order of their dates.
    massnahmen = []
    for nummer, (vorgabe, auswahl) in enumerate(BEKANNT, start=1):
        if auswahl == "weizen ohne sandgrube":
            plots = [s for s in nach_kultur(WW) if s["feldstückbezeichnung"] != "Sandgrube"]
        elif auswahl == "mais":
            plots = nach_kultur(KM) + nach_kultur(SM)
        elif auswahl == "körnermais":
            plots = nach_kultur(KM)
        else:
            plots = [finden(fs, t) for fs, t in auswahl]
        massnahmen.append(dict(vorgabe, nummer=nummer, plots=plots))
    # the plots the shipped measures were entered on
    bekannt = {finden(fs, t)["Lnummer"] for _, auswahl in BEKANNT if isinstance(auswahl, list) for fs, t in auswahl}
    weitere = []
    for kultur, vorgaben in NACH_KULTUR.items():
        if kultur == ZWISCHENFRUCHT:
            plots = zwischen
        else:
            plots = nach_kultur(kultur)
        for vorgabe in vorgaben:
            # The plot of the field sheet's reference text gets no further measures.
            auf = [s for s in plots if s["feldstückbezeichnung"] != "Sandgrube"]
            if vorgabe["neue"]:
                auf = [s for s in auf if s["Lnummer"] not in bekannt]
            if auf:
                weitere.append(dict(vorgabe, plots=auf))
    weitere.sort(key=lambda x: x["datum"])
    for i, vorgabe in enumerate(weitere, start=len(massnahmen) + 1):
        massnahmen.append(dict(vorgabe, nummer=i))
    for vorgabe, auswahl in VORJAHR:
        plots = [next(s for s in plan2025 if s["fsnummer"] == fs and s["Teil"] == t) for fs, t in auswahl]
        massnahmen.append(dict(vorgabe, nummer=len(massnahmen) + 1, plots=plots))
    # the cost kind of each type decides which blocks a measure has
    for x in massnahmen:
        art = b.stamm("Maßnahmenarten", x["art"])
        x["typname"] = art["Bezeichnung"]
        x["kosten"] = art["Art"] != 0
        for z in x["zeilen"]:
            if (z[0] <= 4) != x["kosten"]:
                raise SystemExit("measure %s: line of block %d in a measure of the other kind" % (x["text"], z[0]))

    out = []
    w = out.append
    w("# The measures of the sample farm \"Demobetrieb.0801\" and its stock book, written after demobetrieb-rows.tsv in")
    w("# the row-file format (builtin-rows.tsv). Written by tool/demobetrieb_measures.py from its scenario and the")
    w("# generated farm: every value is the one the measure editor writes, a test saves each measure unchanged and")
    w("# compares. Edit the scenario there and run it again rather than editing this file.")
    w("")
    w("# the farm's further machines (the last one no longer used), and example varieties of the crops the")
    w("# master-data set has none for")
    w("@rows\tMaschinen")
    w("Aktiv\tnummer\tbezeichnung\tKosten\tZugmaschine\tFahrer\tbalistext\tKennzeichen\tFahrgestellnummer\tMotornummer\t"
      "Haftpflichtversicherung\tFeuerversicherung\tBeschreibung\tVerkaufdatum\tGekauftvon\tHersteller\tHaftpflichtpolizze\t"
      "Feuerpolizze\tGekauftam")
    for aktiv, (nr, name, kosten, beschreibung) in ([("1", (*mm, "")) for mm in MASCHINEN]
                                                 + [("0", mm) for mm in AUSSER_BETRIEB]):
        w("\t".join([aktiv, str(nr), name, str(kosten), "@key(Maschinen,0)", "@key(Arbeitskräfte,0)"] + ['""'] * 6
                    + [text(beschreibung), '"________"'] + ['""'] * 4 + ['"________"']))
    w("")
    w("@rows\tSorten")
    w("Aktiv\tnummer\tbezeichnung\teinheit\tKultur1\tKultur2\tKultur3\tKultur4\tKultur5\tsaatstufe1\tsaatstufe2\t"
      "saatstufe3\tsaatstufe4\tsaatstufe5\tAufwandmenge1\tAufwandmenge2\tAufwandmenge3\tAufwandmenge4\tAufwandmenge5\t"
      "preis1\tPreis2\tPreis3\tPreis4\tPreis5\tMengeMin\tMengeMax\tKulturbezeichnung1\tAnmerkung\tbalistext\tBalistextzw")
    for nr, name, einheit, kultur, rate, p1, p2, mn, mx in SORTEN:
        kname = b.stamm("Kulturen", kultur)["bezeichnung"]
        w("\t".join(["1", str(nr), name, "@key(Einheiten,%d)" % einheit, "@key(Kulturen,%d)" % kultur]
                    + ["@key(Kulturen,0)"] * 4 + ["@key(Saatstufen,3)", "@key(Saatstufen,4)"]
                    + ["@key(Saatstufen,0)"] * 3 + [zahl(rate), zahl(rate), "0", "0", "0", zahl(p1), zahl(p2), "0", "0",
                                                     "0", zahl(mn), zahl(mx), kname,
                                                     "\"Beispielsorte des Demobetriebs, keine im Handel erhältliche Sorte.\"",
                                                     '""', '""']))
    w("")

    # master rows the lines copy from: the generated farm, or the rows this file adds
    eigene_sorten = {s[0]: s for s in SORTEN}
    saatstufen = {r["Lnummer"]: r["nummer"] for r in b.db.execute("select Lnummer, nummer from Saatstufen")}

    def sorte(nr):
        if nr in eigene_sorten:
            s = eigene_sorten[nr]
            return dict(nummer=nr, bezeichnung=s[1], einheit=s[2], stufe=3, preis=float(currency(s[5])))
        r = b.stamm("Sorten", nr)
        einheit = b.db.execute("select nummer from Einheiten where Lnummer = ?", (r["einheit"],)).fetchone()[0]
        return dict(nummer=nr, bezeichnung=r["bezeichnung"], einheit=einheit, stufe=saatstufen[r["saatstufe1"]],
                    preis=float(r["preis1"]))

    def artikel(block, nr):
        if block == SAAT:
            return sorte(nr)
        r = b.stamm(TABELLE[block][2], nr)
        einheit = b.db.execute("select nummer from Einheiten where Lnummer = ?", (r["einheit"],)).fetchone()[0]
        d = dict(r)
        d["einheit"] = einheit
        d["preis"] = float(r["preis"])
        return d

    # Maßnahmen rows, in file order; the first row of a measure is the one its bookings hang under.
    w("# measures of the harvest year 2026 (the catch crop's of 2025, and the harvest of 2025 it follows), one row per plot")
    w("@rows\tMaßnahmen")
    kopf = ["Status", "datum", "Nummer", "Text", "MaßnahmenArt", "Maßnahmenartbezeichnung"] + \
        ["Bonitur%d" % i for i in range(1, 6)] + ["Boniturwert%d" % i for i in range(1, 6)] + \
        ["anbau", "feldstück", "feldstücknummer", "feldstückbezeichnung", "Teil", "EC", "Jahr", "fläche", "BFläche",
         "Quadratmeter", "frucht", "kultur", "kulturnummer", "kulturbezeichnung", "Sorte", "Sortenummer",
         "SorteBezeichnung", "Anmerkung", "Beginn", "Uhrzeit", "Anwender", "Bodenzustand"]
    w("\t".join(kopf))
    reihe = 0
    for x in massnahmen:
        x["reihen"] = []
        for s in x["plots"]:
            reihe += 1
            x["reihen"].append(reihe)
            ec = x["ec"] if x["ec"] is not None else s["EC"] if s["EC"] not in (None, -1) else 0
            zellen = ["0", x["datum"], str(x["nummer"]), text(x["text"]), "@key(Maßnahmenarten,%d)" % x["art"],
                      text(x["typname"])] + ["@key(Bonituren,0)"] * 5 + ['""'] * 5 + \
                     ["@row(Anbau,%d)" % s["platz"], "@key(Feldstücke,%d)" % s["fsnummer"], str(s["feldstücknummer"]),
                      text(s["feldstückbezeichnung"]), str(s["Teil"]), str(ec), str(s["Jahr"]), zahl(s["teilfläche"]),
                      zahl(s["teilfläche"]), zahl(s["Quadratmeter"] or 0), str(s["frucht"]),
                      "@key(Kulturen,%d)" % s["kulturnr"], str(s["kulturnummer"]), text(s["kulturbezeichnung"]),
                      "@key(Sorten,%d)" % s["sortenr"], str(s["Sortenummer"]), text(s["SorteBezeichnung"]), "\\N", "0",
                      text(x["uhrzeit"]), anwender(x), bodenzustand(x)]
            w("\t".join(zellen))
    w("")

    # machine and worker lines: hours per ha on every plot, shared by the factor-weighted area as the farm's
    # setting of entry per hectare does
    def stunden(x, h):
        flaechen = [currency(s["teilfläche"]) for s in x["plots"]]
        faktoren = [currency(s["faktor"]) for s in x["plots"]]
        gewichtet = 0.0
        for fl, f in zip(flaechen, faktoren):
            gewichtet += fl * f
        gesamt = float(sum(Decimal(str(s["teilfläche"])) for s in x["plots"]))
        return [(h * gesamt / gewichtet * f, gesamt / gewichtet * f) for f in faktoren]

    for tabelle, feld, schluessel, posten, tab in (("Maßnahmenmaschinen", "maschine", "maschinen", "Maschinen", "Maschinen"),
                                                   ("Maßnahmenarbeitskräfte", "arbeitskraft", "arbeit", "Arbeitskräfte",
                                                    "Arbeitskräfte")):
        w("@rows\t%s" % tabelle)
        w("\t".join(["Status", "Maßnahme", feld, "Stunden", "faktor", "Kosten", "Kosteneingabe"]))
        for x in massnahmen:
            for reihe_nr, anteil in zip(x["reihen"], range(len(x["plots"]))):
                for nr, h in x[schluessel]:
                    eigene = {n: k for n, _, k in MASCHINEN} if tab == "Maschinen" else {}
                    kosten = eigene[nr] if nr in eigene else b.stamm(tab, nr)["Kosten"]
                    st, fk = stunden(x, h)[anteil]
                    w("\t".join(["0", "@row(Maßnahmen,%d)" % reihe_nr, "@key(%s,%d)" % (posten, nr), zahl(st), zahl(fk),
                                 zahl(kosten), "1"]))
        w("")

    # input lines per block
    for block in (SAAT, DUENGER, PFLSCHM, ERNTE, RUECKSTAND):
        tabelle, feld, stammtabelle = TABELLE[block]
        spalten = [c for c in b.felder(tabelle) if c != "Lnummer"]
        w("@rows\t%s" % tabelle)
        w("\t".join(spalten))
        for x in massnahmen:
            for reihe_nr in x["reihen"]:
                for z in x["zeilen"]:
                    if z[0] != block:
                        continue
                    _, nr, menge, lager, mehr = z
                    a = artikel(block, nr)
                    werte = {"Status": "0", "Maßnahme": "@row(Maßnahmen,%d)" % reihe_nr,
                             feld: "@key(%s,%d)" % (stammtabelle, nr), "menge": zahl(float(menge)),
                             "einheit": "@key(Einheiten,%d)" % a["einheit"], "preis": zahl(mehr.get("preis", a["preis"])),
                             "Preiseingabe": "1", "Lagerstelle": "@key(Lagerstellen,%d)" % lager}
                    if block in (SAAT, DUENGER, ERNTE):
                        werte["Renummer"] = "@pad(15,)"
                        werte["Lfsnummer"] = "@pad(15,%s)" % mehr.get("beleg", "")
                    if block == SAAT:
                        werte.update(Saatart="1" if x["art"] == EINZELKORNSAAT else "0",
                                     Saatform="1" if x["art"] == ZWISCHENFRUCHTANBAU else "0",
                                     TKGewicht=zahl(currency(TKG.get(nr, 0))),
                                     saatstufe="@key(Saatstufen,%d)" % a["stufe"])
                    if block == DUENGER:
                        for n in NAEHRSTOFFE:
                            werte[n] = zahl(a[n if n in a.keys() else n.lower()])
                        werte["WirkungN"] = "100"
                        werte.update(Strohrotte="0", Zwischenfrucht="0")
                        werte["WirkungNÖPUL"] = "0"
                        for f in ("FaktorAÖPUL2007", "FaktorJÖPUL2007", "FaktorCC"):
                            werte[f] = zahl(a[f])
                    if block == ERNTE:
                        for i in range(1, 11):
                            werte["Qual%d" % i] = "@key(Qualitätskriterien,0)"
                            werte["Qual%dwert" % i] = "0"
                        for f in ("TM", "STE", "NEL"):
                            werte[f] = zahl(a[f])
                        for art in ("Gesamtentzug", "Fixierung"):
                            for n in NAEHRSTOFFE:
                                werte[art + n] = zahl(a[art + n])
                    if block == RUECKSTAND:
                        werte["Abtransportiert"] = str(mehr.get("Abtransportiert", 0))
                        for art in ("Rücklieferung", "Entzug"):
                            for n in NAEHRSTOFFE:
                                werte[art + n] = zahl(a[art + n])
                    w("\t".join(werte.get(c, "\\N") for c in spalten))
        w("")

    # the stock book: the bookings the saves make, and the ones entered by hand, numbered in the order of entry
    buchungen = []
    for x in massnahmen:
        gesamt = float(sum(Decimal(str(s["teilfläche"])) for s in x["plots"]))
        for z in x["zeilen"]:
            block, nr, menge, lager, _ = z
            if lager == 0:
                continue
            a = artikel(block, nr)
            abgang = block <= 3
            gruppe = ARTIKELGRUPPE[block]
            m_ges = float(menge) * gesamt
            buchungen.append(dict(datum=x["datum"], folge=1, lager=lager, zuab=1 if abgang else 0,
                                  text="Verbrauch" if abgang else "Ernte", art=gruppe, nr=nr,
                                  name="@pad(30,%s)" % a["bezeichnung"].strip(), menge=m_ges, preis=a["preis"],
                                  massnahme="@row(Maßnahmen,%d)" % x["reihen"][0], anmerkung='""'))
    # what the measures take out of and put into each store, by item
    bilanz = {}
    erster = {}
    for bu in buchungen:
        key = (bu["lager"], bu["art"], bu["nr"])
        bilanz[key] = bilanz.get(key, 0.0) + (bu["menge"] if bu["zuab"] == 0 else -bu["menge"])
        erster[key] = min(erster.get(key, "99999999"), bu["datum"])
    hand = []
    for (lager, gruppe, nr), saldo in sorted(bilanz.items()):
        if gruppe <= 2:
            if gruppe == 1 and lager in (GUELLEGRUBE, MISTPLATTE):
                # in the pit and on the plate from the animals of the farm when the year's spreading began
                menge = math.ceil(-saldo / 50.0) * 50 + 50
                hand.append((erster[(lager, gruppe, nr)][:4] + "0801", lager, 0, "Bestand", gruppe, nr, menge,
                             "Anfall aus der Rinderhaltung"))
                continue
            pack = PACKUNG[(gruppe, nr)]
            menge = math.ceil(-saldo / pack) * pack
            if menge - (-saldo) < pack * 0.1:
                menge += pack
            # bought a week before the first use
            kauf = (datetime.datetime.strptime(erster[(lager, gruppe, nr)], "%Y%m%d") - datetime.timedelta(days=7))
            kauf = kauf.strftime("%Y%m%d")
            hand.append((kauf, lager, 0, "Kauf", gruppe, nr, menge, ""))
        elif gruppe == 3:
            if nr in VERKAUF:
                anteil, datum = VERKAUF[nr]
                hand.append((datum, lager, 1, "Verkauf", gruppe, nr, math.floor(saldo * anteil / 10.0) * 10, ""))
            if nr in FUETTERUNG:
                anteil, datum = FUETTERUNG[nr]
                hand.append((datum, lager, 1, "Verbrauch", gruppe, nr, math.floor(saldo * anteil / 10.0) * 10,
                             "Fütterung"))
        elif gruppe == 4:
            hand.append(("20261110", lager, 1, "Verkauf", gruppe, nr, math.floor(saldo * 0.5 / 10.0) * 10,
                         "an den Nachbarbetrieb"))
    for datum, lager, zuab, txt, gruppe, nr, menge, anmerkung in hand:
        tabelle = GRUPPENTABELLE[gruppe]
        if gruppe == 0:
            a = sorte(nr)
        else:
            a = artikel({1: DUENGER, 2: PFLSCHM, 3: ERNTE, 4: RUECKSTAND}[gruppe], nr)
        buchungen.append(dict(datum=datum, folge=0 if zuab == 0 else 2, lager=lager, zuab=zuab, text=txt, art=gruppe,
                              nr=nr, name=text(a["bezeichnung"]), menge=float(menge), preis=a["preis"], massnahme="0",
                              anmerkung=text(anmerkung) if anmerkung else '" "'))
    buchungen.sort(key=lambda bu: (bu["datum"], bu["folge"]))
    w("# the stock book: purchases and the stock in the pit by hand before the first use, the bookings the measures")
    w("# make (Maßnahme their first plot row), and sales and feeding by hand")
    w("@rows\tLagerbuchungen")
    w("Nummer\tLager\tDatum\tZuAb\tText\tArt\tArtikel\tArtikelnummer\tArtikelBezeichnung\tMenge\tPreis\tBetrag\tKz\t"
      "Maßnahme\tAnmerkung")
    for i, bu in enumerate(buchungen, start=1):
        w("\t".join([str(i), "@key(Lagerstellen,%d)" % bu["lager"], bu["datum"], str(bu["zuab"]), bu["text"],
                     str(bu["art"]), "@key(%s,%d)" % (GRUPPENTABELLE[bu["art"]], bu["nr"]), str(bu["nr"]), bu["name"],
                     zahl(bu["menge"]), zahl(bu["preis"]), zahl(bu["menge"] * bu["preis"]), "0", bu["massnahme"],
                     bu["anmerkung"]]))
    w("")
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
