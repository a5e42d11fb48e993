#pragma once

// The hub's 21 table nodes, each with its table and the window it opens, for the tests that go through every
// master-data window in the tree's order.

#include "masterdata/Betragsposten.h"
#include "masterdata/frmArbeitskraefte.h"
#include "masterdata/frmArtikel.h"
#include "masterdata/frmBonituren.h"
#include "masterdata/frmDuenger.h"
#include "masterdata/frmEigentuemer.h"
#include "masterdata/frmEinheiten.h"
#include "masterdata/frmErntegueter.h"
#include "masterdata/frmErnterueckstaende.h"
#include "masterdata/frmFeldstuecke.h"
#include "masterdata/frmFruchtfolgen.h"
#include "masterdata/frmKulturen.h"
#include "masterdata/frmLagerstellen.h"
#include "masterdata/frmMaschinen.h"
#include "masterdata/frmMassnahmenarten.h"
#include "masterdata/frmPflanzenschutzmittel.h"
#include "masterdata/frmQualitaetskriterium.h"
#include "masterdata/frmSaatstufen.h"
#include "masterdata/frmSorten.h"
#include "masterdata/frmTierarten.h"
#include "platform/forms/Application.h"

namespace fq::test {

struct Knotenfall {
    const char* knoten;
    const char* tabelle;
    Stammdatenfenster* (*fenster)(Application&);
};

template <class F> Stammdatenfenster* geladen(Application& app) { return app.loadedForm<F>(); }

inline const Knotenfall KNOTEN[] = {
    {"Grundstückseigentümer", "Eigentümer", geladen<frmEigentuemer>},
    {"Feldstücke", "Feldstücke", geladen<frmFeldstuecke>},
    {"Arbeitskräfte", "Arbeitskräfte", geladen<frmArbeitskraefte>},
    {"Maschinen", "Maschinen", geladen<frmMaschinen>},
    {"Lagerstellen", "Lagerstellen", geladen<frmLagerstellen>},
    {"Sorten/Saatgut", "Sorten", geladen<frmSorten>},
    {"Dünger", "Dünger", geladen<frmDuenger>},
    {"Pflanzenschutzmittel", "Pflanzenschutzmittel", geladen<frmPflanzenschutzmittel>},
    {"Artikel", "Artikel", geladen<frmArtikel>},
    {"Erntegüter", "Erntegüter", geladen<frmErntegueter>},
    {"Ernterückstände", "Ernterückstände", geladen<frmErnterueckstaende>},
    {"Nebenleistungen", "Nebenleistungen", geladen<frmNebenleistungen>},
    {"Ausgleichszahlungen", "Ausgleichszahlungen", geladen<frmAusgleichszahlungen>},
    {"Kulturen", "Kulturen", geladen<frmKulturen>},
    {"Saatstufen", "Saatstufen", geladen<frmSaatstufen>},
    {"Fruchtfolgen", "Fruchtfolgen", geladen<frmFruchtfolgen>},
    {"Qualitätskriterium", "Qualitätskriterien", geladen<frmQualitaetskriterium>},
    {"Bonituren", "Bonituren", geladen<frmBonituren>},
    {"Maßnahmenarten", "Maßnahmenarten", geladen<frmMassnahmenarten>},
    {"Einheiten", "Einheiten", geladen<frmEinheiten>},
    {"Tierarten", "Tierarten", geladen<frmTierarten>},
};

} // namespace fq::test
