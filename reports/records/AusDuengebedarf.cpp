#include "reports/records/AusDuengebedarf.h"

#include "data/Betriebslage.h"
#include "data/Datenpfad.h"
#include "data/Duengekontrolle.h"
#include "data/Nminmethode.h"
#include "data/Datenzugriff.h"
#include "data/Tabellenmeldung.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/AusBaum.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/records/Aufzeichnungsfenster.h"
#include "ui/Feldpruefung.h"
#include "ui/Globals.h"
#include "ui/Sprachformat.h"
#include "ui/Texte.h"

#include <cmath>


namespace fq {

namespace {

const QString Formular = QStringLiteral("AusDuengebedarf");

QString s(const char* t) { return QString::fromUtf8(t); }

// The three layers of a Nmin sample in cm.
constexpr int SCHICHTEN[3][2] = {{0, 30}, {30, 60}, {60, 90}};

// The heads of both printed forms, by their handed-over name.
constexpr const char* KOEPFE[] = {"Titel", "Anlage5", "Betriebsnummer", "Erntejahr", "Schlag", "Kultur", "Tag",
                                  "Zeile", "Faktor", "Wert", "Quelle", "Flaeche", "Bedarf", "Summe", "Gebiet",
                                  "SummeRot", "SummeRotVerringert", "Nachtrag", "Phosphat", "SummePhosphat",
                                  "Betrieb", "BetriebFlaeche", "Duengejahr", "Erstellt"};

QString zahl(std::optional<double> w, int stellen = 0)
{
    return w ? SprachZahl(*w, stellen) : QStringLiteral("–");
}

std::optional<double> feldwert(const NumberBox& b)
{
    const Variant v = b.value();
    return v.isNull() || v.isEmpty() ? std::nullopt : std::optional<double>(v.toDouble());
}

QDate tagDes(const DateBox& b)
{
    return QDate::fromString(b.storedText(), QStringLiteral("yyyyMMdd"));
}

// A line as the window lists it and the form prints it: its number, its factor's caption, its value (the crop's
// row by its name on line 1) and its source with its note.
struct Linienteile {
    QString nummer, faktor, wert, quelle;
};
Linienteile LinienteileVon(const Bedarfslinie& l)
{
    Linienteile t;
    t.nummer = l.nummer > 0 ? QString::number(l.nummer) : QStringLiteral("–");
    // text keys: Duengebedarf/linie*//
    t.faktor = TextHolen(QStringLiteral("Duengebedarf"), l.element);
    // text keys: Bedarfszeilen/*//
    t.wert = l.nummer == 1 ? TextHolen(QStringLiteral("Bedarfszeilen"), l.hinweis) : zahl(l.wert, 1);
    t.quelle = l.nummer != 1 && !l.hinweis.isEmpty() ? l.quelle + QStringLiteral("; ") + l.hinweis : l.quelle;
    return t;
}

// The most years a row of the yield average names (`Bedarf.Ertragsjahre`, the red plots' span) on any day: the
// window has a box for each.
int hoechsteErtragsjahre()
{
    int hoechstens = 0;
    for (const Rechtszeile& r : Rechtsregeln()) {
        if (r.regel == QLatin1String("Bedarf.Ertragsjahre"))
            hoechstens = std::max(hoechstens, r.wert.trimmed().toInt());
        else if (r.regel == QLatin1String("Bedarf.Ertragsjahre.rot")) {
            const QStringList spanne = r.wert.split(u',');
            if (spanne.size() == 2)
                hoechstens = std::max(hoechstens, spanne.at(1).trimmed().toInt() - spanne.at(0).trimmed().toInt() + 1);
        }
    }
    return hoechstens;
}

// The lines the window shows and prints: the scheme's, then the phosphate need where the day has one.
std::vector<Bedarfslinie> gezeigteLinien(const Bedarfsermittlung& e)
{
    std::vector<Bedarfslinie> linien = e.linien;
    if (e.phosphat)
        linien.push_back(*e.phosphat);
    return linien;
}

} // namespace

AusDuengebedarf::AusDuengebedarf(Application& app)
    : Berichtsfenster(app, Formular, Berichtsart{}, false),
      panJahr(this, QStringLiteral("panJahr")),
      cboJahr(this, QStringLiteral("cboJahr")),
      panSchlag(this, QStringLiteral("panSchlag")),
      cboSchlag(this, QStringLiteral("cboSchlag")),
      panTag(this, QStringLiteral("panTag")),
      txtTag(this, QStringLiteral("txtTag")),
      fraNmin(this, QStringLiteral("fraNmin")),
      panNminTag(this, QStringLiteral("panNminTag")),
      txtNminTag(this, QStringLiteral("txtNminTag")),
      panNmin1(this, QStringLiteral("panNmin1")),
      txtNmin1(this, QStringLiteral("txtNmin1")),
      panNmin2(this, QStringLiteral("panNmin2")),
      txtNmin2(this, QStringLiteral("txtNmin2")),
      panNmin3(this, QStringLiteral("panNmin3")),
      txtNmin3(this, QStringLiteral("txtNmin3")),
      cmdNmin(this, QStringLiteral("cmdNmin")),
      panNminMethode(this, QStringLiteral("panNminMethode")),
      cboNminMethode(this, QStringLiteral("cboNminMethode")),
      panNminQuelle(this, QStringLiteral("panNminQuelle")),
      txtNminQuelle(this, QStringLiteral("txtNminQuelle")),
      fraAngaben(this, QStringLiteral("fraAngaben")),
      panHumus(this, QStringLiteral("panHumus")),
      txtHumus(this, QStringLiteral("txtHumus")),
      panVorfrucht(this, QStringLiteral("panVorfrucht")),
      cboVorfrucht(this, QStringLiteral("cboVorfrucht")),
      panZwischenfrucht(this, QStringLiteral("panZwischenfrucht")),
      cboZwischenfrucht(this, QStringLiteral("cboZwischenfrucht")),
      panFolie(this, QStringLiteral("panFolie")),
      txtFolie(this, QStringLiteral("txtFolie")),
      panNachtrag(this, QStringLiteral("panNachtrag")),
      txtNachtrag(this, QStringLiteral("txtNachtrag")),
      panNachtragTag(this, QStringLiteral("panNachtragTag")),
      txtNachtragTag(this, QStringLiteral("txtNachtragTag")),
      panGrund(this, QStringLiteral("panGrund")),
      txtGrund(this, QStringLiteral("txtGrund")),
      panNutzung(this, QStringLiteral("panNutzung")),
      cboNutzung(this, QStringLiteral("cboNutzung")),
      panTrockenmasse(this, QStringLiteral("panTrockenmasse")),
      txtTrockenmasse(this, QStringLiteral("txtTrockenmasse")),
      panRohprotein(this, QStringLiteral("panRohprotein")),
      txtRohprotein(this, QStringLiteral("txtRohprotein")),
      panBodenvorrat(this, QStringLiteral("panBodenvorrat")),
      cboBodenvorrat(this, QStringLiteral("cboBodenvorrat")),
      panLeguminosen(this, QStringLiteral("panLeguminosen")),
      cboLeguminosen(this, QStringLiteral("cboLeguminosen")),
      panLeguminosenanteil(this, QStringLiteral("panLeguminosenanteil")),
      txtLeguminosenanteil(this, QStringLiteral("txtLeguminosenanteil")),
      panErsatz(this, QStringLiteral("panErsatz")),
      fraLinien(this, QStringLiteral("fraLinien")),
      lstLinien(this, QStringLiteral("lstLinien")),
      lblHinweis(this, QStringLiteral("lblHinweis")),
      lblSumme(this, QStringLiteral("lblSumme")),
      cmdErmitteln(this, QStringLiteral("cmdErmitteln")),
      lblKontrolle(this, QStringLiteral("lblKontrolle"))
{
    setCaption(QStringLiteral("Düngebedarfsermittlung (DüV)"));
    setWidth(12600);
    setHeight(9900);
    panJahr.setCaption(QStringLiteral(" Erntejahr:"));
    panSchlag.setCaption(QStringLiteral(" Schlag:"));
    panTag.setCaption(QStringLiteral(" Ermittelt am:"));
    fraNmin.setCaption(QStringLiteral(" Nmin-Probe (kg N/ha)"));
    panNminTag.setCaption(QStringLiteral(" Probenahme am:"));
    panNmin1.setCaption(QStringLiteral(" 0 – 30 cm:"));
    panNmin2.setCaption(QStringLiteral(" 30 – 60 cm:"));
    panNmin3.setCaption(QStringLiteral(" 60 – 90 cm:"));
    cmdNmin.setCaption(QStringLiteral("Nmin &speichern"));
    panNminMethode.setCaption(QStringLiteral(" Ermittelt durch:"));
    panNminQuelle.setCaption(QStringLiteral(" Quelle:"));
    txtNminQuelle.setMaxLength(80);
    fraAngaben.setCaption(QStringLiteral(" Angaben zum Schlag"));
    panHumus.setCaption(QStringLiteral(" Humusgehalt (%):"));
    panVorfrucht.setCaption(QStringLiteral(" Vorfrucht:"));
    panZwischenfrucht.setCaption(QStringLiteral(" Zwischenfrucht:"));
    panFolie.setCaption(QStringLiteral(" Folie oder Vlies (kg N/ha):"));
    panNachtrag.setCaption(QStringLiteral(" Überschreitung (kg N/ha):"));
    panNachtragTag.setCaption(QStringLiteral(" am:"));
    panGrund.setCaption(QStringLiteral(" Grund:"));
    panNutzung.setCaption(QStringLiteral(" Nutzung:"));
    panTrockenmasse.setCaption(QStringLiteral(" Ertrag (dt TM/ha):"));
    panRohprotein.setCaption(QStringLiteral(" Rohprotein (% TM):"));
    panBodenvorrat.setCaption(QStringLiteral(" Bodenvorrat:"));
    panLeguminosen.setCaption(QStringLiteral(" Leguminosen:"));
    panLeguminosenanteil.setCaption(QStringLiteral(" Anteil (%):"));
    panErsatz.setCaption(QStringLiteral(" Ertrag des Vorjahres nehmen für:"));
    for (int i = 0; i < hoechsteErtragsjahre(); ++i) {
        auto box = std::make_unique<CheckBox>(this, QStringLiteral("chkErsatz"), i);
        box->onClick = [this] {
            if (!m_laedt && m_angaben)
                linienZeigen(GespeicherterBedarfLesen(Anbau()));
        };
        m_chkErsatz.push_back(std::move(box));
    }
    fraLinien.setCaption(QStringLiteral(" Düngebedarfsermittlung nach Anlage 4 Tabelle 1 DüV"));
    cmdErmitteln.setCaption(QStringLiteral("&Ermitteln und speichern"));
    lblHinweis.setWordWrap(true);
    lblKontrolle.setWordWrap(true);
    lblSumme.setWordWrap(true);
    for (ComboBox* c : {&cboJahr, &cboSchlag, &cboVorfrucht, &cboZwischenfrucht, &cboNutzung, &cboBodenvorrat,
                        &cboLeguminosen, &cboNminMethode}) {
        c->setStyle(2);
        c->setTag(QStringLiteral("0"));
    }
    for (const auto& [b, beschriftung, bis] : zahlfelder()) {
        b->setMinValue(0);
        b->setMaxValue(bis);
        b->setDisplayFormat(QStringLiteral("##0.0"));
        // A refused entry keeps the old value: the farmer is told so, not left to find it in the stored need; an
        // entry that is no number at all is shown numbers as the fields write them in the window's language.
        b->onRangeError = [this, b = b, beschriftung = beschriftung] {
            QString meldung = zahlfehler(*b, *beschriftung) + QStringLiteral("\n\n")
                              + text(QStringLiteral("Zahl"), QString(), QStringLiteral("fehler2"));
            if (b->refusedAsNoNumber())
                meldung += QStringLiteral("\n\n")
                           + text(QStringLiteral("Zahl"), QString(), QStringLiteral("hinweis")).arg(SprachZahl(2.5, 1), SprachZahl(0.25, 2));
            this->app().MsgBox(meldung, msg::Information, HinweisTitel);
        };
    }
    Enterfolge({&cboJahr, &cboSchlag, &txtTag, &txtHumus, &cboVorfrucht, &cboZwischenfrucht, &txtFolie, &txtNachtrag,
                &txtNachtragTag, &txtGrund, &cboNutzung, &txtTrockenmasse, &txtRohprotein, &cboBodenvorrat,
                &cboLeguminosen, &txtLeguminosenanteil});

    cboJahr.onClick = [this] {
        if (!m_laedt)
            schlaegeLaden();
    };
    cboSchlag.onClick = [this] {
        if (!m_laedt)
            SchlagZeigen();
    };
    cmdNmin.onClick = [this] { NminSpeichern(); };
    cmdErmitteln.onClick = [this] { Ermitteln(); };

    using namespace layout;
    // The year boxes stand beside humus and film, where the row has room, so that the window keeps its height on a
    // small screen when they show.
    const auto ersatzZeile = [this] {
        std::vector<LayoutNode> zeile{field(panHumus, txtHumus, 6), field(panFolie, txtFolie, 6), item(panErsatz)};
        for (const auto& box : m_chkErsatz)
            zeile.push_back(item(*box));
        zeile.push_back(stretch());
        return row(std::move(zeile));
    };
    setLayout(column({
        // The note on the check keeps its room while hidden; beside the year it takes none of the lines' height.
        row({field(panJahr, cboJahr, 8), field(panSchlag, cboSchlag, 30), field(panTag, txtTag, 10),
             item(lblKontrolle, 1, 60, 2)}),
        group(fraNmin, {row({field(panNminTag, txtNminTag, 10), field(panNmin1, txtNmin1, 6),
                             field(panNmin2, txtNmin2, 6), field(panNmin3, txtNmin3, 6), item(cmdNmin), stretch()}),
                         row({field(panNminMethode, cboNminMethode, 52), field(panNminQuelle, txtNminQuelle, 45), stretch()})}),
        group(fraAngaben,
              {ersatzZeile(),
               row({field(panVorfrucht, cboVorfrucht, 110), stretch()}),
               row({field(panZwischenfrucht, cboZwischenfrucht, 110), stretch()}),
               row({field(panNachtrag, txtNachtrag, 6), field(panNachtragTag, txtNachtragTag, 10),
                    field(panGrund, txtGrund, 40), stretch()}),
               // Grassland and multi-cut forage (Anlage 4 Tabelle 8)
               row({field(panNutzung, cboNutzung, 50), field(panTrockenmasse, txtTrockenmasse, 6),
                    field(panRohprotein, txtRohprotein, 6), stretch()}),
               row({field(panBodenvorrat, cboBodenvorrat, 54), field(panLeguminosen, cboLeguminosen, 42),
                    field(panLeguminosenanteil, txtLeguminosenanteil, 6), stretch()})}),
        group(fraLinien, {item(lstLinien, 1, 160, 4), item(lblHinweis, 0, 160, 3)}, 1),
        row({item(cmdErmitteln), stretch()}),
        item(lblSumme, 0, 100, 5),
        Druckbereich(),
    }));
}

std::vector<AusDuengebedarf::Zahlfeld> AusDuengebedarf::zahlfelder()
{
    // Per cent of the soil or of the dry matter hold no more than 100; kilograms and decitonnes per hectare 1000.
    return {{&txtNmin1, &panNmin1, 1000},
            {&txtNmin2, &panNmin2, 1000},
            {&txtNmin3, &panNmin3, 1000},
            {&txtHumus, &panHumus, 100},
            {&txtFolie, &panFolie, 1000},
            {&txtNachtrag, &panNachtrag, 1000},
            {&txtTrockenmasse, &panTrockenmasse, 1000},
            {&txtRohprotein, &panRohprotein, 100},
            {&txtLeguminosenanteil, &panLeguminosenanteil, 100}};
}

QString AusDuengebedarf::zahlfehler(const NumberBox& feld, const Panel& beschriftung) const
{
    QString name = beschriftung.caption().trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return text(QStringLiteral("Zahl"), QString(), QStringLiteral("fehler1"))
        .arg(name.trimmed(), SprachZahl(feld.minValue(), 0), SprachZahl(feld.maxValue(), 0));
}

bool AusDuengebedarf::zahlenGueltig()
{
    // A value no field can mean ("inf", "NaN", or one past its range) is refused before anything is determined or
    // stored, naming the field.
    for (const auto& [b, beschriftung, bis] : zahlfelder()) {
        const std::optional<double> wert = feldwert(*b);
        if (wert && (!std::isfinite(*wert) || *wert < b->minValue() || *wert > b->maxValue())) {
            app().MsgBox(zahlfehler(*b, *beschriftung), msg::Information, HinweisTitel);
            return false;
        }
    }
    return true;
}

QString AusDuengebedarf::text(const QString& element, const QString& teil, const QString& eigenschaft) const
{
    return TextHolen(Formular, element, teil, eigenschaft);
}

void AusDuengebedarf::onActivate()
{
    Berichtsfenster::onActivate();
    // The settings may have switched the check meanwhile.
    DuengekontrolleHinweisen(lblKontrolle);
}

void AusDuengebedarf::FormularLaden()
{
    DuengekontrolleHinweisen(lblKontrolle);
    // The fields write their numbers as the lines and the total do, in the language the window speaks.
    for (const Zahlfeld& z : zahlfelder())
        SprachlicheZahlzeichen(*z.feld);
    m_laedt = true;
    ErntejahreAnbieten(cboJahr, QStringLiteral("Bedarf.Ertragsjahre"));
    // The pre-crop rows of Tabelle 7 and the vegetables of Tabelle 4 for a crop before in the same year; the
    // catch crops of Tabelle 7; an empty entry first for none.
    cboVorfrucht.AddItem(QString());
    for (const QString& zeile : Bedarfszeilen(QStringLiteral("Vorfrucht.")) + Bedarfszeilen(QStringLiteral("Gemuese.")))
        // text keys: Bedarfszeilen/*//
        cboVorfrucht.AddItem(TextHolen(QStringLiteral("Bedarfszeilen"), zeile));
    // The rows of Tabellen 7, 9, 11 and 12 by their names, an empty entry first where none may be chosen.
    const auto zeilenAnbieten = [](ComboBox& c, const QString& art, bool leer) {
        if (leer)
            c.AddItem(QString());
        for (const QString& zeile : Bedarfszeilen(art))
            // text keys: Bedarfszeilen/*//
            c.AddItem(TextHolen(QStringLiteral("Bedarfszeilen"), zeile));
    };
    zeilenAnbieten(cboZwischenfrucht, QStringLiteral("Zwischenfrucht."), true);
    zeilenAnbieten(cboNutzung, QStringLiteral("Gruenland."), false);
    zeilenAnbieten(cboBodenvorrat, QStringLiteral("Gruenlandboden."), true);
    zeilenAnbieten(cboLeguminosen, QStringLiteral("Leguminosen."), true);
    for (const QString& methode : Nminmethoden())
        // text keys: AusDuengebedarf/Nminmethoden/*/
        cboNminMethode.AddItem(text(QStringLiteral("Nminmethoden"), methode));
    txtTag.setStoredText(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    m_laedt = false;
    schlaegeLaden();
}

int AusDuengebedarf::Jahr() const
{
    const int i = cboJahr.listIndex();
    return i < 0 ? 0 : int(cboJahr.itemData(i));
}

long AusDuengebedarf::Anbau() const
{
    const int i = cboSchlag.listIndex();
    return i < 0 ? 0 : long(cboSchlag.itemData(i));
}

void AusDuengebedarf::schlaegeLaden()
{
    m_laedt = true;
    cboSchlag.Clear();
    try {
        const Database db = Database::open(Betriebspfad());
        auto rs = db.openRecordset(
            QStringLiteral("Select Lnummer, feldstücknummer, feldstückbezeichnung, Teilbezeichnung, kulturbezeichnung "
                           "from Anbau where Variante = 0 and frucht = 1 and Jahr = ? order by feldstücknummer, Teil, "
                           "Lnummer"),
            {Variant(Jahr())});
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QString name = rs->Fields(1).Value().toString() + u' ' + rs->Fields(2).Value().toString().trimmed();
            const QString teil = rs->Fields(3).Value().isNull() ? QString() : rs->Fields(3).Value().toString().trimmed();
            if (!teil.isEmpty())
                name += u' ' + teil;
            cboSchlag.AddItem(name + QStringLiteral(" – ") + rs->Fields(4).Value().toString().trimmed());
            cboSchlag.setItemData(cboSchlag.listCount() - 1, rs->Fields(0).Value().toLong());
        }
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), QStringLiteral("Anbau"), fehler, Fehlermodus::Laden);
    }
    if (cboSchlag.listCount() > 0)
        cboSchlag.setListIndex(0);
    m_laedt = false;
    SchlagZeigen();
    summeZeigen();
}

Betriebslage AusDuengebedarf::lageDesSchlags() const
{
    return LageDesFeldstuecks(BetriebslageLesen(), m_feldstueck, Jahr());
}

void AusDuengebedarf::SchlagZeigen()
{
    m_angaben.reset();
    m_ermittlung = {};
    m_feldstueck = 0;
    lstLinien.Clear();
    lblHinweis.setCaption(QString());
    const long anbau = Anbau();
    if (anbau <= 0)
        return;
    try {
        const Database db = Database::open(Betriebspfad());
        auto rs = db.openRecordset(QStringLiteral("Select feldstück from Anbau where Lnummer = ?"),
                                   {Variant(qint32(anbau))});
        if (!rs->IsEOF())
            m_feldstueck = rs->Fields(0).Value().toLong();
        const std::optional<GespeicherterBedarf> gespeichert = GespeicherterBedarfLesen(anbau);
        const QDate tag = gespeichert && gespeichert->tag.isValid() ? gespeichert->tag : tagDes(txtTag);
        txtTag.setStoredText(tag.toString(QStringLiteral("yyyyMMdd")));
        nminZeigen(db, Bedarfsregeltag(Jahr(), tag));
        m_angaben = BedarfsangabenLesen(anbau, tag, lageDesSchlags());
        if (!m_angaben)
            return;
        txtHumus.setValue(m_angaben->humus ? Variant(*m_angaben->humus) : Variant::null());
        cboVorfrucht.setListIndex(int(
            (Bedarfszeilen(QStringLiteral("Vorfrucht.")) + Bedarfszeilen(QStringLiteral("Gemuese."))).indexOf(m_angaben->vorfrucht)) + 1);
        cboZwischenfrucht.setListIndex(int(Bedarfszeilen(QStringLiteral("Zwischenfrucht.")).indexOf(m_angaben->zwischenfrucht)) + 1);
        txtFolie.setValue(m_angaben->folie);
        txtNachtrag.setValue(m_angaben->nachtrag);
        const bool gruenland = m_angaben->zeile.startsWith(QStringLiteral("Gruenland."));
        const auto optional = [](const std::optional<double>& w) { return w ? Variant(*w) : Variant::null(); };
        cboNutzung.setListIndex(int(Bedarfszeilen(QStringLiteral("Gruenland.")).indexOf(m_angaben->zeile)));
        txtTrockenmasse.setValue(optional(m_angaben->trockenmasse));
        txtRohprotein.setValue(optional(m_angaben->rohprotein));
        cboBodenvorrat.setListIndex(int(Bedarfszeilen(QStringLiteral("Gruenlandboden.")).indexOf(m_angaben->bodenvorrat)) + 1);
        cboLeguminosen.setListIndex(int(Bedarfszeilen(QStringLiteral("Leguminosen.")).indexOf(m_angaben->leguminosen)) + 1);
        txtLeguminosenanteil.setValue(optional(m_angaben->leguminosenanteil));
        // The entries of Tabelle 8 serve grassland and multi-cut forage alone.
        for (Control* c : std::initializer_list<Control*>{&cboNutzung, &txtTrockenmasse, &txtRohprotein, &cboBodenvorrat,
                                                          &cboLeguminosen, &txtLeguminosenanteil})
            c->setEnabled(gruenland);
        txtNachtragTag.setStoredText(gespeichert ? gespeichert->nachtragTag.toString(QStringLiteral("yyyyMMdd")) : QString());
        txtGrund.setText(gespeichert ? gespeichert->nachtragGrund : QString());
        ersatzZeigen();
        linienZeigen(gespeichert);
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), QStringLiteral("Duengebedarf"), fehler, Fehlermodus::Laden);
    }
}

void AusDuengebedarf::ersatzZeigen()
{
    m_ersatzJahre.clear();
    // Grassland's scheme takes the dry-matter yield as typed, not the recorded yields' average.
    if (m_angaben && !m_angaben->zeile.startsWith(QStringLiteral("Gruenland."))) {
        const Ertragsmittel mittel = ErtragsmittelBestimmen(RegelnAm(regeltag(), lageDesSchlags()), *m_angaben);
        m_ersatzJahre = mittel.ersetzbar;
    }
    const bool laedt = m_laedt;
    m_laedt = true;
    for (int i = 0; i < ErsatzAnzahl(); ++i) {
        CheckBox& box = chkErsatz(i);
        const bool gezeigt = i < int(m_ersatzJahre.size());
        box.setVisible(gezeigt);
        if (!gezeigt) {
            box.setValue(0);
            continue;
        }
        const int jahr = m_ersatzJahre[std::size_t(i)];
        const auto ertrag = [&](int j) {
            const auto it = m_angaben->ertraege.find(j);
            return it == m_angaben->ertraege.end() ? QStringLiteral("–") : SprachZahl(it->second, 1);
        };
        box.setCaption(text(QStringLiteral("chkErsatz"), QString(), QStringLiteral("jahr")).arg(QString::number(jahr), ertrag(jahr), ertrag(jahr - 1)));
        const auto& gewaehlt = m_angaben->ersatzjahre;
        box.setValue(std::find(gewaehlt.begin(), gewaehlt.end(), jahr) != gewaehlt.end() ? 1 : 0);
    }
    panErsatz.setVisible(!m_ersatzJahre.empty());
    m_laedt = laedt;
}

void AusDuengebedarf::linienZeigen(const std::optional<GespeicherterBedarf>& gespeichert)
{
    lstLinien.Clear();
    m_ermittlung = DuengebedarfErmitteln(RegelnAm(regeltag(), lageDesSchlags()), angabenAusFenster());
    for (const QString& zeile : Linientexte())
        lstLinien.AddItem(zeile);
    QStringList hinweise = m_ermittlung.fehler + m_ermittlung.begrenzt;
    hinweise.prepend(gespeichert ? text(QStringLiteral("lblHinweis"), QString(), QStringLiteral("gespeichert"))
                                       .arg(gespeichert->tag.toString(QStringLiteral("dd.MM.yyyy")))
                                 : text(QStringLiteral("lblHinweis"), QString(), QStringLiteral("ungespeichert")));
    if (!m_angaben->vorfruchtAus.isEmpty())
        hinweise << text(QStringLiteral("lblHinweis"), QString(), QStringLiteral("vorfrucht"))
                        .arg(QString::number(m_angaben->erntejahr - 1), m_angaben->vorfruchtAus);
    if (!m_angaben->zwischenfruchtAus.isEmpty())
        hinweise << text(QStringLiteral("lblHinweis"), QString(), QStringLiteral("zwischenfrucht"))
                        .arg(QString::number(m_angaben->erntejahr - 1), m_angaben->zwischenfruchtAus);
    const QDate tag = tagDes(txtTag);
    if (tag.isValid() && regeltag() != tag)
        hinweise << text(QStringLiteral("lblHinweis"), QString(), QStringLiteral("regeltag"))
                        .arg(QString::number(Jahr()), regeltag().toString(QStringLiteral("dd.MM.yyyy")));
    if (lageDesSchlags().gebiet == QLatin1String("rot"))
        hinweise << text(QStringLiteral("lblHinweis"), QString(), QStringLiteral("rot"));
    lblHinweis.setCaption(hinweise.join(u'\n'));
}

QDate AusDuengebedarf::regeltag() const
{
    return Bedarfsregeltag(Jahr(), tagDes(txtTag));
}

CheckBox& AusDuengebedarf::chkErsatz(int index) const
{
    if (index < 0 || index >= ErsatzAnzahl())
        raise(err::SubscriptOutOfRange);
    return *m_chkErsatz[std::size_t(index)];
}

int AusDuengebedarf::ErsatzJahr(int index) const
{
    return index >= 0 && index < int(m_ersatzJahre.size()) ? m_ersatzJahre[std::size_t(index)] : 0;
}

void AusDuengebedarf::nminZeigen(const Database& db, const QDate& tag)
{
    // The field piece's latest sample up to the day, by its layers: another plot's sample is never shown, nor
    // stored under this one.
    NumberBox* felder[3] = {&txtNmin1, &txtNmin2, &txtNmin3};
    for (NumberBox* f : felder)
        f->setValue(Variant::null());
    txtNminTag.setStoredText(QString());
    cboNminMethode.setListIndex(0);
    txtNminQuelle.setText(QString());
    auto letzte = db.openRecordset(QStringLiteral("Select max(Datum) from Nminproben where feldstück = ? and Datum <= ?"),
                                   {Variant(qint32(m_feldstueck)), Variant(tag.toString(QStringLiteral("yyyyMMdd")))});
    if (letzte->IsEOF() || letzte->Fields(0).Value().isNull())
        return;
    const QString datum = letzte->Fields(0).Value().toString();
    txtNminTag.setStoredText(datum);
    for (auto rs = db.openRecordset(QStringLiteral("Select Tiefevon, Tiefebis, Nmin, Methode, Anmerkung from Nminproben where feldstück = ? and Datum = ?"),
                                    {Variant(qint32(m_feldstueck)), Variant(datum)});
         !rs->IsEOF(); rs->MoveNext()) {
        nminMethodeZeigen(rs->Fields(3).Value(), rs->Fields(4).Value());
        for (int i = 0; i < 3; ++i)
            if (rs->Fields(0).Value().toDouble() == SCHICHTEN[i][0] && rs->Fields(1).Value().toDouble() == SCHICHTEN[i][1])
                felder[i]->setValue(rs->Fields(2).Value());
    }
}

void AusDuengebedarf::nminMethodeZeigen(const Variant& methode, const Variant& quelle)
{
    const QString m = methode.isNull() ? QString() : methode.toString().trimmed();
    cboNminMethode.setListIndex(NminDurchProbe(m) ? 0 : std::max(0, int(Nminmethoden().indexOf(m))));
    txtNminQuelle.setText(quelle.isNull() ? QString() : quelle.toString().trimmed());
}

QStringList AusDuengebedarf::Linientexte() const
{
    QStringList zeilen;
    for (const Bedarfslinie& l : gezeigteLinien(m_ermittlung)) {
        const Linienteile t = LinienteileVon(l);
        zeilen << t.nummer + (l.nummer > 0 ? QStringLiteral(". ") : QStringLiteral(" ")) + t.faktor + QStringLiteral(": ")
                      + t.wert + QStringLiteral("   (") + t.quelle + u')';
    }
    return zeilen;
}

Bedarfsangaben AusDuengebedarf::angabenAusFenster() const
{
    Bedarfsangaben a = *m_angaben;
    a.humus = feldwert(txtHumus);
    const QStringList vorfruechte = Bedarfszeilen(QStringLiteral("Vorfrucht.")) + Bedarfszeilen(QStringLiteral("Gemuese."));
    const int v = cboVorfrucht.listIndex() - 1;
    a.vorfrucht = v >= 0 && v < vorfruechte.size() ? vorfruechte.at(v) : QString();
    const QStringList zwischen = Bedarfszeilen(QStringLiteral("Zwischenfrucht."));
    const int z = cboZwischenfrucht.listIndex() - 1;
    a.zwischenfrucht = z >= 0 && z < zwischen.size() ? zwischen.at(z) : QString();
    a.folie = feldwert(txtFolie).value_or(0);
    a.nachtrag = feldwert(txtNachtrag).value_or(0);
    a.ersatzjahre.clear();
    for (int i = 0; i < int(m_ersatzJahre.size()) && i < ErsatzAnzahl(); ++i)
        if (chkErsatz(i).value() == 1)
            a.ersatzjahre.push_back(m_ersatzJahre[std::size_t(i)]);
    if (a.zeile.startsWith(QStringLiteral("Gruenland."))) {
        const auto gewaehlt = [](const ComboBox& c, const QString& art, int leer) {
            const QStringList zeilen = Bedarfszeilen(art);
            const int i = c.listIndex() - leer;
            return i >= 0 && i < zeilen.size() ? zeilen.at(i) : QString();
        };
        if (const QString nutzung = gewaehlt(cboNutzung, QStringLiteral("Gruenland."), 0); !nutzung.isEmpty())
            a.zeile = nutzung;
        a.trockenmasse = feldwert(txtTrockenmasse);
        a.rohprotein = feldwert(txtRohprotein);
        a.bodenvorrat = gewaehlt(cboBodenvorrat, QStringLiteral("Gruenlandboden."), 1);
        a.leguminosen = gewaehlt(cboLeguminosen, QStringLiteral("Leguminosen."), 1);
        a.leguminosenanteil = feldwert(txtLeguminosenanteil);
    }
    return a;
}

void AusDuengebedarf::NminSpeichern()
{
    const QDate tag = tagDes(txtNminTag);
    if (m_feldstueck <= 0 || !tag.isValid()) {
        app().MsgBox(text(QStringLiteral("cmdNmin"), QString(), QStringLiteral("ohneTag")), msg::Information, HinweisTitel);
        return;
    }
    if (!zahlenGueltig())
        return;
    // A published value or a calculation is recorded with what it was taken from (§ 10 Abs. 1 Satz 1 Nr. 3 DüV).
    const QString methode = Nminmethoden().value(std::max(0, cboNminMethode.listIndex()));
    const QString quelle = txtNminQuelle.text().trimmed();
    if (!NminDurchProbe(methode) && quelle.isEmpty()) {
        app().MsgBox(text(QStringLiteral("txtNminQuelle"), QString(), QStringLiteral("fehlt")), msg::Information, HinweisTitel);
        return;
    }
    const NumberBox* felder[3] = {&txtNmin1, &txtNmin2, &txtNmin3};
    Database db = Database::open(Betriebspfad());
    db.beginTrans();
    try {
        // The plot may have gone meanwhile (its record or its field piece deleted in another window).
        auto satz = db.openRecordset(QStringLiteral("Select feldstück from Anbau where Lnummer = ?"),
                                     {Variant(qint32(Anbau()))});
        if (satz->IsEOF() || satz->Fields(0).Value().toLong() != m_feldstueck) {
            satz.reset();
            db.rollback();
            AnbauVerschwunden();
            return;
        }
        satz.reset();
        auto alt = db.openRecordset(QStringLiteral("Select * from Nminproben where feldstück = ? and Datum = ?"),
                                    {Variant(qint32(m_feldstueck)), Variant(tag.toString(QStringLiteral("yyyyMMdd")))});
        for (; !alt->IsEOF(); alt->MoveNext())
            alt->Delete();
        auto neu = db.openRecordset(QStringLiteral("Select * from Nminproben where Lnummer = 0"));
        for (int i = 0; i < 3; ++i) {
            const std::optional<double> wert = feldwert(*felder[i]);
            if (!wert)
                continue;
            neu->AddNew();
            neu->Fields(QStringLiteral("feldstück")).setValue(Variant(qint32(m_feldstueck)));
            neu->Fields(QStringLiteral("Datum")).setValue(Variant(tag.toString(QStringLiteral("yyyyMMdd"))));
            neu->Fields(QStringLiteral("Tiefevon")).setValue(Variant(SCHICHTEN[i][0]));
            neu->Fields(QStringLiteral("Tiefebis")).setValue(Variant(SCHICHTEN[i][1]));
            neu->Fields(QStringLiteral("Nmin")).setValue(Variant(*wert));
            neu->Fields(QStringLiteral("Methode")).setValue(Variant(methode));
            neu->Fields(QStringLiteral("Anmerkung")).setValue(quelle.isEmpty() ? Variant::null() : Variant(quelle));
            neu->Update();
        }
        db.commitTrans();
    } catch (const RuntimeError& fehler) {
        db.rollback();
        FehlerMelden(app(), QStringLiteral("Nminproben"), fehler, Fehlermodus::Speichern);
        return;
    }
    TabelleGeaendert(QStringLiteral("Nminproben"));
    SchlagZeigen();
}

void AusDuengebedarf::Ermitteln()
{
    if (!m_angaben)
        return;
    const QDate tag = tagDes(txtTag);
    if (!tag.isValid()) {
        app().MsgBox(text(QStringLiteral("cmdErmitteln"), QString(), QStringLiteral("ohneTag")), msg::Information,
                     HinweisTitel);
        return;
    }
    try {
        // The inputs the farm gives are read on the day of the determination, the farmer's from the window.
        std::optional<Bedarfsangaben> frisch = BedarfsangabenLesen(Anbau(), tag, lageDesSchlags());
        if (!frisch) {
            AnbauVerschwunden();
            return;
        }
        m_angaben = frisch;
        if (!zahlenGueltig())
            return;
        const Bedarfsangaben a = angabenAusFenster();
        const Bedarfsermittlung e = DuengebedarfErmitteln(RegelnAm(regeltag(), lageDesSchlags()), a);
        if (!e.ermittelt()) {
            app().MsgBox(e.fehler.join(u'\n'), msg::Information, HinweisTitel);
            return;
        }
        if (e.nachtrag > 0 && (txtGrund.text().trimmed().isEmpty() || !tagDes(txtNachtragTag).isValid())) {
            app().MsgBox(text(QStringLiteral("cmdErmitteln"), QString(), QStringLiteral("ohneGrund")), msg::Information,
                         HinweisTitel);
            return;
        }
        DuengebedarfSpeichern(Anbau(), tag, a, e, lageDesSchlags().gebiet == QLatin1String("alle") ? QString() : lageDesSchlags().gebiet,
                              txtGrund.text(), tagDes(txtNachtragTag));
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), QStringLiteral("Duengebedarf"), fehler, Fehlermodus::Speichern);
        return;
    }
    TabelleGeaendert(QStringLiteral("Duengebedarf"));
    SchlagZeigen();
    summeZeigen();
}

void AusDuengebedarf::AnbauVerschwunden()
{
    app().MsgBox(TextHolen(QStringLiteral("Duengebedarf"), QStringLiteral("ohneAnbau")), msg::Information, HinweisTitel);
    schlaegeLaden();
}

namespace {

struct Gespeichert {
    long anbau = 0;
    QString schlag, kultur, gebiet;
    double flaeche = 0, bedarf = 0;
    std::optional<double> phosphat;
};

// Every stored determination of a crop year, in the plan's order.
std::vector<Gespeichert> gespeicherteLesen(int jahr)
{
    std::vector<Gespeichert> alle;
    const Database db = Database::open(Betriebspfad());
    auto rs = db.openRecordset(
        QStringLiteral("Select a.Lnummer, a.feldstücknummer, a.feldstückbezeichnung, a.Teilbezeichnung, "
                       "a.kulturbezeichnung, a.teilfläche, d.Bedarf, d.Nachtrag, d.Gebiet, d.Phosphat from Duengebedarf d inner "
                       "join Anbau a on d.Anbau = a.Lnummer where a.Variante = 0 and a.Jahr = ? order by "
                       "a.feldstücknummer, a.Teil, a.Lnummer"),
        {Variant(jahr)});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        Gespeichert g;
        g.anbau = rs->Fields(0).Value().toLong();
        g.schlag = (rs->Fields(1).Value().toString() + u' ' + rs->Fields(2).Value().toString().trimmed() + u' '
                    + (rs->Fields(3).Value().isNull() ? QString() : rs->Fields(3).Value().toString().trimmed()))
                       .trimmed();
        g.kultur = rs->Fields(4).Value().toString().trimmed();
        g.flaeche = rs->Fields(5).Value().isNull() ? 0 : rs->Fields(5).Value().toDouble();
        g.bedarf = (rs->Fields(6).Value().isNull() ? 0 : rs->Fields(6).Value().toDouble())
                   + (rs->Fields(7).Value().isNull() ? 0 : rs->Fields(7).Value().toDouble());
        g.gebiet = rs->Fields(8).Value().isNull() ? QString() : rs->Fields(8).Value().toString().trimmed();
        if (!rs->Fields(9).Value().isNull())
            g.phosphat = rs->Fields(9).Value().toDouble();
        alle.push_back(g);
    }
    return alle;
}

// What Anlage 5 asks of the farm under its Nr. 1: its name with its number, that tell it apart, and its size in ha of
// agricultural area, the plan's main crops of the crop year.
struct Betriebsangaben {
    QString bezeichnung;
    double flaeche = 0;
};
Betriebsangaben betriebsangabenLesen(int jahr)
{
    Betriebsangaben b;
    const Database db = Database::open(Betriebspfad());
    auto rs = db.openRecordset(QStringLiteral("Select Betriebname, Betriebsnummer from Allgemein"));
    if (!rs->IsEOF()) {
        const auto feld = [&](int i) { return rs->Fields(i).Value().isNull() ? QString() : rs->Fields(i).Value().toString().trimmed(); };
        b.bezeichnung = feld(0);
        if (const QString nummer = feld(1); !nummer.isEmpty())
            b.bezeichnung += (b.bezeichnung.isEmpty() ? QString() : QStringLiteral(", ")) + nummer;
    }
    rs.reset();
    auto flaeche = db.openRecordset(QStringLiteral("Select sum(teilfläche) from Anbau where Variante = 0 and frucht = 1 and Jahr = ?"),
                                    {Variant(jahr)});
    if (!flaeche->IsEOF() && !flaeche->Fields(0).Value().isNull())
        b.flaeche = flaeche->Fields(0).Value().toDouble();
    return b;
}

Rechtsstand rechtDesJahres(int jahr)
{
    return RegelnAm(Erntejahrstichtag(jahr), BetriebslandLesen());
}

// The farm's sums over the stored determinations, the exemption of § 13a Abs. 2 Nr. 1 by the dressings of the
// year's red plots once the year is over.
Betriebsbedarf summieren(int jahr, const std::vector<Gespeichert>& alle)
{
    std::vector<Flaechenbedarf> flaechen;
    for (const Gespeichert& g : alle)
        flaechen.push_back({g.flaeche, g.bedarf, g.gebiet == QLatin1String("rot"), g.phosphat});
    return BetriebsbedarfSummieren(rechtDesJahres(jahr), flaechen, AufgebrachterStickstoff(jahr),
                                   DuengejahrVorbei(jahr, QDate::currentDate()));
}

} // namespace

void AusDuengebedarf::summeZeigen()
{
    lblSumme.setCaption(QString());
    if (Jahr() <= 0)
        return;
    try {
        const std::vector<Gespeichert> alle = gespeicherteLesen(Jahr());
        const Betriebsbedarf b = summieren(Jahr(), alle);
        QString t = text(QStringLiteral("lblSumme"), QString(), QStringLiteral("gesamt"))
                        .arg(QString::number(alle.size()), zahl(b.gesamt));
        if (b.phosphat)
            t += u'\n' + text(QStringLiteral("lblSumme"), QString(), QStringLiteral("phosphat")).arg(zahl(b.phosphat));
        const Rechtsstand recht = rechtDesJahres(Jahr());
        const QString gesamtGrenze = QStringLiteral("Bedarf.Rot.Ausnahme.Gesamt");
        const QString mineralGrenze = QStringLiteral("Bedarf.Rot.Ausnahme.Mineralisch");
        const bool grenzen = recht.hat(gesamtGrenze) && recht.hat(mineralGrenze);
        if (b.ausgenommen)
            t += u'\n' + text(QStringLiteral("lblSumme"), QString(), QStringLiteral("ausgenommen"))
                             .arg(zahl(b.rot), zahl(b.rotGesamtN), zahl(b.rotMineralischN),
                                  zahl(recht.zahl(gesamtGrenze)), zahl(recht.zahl(mineralGrenze)));
        if (b.rotVerringert) {
            t += u'\n' + text(QStringLiteral("lblSumme"), QString(), QStringLiteral("rot")).arg(zahl(b.rot), zahl(*b.rotVerringert));
            if (b.rotGesamtN && grenzen)
                t += u'\n' + text(QStringLiteral("lblSumme"), QString(), QStringLiteral("gaben"))
                                 .arg(zahl(b.rotGesamtN), zahl(b.rotMineralischN), zahl(recht.zahl(gesamtGrenze)),
                                      zahl(recht.zahl(mineralGrenze)));
        }
        lblSumme.setCaption(t);
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), QStringLiteral("Duengebedarf"), fehler, Fehlermodus::Laden);
    }
}

void AusDuengebedarf::zeileDrucken(std::int16_t prozent, const Bedarfslinie& l)
{
    LLFortschritt(app(), prozent);
    LLTabelleUebergeben(app(), 0, QStringLiteral("Allgemein"));
    const auto wert = [this](const QString& name, const QString& t) { LLWertDefinieren(app(), 4, true, name, 0, 0, t); };
    for (const char* kopf : KOEPFE)
        wert(QStringLiteral("Kopf.") + s(kopf), text(QStringLiteral("Kopf"), s(kopf)));
    wert(QStringLiteral("Datenzeile.Erntejahr"), QString::number(Jahr()));
    wert(QStringLiteral("Datenzeile.Schlag"), cboSchlag.text());
    wert(QStringLiteral("Datenzeile.Tag"), txtTag.text());
    const Linienteile t = LinienteileVon(l);
    wert(QStringLiteral("Datenzeile.Zeile"), t.nummer);
    wert(QStringLiteral("Datenzeile.Faktor"), t.faktor);
    wert(QStringLiteral("Datenzeile.Wert"), t.wert);
    wert(QStringLiteral("Datenzeile.Quelle"), t.quelle);
    wert(QStringLiteral("Datenzeile.Nachtrag"), txtGrund.text().trimmed());
    LLDatensatzDrucken(app());
}

void AusDuengebedarf::flaecheDrucken(std::int16_t prozent, long anbau, const QString& schlag, const QString& kultur,
                                     double flaeche, double bedarf, std::optional<double> phosphat,
                                     const QString& gebiet)
{
    LLFortschritt(app(), prozent);
    LLTabelleUebergeben(app(), 0, QStringLiteral("Allgemein"));
    const auto wert = [this](const QString& name, const QString& t) { LLWertDefinieren(app(), 4, true, name, 0, 0, t); };
    for (const char* kopf : KOEPFE)
        wert(QStringLiteral("Kopf.") + s(kopf), text(QStringLiteral("Kopf"), s(kopf)));
    const Betriebsbedarf b = summieren(Jahr(), gespeicherteLesen(Jahr()));
    const Betriebsangaben betrieb = betriebsangabenLesen(Jahr());
    wert(QStringLiteral("Datenzeile.Erntejahr"), QString::number(Jahr()));
    // Anlage 5 Nr. 1: the farm, its size, the fertilisation year and the day the total is made.
    wert(QStringLiteral("Datenzeile.Betrieb"), betrieb.bezeichnung);
    LLZahlDefinieren(app(), QStringLiteral("Datenzeile.BetriebFlaeche"), betrieb.flaeche);
    const QString tagesformat = QStringLiteral("dd.MM.yyyy");
    wert(QStringLiteral("Datenzeile.Duengejahr"), DuengejahrBeginn(Jahr()).toString(tagesformat) + QStringLiteral(" – ")
                                                      + DuengejahrEnde(Jahr()).toString(tagesformat));
    wert(QStringLiteral("Datenzeile.Erstellt"), QDate::currentDate().toString(tagesformat));
    wert(QStringLiteral("Datenzeile.Schlag"), anbau > 0 ? schlag : QString());
    wert(QStringLiteral("Datenzeile.Kultur"), kultur);
    wert(QStringLiteral("Datenzeile.Gebiet"), gebiet);
    LLZahlDefinieren(app(), QStringLiteral("Datenzeile.Flaeche"), flaeche);
    LLZahlDefinieren(app(), QStringLiteral("Datenzeile.Bedarf"), bedarf);
    LLZahlDefinieren(app(), QStringLiteral("Datenzeile.Phosphat"), phosphat);
    LLZahlDefinieren(app(), QStringLiteral("Datenzeile.SummePhosphat"), b.phosphat);
    LLZahlDefinieren(app(), QStringLiteral("Datenzeile.Summe"), b.gesamt);
    LLZahlDefinieren(app(), QStringLiteral("Datenzeile.SummeRot"), b.rot);
    LLZahlDefinieren(app(), QStringLiteral("Datenzeile.SummeRotVerringert"), b.rotVerringert);
    LLDatensatzDrucken(app());
}

void AusDuengebedarf::DatenAufbereiten(const QString& modus)
{
    const bool anlage5 = gewaehltesProjekt().contains(QStringLiteral("Anlage5"), Qt::CaseInsensitive);
    try {
        if (modus == QLatin1String("TestUebergabe")) {
            if (anlage5)
                flaecheDrucken(100, 1, QStringLiteral("Schlag"), QStringLiteral("Kultur"), 1, 1, 1.0, QString());
            else
                zeileDrucken(100, {2, QStringLiteral("linie2"), 1.0, QStringLiteral("DüV"), QString()});
            return;
        }
        if (anlage5) {
            const std::vector<Gespeichert> alle = gespeicherteLesen(Jahr());
            if (alle.empty()) {
                KeineDatenMelden();
                KeineDaten = 1;
                return;
            }
            for (std::size_t i = 0; i < alle.size(); ++i)
                flaecheDrucken(LLProzent(std::int32_t(i + 1), std::int32_t(alle.size())), alle[i].anbau, alle[i].schlag,
                               alle[i].kultur, alle[i].flaeche, alle[i].bedarf, alle[i].phosphat,
                               alle[i].gebiet == QLatin1String("rot") ? text(QStringLiteral("Kopf"), QStringLiteral("rot")) : QString());
            return;
        }
        if (m_ermittlung.linien.empty()) {
            KeineDatenMelden();
            KeineDaten = 1;
            return;
        }
        const std::vector<Bedarfslinie> linien = gezeigteLinien(m_ermittlung);
        for (std::size_t i = 0; i < linien.size(); ++i)
            zeileDrucken(LLProzent(std::int32_t(i + 1), std::int32_t(linien.size())), linien[i]);
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), caption(), fehler, Fehlermodus::Teilung);
        KeineDaten = 1;
    }
}

void DuengebedarfEinrichten()
{
    BerichtsfensterAnmelden(QStringLiteral("AusDuengebedarf"),
                            [](Application& app) -> Form& { return app.form<AusDuengebedarf>(); });
}

} // namespace fq
