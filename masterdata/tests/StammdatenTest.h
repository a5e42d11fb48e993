#pragma once

// The ground of the master-data window tests: a fresh program and data folder with the program's texts and a
// farm database made from the master-data template, a test driver in place of the desktop, and the hub opened
// as the main window's entry opens it.

#include "masterdata/Stammdatenfenster.h"
#include "masterdata/stamm.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/LookupCombo.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TextFiles.h"
#include "testsupport/Geoeffnet.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <gtest/gtest.h>

#include <QFile>
#include <map>
#include <utility>
#include <vector>

namespace fq::test {

using Werte = std::vector<std::pair<QString, Variant>>;

class StammdatenTest : public ::testing::Test {
protected:
    explicit StammdatenTest(Vorlage vorlage = Vorlage::Eingebaut)
    {
        GlobaleZuruecksetzen();
        HinweisTitel = QStringLiteral("Hinweis");
        FehlerTitel = QStringLiteral("Fehler");
        FrageTitel = QStringLiteral("Frage");
        db = Database::open(TestbetriebAnlegen(folders, QStringLiteral("Testbetrieb.mdb"), vorlage));
    }
    ~StammdatenTest() override
    {
        for (Form* f : app().forms())
            f->Unload();
        db.close();
        TextquelleFreigeben();
        GlobaleZuruecksetzen();
    }

    Application& app() { return driver.app(); }
    stamm& hub() { return *app().loadedForm<stamm>(); }

    // Opens the hub and the window of a node, as a user does.
    template <class F> F& oeffnen(const QString& knoten)
    {
        StammdatenZeigen(app());
        driver.chooseNode(hub().tvStammdaten, knoten);
        return gewaehlt(app().loadedForm<F>(), knoten);
    }
    // The window the choice of the node opened; a choice that opened none fails the test there, with the messages
    // shown on the way, instead of going on with a null window.
    template <class F> F& gewaehlt(F* fenster, const QString& knoten)
    {
        QString schritt = QStringLiteral("choosing \"%1\"").arg(knoten);
        for (const TestDriver::ShownBox& box : driver.boxes())
            schritt += QStringLiteral(" (message: %1)").arg(box.prompt);
        return geoeffnet(fenster, schritt);
    }

    // Appends a row and gives its Lnummer.
    Variant anfuegen(const QString& tabelle, const Werte& werte)
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from [%1]").arg(tabelle));
        rs->AddNew();
        for (const auto& [feld, wert] : werte)
            rs->Fields(feld).setValue(wert);
        rs->Update();
        rs->setBookmark(rs->LastModified());
        return rs->Fields(QStringLiteral("Lnummer")).Value();
    }
    // Adds a row to the table and removes it again through the database; with `eineBleibt` another one stays, stored
    // without a name (which a window's row check refuses).
    void zeilenHinUndWeg(const QString& tabelle, bool eineBleibt)
    {
        if (eineBleibt)
            anfuegen(tabelle, {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), 996}});
        const Variant weg = anfuegen(tabelle, {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("nummer"), 997}});
        db.openRecordset(QStringLiteral("Select * from [%1] where Lnummer = ?").arg(tabelle), {weg})->Delete();
    }
    // Deletes the rows a template brought along, all but the built-in one.
    void eigeneZeilenLoeschen(const QString& tabelle)
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from [%1] where Aktiv <> -1").arg(tabelle));
        while (!rs->IsEOF()) {
            rs->Delete();
            rs->MoveNext();
        }
    }
    Variant wert(const QString& sql, const QString& feld, const QList<Variant>& params = {})
    {
        auto rs = db.openRecordset(sql, params);
        if (rs->RecordCount() == 0)
            return Variant();
        rs->MoveFirst();
        return rs->Fields(feld).Value();
    }
    int anzahl(const QString& sql, const QList<Variant>& params = {})
    {
        return db.openRecordset(sql, params)->RecordCount();
    }
    // The numbers the list shows, top to bottom.
    std::vector<int> listenNummern(const Grid& grid)
    {
        std::vector<int> nummern;
        const int spalte = grid.columnIndex(QStringLiteral("Nummer"));
        for (int i = 0; i < grid.rowCount(); ++i)
            nummern.push_back(grid.cellValue(i, spalte).toLong());
        return nummern;
    }
    QString texte(const QString& f, const QString& e, const QString& t, const QString& p)
    {
        return TextHolen(f, e, t, p);
    }
    // The two texts of a field's input-error box.
    QString feldmeldung(const QString& formular, const QString& element)
    {
        return texte(formular, element, QString(), QStringLiteral("fehler1")) + QStringLiteral("\n\n") +
               texte(formular, element, QString(), QStringLiteral("fehler2"));
    }
    // Enters a lookup combo and types the text key by key, so that the first key picks search by number or name.
    void tippen(LookupCombo& combo, const QString& text)
    {
        driver.focus(combo);
        QString bisher;
        for (QChar c : text) {
            bisher += c;
            driver.editText(combo, bisher);
        }
    }
    // A line of the BALIS catalogue: code at 5 to 8, text at 11 to 60, the category last.
    static QString balis(const QString& code, const QString& text, const QString& kategorie)
    {
        return QStringLiteral("    ") + code.rightJustified(4) + QStringLiteral("  ") + text.leftJustified(50) +
               QStringLiteral("   ") + kategorie;
    }
    // The catalogue "balis.txt" of the data folder, in the Windows code page it is delivered in.
    void katalog(const QStringList& zeilen, const QString& ende = QStringLiteral("\r\n"))
    {
        QFile f(folders.dataFile(QStringLiteral("balis.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(os::encodeWindows1252(zeilen.join(ende) + ende));
    }
    // Enters the field and types the text, as a user does.
    void eingeben(Control& feld, const QString& text)
    {
        driver.focus(feld);
        driver.editText(feld, text);
    }

    // Every row of the table by its key, each field as "name=value"; Status left out, which a save writes.
    std::map<int, QStringList> zeilenNachSchluessel(const QString& tabelle)
    {
        std::map<int, QStringList> alle;
        auto rs = db.openRecordset(QStringLiteral("Select * from [%1]").arg(tabelle));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList werte;
            for (int i = 0; i < rs->FieldCount(); ++i)
                if (rs->Fields(i).Name().compare(QStringLiteral("Status"), Qt::CaseInsensitive) != 0)
                    {
                const Variant v = rs->Fields(i).Value();
                werte << rs->Fields(i).Name() + QLatin1Char('=') + (v.isNull() ? QStringLiteral("Null") : v.toString());
            }
            alle[rs->Fields(QStringLiteral("Lnummer")).Value().toLong()] = werte;
        }
        return alle;
    }
    // The fields that differ between two takes of zeilenNachSchluessel, as "key: before -> after".
    static QStringList unterschiede(const std::map<int, QStringList>& vorher, const std::map<int, QStringList>& nachher)
    {
        QStringList anders;
        for (const auto& [lnummer, werte] : vorher) {
            const QStringList jetzt = nachher.count(lnummer) ? nachher.at(lnummer) : QStringList();
            for (int i = 0; i < werte.size(); ++i)
                if (i >= jetzt.size() || jetzt[i] != werte[i])
                    anders << QStringLiteral("%1: %2 -> %3").arg(lnummer).arg(werte[i], i < jetzt.size() ? jetzt[i] : QString());
        }
        return anders;
    }
    // Sets Status of the active rows to a value no save leaves behind, so that a save shows.
    void statusSetzen(const QString& tabelle, int status)
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from [%1] where Aktiv = 1").arg(tabelle));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            rs->Edit();
            rs->Fields(QStringLiteral("Status")).setValue(status);
            rs->Update();
        }
    }
    Stammdatenfenster* offenesStammdatenfenster()
    {
        for (Form* f : app().forms())
            if (auto* s = dynamic_cast<Stammdatenfenster*>(f))
                return s;
        return nullptr;
    }
    // Opens the window of the hub's node, which lists the table's active rows (with `inaktive` its inactive ones,
    // through the activity filter), and pages through every row as a user does: each row entered, its name field
    // touched and the row left, so that leaving it checks and saves it. No message may come.
    void jedeZeileBetretenUndVerlassen(const QString& knoten, const QString& tabelle, bool inaktive = false)
    {
        StammdatenZeigen(app());
        driver.chooseNode(hub().tvStammdaten, knoten);
        Stammdatenfenster* f = offenesStammdatenfenster();
        ASSERT_NE(f, nullptr);
        if (inaktive)
            driver.chooseListEntry(f->cboAktivitaet, 1);
        driver.clearBoxes();
        const int zeilenzahl = f->grdListe.rowCount();
        ASSERT_GT(zeilenzahl, 0);
        EXPECT_EQ(zeilenzahl,
                  anzahl(QStringLiteral("Select * from [%1] where Aktiv = %2").arg(tabelle).arg(inaktive ? 0 : 1)));
        for (int i = 0; i <= zeilenzahl; ++i) {
            driver.chooseGridCell(f->grdListe, i % zeilenzahl, 1);
            ASSERT_EQ(driver.boxCount(), 0) << "row " << i << ": " << driver.lastBox().prompt.toStdString();
            ASSERT_FALSE(f->pruefung.failed()) << "row " << i;
            driver.focus(f->txtBezeichnung);
        }
        f->Unload();
    }

    TempFolders folders;
    TestDriver driver;
    Database db;
};

} // namespace fq::test
