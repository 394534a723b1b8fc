/*
 * Builds and parses the lines of a fixed-width text file from a single table of fields. Linha
 * selects the fields of one record, formats each value to exactly its width and joins them;
 * LerLinha selects the same fields and slices the line by position. Because nothing separates the
 * fields, one value of the wrong length would displace all that follow it, so the formatting
 * helpers pad, cut or refuse. NomeDoArquivo composes the file name and Gravar hands finished lines
 * to the shared file helpers.
 */
#include "stock/purchasing/ArquivoTxtDoPedido.h"

#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/Files.h"

#include <string_view>

using namespace Qt::StringLiterals;

namespace vx::stock::ArquivoTxtDoPedido {

namespace {

constexpr Tipo R = Tipo::Registro, C = Tipo::Codigo, T = Tipo::Texto, N = Tipo::Numero, I = Tipo::Indicador;
// Values for cortaAntes, which matters to Texto fields alone. With a width of 3, the text "  abc"
// becomes "a" and two blanks under Corta, because the leading blanks are cut in with it, but "abc"
// under Apara.
constexpr bool Corta = true, Apara = false;

// The customer and supplier records share their positions.
#define VX_PESSOA(reg, cod, nome, fant, end, num, cep, bai, cid, est, cont, ddd, fone, fax, mail, site, doc, ie)        \
    {reg, "registro", 1, 3, R, Apara, false}, {reg, cod, 4, 6, C, Apara, false},                                        \
        {reg, nome, 10, 40, T, Corta, false}, {reg, fant, 50, 40, T, Corta, false},                                    \
        {reg, end, 90, 60, T, Corta, false}, {reg, num, 150, 10, T, Apara, false},                                     \
        {reg, cep, 160, 11, T, Apara, false}, {reg, bai, 171, 30, T, Corta, false},                                    \
        {reg, cid, 201, 20, T, Corta, false}, {reg, est, 221, 2, T, Corta, false},                                     \
        {reg, cont, 223, 30, T, Corta, false}, {reg, ddd, 253, 3, T, Corta, false},                                    \
        {reg, fone, 256, 10, T, Corta, false}, {reg, fax, 266, 10, T, Corta, false},                                   \
        {reg, mail, 276, 40, T, Corta, false}, {reg, site, 316, 50, T, Corta, false},                                  \
        {reg, doc, 366, 14, T, Apara, false}, {reg, ie, 380, 14, T, Apara, false}

// The order of the entries is the order of the line: CamposDoRegistro recounts positions by adding
// up widths, so an entry in the wrong place moves fields even if its own position number is right.
// Keep each record's positions contiguous and its "registro" entry first, since LerLinha finds the
// type in the first three characters. The "008" record ends at 652 with prices; without its five
// price fields of 12 it ends at 592.
const QList<Campo> TodosOsCampos = {
    VX_PESSOA("001", "cdcli", "decli", "fantcli", "endcli", "numcli", "cepcli", "baicli", "cidcli", "estcli", "contato",
              "dddcli", "fonecli", "faxcli", "emailcli", "sitecli", "cnpj_cpfcli", "insc_rgcli"),
    VX_PESSOA("002", "cdfor", "defor", "fant", "endfor", "numfor", "cepfor", "baifor", "cidfor", "estfor", "repres",
              "dddfor", "fonefor", "faxfor", "emailfor", "sitefor", "cnpj_cpffor", "insc_rgfor"),
    {"003", "registro", 1, 3, R, Apara, false},
    {"003", "cdgru", 4, 6, C, Apara, false},
    {"003", "degru", 10, 30, T, Corta, false},
    {"003", "ativo", 40, 1, I, Apara, false},
    {"004", "registro", 1, 3, R, Apara, false},
    {"004", "cdgru", 4, 6, C, Apara, false},
    {"004", "cdsub", 10, 6, C, Apara, false},
    {"004", "desub", 16, 45, T, Corta, false},
    {"005", "registro", 1, 3, R, Apara, false},
    {"005", "cdgruit", 4, 6, C, Apara, false},
    {"005", "cdsbgruit", 10, 6, C, Apara, false},
    {"005", "cdfamit", 16, 6, C, Apara, false},
    {"005", "defamit", 22, 45, T, Corta, false},
    {"006", "registro", 1, 3, R, Apara, false},
    {"006", "codcst", 4, 3, T, Apara, false},
    {"006", "decst", 7, 30, T, Corta, false},
    {"006", "icms_f", 37, 5, N, Corta, false},
    {"006", "icms_l", 42, 5, N, Corta, false},
    {"006", "txtl1", 47, 40, T, Corta, false},
    {"006", "txtl2", 87, 40, T, Corta, false},
    {"006", "pagimp", 127, 1, I, Apara, false},
    {"006", "cfopext", 128, 4, T, Corta, false},
    {"006", "cfopint", 132, 4, T, Corta, false},
    {"006", "persubstrib", 136, 5, N, Corta, false},
    {"007", "registro", 1, 3, R, Apara, false},
    {"007", "codcla", 4, 10, T, Corta, false},
    {"007", "declas", 14, 254, T, Corta, false},
    {"007", "rest_icms", 268, 5, N, Corta, false}, // a numeric column: its number text
    {"007", "valorpercentual", 273, 5, N, Corta, false},
    {"008", "registro", 1, 3, R, Apara, false},
    {"008", "cditem_iv", 4, 6, C, Apara, false},
    {"008", "cdfor", 10, 6, C, Apara, false},
    {"008", "qtembitem", 16, 5, N, Corta, false},
    {"008", "eminitem", 21, 5, N, Corta, false},
    {"008", "cdgruit", 26, 6, C, Apara, false},
    {"008", "subgru", 32, 6, C, Apara, false},
    {"008", "familiait", 38, 6, C, Apara, false},
    {"008", "deitem_iv", 44, 60, T, Corta, false},
    {"008", "defat", 104, 250, T, Corta, false},
    {"008", "unditem_iv", 354, 5, T, Corta, false},
    {"008", "marca_iv", 359, 20, T, Corta, false},
    {"008", "precpra_iv", 379, 12, N, Corta, false},
    {"008", "qtdesol_iv", 391, 12, N, Corta, false},
    {"008", "pesobr", 403, 5, N, Corta, false},
    {"008", "cod_do_fab", 408, 20, T, Corta, false},
    {"008", "clasfis", 428, 10, T, Corta, false},
    {"008", "barcodeit", 438, 18, T, Corta, false},
    {"008", "codcst", 456, 3, T, Corta, false},
    {"008", "negativo", 459, 1, I, Apara, false},
    {"008", "ativoprod", 460, 1, I, Apara, false},
    {"008", "ativosn", 461, 1, I, Apara, false},
    {"008", "pedcomplsn", 462, 1, I, Apara, false},
    {"008", "degru", 463, 30, T, Corta, false},
    {"008", "desub", 493, 45, T, Corta, false},
    {"008", "defamit", 538, 45, T, Corta, false},
    {"008", "valcmp", 583, 12, N, Corta, true},
    {"008", "custo", 595, 12, N, Corta, true},
    {"008", "preco", 607, 12, N, Corta, true},
    {"008", "precomin", 619, 12, N, Corta, true},
    {"008", "precoatac", 631, 12, N, Corta, true},
    {"008", "cest", 643, 10, Tipo::Cest, Apara, false},
};

#undef VX_PESSOA

// Never returns, so callers carry on after the call as if the value had been accepted.
[[noreturn]] void recusar(const Campo &c, const QString &valor)
{
    throw Error(u"Registro %1, campo %2: o valor \"%3\" não cabe em %4 posições."_s.arg(
        QString::fromLatin1(c.registro), QString::fromLatin1(c.nome), valor, QString::number(c.largura)));
}

// Whether Windows-1252 has the character: Latin-1's printable ones and the
// letters and signs it puts in 0x80-0x9F.
bool naPaginaDeCodigo(char32_t u)
{
    static const std::u16string_view extras = u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ";
    // The bound on u comes before the narrowing cast: without it U+120AC would be cut to 20AC and
    // pass for the euro sign.
    return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF) || (u <= 0xFFFF && extras.find(char16_t(u)) != extras.npos);
}

// Control characters (line breaks and tabs among them) become blanks, so
// nothing but the CR LF at its end breaks a line; a character the code page
// lacks becomes "?" before the widths are counted (one beyond the basic
// plane is two units of the text), so it is one column of the line, not a
// shift nor a control byte in the file. A letter and its accent held apart
// (as text pasted from elsewhere may hold them) are joined first into the
// one letter the code page has.
QString semControles(const QString &t)
{
    QString r;
    r.reserve(t.size());
    for (const char32_t u : t.normalized(QString::NormalizationForm_C).toUcs4()) {
        // Codes 0x80 to 0x9F are not caught here; they fail the code page test below and become
        // "?", not a blank.
        if (u < 0x20 || u == 0x7F)
            r += u' ';
        else if (!naPaginaDeCodigo(u))
            r += u'?';
        else
            r += QChar(char16_t(u));
    }
    return r;
}

// Returns exactly `largura` characters in both modes, since the text is first limited to that
// width and then padded. Cleaning comes first so that a tab or line break at either end, by then a
// blank, is trimmed away too.
QString texto(const QString &valor, int largura, bool cortaAntes)
{
    QString t = semControles(valor);
    t = cortaAntes ? t.left(largura).trimmed() : t.trimmed().left(largura);
    return t.leftJustified(largura, u' ');
}

// The decimal text of a number: "12,5", "3", "-0,75".
QString numero(const QVariant &v)
{
    // Null stays empty text, so the field is written as blanks and can be told from a real zero.
    if (v.isNull())
        return {};
    // The zeros are stripped while the separator is still a point; the comma goes in last. 12.5000
    // becomes "12,5".
    return SemZerosNoFim(Currency::fromVariant(v).toInvariantString(Currency::Decimals), u'.').replace(u'.', u',');
}

QString valorDoCampo(const Campo &c, const QVariant &v)
{
    switch (c.tipo) {
    case Tipo::Registro:
        return QString::fromLatin1(c.registro);
    case Tipo::Codigo: {
        // Null counts as code 0 and is written "000000"; 42 is written "000042". The limit of
        // 999999 matches the six columns that all Codigo fields have.
        const qint64 n = v.isNull() ? 0 : v.toLongLong();
        if (n < 0 || n > 999999)
            recusar(c, QString::number(n));
        return QString::number(n).rightJustified(c.largura, u'0');
    }
    case Tipo::Numero: {
        // Traced in five places: "12,345" is cut to "12,34"; "1234,567" is cut to "1234," and then
        // loses the stray comma; "12345,6" becomes "12345"; "123456" is refused. Decimals are
        // dropped, not rounded. A minus sign takes one of the places.
        QString t = numero(v);
        if (t.size() > c.largura) {
            // The layout cuts a number to its width: a weight to the gram in
            // five places loses only its last decimal, as the receiving store
            // reads it. A whole part that does not fit would read as another
            // number, so that is refused.
            const qsizetype virgula = t.indexOf(u',');
            // Without a comma the whole text is the integer part, so its full length is compared.
            if ((virgula < 0 ? t.size() : virgula) > c.largura)
                recusar(c, t);
            t.truncate(c.largura);
            if (t.endsWith(u','))
                t.chop(1);
        }
        return t.leftJustified(c.largura, u' ');
    }
    case Tipo::Indicador:
        return texto(v.toString(), 1, false);
    case Tipo::Cest:
        // Keeps seven characters although the field is ten wide; the other three columns are
        // blanks that hold the next position in place.
        return semControles(v.toString()).trimmed().left(7).leftJustified(c.largura, u' ');
    case Tipo::Texto:
        break;
    }
    return texto(v.toString(), c.largura, c.cortaAntes);
}

// Relies on positions counted from 1 and on the last entry ending the line: 583 + 10 - 1 = 592 for
// "008" without prices.
int comprimento(const QList<Campo> &campos)
{
    return campos.isEmpty() ? 0 : campos.last().posicao + campos.last().largura - 1;
}

} // namespace

const QList<Campo> &Campos()
{
    return TodosOsCampos;
}

// Works on copies, leaving the table's own positions untouched. Leaving out the price fields moves
// "cest" from 643 to 583. An unknown record type gives an empty list, which Linha and LerLinha
// turn into an error. For records other than "008" the flag changes nothing.
QList<Campo> CamposDoRegistro(const QString &registro, bool comPrecos)
{
    QList<Campo> campos;
    int posicao = 1;
    for (const Campo &c : TodosOsCampos) {
        if (QLatin1String(c.registro) != registro || (c.soComPrecos && !comPrecos))
            continue;
        Campo campo = c;
        campo.posicao = posicao;
        posicao += c.largura;
        campos << campo;
    }
    return campos;
}

QString Linha(const QString &registro, const QVariantMap &valores, bool comPrecos)
{
    const QList<Campo> campos = CamposDoRegistro(registro, comPrecos);
    if (campos.isEmpty())
        throw Error(u"Registro desconhecido: %1"_s.arg(registro));
    QString linha;
    // Positions are not consulted when writing: each field lands in the right column because those
    // before it were returned at their full width. The "registro" field comes from the table, so
    // `valores` need not hold it.
    for (const Campo &c : campos)
        linha += valorDoCampo(c, valores.value(QString::fromLatin1(c.nome)));
    return linha;
}

QVariantMap LerLinha(const QString &linha)
{
    const QString registro = linha.left(3);
    QList<Campo> campos = CamposDoRegistro(registro, true);
    if (campos.isEmpty())
        throw Error(u"Registro desconhecido: %1"_s.arg(registro));
    // The form with prices is tried first. For a record without price fields both forms have the
    // same length, so the second comparison fails as well and the line is refused.
    if (linha.size() != comprimento(campos)) {
        campos = CamposDoRegistro(registro, false);
        if (linha.size() != comprimento(campos))
            throw Error(u"Registro %1 com %2 posições."_s.arg(registro).arg(linha.size()));
    }
    QVariantMap valores;
    // Values come back as text, codes with their leading zeros and numbers with a decimal comma.
    // In a line without prices the price names are absent from the map, not empty.
    for (const Campo &c : campos)
        valores.insert(QString::fromLatin1(c.nome), linha.mid(c.posicao - 1, c.largura).trimmed());
    return valores;
}

QString NomeDoArquivo(const QString &cnpj, qint64 nrven, qint64 empresa, qint64 vendedor)
{
    // Punctuation in the CNPJ is dropped; the number of digits left is not checked.
    QString digitos;
    for (QChar ch : cnpj)
        if (ch.isDigit())
            digitos += ch;
    // Pads and never cuts, since a shortened number could give two orders the same file name.
    // Order 1234 becomes "00001234" and salesperson 7 becomes "000007".
    auto parte = [](qint64 n, int largura, const QString &nome) {
        const QString t = QString::number(n);
        if (n < 0 || t.size() > largura)
            throw Error(u"O %1 %2 não cabe nas %3 posições do nome do arquivo."_s.arg(nome, t).arg(largura));
        return t.rightJustified(largura, u'0');
    };
    return digitos + parte(nrven, 8, u"pedido"_s) + parte(empresa, 8, u"código da empresa"_s) +
           parte(vendedor, 6, u"código do vendedor"_s) + u".txt"_s;
}

void Gravar(const QString &caminho, const QStringList &linhas)
{
    // Lines built by Linha hold one code page character per column by now, so the conversion keeps
    // their widths.
    GravaArquivoSeguro(caminho, LinhasEmWindows1252(linhas));
}

} // namespace vx::stock::ArquivoTxtDoPedido
