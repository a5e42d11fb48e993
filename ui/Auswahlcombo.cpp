/*
 * Fills, narrows and checks the row list behind a lookup combo, with SQL text chosen by a kind
 * number. Loading and searching each build a statement in a function of their own, hand it to the
 * data source and refresh it; checking then walks the rows the data source holds at that moment.
 * The combo's tag carries the key between the steps: loading puts it into most statements, and a
 * successful check overwrites it. Loading, searching and checking each number their kinds
 * separately, so a number valid for one must not simply be passed to another.
 */
#include "ui/Auswahlcombo.h"

#include "platform/db/DataSource.h"
#include "platform/forms/Form.h"
#include "platform/forms/LookupCombo.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Feldpruefung.h"

#include <QRegularExpression>
#include <functional>
#include <limits>
#include <optional>

namespace fq {

namespace {

// These double as the search mode: ComboSuchen sets one of them as the combo's list field and
// compares with it on later keystrokes to tell a name search from a number search.
const QString ByName = QStringLiteral("Bezeichnung");
const QString ByNumber = QStringLiteral("Nummer");

// A key as it enters a statement: a whole number, nothing else.
QString key(const QString& text)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]+$"));
    const QString trimmed = Trim(text);
    // Keys are pasted into the SQL text rather than bound, so anything but digits with an optional
    // minus has to stop here. " 12 " becomes "12"; an empty text, "1.5" and "+3" raise.
    if (!wholeNumber.match(trimmed).hasMatch())
        raise(err::DbSyntaxError);
    return trimmed;
}

// Kinds 3, 5, 8 and 9 do not look at the tag. Kinds 1, 2, 4 and 7 need a whole number in it and
// raise on an empty one.
QString listStatement(std::int16_t art, const QString& tag, const QString& wert)
{
    switch (art) {
    case 1:
        return QStringLiteral("Select * from Kulturen where aktiv <> 0 or lnummer = %1 order by nummer").arg(key(tag));
    case 2: {
        const QString v = key(wert);
        // A variety marked -1 is offered for every crop, one with a positive mark only where one
        // of its five crop columns holds the key. With value "12" and tag "40", %1 becomes 12 in
        // all five places and %2 becomes 40, so row 40 is listed even when inactive.
        return QStringLiteral("Select * from Sorten where aktiv = -1 or (aktiv > 0 and (Kultur1 = %1 or Kultur2 = %1 "
                              "or Kultur3 = %1 or Kultur4 = %1 or Kultur5 = %1)) or lnummer = %2 order by nummer")
            .arg(v, key(tag));
    }
    case 3:
        return QStringLiteral("Select * from Entwicklungsstadien where aktiv = 1 and Gruppe = %1 order by nummer")
            .arg(key(wert));
    case 4:
        return QStringLiteral("Select * from Ausgleichszahlungen where aktiv <> 0 or lnummer = %1 order by nummer")
            .arg(key(tag));
    case 5:
        return QStringLiteral("Select * from Fruchtfolgen where aktiv <> 0 order by nummer");
    case 6:
        // An empty tag drops the whole condition here instead of raising, so this list also loads
        // for a combo that has no key yet.
        return QStringLiteral("Select * from Maßnahmenarten where aktiv <> 0 ")
            + (Trim(tag).isEmpty() ? QString() : QStringLiteral("or lnummer = ") + key(tag))
            + QStringLiteral(" order by nummer");
    case 7:
        return QStringLiteral("Select * from Feldstücke where aktiv <> 0 or lnummer = %1 order by nummer").arg(key(tag));
    case 8:
        return QStringLiteral("Select Jahr from Anbau where variante = 0 group by Jahr order by Jahr");
    case 9:
        return wert;
    default:
        return QString();
    }
}

// The narrowed statement of a name search; the typed text is its one bound value.
QString searchStatement(std::int16_t art, const QString& wert)
{
    // Just the table name is filled in here; the question mark stays for the value that
    // ComboSuchen binds.
    const auto active = [](const QString& table) {
        return QStringLiteral("Select * from %1 where aktiv <> 0 and bezeichnung like ? order by nummer").arg(table);
    };
    switch (art) {
    case 1:
        return active(QStringLiteral("Kulturen"));
    case 2: {
        const QString v = key(wert);
        return QStringLiteral("Select * from Sorten where aktiv = -1 or (aktiv <> 0 and (Kultur1 = %1 or Kultur2 = %1 "
                              "or Kultur3 = %1 or Kultur4 = %1 or Kultur5 = %1) and bezeichnung like ?) "
                              "order by nummer")
            .arg(v);
    }
    case 3:
        return QStringLiteral("Select * from Entwicklungsstadien where aktiv = 1 and Gruppe = %1 and bezeichnung "
                              "like ? order by nummer")
            .arg(key(wert));
    case 4:
        return active(QStringLiteral("Ausgleichszahlungen"));
    case 5:
        return active(QStringLiteral("Fruchtfolgen"));
    case 6:
        return active(QStringLiteral("Feldstücke"));
    case 7:
        return QStringLiteral("Select Jahr from Anbau where Variante = 0 and Jahr like ? group by Jahr order by Jahr");
    case 8:
    case 9:
        return wert;
    default:
        return QString();
    }
}

// What a check kind compares and what the combo receives from the matching row.
struct CheckKind {
    // Empty: the kind compares otherwise (year, part, crop and variety).
    QString nameColumn;
    QString tagColumn;
    std::function<QString(Recordset&)> display;
};

// A number without an entry, such as 6, gives nothing, and AuswahlPruefen in mode 1 then reports
// an input error whatever was typed.
std::optional<CheckKind> checkKind(std::int16_t art)
{
    const auto numberAndName = [](const char* number, const char* name) {
        // Copies the two pointers, since the returned function outlives this call; they must point
        // to text that stays alive, as string literals do.
        return [=](Recordset& rs) { return NummerUndName(rs[number].Value(), rs[name].Value()); };
    };
    switch (art) {
    case 0:
        return CheckKind{QStringLiteral("bezeichnung"), QStringLiteral("lnummer"), numberAndName("nummer", "bezeichnung")};
    case 4:
        return CheckKind{QStringLiteral("bezeichnung"), QStringLiteral("nummer"), numberAndName("nummer", "bezeichnung")};
    case 5:
        return CheckKind{QStringLiteral("Name"), QStringLiteral("lnummer"), numberAndName("nummer", "Name")};
    case 7:
        return CheckKind{QStringLiteral("Kurzbezeichnung"), QStringLiteral("lnummer"),
                         [](Recordset& rs) { return Trim(CStr(rs["Kurzbezeichnung"].Value())); }};
    case 1:
        return CheckKind{QString(), QStringLiteral("Jahr"),
                         [](Recordset& rs) { return QStringLiteral("  ") + Trim(CStr(rs["Jahr"].Value())); }};
    case 2:
        return CheckKind{QString(), QStringLiteral("Teil"),
                         [](Recordset& rs) { return Space(6) + Trim(CStr(rs["Teil"].Value())); }};
    case 3:
        return CheckKind{QString(), QStringLiteral("kultur"), [](Recordset& rs) {
                             return NummerUndName(rs["kulturnummer"].Value(), rs["kulturbezeichnung"].Value())
                                 + QStringLiteral(" / ")
                                 + NummerUndName(rs["Sortenummer"].Value(), rs["SorteBezeichnung"].Value());
                         }};
    default:
        return std::nullopt;
    }
}

// Moves to the first row that matches; false when none does.
bool findRow(Recordset& rs, const std::function<bool(Recordset&)>& matches)
{
    if (rs.RecordCount() == 0)
        return false;
    // The recordset is left on the match, which AuswahlPruefen relies on when it reads the key and
    // the display text afterwards.
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        if (matches(rs))
            return true;
    return false;
}

// A Null column matches nothing, not even a Null value.
bool equals(const Variant& column, const Variant& value)
{
    return !column.isNull() && column == value;
}

} // namespace

QString NummerUndName(const Variant& nummer, const Variant& name)
{
    // 12 and "Weizen" give "  12 Weizen". AuswahlPruefen reads the number back from the first four
    // characters, so the width must stay the same in both places.
    return Right(Space(4) + Trim(CStr(nummer)), 4) + QLatin1Char(' ') + Trim(CStr(name));
}

void AuswahllisteLaden(DataSource& daten, std::int16_t art, LookupCombo& combo, const QString& wert)
{
    daten.setRecordSource(listStatement(art, combo.tag(), wert));
    daten.Refresh();
}

void ComboSuchen(DataSource& daten, std::int16_t art, LookupCombo& combo, const QString& wert,
                 const QString& listenfeld)
{
    combo.OpenCombo();
    const QString typed = Trim(combo.text());
    // The mode is chosen at a length of one and kept for longer texts; deleting back to one
    // character chooses again.
    if (typed.size() == 1) {
        if (art == 7 || art == 8)
            combo.setListField(ByName);
        else if (typed.at(0).isDigit() && typed.at(0).unicode() < 128)
            combo.setListField(listenfeld.isEmpty() ? ByNumber : listenfeld);
        else
            combo.setListField(listenfeld.isEmpty() ? ByName : listenfeld);
    }
    // Searching by number leaves the list as it is: the combo's own completion finds the number.
    if (combo.listField() != ByName && combo.listField() != listenfeld)
        return;
    // Reached in name mode, and for a typed digit too when a listenfeld is given, since both
    // branches above then set that field.
    const QString statement = searchStatement(art, wert);
    // This range must agree with searchStatement: its kinds 1 to 7 hold exactly one question mark,
    // while the others add none. Typed "We" is bound as "We*".
    if (art >= 1 && art <= 7)
        daten.setRecordSource(statement, {Variant(typed + QLatin1Char('*'))});
    else
        daten.setRecordSource(statement);
    daten.Refresh();
}

std::int16_t AuswahlPruefen(Form& formular, DataSource& daten, std::int16_t modus, LookupCombo& combo,
                            std::int16_t art, std::int32_t sorte, std::int16_t leerErlaubt,
                            const QString& schluessel1, const QString& schluessel2)
{
    if (modus == 0)
        return 0;
    if (modus != 1)
        return 1;

    bool matched = false;
    const QString typed = Trim(combo.text());
    const std::optional<CheckKind> kind = checkKind(art);
    if (!typed.isEmpty() && kind) {
        Recordset& rs = daten.recordset();
        if (rs.RecordCount() > 0) {
            rs.MoveLast();
            rs.MoveFirst();
        }
        // 32767 rows pass, 32768 raise.
        if (rs.RecordCount() > std::numeric_limits<std::int16_t>::max())
            raise(err::Overflow);

        if (!kind->nameColumn.isEmpty()) {
            // Null names are passed over before the conversion to text, which would raise on them.
            matched = findRow(rs, [&](Recordset& r) {
                const Variant name = r[kind->nameColumn].Value();
                return !name.isNull() && Trim(CStr(name)) == typed;
            });
            // A display text left unchanged is found here: "  12 Weizen" equals no plain name, but
            // its first four characters give 12. Names are tried first, so a name made of digits
            // wins over a row with that number.
            if (!matched) {
                // The number a list entry starts with: its first four characters.
                const Variant number = Variant(Round(Val(Left(combo.text() + Space(4), 4))));
                matched = findRow(rs, [&](Recordset& r) { return equals(r["nummer"].Value(), number); });
            }
        } else if (art == 1) {
            const Variant year = Variant::integer(CInt(Variant(combo.text())));
            matched = findRow(rs, [&](Recordset& r) { return equals(r["Jahr"].Value(), year); });
        } else if (art == 2) {
            std::int16_t part = 0;
            try {
                part = CInt(Variant(combo.text()));
            } catch (const RuntimeError&) {
                part = 0;   // letters only: part 0
            }
            matched = findRow(rs, [&](Recordset& r) { return equals(r["Teil"].Value(), Variant::integer(part)); });
        } else {
            // The crop comes from the tag and the variety from the parameter, so the typed text
            // only has to be non-empty; a match rewrites it in its normal form.
            const Variant crop = Variant::integer(CInt(Variant(combo.tag())));
            matched = findRow(rs, [&](Recordset& r) {
                return equals(r["kultur"].Value(), crop) && equals(r["Sorte"].Value(), Variant(int(sorte)));
            });
        }
        if (matched) {
            // Without a match the tag keeps its earlier key and the text stays as typed.
            combo.setTag(CStr(rs[kind->tagColumn].Value()));
            combo.setText(kind->display(rs));
        }
        // Kind 4 keeps the row's number in the tag, so a chosen row numbered 0 shows as an empty
        // field where the caller allows that; the result is still 1.
        if (art == 4 && leerErlaubt == -1 && Trim(combo.tag()) == QStringLiteral("0"))
            combo.setText(QString());
    }
    if (matched)
        return 1;
    EingabeFehlerMelden(formular, combo, schluessel1, schluessel2);
    combo.SetFocus();
    return 0;
}

} // namespace fq
