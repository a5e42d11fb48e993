/*
 * Builds the settings page for nitrogen limits, permitted fertilisers and plant protection groups,
 * and three codings. Amounts and check boxes are tied to fields of TBetriebsEinstellungen through
 * m_zahlen and m_schalter; the codings are loaded and copied by hand because they are stored with
 * padding. Separately, uebernehmen takes the amounts on the page, asks, and passes them to
 * StickstoffUebernehmen, which writes them into three tables in one transaction and reports the
 * number of rows, or leaves behind the name of the table it was working on.
 */
#include "settings/EinstBeschraenkungen.h"

#include "data/Datenpfad.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Einstellungen.h"
#include "ui/Texte.h"

namespace fq {

namespace {

// A box left blank counts as an amount of zero, so the calculation and the database never receive
// Null from here.
Currency betrag(const NumberBox& feld)
{
    const Variant v = feld.value();
    return v.isNull() || v.isEmpty() ? Currency() : v.toCurrency();
}

// Whole numbers for the question only. An amount of 170.4 would read 170 there, while the Currency
// value itself is written without rounding.
QString zahltext(const Currency& c) { return QString::number(c.toDouble(), 'f', 0); }

} // namespace

// Returns the number of rows written per table. tabelle is set as the work goes on, so it still
// tells the caller which table was in hand when an exception ends the function and there is no
// return value.
Uebernahmeergebnis StickstoffUebernehmen(int jahr, const Currency& ausWirtschaftsduenger,
                                         const Currency& ausMineralduenger, const Currency& gesamt,
                                         QString& tabelle)
{
    Database db = Database::open(Betriebspfad());
    // Declared after db, so it is destroyed before the connection it belongs to. An exception from
    // any of the three tables skips the commit at the end.
    Transaction ganzOderGarNicht(db);
    const auto schreiben = [&](const QString& name, const QString& sql, const QList<Variant>& werte) {
        // Set before the query is opened, so that a failure to open the table is reported under
        // its name too.
        tabelle = name;
        auto rs = db.openRecordset(sql, werte);
        int zeilen = 0;
        // A table without matching rows skips the loop and counts as 0, which is not an error.
        while (!rs->IsEOF()) {
            rs->Edit();
            rs->Fields(QStringLiteral("Stickstoffmenge")).setValue(Variant(ausWirtschaftsduenger));
            rs->Fields(QStringLiteral("Stickstoffmenge2")).setValue(Variant(ausMineralduenger));
            rs->Fields(QStringLiteral("Stickstoffmenge3")).setValue(Variant(gesamt));
            rs->Update();
            rs->MoveNext();
            ++zeilen;
        }
        return zeilen;
    };
    Uebernahmeergebnis e;
    // Feldstücke and Kulturen are master data and are updated in every row. Anbau is limited to
    // the given year, so the amounts of other years stay as they are.
    e.feldstuecke = schreiben(QStringLiteral("Feldstücke"), QStringLiteral("Select * from Feldstücke"), {});
    e.kulturen = schreiben(QStringLiteral("Kulturen"), QStringLiteral("Select * from Kulturen"), {});
    e.anbau = schreiben(QStringLiteral("Anbau"), QStringLiteral("Select * from Anbau where Jahr = ?"),
                        {Variant(std::int32_t(jahr))});
    // Reached only when all three tables have been written; the counts are returned after the
    // commit, so they describe stored rows.
    ganzOderGarNicht.commit();
    return e;
}

EinstBeschraenkungen::EinstBeschraenkungen(Application& app)
    : Einstellungsseite(app, QStringLiteral("EinstBeschraenkungen"), QStringLiteral(" Einstellung Beschränkung"))
    , Frame1(this, QStringLiteral("Frame1"))
    , Frame2(this, QStringLiteral("Frame2"))
    , Frame3(this, QStringLiteral("Frame3"))
    , Frame4(this, QStringLiteral("Frame4"))
    , panWirtschaftsduenger(this, QStringLiteral("panWirtschaftsdünger"))
    , txtWirtschaftsduenger(this, QStringLiteral("txtWirtschaftsdünger"))
    , panMineralduenger(this, QStringLiteral("panMineraldünger"))
    , txtMineralduenger(this, QStringLiteral("txtMineraldünger"))
    , panGesamt(this, QStringLiteral("panGesamt"))
    , txtGesamt(this, QStringLiteral("txtGesamt"))
    , cmdUebernahme(this, QStringLiteral("cmdUebernahme"))
    , chkDuengerart{CheckBox(this, QStringLiteral("chkMineralduenger")),
                    CheckBox(this, QStringLiteral("chkWirtschaftsdünger")),
                    CheckBox(this, QStringLiteral("chkErnterückstände")),
                    CheckBox(this, QStringLiteral("chkSonstigeDünger"))}
    , chkPflanzenschutz{CheckBox(this, QStringLiteral("chkHerbizide")), CheckBox(this, QStringLiteral("chkInsektizide")),
                        CheckBox(this, QStringLiteral("chkFungizide")),
                        CheckBox(this, QStringLiteral("chkWachstumgsregulatoren")),
                        CheckBox(this, QStringLiteral("chkBeitzmittel")), CheckBox(this, QStringLiteral("chkNetzmittel")),
                        CheckBox(this, QStringLiteral("chkSonstigePflanzenschutzmittel"))}
    , txtCode{TextBox(this, QStringLiteral("txtCode1")), TextBox(this, QStringLiteral("txtCode2")),
              TextBox(this, QStringLiteral("txtCode3"))}
{
    tabAllgemein.addTab(QStringLiteral("Allgemeine Einstellungen"));
    Frame1.setCaption(QStringLiteral("Welche Stickstoffmengen dürfen lt. CC-Bestimmungen gedüngt werden"));
    Frame2.setCaption(QStringLiteral("Welche Düngerarten dürfen verwendet werden"));
    Frame3.setCaption(QStringLiteral("Welche Pflanzenschutzmittelgruppen dürfen verwendet werden"));
    Frame4.setCaption(QStringLiteral("Codierung"));
    panWirtschaftsduenger.setCaption(QStringLiteral(" N ab Lager aus Wirtschaftsdüngern kg/ha:"));
    panMineralduenger.setCaption(QStringLiteral(" N aus Mineraldüngern kg/ha:"));
    panGesamt.setCaption(QStringLiteral(" N feldfallend gesamt:"));
    cmdUebernahme.setCaption(QStringLiteral("N-Mengen in Stammdaten und akt. Erntejahr übernehmen"));
    // Captions, check boxes and member pointers are matched by index alone. Entry 0 is
    // "Mineraldünger" here, chkMineralduenger in the initialiser list and Duengerart1 further
    // down, so a new or moved entry has to change in all three places.
    const char* duenger[4] = {"Mineraldünger", "Wirtschaftsdünger", "Ernterückstände", "Sonstige Dünger"};
    const char* schutz[7] = {"Herbizide", "Insektizide", "Fungizide", "Wachstumsregulatoren", "Beitzmittel",
                             "Netzmittel", "Sonstige Pflanzenschutzmittel"};
    for (size_t i = 0; i < 4; ++i)
        chkDuengerart[i].setCaption(QString::fromUtf8(duenger[i]));
    for (size_t i = 0; i < 7; ++i)
        chkPflanzenschutz[i].setCaption(QString::fromUtf8(schutz[i]));
    // Matches the three characters to which eigeneKopieren pads a coding, so nothing typed is cut
    // off there.
    for (TextBox& t : txtCode)
        t.setMaxLength(3);

    using E = TBetriebsEinstellungen;
    const QString f = QStringLiteral("##0");
    m_zahlen = {
        Betragsfeld(txtWirtschaftsduenger, &E::Stickstoffmenge, 0, 999, f),
        Betragsfeld(txtMineralduenger, &E::Stickstoffmenge2, 0, 999, f),
        Betragsfeld(txtGesamt, &E::Stickstoffmenge3, 0, 999, f),
    };
    std::int16_t E::*const arten[4] = {&E::Duengerart1, &E::Duengerart2, &E::Duengerart3, &E::Duengerart4};
    std::int16_t E::*const gruppen[7] = {&E::Pflschmgruppe1, &E::Pflschmgruppe2, &E::Pflschmgruppe3,
                                         &E::Pflschmgruppe4, &E::Pflschmgruppe5, &E::Pflschmgruppe6,
                                         &E::Pflschmgruppe7};
    // The entries keep the addresses of the check boxes. That works because the boxes are members
    // of the page and do not move while it exists.
    for (size_t i = 0; i < 4; ++i)
        m_schalter.push_back({&chkDuengerart[i], arten[i], -1});
    for (size_t i = 0; i < 7; ++i)
        m_schalter.push_back({&chkPflanzenschutz[i], gruppen[i], -1});

    // Enter: the amounts, the boxes, the codings, then OK.
    std::vector<Control*> kette = {&txtWirtschaftsduenger, &txtMineralduenger, &txtGesamt};
    for (CheckBox& c : chkDuengerart)
        kette.push_back(&c);
    for (CheckBox& c : chkPflanzenschutz)
        kette.push_back(&c);
    for (TextBox& t : txtCode)
        kette.push_back(&t);
    // The chain has 3 amounts, 4 + 7 boxes and 3 codings, 17 controls in all. For i = 16 there is
    // no successor, so the last coding gets an empty function in place of a target.
    for (size_t i = 0; i < kette.size(); ++i) {
        // The lambda below copies this pointer. A reference would dangle, since the variable ends
        // with each pass of the loop while the function is kept in m_folgen.
        Control* naechstes = i + 1 < kette.size() ? kette[i + 1] : nullptr;
        m_folgen.push_back({kette[i], naechstes ? std::function<Control*()>([naechstes] { return naechstes; })
                                                : std::function<Control*()>()});
    }
    // The codings stand in neither m_zahlen nor m_schalter, so they are handed over here by
    // address.
    einrichten({&txtCode[0], &txtCode[1], &txtCode[2]});
    cmdUebernahme.onClick = [this] { uebernehmen(); };

    // Takes the half-open range from von up to but not including bis: 0 to 4 and 4 to 7 split the
    // seven groups into rows of four and three without a gap or a repeat. It is generic because
    // the two arrays differ in length and so in type.
    const auto reihe = [](auto& feld, size_t von, size_t bis) {
        std::vector<LayoutNode> r;
        for (size_t i = von; i < bis; ++i)
            r.push_back(layout::item(feld[i]));
        r.push_back(layout::stretch());
        return layout::row(std::move(r));
    };
    setLayout(layout::column({
        layout::tabs(tabAllgemein,
                     {layout::column({
                         layout::group(Frame1, {layout::field(panWirtschaftsduenger, txtWirtschaftsduenger, 6),
                                                layout::field(panMineralduenger, txtMineralduenger, 6),
                                                layout::field(panGesamt, txtGesamt, 6),
                                                layout::row({layout::item(cmdUebernahme), layout::stretch()})}),
                         layout::group(Frame2, {reihe(chkDuengerart, 0, 4)}),
                         layout::group(Frame3, {reihe(chkPflanzenschutz, 0, 4), reihe(chkPflanzenschutz, 4, 7)}),
                         layout::group(Frame4, {layout::row({layout::item(txtCode[0], 0, 5),
                                                             layout::item(txtCode[1], 0, 5),
                                                             layout::item(txtCode[2], 0, 5), layout::stretch()})}),
                         layout::stretch(),
                     })}),
        layout::row({layout::item(cmdOK), layout::stretch(), layout::item(cmdschliessen)}),
    }));
}

void EinstBeschraenkungen::eigeneLaden()
{
    const QString* codes[3] = {&BetriebsEinstellungen.Codierung1, &BetriebsEinstellungen.Codierung2,
                               &BetriebsEinstellungen.Codierung3};
    for (size_t i = 0; i < 3; ++i) {
        QString c = *codes[i];
        // A fixed-length text can contain NUL characters, which trimmed() does not remove. They go
        // first, so that blanks next to them become outer blanks and are trimmed as well.
        c.remove(QChar(0));
        txtCode[i].setText(c.trimmed());
    }
}

// A coding is a fixed text of three characters, blank-padded.
void EinstBeschraenkungen::eigeneKopieren()
{
    QString* codes[3] = {&BetriebsEinstellungen.Codierung1, &BetriebsEinstellungen.Codierung2,
                         &BetriebsEinstellungen.Codierung3};
    // "A1" is stored as "A1" and one blank, an empty box as three blanks. The last argument cuts
    // anything longer to three characters. Loading trims the padding again, so it never shows in
    // the box.
    for (size_t i = 0; i < 3; ++i)
        *codes[i] = txtCode[i].text().trimmed().leftJustified(3, QLatin1Char(' '), true);
}

// The amounts shown on the page (saved or not) go into the master data and the remembered year, after a question;
// the page's own state stays as it was.
void EinstBeschraenkungen::uebernehmen()
{
    // The boxes are checked first, so an amount the page would not accept cannot reach the
    // database by this way either.
    if (!FelderKontrollieren())
        return;
    // The year comes from the remembered setting, not from a field of this page. An empty setting
    // or one such as "2020a" fails the conversion and ends in the message, before any question is
    // asked.
    const QString jahrText = EinstellungLesen(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr")).trimmed();
    bool ganz = false;
    const int jahr = jahrText.toInt(&ganz);
    if (!ganz) {
        app().MsgBox(TextHolen(name(), QStringLiteral("Erntejahr"), QString(), QStringLiteral("fehler")), msg::Critical,
                     FehlerTitel);
        return;
    }
    // Read once before the question, so the amounts the user confirms are the ones written. Their
    // order matches the columns Stickstoffmenge, Stickstoffmenge2 and Stickstoffmenge3.
    const Currency n1 = betrag(txtWirtschaftsduenger);
    const Currency n2 = betrag(txtMineralduenger);
    const Currency n3 = betrag(txtGesamt);
    const auto text = [](const char* eigenschaft) {
        return TextHolen(QStringLiteral("EinstBeschraenkungen"), QStringLiteral("cmdUebernahme"), QString(),
                         QString::fromLatin1(eigenschaft));
    };
    // The year fills the lowest numbered placeholder of the text, and the three amounts then fill
    // the next three in a single call. A translation may therefore reorder them but must keep
    // their numbers.
    const QString frage = text("frage").arg(jahr).arg(zahltext(n1), zahltext(n2), zahltext(n3));
    // The second button, No, is the default, so pressing Enter without reading changes nothing.
    // Any answer but Yes leaves as well.
    if (app().MsgBox(frage, msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel) != msg::Yes)
        return;
    // Declared outside the try block because the handler needs it after the block has been left.
    QString tabelle;
    try {
        Uebernahmeergebnis e;
        {
            // The inner braces end the wait cursor before the result is shown. On an exception it
            // is destroyed on the way to the handler, so the error message does not appear under
            // it either.
            WaitCursor sanduhr(app());
            e = StickstoffUebernehmen(jahr, n1, n2, n3, tabelle);
        }
        app().MsgBox(text("ergebnis").arg(e.feldstuecke).arg(e.kulturen).arg(e.anbau), msg::Information, InfoTitel);
    } catch (const RuntimeError& fehler) {
        // Names the table that was being written, for example Kulturen when the second step
        // failed, followed by the description from the exception.
        app().MsgBox(text("fehler").arg(tabelle) + QStringLiteral("\n\n") + fehler.description(), msg::Critical,
                     FehlerTitel);
    }
}

} // namespace fq
