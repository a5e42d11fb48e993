/*
 * Turns a runtime error number into its German description, taken from a table fixed at compile
 * time. Both public functions look the number up through the same binary search, so the rows must
 * stay in ascending order, which a compile-time check enforces. One returns the table's text as it
 * is; the other passes that text to platformText under keys built from the number. A number
 * without a row is no failure: it yields one general sentence.
 */
#include "platform/runtime/ErrorTable.h"

#include "platform/runtime/PlatformText.h"

#include <algorithm>
#include <array>

namespace fq {

namespace {

// The texts are string literals, so nothing here is owned or freed. Neighbouring literals without
// a comma between them are joined into one string, while a comma starts the next member; in the
// row for 3022 that comma divides `text` from `more`.
struct ErrorText {
    int number;
    const char* text;   // UTF-8
    // A description too long for one row of the text table goes on here, after a blank.
    const char* more = nullptr;
};

// Sorted by number: looked up by binary search.
constexpr std::array kErrors{
    ErrorText{3, "Return ohne GoSub"},
    ErrorText{5, "Unzulässiger Prozeduraufruf oder ungültiges Argument"},
    ErrorText{6, "Überlauf"},
    ErrorText{7, "Nicht genügend Speicher"},
    ErrorText{9, "Index außerhalb des gültigen Bereichs"},
    ErrorText{10, "Datenfeld ist unveränderlich oder momentan gesperrt"},
    ErrorText{11, "Division durch Null"},
    ErrorText{13, "Typen unverträglich"},
    ErrorText{14, "Nicht genügend Zeichenfolgenspeicher"},
    ErrorText{20, "Resume ohne Fehler"},
    ErrorText{28, "Nicht genügend Stapelspeicher"},
    ErrorText{35, "Sub oder Function nicht definiert"},
    ErrorText{48, "Fehler beim Laden einer DLL"},
    ErrorText{51, "Interner Fehler"},
    ErrorText{52, "Dateiname oder -nummer falsch"},
    ErrorText{53, "Datei nicht gefunden"},
    ErrorText{54, "Dateimodus falsch"},
    ErrorText{55, "Datei bereits geöffnet"},
    ErrorText{57, "Fehler beim Lesen von oder Schreiben auf Gerät"},
    ErrorText{58, "Datei existiert bereits"},
    ErrorText{59, "Falsche Datensatzlänge"},
    ErrorText{61, "Datenträger voll"},
    ErrorText{62, "Einlesen hinter Dateiende"},
    ErrorText{63, "Falsche Datensatznummer"},
    ErrorText{67, "Zu viele Dateien"},
    ErrorText{68, "Gerät nicht verfügbar"},
    ErrorText{70, "Zugriff verweigert"},
    ErrorText{71, "Datenträger nicht bereit"},
    ErrorText{74, "Umbenennen bei Angabe unterschiedlicher Laufwerke nicht möglich"},
    ErrorText{75, "Fehler beim Zugriff auf Pfad/Datei"},
    ErrorText{76, "Pfad nicht gefunden"},
    ErrorText{91, "Objektvariable oder With-Blockvariable nicht festgelegt"},
    ErrorText{92, "For-Schleife nicht initialisiert"},
    ErrorText{93, "Ungültige Musterzeichenfolge"},
    ErrorText{94, "Unzulässige Verwendung von Null"},
    ErrorText{380, "Unzulässiger Eigenschaftswert"},
    ErrorText{381, "Unzulässiger Index für Eigenschaftsfeld"},
    ErrorText{383, "Eigenschaft ist schreibgeschützt"},
    ErrorText{400, "Formular wird bereits angezeigt; kann nicht modal angezeigt werden"},
    ErrorText{424, "Objekt erforderlich"},
    ErrorText{438, "Objekt unterstützt diese Eigenschaft oder Methode nicht"},
    ErrorText{440, "Automatisierungsfehler"},
    ErrorText{457, "Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet"},
    ErrorText{481, "Ungültiges Bild"},
    ErrorText{482, "Druckerfehler"},
    ErrorText{3001, "Ungültiges Argument."},
    ErrorText{3010, "Tabelle existiert bereits."},
    ErrorText{3011, "Das Datenbankmodul konnte das Objekt nicht finden."},
    ErrorText{3012, "Objekt existiert bereits."},
    ErrorText{3020, "Update oder CancelUpdate ohne AddNew oder Edit."},
    ErrorText{3021, "Kein aktueller Datensatz."},
    ErrorText{3022,
              "Die an der Tabelle gewünschten Änderungen wurden nicht durchgeführt, da der Index, "
              "Primärschlüssel oder die Beziehung mehrfach vorkommende Werte enthalten würde.",
              "Ändern Sie die Daten in den Feldern, die gleiche Daten enthalten, entfernen Sie den Index, oder "
              "definieren Sie den Index neu, damit doppelte Einträge möglich sind, und versuchen Sie es "
              "erneut."},
    ErrorText{3024, "Datei nicht gefunden."},
    ErrorText{3026, "Nicht genügend Speicherplatz auf dem Datenträger."},
    ErrorText{3027, "Aktualisieren nicht möglich. Datenbank oder Objekt ist schreibgeschützt."},
    ErrorText{3031, "Die Datei ist beschädigt oder keine Datenbank."},
    ErrorText{3034,
              "Sie haben versucht, einen Commit oder Rollback für eine Transaktion durchzuführen, ohne "
              "vorher mit BeginTrans zu beginnen."},
    ErrorText{3043, "Datenträger- oder Netzwerkfehler."},
    ErrorText{3044,
              "Der Pfad ist ungültig. Stellen Sie sicher, dass der Pfadname richtig geschrieben ist und "
              "dass eine Verbindung zu dem Server besteht, auf dem sich die Datei befindet."},
    ErrorText{3045, "Die Datei konnte nicht verwendet werden; sie wird bereits verwendet."},
    ErrorText{3049, "Die Datenbank kann nicht geöffnet werden. Sie ist beschädigt oder keine Datenbank."},
    ErrorText{3051,
              "Das Datenbankmodul kann die Datei nicht öffnen. Sie wird bereits von einem anderen "
              "Benutzer exklusiv verwendet, oder Sie benötigen Berechtigungen zum Anzeigen der Daten."},
    ErrorText{3059, "Der Vorgang wurde abgebrochen."},
    ErrorText{3061, "Zu wenige Parameter."},
    ErrorText{3070, "Das Datenbankmodul erkennt einen Namen im Ausdruck nicht als gültigen Feldnamen oder Ausdruck."},
    ErrorText{3075, "Syntaxfehler (fehlender Operator) in Abfrageausdruck."},
    ErrorText{3078,
              "Das Datenbankmodul kann die Eingabetabelle oder Abfrage nicht finden. Stellen Sie sicher, "
              "dass sie existiert und der Name richtig geschrieben ist."},
    ErrorText{3079,
              "Das angegebene Feld kann sich auf mehrere Tabellen beziehen, die im FROM-Abschnitt der "
              "SQL-Anweisung aufgeführt sind."},
    ErrorText{3085, "Undefinierte Funktion in Ausdruck."},
    ErrorText{3163,
              "Das Feld ist zu klein für die Datenmenge, die Sie hinzufügen wollten. Versuchen Sie, "
              "weniger Daten einzufügen."},
    ErrorText{3164, "Feld kann nicht aktualisiert werden."},
    ErrorText{3167, "Datensatz ist gelöscht."},
    ErrorText{3191, "Feld kann nicht mehrfach definiert werden."},
    ErrorText{3197,
              "Das Datenbankmodul hat den Vorgang angehalten, da Sie und ein anderer Benutzer "
              "gleichzeitig versuchen, dieselben Daten zu ändern."},
    ErrorText{3200,
              "Der Datensatz kann nicht gelöscht oder geändert werden, da die Tabelle verknüpfte "
              "Datensätze enthält."},
    ErrorText{3201,
              "Sie können keinen Datensatz hinzufügen oder ändern, da ein Datensatz in der verknüpften "
              "Tabelle erforderlich ist."},
    ErrorText{3204, "Datenbank existiert bereits."},
    ErrorText{3251, "Der Vorgang wird für diesen Objekttyp nicht unterstützt."},
    ErrorText{3260, "Die Daten sind zurzeit von einem anderen Benutzer gesperrt."},
    ErrorText{3264, "Keine Felder definiert - Tabellendefinition kann nicht angefügt werden."},
    ErrorText{3265, "Element in dieser Auflistung nicht gefunden."},
    ErrorText{3283, "Primärschlüssel existiert bereits."},
    ErrorText{3284, "Index ist bereits vorhanden."},
    ErrorText{3314,
              "Das Feld kann keinen Nullwert enthalten, da die Eigenschaft Eingabe erforderlich auf "
              "Ja festgelegt ist. Geben Sie einen Wert in dieses Feld ein."},
    ErrorText{3315, "Feld darf keine Zeichenfolge der Länge Null sein."},
    ErrorText{3317, "Ein oder mehrere Werte werden durch eine Gültigkeitsregel der Tabelle verhindert."},
    ErrorText{3343, "Nicht erkanntes Datenbankformat."},
    ErrorText{3376, "Tabelle existiert nicht."},
    ErrorText{3380, "Feld ist in der Tabelle bereits vorhanden."},
    ErrorText{3420, "Objekt ungültig oder nicht mehr festgelegt."},
    ErrorText{32755, "Abbrechen gewählt."},
    ErrorText{35601, "Element nicht gefunden"},
    ErrorText{35602, "Schlüssel ist nicht eindeutig"},
};

// Compares each row with the one before. Equal numbers fail as well as falling ones, so a number
// can't stand twice: 52, 53, 53 is refused just like 53, 52.
constexpr bool sortedByNumber()
{
    for (std::size_t i = 1; i < kErrors.size(); ++i)
        if (kErrors[i - 1].number >= kErrors[i].number)
            return false;
    return true;
}
// In an unsorted table the binary search could miss a row that exists, and the error would show
// the general text. Here a misplaced row stops the build instead.
static_assert(sortedByNumber(), "error table must be sorted by number");

// Returns a pointer into the constant table, valid for the whole run, or null when the number has
// no row; callers test for null before using it.
const ErrorText* known(int number)
{
    const auto it = std::lower_bound(kErrors.begin(), kErrors.end(), number,
                                     [](const ErrorText& e, int n) { return e.number < n; });
    // lower_bound stops at the first row whose number isn't smaller, which need not be a match: 8
    // stops at the row for 9 and gives null. The test for the end must come first, since a number
    // above 35602 leaves no row to read.
    return it != kErrors.end() && it->number == number ? &*it : nullptr;
}

// Shared by both functions below. It names no number, so a caller that wants to show one must add
// it.
const char* const UnknownError = "Anwendungs- oder objektdefinierter Fehler";

} // namespace

// Goes past platformText and so depends on nothing but the table.
QString germanErrorDescription(int number)
{
    const ErrorText* e = known(number);
    if (!e)
        return QString::fromUtf8(UnknownError);
    // The blank between the two parts is added here, so neither part should end or begin with one.
    // Both are UTF-8 and must be decoded as such, or the umlauts would come out garbled.
    return e->more ? QString::fromUtf8(e->text) + QLatin1Char(' ') + QString::fromUtf8(e->more) : QString::fromUtf8(e->text);
}

// The keys take three shapes: 13 asks for Laufzeitfehler/13//, 3022 with its two parts for
// Laufzeitfehler/3022/1/ and Laufzeitfehler/3022/2/, and an unknown number for the element
// "unbekannt". The built-in text goes along as the last argument each time.
QString errorDescription(int number)
{
    static const QString formular = QStringLiteral("Laufzeitfehler");
    const ErrorText* e = known(number);
    // Unknown numbers share one element, so the number itself is not in the key and a single text
    // entry serves them all.
    if (!e)
        return platformText(formular, QStringLiteral("unbekannt"), QString::fromUtf8(UnknownError));
    // The number in decimal is part of the key, so renumbering a row also detaches it from a text
    // kept under the old number.
    const QString element = QString::number(number);
    // Giving a row a second part changes its keys: the one without a part number is then no longer
    // asked for, but those ending in /1/ and /2/ are. Each part is fetched by itself and joined
    // with a blank, as in germanErrorDescription.
    if (!e->more)
        // text keys: Laufzeitfehler/*//
        return platformText(formular, element, QString::fromUtf8(e->text));
    // text keys: Laufzeitfehler/*/1/
    // text keys: Laufzeitfehler/*/2/
    return platformText(formular, element, QStringLiteral("1"), QString(), QString::fromUtf8(e->text)) + QLatin1Char(' ')
         + platformText(formular, element, QStringLiteral("2"), QString(), QString::fromUtf8(e->more));
}

} // namespace fq
