#!/usr/bin/env python3
"""The text keys the program's code asks for, read from the code as Qt's lupdate reads tr() calls.

It finds the calls of the text lookup (TextHolen, DeutschenTextHolen, TextZaehlen), of platformText and of
every function or lambda that only hands its arguments on to one of them (a window's `text(element)` that binds
the window's name, a folder's `Sicherungstext`, ...), the controls a window declares (which the window's
translation looks up by form, control and property) with their design-time captions, and the main window's
bands and tools. An argument is read where it is a string literal, a constant of the code bound to one, an
entry of a constant array of literals (each entry a loop or an index can reach is a key), the window's own
`name()` or a control's `name()`. A caption's window is its class's, or the one a comment "text form:" of its
file declares (a page of a window, controls several windows build on); a caption it cannot place is a fault.

Every key it reads must have a row in the text table (by the lookup's rules), and German has one source: the
German of a platformText call, of a design-time caption and of a main-window band or tool must be the table's
German row. A key with a part the tool cannot read (a variable, a field of the farm) is a dynamic key: it
must carry a comment "text keys:" on its line or one of the six lines above, naming the keys it can reach as
patterns (formular/element/teil/eigenschaft, "*" for any part), each of which must match a row. Run as

    textkeys.py check <source dir> <Texte.tsv> [--stamp FILE]
    textkeys.py list <source dir>                 (every key with its file and line, tab-separated)

`check` prints "file:line: key: what is wrong" for every fault and exits with 1 when there is one.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import texttable  # noqa: E402

SKIPPED_PARTS = {"tests", "bench", "fuzz", "build", "testsupport", ".git", "resources"}

LOOKUPS = {
    # name: (formular, element, teil, eigenschaft) argument positions, German's position, plural
    "TextHolen": ((0, 1, 2, 3), None, False),
    "DeutschenTextHolen": ((0, 1, 2, 3), None, False),
    "TextZaehlen": ((0, 1, 2, 3), None, True),
}
DYNAMIC_MARK = "text keys:"
HEADERS = {}  # wrapper name: the headers that declare it
FORMS = {}    # class: the window's name its constructor gives
BUILT_ON = {}  # class: the classes that derive from it or hold it as a member
CLASSES = set()  # the classes the program's headers define
INHERITED = {}  # member: the (name, index) of the controls files of shared windows declare under it


class Unread(Exception):
    """An argument the tool cannot read from the code."""


class NoLookup(Exception):
    """A call of a function that shares a wrapper's name but is none."""


# The part of a text that the code builds at run time: a key holding it is checked as a pattern.
WILD = "\x00"


# --- reading C++ ------------------------------------------------------------------------------------------------

STRING = re.compile(r'(u8|u|L|U)?"((?:[^"\\\n]|\\.)*)"(_s)?')


def unescape(body):
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        n = body[i + 1]
        if n == "u":
            out.append(chr(int(body[i + 2:i + 6], 16)))
            i += 6
        elif n == "U":
            out.append(chr(int(body[i + 2:i + 10], 16)))
            i += 10
        elif n == "x":
            j = i + 2
            while j < len(body) and body[j] in "0123456789abcdefABCDEF":
                j += 1
            out.append(chr(int(body[i + 2:j], 16)))
            i = j
        else:
            out.append({"n": "\n", "t": "\t", "r": "\r", "0": "\0"}.get(n, n))
            i += 2
    # "\xc3\xa4" in a narrow literal is UTF-8
    text = "".join(out)
    try:
        return text.encode("latin-1").decode("utf-8")
    except (UnicodeEncodeError, UnicodeDecodeError):
        return text


def char_literal_at(text, i):
    """Whether the apostrophe at `i` opens a character literal ('x', u'x', U'x', L'x', u8'x'), not a digit
    separator (1'000)."""
    j = i
    while j > 0 and text[j - 1] in "uUL8" and i - j < 2:
        j -= 1
    return j == 0 or not (text[j - 1].isalnum() or text[j - 1] == "_") and (j == i or not text[j].isdigit())


def blank_comments(text):
    """The text with comments replaced by blanks (line breaks kept), and the comments by line."""
    out = []
    comments = {}
    i = 0
    line = 1
    n = len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            out.append(c)
            i += 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            comments.setdefault(line, []).append(text[i + 2:j])
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            chunk = text[i:j]
            comments.setdefault(line, []).append(chunk)
            out.append(re.sub(r"[^\n]", " ", chunk))
            line += chunk.count("\n")
            i = j
        elif c == '"' or (c == "'" and char_literal_at(text, i)):
            # a string or character literal, raw strings aside
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            if j < n and text[j] == "\n":
                j -= 1  # not a literal after all (an apostrophe of a digit group): the line goes on
            out.append(text[i:j + 1])
            line += text.count("\n", i, j + 1)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out), comments


def matching(text, start):
    """Index after the bracket that closes the one at `start`."""
    pairs = {"(": ")", "{": "}", "[": "]"}
    stack = []
    i = start
    while i < len(text):
        c = text[i]
        if c == "'" and char_literal_at(text, i):
            i += 1
            while i < len(text) and text[i] not in "'\n":
                i += 2 if text[i] == "\\" else 1
        elif c == '"':
            i += 1
            while i < len(text) and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c in pairs:
            stack.append(pairs[c])
        elif c in ")}]":
            if not stack or stack.pop() != c:
                return -1
            if not stack:
                return i + 1
        i += 1
    return -1


def split_top(expr, sep, whole_on_choice=False):
    """The parts of an expression between `sep` outside brackets, strings and template argument lists; with
    whole_on_choice, an expression holding a choice (a ? b : c) is one part."""
    parts, depth, cur, i = [], 0, [], 0
    while i < len(expr):
        c = expr[i]
        if c == '"':
            j = i + 1
            while j < len(expr) and expr[j] != '"':
                j += 2 if expr[j] == "\\" else 1
            cur.append(expr[i:j + 1])
            i = j + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "<" and depth == 0 and re.match(r"\w", expr[i - 1:i] or " "):
            # a template argument list (static_cast<long long>) holds no separator of ours
            j = expr.find(">", i)
            if j > 0 and sep not in expr[i:j]:
                cur.append(expr[i:j + 1])
                i = j + 1
                continue
        if c == sep and depth == 0:
            parts.append("".join(cur).strip())
            cur = []
        elif c == "?" and depth == 0 and whole_on_choice:
            return [expr]
        else:
            cur.append(c)
        i += 1
    parts.append("".join(cur).strip())
    return parts


def split_args(inner):
    parts = split_top(inner, ",")
    return [] if parts == [""] else parts


def line_of(text, pos):
    return text.count("\n", 0, pos) + 1


WRAPPING_CALLS = {"QStringLiteral", "u8", "s", "QString::fromLatin1", "QString::fromUtf8", "QLatin1String",
                  "QString", "QLatin1StringView", "QStringView", "Trim"}


class Scope:
    """What an expression can be read against: a file's constants, form name and controls, a call's
    parameters."""

    def __init__(self, constants, form, controls, params=None):
        self.constants = constants
        self.form = form
        self.controls = controls
        self.params = params or {}

    def value(self, expr):
        """The text of the expression, with WILD where a part of it is built at run time."""
        e = expr.strip()
        if e in ("", "QString()", "{}", "QString{}", '""', "nullptr"):
            return ""
        m = STRING.fullmatch(e)
        if m:
            return unescape(m.group(2))
        # adjacent literals
        parts = STRING.findall(e)
        if parts and re.fullmatch(r'(\s*(u8|u|L|U)?"((?:[^"\\\n]|\\.)*)"(_s)?\s*)+', e):
            return "".join(unescape(p[1]) for p in parts)
        if e in self.params:
            return self.params[e]
        summands = split_top(e, "+", whole_on_choice=True)
        if len(summands) > 1 and all(summands):
            return "".join(self.value(x) for x in summands)
        m = re.fullmatch(r"([\w:]+)\s*\((.*)\)", e, re.S)
        if m and m.group(1) in WRAPPING_CALLS:
            args = split_args(m.group(2))
            if len(args) == 1:
                return self.value(args[0])
            if not args:
                return ""
        if re.fullmatch(r"(\w+(\(\))?\s*(\.|->)\s*)*name\(\)", e):
            owner = re.sub(r"\s*(\.|->)\s*name\(\)$", "", e)
            if owner in ("", "this", "fenster", "fenster()", "m_form", "form", "*this") or e == "name()":
                return self.form or WILD
            last = re.split(r"\.|->", owner)[-1].strip()
            return self.controls.get(last, WILD)
        if re.fullmatch(r"[A-Za-z_]\w*", e) and e in self.constants:
            return self.constants[e]
        return WILD


CONSTANT = re.compile(
    r"(?:^|[;{}\n])\s*(?:inline\s+|static\s+|constexpr\s+)*(?:const\s+)?(?:QString|char\s*\*\s*const|char\s+const\s*\*|"
    r"char\s*\*|auto|QLatin1String|std::string_view)\s+(?:const\s+)?(?:[A-Za-z_]\w*::)?([A-Za-z_]\w*)\s*(?:\[\])?\s*=\s*([^;{}]+);")
# A literal as the code writes a name: QStringLiteral("x"), u8("x"), QString::fromUtf8("x"), u"x"_s.
NAME_LITERAL = r"(?:(?:QStringLiteral|u8|QString::fromUtf8)\(\s*\"([^\"]+)\"\s*\)|u\"([^\"]+)\"_s)"
# A control a window or one of its pages declares: its member, the form it belongs to (this, &fenster,
# &r.formular(), form) and its name.
CONTROL = re.compile(r"\b([A-Za-z_]\w*)\s*\(\s*(this|\*this|&?\s*[A-Za-z_]\w*(?:(?:\.|->)\w+\(\))?)\s*,\s*"
                     + NAME_LITERAL + r"\s*(?:,\s*(\d+)\s*)?\)")
FORM = re.compile(r"\b(\w+)::\s*\w+\s*\(\s*Application\s*&\s*\w*[^)]*\)\s*:\s*\w+(?:<[^>]*>)?\s*\(\s*\w+\s*,\s*"
                  r"(?:" + NAME_LITERAL + r"|([A-Za-z_]\w*)\s*[,)])")
# A file whose controls belong to a window declared elsewhere (a page of a window, a bar several windows share)
# names the windows: "// text form: AnbauplanDetails" ("*" for any window whose rows hold the control).
FORM_MARK = "text form:"
FUNCTION = re.compile(r"(?:^|[\s;}])(?:[\w:<>&*]+\s+)+?([A-Za-z_]\w*(?:::[A-Za-z_]\w*)?)\s*\(((?:[^()]|\([^()]*\))*)\)\s*(?:const\s*)?\{")
METHOD = re.compile(r"^(?:[A-Za-z][^\n;]*?\b)?([A-Za-z_]\w*)::~?\w+\s*\(", re.M)
LAMBDA = re.compile(r"\b(?:const\s+)?auto\s+([A-Za-z_]\w*)\s*=\s*\[[^\]]*\]\s*\(((?:[^()]|\([^()]*\))*)\)\s*(?:->\s*\w+\s*)?\{")


ARRAY = re.compile(r"(?:^|[;{}\n])\s*(?:static\s+|inline\s+)*(?:constexpr|const)\s+[^;{}=()]*?\b([A-Za-z_]\w*)\s*"
                   r"(?:\[\s*\w*\s*\]\s*=\s*|=\s*|)\{")


def constant_arrays(text):
    """The code's constant arrays whose entries are literals or braced rows holding literals: name -> entries,
    each a list of the row's values (WILD where a value is no literal)."""
    found = {}
    for m in ARRAY.finditer(text):
        start = m.end() - 1
        end = matching(text, start)
        if end < 0:
            continue
        inner = text[start + 1:end - 1].strip()
        if inner.startswith("{") and matching(inner, 0) == len(inner):
            inner = inner[1:-1]  # std::array's double braces
        entries = []
        for entry in split_args(inner):
            entry = entry.strip()
            if entry.startswith("{") and entry.endswith("}"):
                entries.append([Scope({}, None, {}).value(v) for v in split_args(entry[1:-1])])
            else:
                entries.append([Scope({}, None, {}).value(entry)])
        if entries and any(WILD not in v for e in entries for v in e):
            found[m.group(1)] = entries
    return found


def statement_end(text, i):
    """Index after the statement that begins at or after `i` (a block, a for/if/while with its body, or one
    statement up to its semicolon)."""
    n = len(text)
    while i < n and text[i].isspace():
        i += 1
    if i < n and text[i] == "{":
        end = matching(text, i)
        return n if end < 0 else end
    m = re.match(r"(for|if|while|switch)\s*\(", text[i:])
    if m:
        close = matching(text, i + m.end() - 1)
        if close < 0:
            return n
        end = statement_end(text, close)
        e = re.match(r"\s*else\b", text[end:])
        return statement_end(text, end + e.end()) if m.group(1) == "if" and e else end
    depth = 0
    while i < n:
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return i
            depth -= 1
        elif c == ";" and depth == 0:
            return i + 1
        i += 1
    return n


# The loop walks the array itself or the entries of it whose bit a field sets (GesetzteBits, reports/records/Bitnamen.h).
RANGE_FOR = re.compile(r"\bfor\s*\(\s*(?:const\s+)?(?:auto|char\s*\*|const\s+char\s*\*|QString|QLatin1String|"
                       r"std::string_view|[\w:<>,\s*]+?)\s*(?:const\s*)?[&*]*\s*(\[[^\]]*\]|[A-Za-z_]\w*)\s*:\s*"
                       r"(?:GesetzteBits\(\s*)?([A-Za-z_]\w*)(?:\s*,[^()]*\))?\s*\)")


def loop_bindings(src, pos):
    """The loop variables that walk a constant array around the position: [(names, entries)]."""
    found = []
    for m in RANGE_FOR.finditer(src.text, 0, pos):
        entries = src.arrays.get(m.group(2))
        if entries is None or not (m.end() <= pos < statement_end(src.text, m.end())):
            continue
        target = m.group(1)
        names = [n.strip() for n in target[1:-1].split(",")] if target.startswith("[") else [target]
        found.append((names, entries))
    return found


def alternatives(src, pos, args):
    """Every reading of a call's arguments: the call's arguments with indexed constant arrays named, and the
    bindings of each combination of the loops' entries (at most a few hundred)."""
    choices = [[{}]]
    for names, entries in loop_bindings(src, pos):
        rows = []
        for e in entries:
            if len(names) == 1 and len(e) == 1:
                rows.append({names[0]: e[0]})
            elif len(names) == len(e):
                rows.append(dict(zip(names, e)))
        if rows:
            choices.append(rows)
    indexed = []

    def name_index(m):
        if m.group(1) not in src.arrays or any(len(e) != 1 for e in src.arrays[m.group(1)]):
            return m.group(0)
        alias = "__array%d" % len(indexed)
        indexed.append(alias)
        choices.append([{alias: e[0]} for e in src.arrays[m.group(1)]])
        return alias

    args = [re.sub(r"\b([A-Za-z_]\w*)\s*\[[^\[\]]*\]", name_index, a) for a in args]
    readings = [{}]
    for rows in choices:
        readings = [{**r, **row} for r in readings for row in rows][:500]
    return args, readings


CLASS = re.compile(r"\b(?:class|struct)\s+(?:\w+\s+)?([A-Za-z_]\w*)\s*(?:final\s*)?(?::\s*([^{;]+))?\{")


def builders_of(sources):
    """For every class, the classes built on it: those that derive from it or hold it as a member."""
    built = {}
    for src in sources:
        if not src.path.endswith(".h"):
            continue
        for m in CLASS.finditer(src.text):
            CLASSES.add(m.group(1))
            end = matching(src.text, m.end() - 1)
            body = src.text[m.end():end]
            used = set()
            if m.group(2):
                used.update(re.findall(r"(?:public|protected|private)?\s*(?:[\w:]+::)?([A-Za-z_]\w*)\s*(?:<[^>]*>)?\s*"
                                       r"(?:,|$)", m.group(2).strip()))
            used.update(re.findall(r"^\s*(?:[\w:]+::)?([A-Z]\w*)\s+m?_?\w+\s*(?:\{[^}]*\})?;", body, re.M))
            for base in used:
                built.setdefault(base, set()).add(m.group(1))
    return built


def builders(classes):
    """The classes built on any of the classes, directly or through others, the classes themselves among them."""
    found, todo = set(), list(classes)
    while todo:
        c = todo.pop()
        if c not in found:
            found.add(c)
            todo.extend(BUILT_ON.get(c, ()))
    return found


def params_of(text):
    names = []
    for p in split_args(text):
        if not p or p == "void":
            continue
        default = None
        if "=" in p:
            p, default = p.split("=", 1)
            default = default.strip()
        m = re.search(r"([A-Za-z_]\w*)\s*(?:\[\])?\s*$", p.strip())
        names.append((m.group(1) if m else "", default))
    return names


class Source:
    def __init__(self, root, path):
        self.path = os.path.relpath(path, root)
        with open(path, encoding="utf-8", errors="replace") as f:
            raw = f.read()
        self.text, self.comments = blank_comments(raw)
        self.constants = {}
        for m in CONSTANT.finditer(self.text):
            value = Scope({}, None, {}).value(m.group(2))
            if WILD not in value:
                self.constants[m.group(1)] = value
        self.controls = {m.group(1): m.group(3) or m.group(4) for m in CONTROL.finditer(self.text)}
        # a control of an array: the translation finds its caption by its index
        self.control_index = {m.group(1): m.group(5) or "" for m in CONTROL.finditer(self.text)}
        self.defined = {m.group(1).split("::")[-1] for p in (FUNCTION, LAMBDA) for m in p.finditer(self.text)}
        self.class_forms = {}
        for m in FORM.finditer(self.text):
            form = m.group(2) or m.group(3) or self.constants.get(m.group(4))
            if form:
                self.class_forms[m.group(1)] = form
        forms = set(self.class_forms.values())
        self.form = forms.pop() if len(forms) == 1 else None
        self.declared_forms = [f.split()[0] for line in sorted(self.comments) for c in self.comments[line]
                               if FORM_MARK in c for f in c.split(FORM_MARK, 1)[1].split(",") if f.strip()]
        self.arrays = constant_arrays(self.text)
        self.unnamed = [(m.start(), matching(self.text, m.end() - 1)) for m in
                        re.finditer(r"\bnamespace\s*\{", self.text)]
        self.methods = [(m.start(), m.group(1)) for m in METHOD.finditer(self.text)]
        self.classes = {cls for _, cls in self.methods}
        # the one window of a file that declares its name (a master-data window gives it in its settings)
        built = set(re.findall(r"^(\w+)::\1\s*\(", self.text, re.M))
        if len(self.declared_forms) == 1 and self.declared_forms[0] != "*" and len(built) == 1:
            self.class_forms.setdefault(built.pop(), self.declared_forms[0])

    def class_at(self, pos):
        """The class of the member function the position lies in, or None."""
        found = None
        for start, cls in self.methods:
            if start > pos:
                break
            found = cls
        return found

    def file_local(self, pos):
        """Whether the position lies in an unnamed namespace."""
        return any(a <= pos < b for a, b in self.unnamed)

    def forms_at(self, pos):
        """The windows a text or caption at the position belongs to: its class's, the file's declaration, or
        the file's one window; [None] where none is known."""
        cls = self.class_at(pos)
        if cls in FORMS:
            return [FORMS[cls]]
        if self.declared_forms == ["*"]:
            own = {c for c in self.classes if c in CLASSES}
            return sorted({FORMS[c] for c in builders(own) if c in FORMS}) or [None]
        if self.declared_forms:
            return self.declared_forms
        return [self.form]

    def marked(self, line):
        for n in range(line - 6, line + 1):
            for c in self.comments.get(n, []):
                if DYNAMIC_MARK in c:
                    return c.split(DYNAMIC_MARK, 1)[1]
        return None


class Wrapper:
    def __init__(self, name, params, target, args, source, cls=None, local=False):
        self.cls = cls
        self.local = local  # in an unnamed namespace: seen from its own file only
        self.name = name
        self.params = params  # [(name, default)]
        self.target = target
        self.args = args      # argument expressions of the inner call
        self.source = source

    def forwards(self):
        """Whether the inner call reads one of the wrapper's parameters."""
        return any(re.search(r"\b%s\b" % re.escape(p), a) for p, _ in self.params if p for a in self.args)


def bodies(src):
    """(name, params, body) of every function and lambda whose body is one return of a call."""
    for pattern in (FUNCTION, LAMBDA):
        for m in pattern.finditer(src.text):
            start = m.end() - 1
            end = matching(src.text, start)
            if end < 0:
                continue
            body = src.text[start + 1:end - 1].strip()
            r = re.fullmatch(r"return\s+([A-Za-z_]\w*)\s*\((.*)\)\s*;", body, re.S)
            if r and matching(body, body.index("(")) == len(body.rstrip(";").rstrip()):
                qualified = m.group(1).split("::")
                yield qualified[-1], (qualified[0] if len(qualified) > 1 else None), params_of(m.group(2)), \
                    r.group(1), split_args(r.group(2)), src.file_local(m.start())


def find_wrappers(sources):
    """Wrappers by name: a function is one when it returns a lookup's (or another wrapper's) result."""
    found = {}
    changed = True
    while changed:
        changed = False
        for src in sources:
            for name, cls, params, target, args, local in bodies(src):
                if name in LOOKUPS or name in WRAPPING_CALLS:
                    continue
                if target in LOOKUPS or target == "platformText" or target in found:
                    if any(w.source is src and w.name == name for w in found.get(name, [])):
                        continue
                    found.setdefault(name, []).append(Wrapper(name, params, target, args, src, cls, local))
                    changed = True
    return found


class Key:
    def __init__(self, src, line, keys, german=None, plural=False, kind="call"):
        self.src = src
        self.line = line
        self.keys = keys
        self.german = german
        self.plural = plural
        self.kind = kind
        self.mark = src.marked(line)

    def where(self):
        return "%s:%d" % (self.src.path, self.line)

    def text(self):
        return "/".join(self.keys)


def fits(w, args):
    required = sum(1 for _, default in w.params if default is None)
    return required <= len(args) <= len(w.params)


def visible(w, src, cls):
    """Whether a wrapper is seen from a call: in its own file, in a member function of its class, or through a
    header the calling file includes."""
    if w.source is src:
        return True
    if w.local:
        return False
    if w.cls:
        return w.cls == cls
    return any(('#include "%s"' % h) in src.text for h in HEADERS.get(w.name, ()))


def resolve(call, args, scope, wrappers, src, cls, depth=0):
    """The lookup a call reaches with its arguments read: (keys, german, plural)."""
    if call in LOOKUPS:
        positions, _, plural = LOOKUPS[call]
        values = [scope.value(args[p]) if p < len(args) else "" for p in positions]
        return values, None, plural
    if call == "platformText":
        if len(args) == 3:
            return [scope.value(args[0]), scope.value(args[1]), "", ""], scope.value(args[2]), False
        return [scope.value(a) for a in args[:4]], scope.value(args[4]), False
    if depth > 5:
        raise Unread(call)
    candidates = [w for w in wrappers.get(call, []) if visible(w, src, cls) and fits(w, args)]
    own = [w for w in candidates if w.source is src]
    if not candidates or (not own and call in src.defined and cls is None):
        raise NoLookup(call)
    w = (own or candidates)[0]
    bound = {}
    for i, (pname, default) in enumerate(w.params):
        bound[pname] = scope.value(args[i]) if i < len(args) else scope.value(default)
    inner = Scope({**scope.constants, **w.source.constants}, FORMS.get(w.cls) or w.source.form or scope.form,
                  {**w.source.controls, **scope.controls}, bound)
    return resolve(w.target, w.args, inner, wrappers, w.source, w.cls or cls, depth + 1)


def calls(src, names):
    pattern = re.compile(r"(?<![\w.>:])(" + "|".join(map(re.escape, sorted(names, key=len, reverse=True)))
                         + r")\s*\(")
    for m in pattern.finditer(src.text):
        start = m.end() - 1
        end = matching(src.text, start)
        if end < 0:
            continue
        before = src.text[max(0, m.start() - 80):m.start()]
        # a declaration or definition, not a call
        if re.search(r"(QString|auto|void|bool|int)\s*[&*]?\s*(\w+::)?$", before.rstrip()) and \
                re.match(r"\s*(const\s*)?[{;]|\s*(const\s*)?$", src.text[end:end + 20]):
            continue
        if re.search(r"(QString|auto)\s+(\w+::)?$", before) or re.search(r"QString\s+$", before):
            continue
        yield m.group(1), split_args(src.text[start + 1:end - 1]), line_of(src.text, m.start()), m.start()


def sources_of(root):
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        parts = set(rel.split(os.sep))
        if parts & SKIPPED_PARTS or rel.startswith("build"):
            dirs[:] = []
            continue
        for f in sorted(files):
            if f.endswith((".cpp", ".h")):
                yield os.path.join(folder, f)


def wrapper_spans(sources, wrappers):
    """The text spans of wrapper bodies: a call inside one is read where the wrapper is called."""
    spans = {}
    for src in sources:
        for pattern in (FUNCTION, LAMBDA):
            for m in pattern.finditer(src.text):
                name = m.group(1).split("::")[-1]
                # a wrapper that hands none of its parameters on asks for its own key: it is read where it stands
                if any(w.source is src and w.forwards() for w in wrappers.get(name, [])):
                    start = m.end() - 1
                    end = matching(src.text, start)
                    spans.setdefault(src.path, []).append((start, end))
    return spans


def extract(root):
    """(keys, dynamic calls): every key the code asks for, and the calls it cannot read."""
    sources = [Source(root, p) for p in sources_of(root)]
    # constants of headers are seen by every file (an inline constant of a header is the program's)
    shared = {}
    values = {}
    extern = set()
    for s in sources:
        for name, value in s.constants.items():
            values.setdefault(name, set()).add(value)
        if s.path.endswith(".h"):
            shared.update(s.constants)
            extern.update(re.findall(r"\bextern\s+const\s+QString\s+(\w+)\s*;", s.text))
    # a constant of a source file that a header declares extern has one value wherever it is named
    for name in extern:
        if len(values.get(name, ())) == 1 and name not in shared:
            shared[name] = next(iter(values[name]))
    for s in sources:
        s.constants = {**shared, **s.constants}
    wrappers = find_wrappers(sources)
    HEADERS.clear()
    FORMS.clear()
    BUILT_ON.clear()
    CLASSES.clear()
    INHERITED.clear()
    for s in sources:
        if s.declared_forms == ["*"]:
            for member, name in s.controls.items():
                INHERITED.setdefault(member, set()).add((name, s.control_index[member]))
    BUILT_ON.update(builders_of(sources))
    for s in sources:
        FORMS.update(s.class_forms)
        if s.path.endswith(".h"):
            for name, ws in wrappers.items():
                # a declaration, not a function of the header's own that shares the name
                declaration = r"\bQString\s+" + re.escape(name) + r"\s*\(((?:[^()]|\([^()]*\))*)\)\s*(?:const\s*)?;"
                for d in re.finditer(declaration, s.text):
                    declared = params_of(d.group(1))
                    for w in ws:
                        # the defaults of a member stand in its class's header
                        if len(declared) == len(w.params) and (w.cls is None or ("class " + w.cls) in s.text):
                            w.params = [(p, default if default is not None else d2)
                                        for (p, default), (_, d2) in zip(w.params, declared)]
                            if w.cls is None:
                                HEADERS.setdefault(name, []).append(s.path)
    spans = wrapper_spans(sources, wrappers)
    names = set(LOOKUPS) | {"platformText"} | set(wrappers)
    keys, dynamic = [], []
    for src in sources:
        if src.path in ("ui/Texte.cpp", "ui/Texte.h", "platform/runtime/PlatformText.h",
                        "platform/runtime/PlatformText.cpp"):
            continue
        for name, args, line, pos in calls(src, names):
            if any(a <= pos < b for a, b in spans.get(src.path, [])):
                continue
            cls = src.class_at(pos)
            args, readings = alternatives(src, pos, args)
            read = []
            try:
                for reading in readings:
                    read.append(resolve(name, args, Scope({**src.constants, **reading}, FORMS.get(cls) or src.form,
                                                          src.controls), wrappers, src, cls))
            except NoLookup:
                continue
            except (Unread, IndexError) as e:
                dynamic.append((src, line, name, str(e), src.marked(line)))
                continue
            seen = set()
            for values, german, plural in read:
                if (tuple(values), german) in seen:
                    continue
                seen.add((tuple(values), german))
                if values[0] == WILD and values[1] == WILD:
                    dynamic.append((src, line, name, "/".join(values).replace(WILD, "*"), src.marked(line)))
                else:
                    keys.append(Key(src, line, values, german, plural))
        keys.extend(design_captions(src))
        keys.extend(bar_entries(src))
    return keys, dynamic


# --- what a window declares ---------------------------------------------------------------------------------------

TRANSLATED = ("cmd", "lbl", "dat", "chk", "opt", "fra", "pan")
SET_CAPTION = re.compile(r"\b([A-Za-z_]\w*)\s*\.\s*setCaption\s*\(\s*((?:u8|QStringLiteral|QString::fromUtf8)\s*\(\s*"
                         r"\"(?:[^\"\\]|\\.)*\"\s*\)|u\"(?:[^\"\\]|\\.)*\"_s)\s*\)\s*;")
# The window of a caption the tool cannot place: the file must declare it ("text form:").
UNPLACED = "\x01"


def design_captions(src):
    """The design-time captions of the controls the window's translation walks: its German must be the row's."""
    found = []
    for m in SET_CAPTION.finditer(src.text):
        control = m.group(1)
        name, index = src.controls.get(control), src.control_index.get(control, "")
        if name is None and len(INHERITED.get(control, ())) == 1 and src.declared_forms != ["*"] and \
                not re.search(r"[,:]\s*%s\s*[({]" % re.escape(control), src.text):
            name, index = next(iter(INHERITED[control]))  # a control the window's base declares
        if name is None or not name[:3].lower() in TRANSLATED:
            continue
        german = Scope({}, None, {}).value(m.group(2))
        shared = src.declared_forms == ["*"] and src.class_at(m.start()) not in FORMS
        for form in src.forms_at(m.start()):
            found.append(Key(src, line_of(src.text, m.start()), [form or UNPLACED, name, index, "caption"],
                             german, kind="shared caption" if shared else "caption"))
    return found


ENTRY = re.compile(r'\{\s*"([^"]+)"\s*,\s*"((?:[^"\\]|\\.)*)"(?:\s*,\s*"((?:[^"\\]|\\.)*)")?')
BAND = re.compile(r'addBand\s*\(\s*(\w+)\s*,\s*BandKind::\w+\s*,\s*QStringLiteral\(\s*"((?:[^"\\]|\\.)*)"\s*\)\s*\)')
BAND_NAME = re.compile(r'const\s+QString\s+(\w+)\s*=\s*QStringLiteral\(\s*"((?:[^"\\]|\\.)*)"\s*\)\s*;')
TOOL_CALL = re.compile(r'\b(?:untermenue|aufgabengruppe)\s*\(\s*mnu\s*,\s*\w+\s*,\s*"([^"]+)"\s*,\s*"((?:[^"\\]|\\.)*)"')


def bar_entries(src):
    """The main window's bands and tools with their captions and status-line texts, as the menu's tables
    write them (eintragen's lines, untermenue, aufgabengruppe, addBand)."""
    if src.path != os.path.join("shell", "Menueleiste.cpp"):
        return []
    found = []

    def add(pos, name, prop, german):
        if german:
            found.append(Key(src, line_of(src.text, pos), ["MDI0", name, "", prop], unescape(german), kind="band"))

    names = [(m.start(), m.group(1), unescape(m.group(2))) for m in BAND_NAME.finditer(src.text)]
    for m in BAND.finditer(src.text):
        before = [value for pos, name, value in names if name == m.group(1) and pos < m.start()]
        if before:
            add(m.start(), before[-1], "caption", m.group(2))
    for m in TOOL_CALL.finditer(src.text):
        add(m.start(), m.group(1), "caption", m.group(2))
    for m in re.finditer(r"\beintragen\s*\(", src.text):
        end = matching(src.text, m.end() - 1)
        for e in ENTRY.finditer(src.text, m.end(), end):
            add(e.start(), e.group(1), "caption", e.group(2))
            add(e.start(), e.group(1), "description", e.group(3))
    return found


# --- checking against the table -----------------------------------------------------------------------------------

def marked_patterns(mark):
    """The key patterns of a "text keys:" comment (its words without a "/" describe where the keys come from)."""
    patterns = []
    for pattern in mark.replace(";", ",").split(","):
        pattern = pattern.strip().rstrip(".").split(" ")[-1]
        if "/" in pattern:
            patterns.append(pattern)
    return patterns


def check_mark(index, where, name, mark):
    faults = []
    for pattern in marked_patterns(mark):
        parts = pattern.split("/")
        if len(parts) != 4 or not index.matches(parts):
            faults.append("%s: %s: the key pattern \"%s\" matches no row of the text table" % (where, name, pattern))
    return faults


def check(keys, dynamic, table):
    faults = []
    index = texttable.Index(table)
    unplaced = set()
    marks = set()
    # a window that sets a shared control's caption itself: its row holds its own caption, not the shared one
    own = {(texttable.fold(k.keys[0]), texttable.fold(k.keys[1]), k.keys[2]) for k in keys if k.kind == "caption"}
    for k in keys:
        if k.kind == "shared caption" and (texttable.fold(k.keys[0]), texttable.fold(k.keys[1]), k.keys[2]) in own:
            continue
        if k.keys[0] == UNPLACED:
            if k.src.path not in unplaced:
                unplaced.add(k.src.path)
                faults.append("%s: %s: the design-time caption belongs to no window the tool can find; name the "
                              "window in a comment \"%s <window>\" (\"*\" for every window that has the control)"
                              % (k.where(), k.keys[1], FORM_MARK))
            continue
        wanted = [k.keys[:3] + [k.keys[3] + "#" + c] for c in texttable.PLURAL_CATEGORIES] if k.plural else [k.keys]
        for key in wanted:
            if any(WILD in part for part in key):
                pattern = [part.replace(WILD, "*") for part in key]
                rows = index.matching(pattern)
                if k.kind != "call":
                    # a caption of a control several windows share: every window's row has its German
                    faults.extend("%s: %s: the German in the code \"%s\" is not the table's \"%s\" (line %d)"
                                  % (k.where(), "/".join(row.keys), k.german, row.texts[0], row.line)
                                  for row in rows if k.german.strip() != (row.texts[0] or "").strip())
                elif not rows:
                    faults.append("%s: %s: no row of the text table matches the key (\"*\": built at run time)"
                                  % (k.where(), "/".join(pattern)))
                elif k.mark is None:
                    faults.append("%s: %s: a part of the key is built at run time; name the keys it can reach in a "
                                  "comment \"%s formular/element/teil/eigenschaft\" (\"*\" for any part)"
                                  % (k.where(), "/".join(pattern), DYNAMIC_MARK))
                elif (k.where(), k.mark) not in marks:
                    marks.add((k.where(), k.mark))
                    faults.extend(check_mark(index, k.where(), "/".join(pattern), k.mark))
                continue
            row = index.find(*key)
            if row is None:
                if k.kind in ("caption", "shared caption"):
                    continue  # without a row the translation keeps the design-time caption (set from code later)
                faults.append("%s: %s: no row in the text table" % (k.where(), "/".join(key)))
            elif k.german is not None and k.german.strip() != row.texts[0].strip():
                faults.append("%s: %s: the German in the code \"%s\" is not the table's \"%s\" (line %d)"
                              % (k.where(), "/".join(key), k.german, row.texts[0], row.line))
    for src, line, name, what, mark in dynamic:
        if mark is None:
            faults.append("%s:%d: %s(...): the key is built at run time (%s); name the keys it can reach in a "
                          "comment \"%s formular/element/teil/eigenschaft\" (\"*\" for any part)"
                          % (src.path, line, name, what, DYNAMIC_MARK))
            continue
        faults.extend(check_mark(index, "%s:%d" % (src.path, line), name, mark))
    return faults


def main(argv):
    if len(argv) >= 3 and argv[1] == "list":
        keys, dynamic = extract(argv[2])
        for k in keys:
            print("%s\t%d\t%s\t%s" % (k.src.path, k.line, k.kind, "\t".join(k.keys)))
        for src, line, name, what, mark in dynamic:
            print("%s\t%d\tdynamic\t%s\t%s" % (src.path, line, name, mark or ""))
        return 0
    if len(argv) >= 4 and argv[1] == "check":
        keys, dynamic = extract(argv[2])
        table = texttable.read(argv[3])
        faults = check(keys, dynamic, table)
        for f in faults:
            print(f, file=sys.stderr)
        if faults:
            return 1
        texttable.stamp(argv, "%d keys, %d dynamic calls" % (len(keys), len(dynamic)))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
