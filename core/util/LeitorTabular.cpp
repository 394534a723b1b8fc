/*
 * Turns a text file or an Excel workbook into numbered rows of text fields. ler checks the size
 * and looks at the first bytes: a ZIP signature sends the file to the workbook reader, anything
 * else is decoded to text and split by a one-pass scanner. The workbook reader goes from
 * workbook.xml through its relationships to the first sheet, and loads the shared strings before
 * the cells that refer to them by index. Both paths skip blank rows and throw Error as soon as a
 * limit is passed, so no partial list is returned.
 */
#include "core/util/LeitorTabular.h"

#include "core/util/Error.h"
#include "core/util/ZipArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace vx {

namespace {

QString grandeDemais(const QString &arquivo, const LeitorTabular::Limites &l)
{
    // Shown in units of 1024 × 1024 bytes: the default limit of 67108864 bytes reads 64.0.
    return u"O arquivo %1 é maior que o permitido (%2 MB)."_s.arg(QFileInfo(arquivo).fileName())
        .arg(double(l.bytes) / (1024 * 1024), 0, 'f', 1);
}

QString linhaLongaDemais(int numero, const LeitorTabular::Limites &l)
{
    return u"A linha %1 do arquivo passa de %2 caracteres: confira o arquivo."_s.arg(numero).arg(l.caracteresPorLinha);
}

QString linhasDemais(const LeitorTabular::Limites &l)
{
    return u"O arquivo tem mais de %1 linhas: divida-o em partes menores."_s.arg(l.linhas);
}

// ------------------------------------------------------------- workbooks

struct XmlDoc
{
    // Frees the whole tree, so node pointers taken from a document are good only while its XmlPtr
    // lives.
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
using XmlPtr = std::unique_ptr<xmlDoc, XmlDoc>;

XmlPtr parse(const QByteArray &xml, const QString &parte)
{
    // No entity substitution, no DTD loading, no network: a workbook's parts
    // are plain XML, and anything else is refused rather than followed.
    xmlDoc *d = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!d)
        throw Error(u"A planilha está danificada (%1)."_s.arg(parte));
    return XmlPtr(d);
}

bool named(const xmlNode *n, const char *name)
{
    // libxml2 keeps the namespace prefix apart from the name, so an element written "x:row" also
    // matches "row".
    return n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar *>(name)) == 0;
}

QString attr(const xmlNode *n, const char *name, const char *ns = nullptr)
{
    // With ns the attribute is found by its namespace address, whatever prefix the workbook uses.
    // libxml2 returns a copy that the caller must release, hence the xmlFree after conversion.
    xmlChar *v = ns ? xmlGetNsProp(n, reinterpret_cast<const xmlChar *>(name), reinterpret_cast<const xmlChar *>(ns))
                    : xmlGetProp(n, reinterpret_cast<const xmlChar *>(name));
    if (!v)
        return {};
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(v));
    xmlFree(v);
    return s;
}

QString content(const xmlNode *n)
{
    xmlChar *v = xmlNodeGetContent(n);
    if (!v)
        return {};
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(v));
    xmlFree(v);
    return s;
}

template <typename F> void eachChild(const xmlNode *n, const char *name, F f)
{
    // Visits direct children only. A null parent is accepted and has no children, which lets calls
    // be nested over elements that may be absent.
    for (const xmlNode *c = n ? n->children : nullptr; c; c = c->next)
        if (named(c, name))
            f(c);
}

const xmlNode *child(const xmlNode *n, const char *name)
{
    for (const xmlNode *c = n ? n->children : nullptr; c; c = c->next)
        if (named(c, name))
            return c;
    return nullptr;
}

// The text of a string item: its <t>, or the <t> of each run.
QString textoDoItem(const xmlNode *si)
{
    // Only these two places are read, so text under other children, such as phonetic hints, stays
    // out. A null item gives an empty text.
    QString s;
    eachChild(si, "t", [&](const xmlNode *t) { s += content(t); });
    eachChild(si, "r", [&](const xmlNode *r) { eachChild(r, "t", [&](const xmlNode *t) { s += content(t); }); });
    return s;
}

// "C12" -> 2 (from 0); -1 when it has no letters.
int colunaDaCelula(const QString &ref)
{
    // Letters are digits 1 to 26 in base 26: "AB12" gives 1, then 1 × 26 + 2 = 28, so column 27
    // from 0. More than three letters returns -1, which also keeps the sum far from overflow.
    int col = 0, letras = 0;
    for (QChar c : ref) {
        if (!c.isLetter())
            break;
        col = col * 26 + (c.toUpper().unicode() - u'A' + 1);
        if (++letras > 3)
            return -1;
    }
    return letras ? col - 1 : -1;
}

// A number as a Brazilian spreadsheet shows it: decimal comma, no grouping.
QString numeroComoTexto(const QString &v)
{
    // The file stores numbers with a dot: "1234.5" becomes "1234,5". Fifteen digits hide binary
    // noise, so "0.30000000000000004" becomes "0,3". Text that is not a number, including an empty
    // value, is returned unchanged.
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return v;
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    br.setNumberOptions(QLocale::OmitGroupSeparator);
    return br.toString(d, 'g', 15);
}

QString resolver(const QString &base, const QString &alvo)
{
    // ZIP entry names have no leading slash, so an absolute target just loses it. Relative ones
    // are joined to the base: "xl" with "worksheets/sheet2.xml" gives "xl/worksheets/sheet2.xml",
    // and "../a.xml" gives "a.xml".
    if (alvo.startsWith(u'/'))
        return alvo.mid(1);
    QStringList partes = base.split(u'/', Qt::SkipEmptyParts);
    for (const QString &p : alvo.split(u'/', Qt::SkipEmptyParts)) {
        if (p == u"..") {
            if (!partes.isEmpty())
                partes.removeLast();
        } else if (p != u".") {
            partes << p;
        }
    }
    return partes.join(u'/');
}

QList<LeitorTabular::Linha> lerPlanilha(const QString &arquivo, const LeitorTabular::Limites &l)
{
    const auto parte = [&](const QString &nome) {
        // When readEntry gives nothing the result is a null array, which the isNull tests below
        // take as a missing part.
        return ZipArchive::readEntry(arquivo, nome, l.bytes).value_or(QByteArray());
    };

    // The first sheet of the workbook, by its relationship.
    QString folha = u"xl/worksheets/sheet1.xml"_s;
    const QByteArray livro = parte(u"xl/workbook.xml"_s);
    if (livro.isNull())
        throw Error(u"O arquivo %1 não é uma planilha do Excel (.xlsx)."_s.arg(QFileInfo(arquivo).fileName()));
    {
        const XmlPtr doc = parse(livro, u"workbook"_s);
        const xmlNode *sheets = child(xmlDocGetRootElement(doc.get()), "sheets");
        const xmlNode *primeira = child(sheets, "sheet");
        const QString rid = primeira
            ? attr(primeira, "id", "http://schemas.openxmlformats.org/officeDocument/2006/relationships")
            : QString();
        const QByteArray rels = parte(u"xl/_rels/workbook.xml.rels"_s);
        // Without an id or a relationships part, folha keeps the usual sheet1 path set above.
        if (!rid.isEmpty() && !rels.isNull()) {
            const XmlPtr r = parse(rels, u"rels"_s);
            eachChild(xmlDocGetRootElement(r.get()), "Relationship", [&](const xmlNode *n) {
                if (attr(n, "Id") == rid)
                    folha = resolver(u"xl"_s, attr(n, "Target"));
            });
        }
    }

    // Cells refer to these by position, so every <si> must add one entry, even an empty one. The
    // part is optional: a sheet without shared texts works with an empty list.
    QStringList compartilhados;
    const QByteArray ss = parte(u"xl/sharedStrings.xml"_s);
    if (!ss.isNull()) {
        const XmlPtr doc = parse(ss, u"sharedStrings"_s);
        eachChild(xmlDocGetRootElement(doc.get()), "si", [&](const xmlNode *si) { compartilhados << textoDoItem(si); });
    }

    const QByteArray xml = parte(folha);
    if (xml.isNull())
        throw Error(u"A planilha está danificada (%1)."_s.arg(folha));
    const XmlPtr doc = parse(xml, folha);
    QList<LeitorTabular::Linha> linhas;
    // Number for a row that does not state its own: one after the row before, so a row 5 followed
    // by an unnumbered one gives 6.
    int proxima = 1;
    eachChild(child(xmlDocGetRootElement(doc.get()), "sheetData"), "row", [&](const xmlNode *row) {
        LeitorTabular::Linha linha;
        bool ok = false;
        linha.numero = attr(row, "r").toInt(&ok);
        if (!ok || linha.numero <= 0)
            linha.numero = proxima;
        proxima = linha.numero + 1;
        qsizetype caracteres = 0;
        bool algum = false;
        eachChild(row, "c", [&](const xmlNode *c) {
            int col = colunaDaCelula(attr(c, "r"));
            // A cell without a usable reference goes right after the fields collected so far.
            if (col < 0)
                col = int(linha.campos.size());
            // Checked before the padding below, so a far-off column cannot fill the row with more
            // empty fields than the limit allows.
            if (col >= l.caracteresPorLinha)
                throw Error(linhaLongaDemais(linha.numero, l));
            const QString tipo = attr(c, "t");
            QString valor;
            if (tipo == u"inlineStr") {
                valor = textoDoItem(child(c, "is"));
            } else {
                const QString v = content(child(c, "v"));
                // Type "s" holds an index into the shared texts, so it must be a number within the
                // list.
                if (tipo == u"s") {
                    const int i = v.toInt(&ok);
                    if (!ok || i < 0 || i >= compartilhados.size())
                        throw Error(u"A planilha está danificada (texto %1 da linha %2)."_s.arg(v).arg(linha.numero));
                    valor = compartilhados[i];
                } else if (tipo == u"str" || tipo == u"e" || tipo == u"b") {
                    valor = v;
                } else {
                    // Cells of other types, or of none, count as numbers. Cell styles are not
                    // read, so a date kept as a serial number comes out as that number.
                    valor = numeroComoTexto(v);
                }
            }
            // The extra one counts each cell's place as a separator would, so many empty cells
            // also use up the limit.
            caracteres += valor.size() + 1;
            if (caracteres > l.caracteresPorLinha)
                throw Error(linhaLongaDemais(linha.numero, l));
            // Sheets may omit empty cells: with only A and C present, the gap is filled to give
            // three fields. A cell whose column is already filled overwrites it.
            while (linha.campos.size() < col)
                linha.campos << QString();
            if (linha.campos.size() == col)
                linha.campos << valor;
            else
                linha.campos[col] = valor;
            algum = algum || !valor.trimmed().isEmpty();
        });
        // Leaves only this row's callback; proxima has already moved on, so later numbering still
        // counts the blank row.
        if (!algum)
            return;
        if (linhas.size() >= l.linhas)
            throw Error(linhasDemais(l));
        linhas << linha;
    });
    return linhas;
}

} // namespace

QString LeitorTabular::decodificar(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return d.decode(bytes.mid(2));
    }
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes. A Windows-1252 "é" (byte E9) before a plain letter is not valid UTF-8 and so leads to
    // the fallback below.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    QStringDecoder ansi("windows-1252");
    if (!ansi.isValid())
        return QString::fromLatin1(bytes);
    return ansi.decode(bytes);
}

QList<LeitorTabular::Linha> LeitorTabular::lerTexto(const QString &texto, const Opcoes &o)
{
    const Limites &l = o.limites;
    QList<Linha> linhas;
    Linha atual;
    QString campo;
    // campoComAspas stays set after the closing quote, until the field ends, so a later quote in
    // the same field is kept as text and does not open it again.
    bool entreAspas = false, campoComAspas = false;
    // numero counts physical lines while inicio keeps the line where the current record began;
    // they differ when a quoted field spans lines.
    int numero = 1, inicio = 1;
    qsizetype comprimento = 0;

    const auto fecharCampo = [&] {
        atual.campos << campo;
        campo.clear();
        campoComAspas = false;
    };
    const auto fecharLinha = [&] {
        fecharCampo();
        // Blank means a single field of nothing but spaces. A line ";;" has three empty fields and
        // is kept.
        const bool vazia = atual.campos.size() == 1 && atual.campos.first().trimmed().isEmpty();
        if (!vazia) {
            if (linhas.size() >= l.linhas)
                throw Error(linhasDemais(l));
            atual.numero = inicio;
            linhas << atual;
        }
        atual = Linha{};
    };

    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (c == u'\n' || c == u'\r') {
            // CR LF counts as one break; a lone CR or LF counts as one too.
            if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
                ++i;
            ++numero;
            // The limit applies to each physical line, so a quoted field over several lines is not
            // added up.
            comprimento = 0;
            if (entreAspas) {
                campo += u'\n';
                continue;
            }
            fecharLinha();
            inicio = numero;
            continue;
        }
        if (++comprimento > l.caracteresPorLinha)
            throw Error(linhaLongaDemais(numero, l));
        if (o.aspas && c == u'"') {
            if (entreAspas) {
                // A doubled quote stands for one: "a""b" in the file gives a"b. The second is
                // skipped here, so it must be counted here too.
                if (i + 1 < n && texto[i + 1] == u'"') {
                    campo += u'"';
                    ++i;
                    ++comprimento;
                } else {
                    entreAspas = false;
                }
            } else if (campo.trimmed().isEmpty() && !campoComAspas) {
                // An opening quote: spaces before it are not the field's.
                campo.clear();
                entreAspas = campoComAspas = true;
            } else {
                campo += c; // a quote inside an unquoted field is text
            }
            continue;
        }
        if (!entreAspas && c == o.separador) {
            fecharCampo();
            continue;
        }
        // Text after a closing quote is still appended, so "ab"c gives abc.
        campo += c;
    }
    // Closes a last record that has no line break after it; when the text ends in a break nothing
    // is pending and no extra row appears.
    if (!campo.isEmpty() || !atual.campos.isEmpty() || campoComAspas)
        fecharLinha();
    return linhas;
}

QList<LeitorTabular::Linha> LeitorTabular::ler(const QString &arquivo, const Opcoes &o)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(u"Não foi possível abrir o arquivo %1: %2"_s.arg(arquivo, f.errorString()));
    // Refuses a large file by its reported size before any of it is loaded.
    if (f.size() > o.limites.bytes)
        throw Error(grandeDemais(arquivo, o.limites));
    // peek does not move the read position, so the read below still starts at the first byte.
    const QByteArray inicio = f.peek(4);
    if (inicio == QByteArray("PK\x03\x04", 4)) {
        // The workbook reader opens the archive again by name, so this handle is no longer needed.
        f.close();
        return lerPlanilha(arquivo, o.limites);
    }
    // Asking for one byte past the limit reveals a file that grew after the size test, without
    // loading more than that.
    const QByteArray bytes = f.read(o.limites.bytes + 1);
    if (bytes.size() > o.limites.bytes)
        throw Error(grandeDemais(arquivo, o.limites));
    return lerTexto(decodificar(bytes), o);
}

} // namespace vx
