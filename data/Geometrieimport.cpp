#include "data/Geometrieimport.h"

#include "data/Geometriepruefung.h"
#include "platform/db/Recordset.h"
#include "platform/geo/Geometry.h"
#include "resources/schema/GeometryRows.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace fq {

namespace {

constexpr double QuadratmeterJeHektar = 10000.0;

// The names a column goes by in the eAMA download and the common German exports.
int Spalte(const QList<geo::FieldInfo>& felder, std::initializer_list<const char*> namen)
{
    for (const char* name : namen) {
        for (int i = 0; i < felder.size(); ++i) {
            if (felder[i].name.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

QString Wert(const geo::Feature& objekt, int spalte)
{
    return spalte >= 0 && spalte < objekt.values.size() ? objekt.values[spalte].trimmed() : QString();
}

// A whole number as the files write it ("12", "12.0", "012"); 0 for none.
int Nummer(const QString& text)
{
    bool ok = false;
    const double wert = text.toDouble(&ok);
    return ok && std::isfinite(wert) && wert == std::floor(wert) && std::abs(wert) < 2e9 ? int(wert) : 0;
}

// The area an invalid polygon's repair gives it; none where GEOS cannot repair it (a ring it cannot read at all).
std::optional<double> ReparierteFlaeche(const geo::Geometry& geometrie, int messsystem)
{
    try {
        return geo::areaSquareMetres(geo::madeValid(geometrie), messsystem) / QuadratmeterJeHektar;
    } catch (const geo::GeoError& fehler) {
        if (fehler.problem() == geo::GeoProblem::ModuleMissing)
            throw;
        return std::nullopt;
    }
}

std::optional<double> Hektar(const QString& text)
{
    bool ok = false;
    const double wert = text.toDouble(&ok);
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

struct Betriebsteil {
    int lnummer = 0;
    int feldstueck = 0;
    int feldstuecknummer = 0;
    int schlagnummer = 0;
    QString bezeichnung;
    double flaeche = 0;
    bool vergeben = false;
};

QList<Betriebsteil> Feldstuecke(const Database& db)
{
    QList<Betriebsteil> alle;
    for (auto rs = db.openRecordset(QStringLiteral("Select Lnummer, MFANummer, bezeichnung, fläche from Feldstücke "
                                                   "where Aktiv <> 0 and nummer > 0 order by nummer"));
         !rs->IsEOF(); rs->MoveNext()) {
        const int lnummer = rs->Fields(0).Value().toLong();
        alle.append({lnummer, lnummer, int(rs->Fields(1).Value().isNull() ? 0 : rs->Fields(1).Value().toLong()), 0,
                     rs->Fields(2).Value().isNull() ? QString() : rs->Fields(2).Value().toString(),
                     rs->Fields(3).Value().isNull() ? 0.0 : rs->Fields(3).Value().toDouble()});
    }
    return alle;
}

QList<Betriebsteil> Schlaege(const Database& db, int jahr)
{
    QList<Betriebsteil> alle;
    for (auto rs = db.openRecordset(
             QStringLiteral("Select a.Lnummer, a.feldstück, f.MFANummer, a.MFASchlagnummer, f.bezeichnung, a.teilfläche "
                            "from Anbau a inner join Feldstücke f on f.Lnummer = a.feldstück "
                            "where a.Jahr = ? and a.Variante = 0 and a.frucht = 1 order by f.nummer, a.Teil"),
             {Variant::integer(std::int16_t(jahr))});
         !rs->IsEOF(); rs->MoveNext()) {
        const auto zahl = [&](int i) { return rs->Fields(i).Value().isNull() ? 0 : int(rs->Fields(i).Value().toLong()); };
        alle.append({zahl(0), zahl(1), zahl(2), zahl(3), rs->Fields(4).Value().isNull() ? QString() : rs->Fields(4).Value().toString(),
                     rs->Fields(5).Value().isNull() ? 0.0 : rs->Fields(5).Value().toDouble()});
    }
    return alle;
}

void BetriebsteilSetzen(Vorschauzeile& zeile, const Betriebsteil& teil, bool schlaege)
{
    zeile.feldstueck = teil.feldstueck;
    zeile.anbau = schlaege ? teil.lnummer : 0;
    zeile.feldstuecknummer = teil.feldstuecknummer;
    zeile.schlagnummer = teil.schlagnummer;
    zeile.bezeichnung = teil.bezeichnung;
    zeile.erfasst = teil.flaeche;
}

} // namespace

bool FlaecheWeichtAb(double erfasst, double polygon)
{
    const double unterschied = std::abs(polygon - erfasst);
    return unterschied > 0.05 || unterschied > 0.01 * std::abs(erfasst);
}

bool Vorschauzeile::flaecheWeichtAb() const
{
    return erfasst && polygonflaeche && FlaecheWeichtAb(*erfasst, *polygonflaeche);
}

Spaltenzuordnung SpaltenVorschlagen(const QList<geo::FieldInfo>& felder)
{
    Spaltenzuordnung s;
    s.feldstueck = Spalte(felder, {"FS_NR", "FSNR", "FELDSTUECK", "FELDSTÜCK", "FS_NUMMER"});
    s.schlag = Spalte(felder, {"SL_NR", "SLNR", "SCHLAGNR", "SCHLAG_NR", "SCHLAG"});
    s.kennung = Spalte(felder, {"FS_KENNUNG", "FLIK"});
    s.teilschlag = Spalte(felder, {"TEILSCHLAG", "TEILSCHLAGNR"});
    s.nutzung = Spalte(felder, {"SNAR_CODE", "KULTURCODE", "NUTZCODE"});
    s.bezeichnung = Spalte(felder, {"SNAR_BEZEI", "SNAR_BEZEICHNUNG", "KULTURNAME", "KULTUR"});
    s.flaeche = Spalte(felder, {"SL_FLAECHE", "SL_FLAECHE_BRUTTO_HA", "FS_FLAECHE", "FLAECHE_HA", "FLAECHE"});
    return s;
}

QList<int> AngeboteneSysteme()
{
    return {31287, 25832, 25833, 4326};
}

Importvorschau VorschauErstellen(const Database& db, const geo::LayerContents& inhalt, const Spaltenzuordnung& spalten,
                                 int jahr, const QString& quelldatei)
{
    Importvorschau vorschau{jahr, spalten.schlaege(), quelldatei, {}};
    QList<Betriebsteil> teile = vorschau.schlaege ? Schlaege(db, jahr) : Feldstuecke(db);
    QHash<qint64, int> nachNummer;   // (field-piece number, plot number) -> index into teile
    const auto schluessel = [](int fs, int sl) { return (qint64(fs) << 32) | quint32(sl); };
    QMultiHash<int, int> schlagNurNachNummer;
    for (int i = 0; i < teile.size(); ++i) {
        const Betriebsteil& t = teile[i];
        if (vorschau.schlaege) {
            if (t.schlagnummer > 0) {
                nachNummer.insert(schluessel(t.feldstuecknummer, t.schlagnummer), i);
                schlagNurNachNummer.insert(t.schlagnummer, i);
            }
        } else if (t.feldstuecknummer > 0) {
            nachNummer.insert(schluessel(t.feldstuecknummer, 0), i);
        }
    }
    const int messsystem = Messsystem(db);
    QList<Vorschauzeile> ohneBetrieb;
    bool flaechig = false;
    for (const geo::Feature& objekt : inhalt.features) {
        Vorschauzeile zeile;
        zeile.objekt = objekt.id;
        zeile.kennung = Wert(objekt, spalten.kennung);
        zeile.teilschlag = Wert(objekt, spalten.teilschlag);
        zeile.nutzung = Wert(objekt, spalten.nutzung);
        zeile.nutzungsname = Wert(objekt, spalten.bezeichnung);
        zeile.dateiflaeche = Hektar(Wert(objekt, spalten.flaeche));
        zeile.feldstuecknummer = Nummer(Wert(objekt, spalten.feldstueck));
        zeile.schlagnummer = Nummer(Wert(objekt, spalten.schlag));
        zeile.geometrie = objekt.geometry;
        const bool polygon = !objekt.geometry.isEmpty() && geo::isAreal(objekt.geometry);
        if (polygon) {
            flaechig = true;
            zeile.ungueltig = geo::invalidity(objekt.geometry);
            if (!zeile.ungueltig)
                zeile.polygonflaeche = geo::areaSquareMetres(objekt.geometry, messsystem) / QuadratmeterJeHektar;
            else
                zeile.reparierteFlaeche = ReparierteFlaeche(objekt.geometry, messsystem);
        }
        int treffer = -1;
        if (polygon && vorschau.schlaege && zeile.schlagnummer > 0) {
            if (spalten.feldstueck >= 0) {
                treffer = nachNummer.value(schluessel(zeile.feldstuecknummer, zeile.schlagnummer), -1);
            } else if (schlagNurNachNummer.count(zeile.schlagnummer) == 1) {
                treffer = schlagNurNachNummer.value(zeile.schlagnummer);
            }
        } else if (polygon && !vorschau.schlaege && zeile.feldstuecknummer > 0) {
            treffer = nachNummer.value(schluessel(zeile.feldstuecknummer, 0), -1);
        }
        // A second feature of the same number finds its field piece or plot taken: it stands without.
        if (treffer >= 0 && !teile[treffer].vergeben) {
            teile[treffer].vergeben = true;
            BetriebsteilSetzen(zeile, teile[treffer], vorschau.schlaege);
            vorschau.zeilen.append(zeile);
        } else {
            zeile.art = Zuordnung::OhneBetrieb;
            ohneBetrieb.append(zeile);
        }
    }
    if (!flaechig)
        throw geo::GeoError(geo::GeoProblem::NoAreas, quelldatei, QStringLiteral("no polygon among %1 features").arg(inhalt.features.size()));
    vorschau.zeilen += ohneBetrieb;
    for (const Betriebsteil& t : teile) {
        if (t.vergeben)
            continue;
        Vorschauzeile zeile;
        zeile.art = Zuordnung::OhneGeometrie;
        BetriebsteilSetzen(zeile, t, vorschau.schlaege);
        vorschau.zeilen.append(zeile);
    }
    return vorschau;
}

bool GeometrieVorhanden(const Database& db, int jahr, bool schlaege)
{
    auto rs = db.openRecordset(QStringLiteral("Select count(*) from Geometrien where Jahr = ? and ") +
                                   (schlaege ? QStringLiteral("Anbau <> 0") : QStringLiteral("Anbau = 0")),
                               {Variant::integer(std::int16_t(jahr))});
    return rs->Fields(0).Value().toLong() > 0;
}

int GeometrieSchreiben(Database& db, const Importvorschau& vorschau, const Importauswahl& auswahl, const QString& heute)
{
    // Everything that can fail of the geometry is done before the transaction opens.
    QList<std::pair<const Vorschauzeile*, geo::Geometry>> schreiben;
    for (int i = 0; i < vorschau.zeilen.size(); ++i) {
        const Vorschauzeile& z = vorschau.zeilen[i];
        if (z.art != Zuordnung::Zugeordnet)
            continue;
        if (!z.ungueltig)
            schreiben.append({&z, z.geometrie});
        else if (auswahl.reparieren.contains(i))
            schreiben.append({&z, geo::madeValid(z.geometrie)});
    }
    Transaction ganz(db);
    for (auto alt = db.openRecordset(QStringLiteral("Select * from Geometrien where Jahr = ? and ") +
                                         (vorschau.schlaege ? QStringLiteral("Anbau <> 0") : QStringLiteral("Anbau = 0")),
                                     {Variant::integer(std::int16_t(vorschau.jahr))});
         !alt->IsEOF(); alt->MoveNext())
        alt->Delete();
    auto zeilen = db.openRecordset(QStringLiteral("Select * from Geometrien where Lnummer = 0"));
    for (const auto& [z, geometrie] : schreiben)
        schema::appendGeometry(db, *zeilen,
                               {vorschau.jahr, z->feldstueck, z->anbau, geometrie, z->kennung,
                                z->schlagnummer > 0 ? QString::number(z->schlagnummer) : QString(), z->teilschlag,
                                vorschau.quelldatei, heute});
    for (int i : auswahl.flaecheUebernehmen) {
        const Vorschauzeile& z = vorschau.zeilen.value(i);
        if (z.art != Zuordnung::Zugeordnet)
            continue;
        const std::optional<double> flaeche =
            z.polygonflaeche ? z.polygonflaeche : (auswahl.reparieren.contains(i) ? z.reparierteFlaeche : std::nullopt);
        if (!flaeche)
            continue;
        const double gerundet = std::round(*flaeche * 10000.0) / 10000.0;
        auto satz = vorschau.schlaege
                        ? db.openRecordset(QStringLiteral("Select teilfläche from Anbau where Lnummer = ?"), {z.anbau})
                        : db.openRecordset(QStringLiteral("Select fläche from Feldstücke where Lnummer = ?"), {z.feldstueck});
        if (satz->IsEOF())
            continue;
        satz->Edit();
        satz->Fields(0).setValue(vorschau.schlaege ? Variant(Currency::fromDouble(gerundet)) : Variant(gerundet));
        satz->Update();
    }
    ganz.commit();
    return int(schreiben.size());
}

} // namespace fq
