/*
 * Keeps an unfinished order in fixed-width text files and reads it back. Three tables give each
 * field's place, and Linha and Ler are the two directions over any of them, so a change to a table
 * changes writing and reading together. Figures that lose something in their place travel again in
 * a tail after the laid-out fields, which Ler applies last. gravaTxt and gravaCaixa write whole
 * files through these, lertxt and lerCaixa read them line by line and decide which unreadable
 * lines matter, and the Apagar methods remove the files.
 */
#include "sales/orders/recording/ArquivosDoPedido.h"

#include "core/util/Error.h"
#include "core/util/Files.h"
#include "core/util/Numbers.h"
#include "core/util/VendrixHome.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace vx::sales::pedidos {

namespace {

using T = CampoFixo::Tipo;

// The comma takes a place of its own: 5 digits with 2 decimals starting at 7 fill 7 to 14.
constexpr CampoFixo num(const char *nome, int inicio, int inteiros, int decimais = 0)
{
    return {nome, inicio, T::Numero, inteiros, decimais};
}
// A text's width travels in `inteiros`, which is what largura() returns for anything but a number.
constexpr CampoFixo txt(const char *nome, int inicio, int largura)
{
    return {nome, inicio, T::Texto, largura, 0};
}
// Wraps a num or txt and marks the copy. Linha still writes such a field and Ler still hands over
// a number it can parse, but an unreadable one does not refuse the line and a too-wide one gets no
// pair in the tail.
constexpr CampoFixo ignorado(CampoFixo c)
{
    c.leitura = CampoFixo::Leitura::Ignorado;
    return c;
}
// An unreadable number is left out of the result instead of refusing the line, but unlike an
// ignored field it does get its pair in the tail when too wide.
constexpr CampoFixo seLegivel(CampoFixo c)
{
    c.leitura = CampoFixo::Leitura::SeLegivel;
    return c;
}
constexpr CampoFixo todasAsCasas(CampoFixo c)
{
    c.todasAsCasas = true;
    return c;
}

// Fields must be listed by rising position, since Linha only ever pads forward to the next one.
// The last starts at 494 and takes 5, which gives the 498 of LarguraDoItem. Do not split a line at
// blanks: cditem_iv fills 67 to 72 and deitem_iv follows at 73 with no gap.
const QList<CampoFixo> Item = {
    num("cdemp_iv", 1, 5),         num("embitem_iv", 7, 5, 2),       num("comgru_iv", 16, 5, 2),
    // The register's prices of today replace the list, minimum and wholesale
    // prices, except in a row priced by its formula, which takes them back.
    num("comgru2_iv", 25, 5, 2),   num("cdgru_iv", 34, 5),           seLegivel(num("precven_iv", 40, 5, 2)),
    seLegivel(num("precmin_iv", 49, 5, 2)),  seLegivel(num("precoatac", 58, 5, 2)),      num("cditem_iv", 67, 6),
    txt("deitem_iv", 73, 62),      txt("cod_do_fab", 136, 22),       txt("marca_iv", 159, 22),
    txt("unditem_iv", 182, 7),     ignorado(num("saldogeral", 190, 6, 2)),     ignorado(num("saldolocal", 200, 6, 2)),
    num("qtdeSol_iv", 210, 5, 3),  txt("NumSerie", 220, 62),         txt("Status_iv", 283, 1),
    num("precpra_iv", 285, 5, 2),  num("QtdeAte_iv", 294, 4, 4),     txt("codcst_iv", 304, 7),
    num("empitem", 312, 5),        num("precopig", 318, 5, 2),       num("precopromo", 327, 5, 2),
    num("ICMS_L", 336, 5, 2),      num("rest_icms", 345, 5, 2),      ignorado(txt("itprodSN", 354, 1)),
    txt("MatPrima", 357, 1),       txt("pagimp", 360, 1),            num("compra_iv", 363, 5, 2),
    num("custo_iv", 372, 5, 2),    todasAsCasas(num("Fator", 381, 5, 2)),          num("precven_ivoriginal", 390, 5, 2),
    num("precmin_ivOriginal", 399, 5, 2), num("precoatacoriginal", 408, 5, 2),
    num("precopromooriginal", 417, 5, 2), num("custo_ivoriginal", 426, 5, 2),
    num("precpra_ivoriginal", 435, 5, 2), ignorado(txt("FixaForm", 444, 1)),   num("custo_l", 447, 5, 2),
    num("IcmsNtf", 456, 5, 2),     txt("_cepemp", 465, 11),          txt("_numemp", 477, 7),
    num("qtdemb", 485, 5, 2),      seLegivel(num("item", 494, 5)),
};

// Shares its line shape with the item table, but under other names and with most places ignored.
// Only cdemp, preco, cditem and qtde can refuse a line. `qtdeDaLinha` holds the quantity of `qtde`
// again with more decimals, and lertxt chooses between them. The last field ends at 447 + 5 - 1 =
// 451, LarguraDaFormula.
const QList<CampoFixo> Formula = {
    num("cdemp", 1, 5),                              ignorado(num("QTEMBITEM", 7, 5, 2)),
    ignorado(num("PERCCOMGRU", 16, 5, 2)),           ignorado(num("COMLINHA", 25, 5, 2)),
    ignorado(num("CDGRUIT", 34, 5)),                 num("preco", 40, 5, 2),
    ignorado(num("PRECOMIN", 49, 5, 2)),             ignorado(num("PRECOATAC", 58, 5, 2)),
    num("cditem", 67, 5),                            txt("deitem", 73, 62),
    ignorado(txt("COD_DO_FAB", 136, 22)),            ignorado(txt("MRCITEM", 159, 22)),
    ignorado(txt("UNDVEN", 182, 7)),                 ignorado(num("saldoTotal", 190, 6, 2)),
    ignorado(num("saldoLocal", 200, 6, 2)),          num("qtde", 210, 6, 2),
    ignorado(txt("codigoDoFabricante", 220, 62)),    ignorado(txt("composto", 283, 1)),
    ignorado(num("precoDaLinha", 285, 5, 2)),        seLegivel(num("qtdeDaLinha", 294, 4, 4)),
    ignorado(txt("CODCST", 304, 7)),                 ignorado(num("CDEMPMP", 312, 5)),
    ignorado(num("diferencaDePreco", 318, 5, 2)),    ignorado(num("precoPromocional", 327, 5, 2)),
    ignorado(num("ICMS_L", 336, 5, 2)),              ignorado(num("REST_ICMS", 345, 5, 2)),
    ignorado(txt("ITPRODSN", 354, 1)),               ignorado(txt("materiaPrima", 357, 1)),
    ignorado(txt("PAGIMP", 360, 1)),                 ignorado(num("VALCMP", 363, 5, 2)),
    ignorado(num("CUSTO", 372, 5, 2)),               ignorado(txt("descricao", 381, 62)),
    ignorado(txt("OBSITEM", 444, 1)),                seLegivel(num("item", 447, 5)),
};

// Nothing here is ignored, so a number that cannot be read in any place, or a date that is neither
// blank nor valid, refuses the whole box.
const QList<CampoFixo> Caixa = {
    num("Lote", 1, 9),     num("Caixa", 11, 5),  {"Validade", 17, T::Data, 10, 0},
    num("Peso", 28, 5, 2), num("cditem", 37, 8), num("autocod", 46, 9),
};

// A number in the pattern of `inteiros` zero-padded digits, a comma and
// `decimais` digits, rounded half away from zero. A negative value keeps the
// width: the sign takes the first position. One too wide for the pattern
// is written whole, or, when `limitar`, as the pattern's largest number.
QString numero(const QVariant &valor, int inteiros, int decimais, bool limitar)
{
    // A missing or null value counts as zero, so its place is filled with zeros.
    const Currency c = valor.isValid() && !valor.isNull() ? Currency::fromVariant(valor) : Currency();
    const Currency r = Arredonda(c, decimais);
    // The digits are taken from the magnitude and the sign is put back at the end; dividing a
    // negative value would put a minus sign inside the fraction.
    const qint64 raw = r.raw() < 0 ? -r.raw() : r.raw();
    qint64 escala = 1;
    // `escala` drops the decimals the pattern does not show, already zero after the rounding.
    // `decimais` may not exceed Currency::Decimals.
    for (int k = 0; k < Currency::Decimals - decimais; ++k)
        escala *= 10;
    const qint64 unidades = raw / Currency::Scale;
    const qint64 fracao = (raw % Currency::Scale) / escala;
    const int largura = inteiros + (decimais > 0 ? decimais + 1 : 0);
    QString corpo = QString::number(unidades);
    if (decimais > 0)
        corpo += u',' + QStringLiteral("%1").arg(fracao, decimais, 10, QChar(u'0'));
    const bool negativo = r.raw() < 0;
    // The sign uses up one place of the padding: -12,5 with 5 digits and 2 decimals has 7 places
    // left, becomes 0012,50 and then -0012,50, still 8 wide.
    const int espaco = largura - (negativo ? 1 : 0);
    if (corpo.size() < espaco)
        corpo = QString(espaco - corpo.size(), u'0') + corpo;
    // With 5 digits and 2 decimals, 100000,00 becomes 99999,99, and a negative figure as wide
    // becomes -9999,99, so both fill exactly 8 places.
    if (limitar && corpo.size() > espaco) {
        corpo = QString(inteiros - (negativo ? 1 : 0), u'9');
        if (decimais > 0)
            corpo += u',' + QString(decimais, u'9');
    }
    return negativo ? u'-' + corpo : corpo;
}

// A text in its width, one byte of the code page for each character: a
// control character (a line break would end the line) goes as a blank, a
// character the code page has no place for as one "?", so that the fields
// after it keep their places.
QString texto(const QVariant &valor, int largura)
{
    QStringEncoder paginaDeCodigo("windows-1252");
    QString t;
    // Goes by code points, not QChars, so that a character stored as a surrogate pair counts as
    // one place.
    for (const char32_t c : valor.toString().toUcs4()) {
        const QString caractere = QString::fromUcs4(&c, 1);
        if (c < 0x20 || c == 0x7f) {
            t += u' ';
            continue;
        }
        // ASCII needs no check. Anything above must encode to exactly one byte other than 0x1A,
        // the substitute character.
        if (c >= 0x80) {
            const QByteArray byte = paginaDeCodigo.encode(caractere);
            if (byte.size() != 1 || byte.at(0) == '\x1a') {
                t += u'?';
                continue;
            }
        }
        t += caractere;
    }
    // Cutting comes after the replacements, when one QChar stands for one byte in the file, and it
    // keeps the padding count below from going negative.
    t.truncate(largura);
    return t + QString(largura - t.size(), u' ');
}

// Reads what numero writes: padding zeros and a leading sign are accepted, so -0012,50 gives
// -12,5. A field without decimals must be a whole number, and "12,0" in one is refused.
QVariant lerNumero(const QString &campo, const CampoFixo &c)
{
    QString t = campo.trimmed();
    t.replace(u',', u'.');
    if (c.decimais == 0) {
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok)
            throw Error(QStringLiteral("O campo %1 (\"%2\") não é um número.").arg(QLatin1String(c.nome), campo.trimmed()));
        return n;
    }
    // A blank place is an error and not zero, whatever parseInvariant makes of an empty text.
    const std::optional<Currency> v = Currency::parseInvariant(t);
    if (!v || t.isEmpty())
        throw Error(QStringLiteral("O campo %1 (\"%2\") não é um número.").arg(QLatin1String(c.nome), campo.trimmed()));
    return v->toVariant();
}

// A file that is missing or cannot be opened gives no lines, just as an empty one does.
QStringList linhasDoArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder dec("windows-1252");
    QString tudo = dec.decode(f.readAll());
    tudo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList linhas = tudo.split(u'\n');
    // The line break after the last line leaves one empty piece at the end; only that one goes,
    // and an empty line in the middle stays in the list.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// A file that is not there counts as deleted; one that is there and will not go raises the error.
void apagar(const QString &caminho)
{
    if (QFile::exists(caminho) && !QFile::remove(caminho))
        throw Error(QStringLiteral("Não foi possível apagar %1.").arg(caminho));
}

} // namespace

int CampoFixo::largura() const
{
    if (tipo == Tipo::Numero)
        return inteiros + (decimais > 0 ? decimais + 1 : 0);
    return inteiros;
}

// The folder is settled once, here: an empty `pasta` means the Vendrix home as it is at
// construction.
ArquivosDoPedido::ArquivosDoPedido(int tela, QString pasta)
    : m_pasta(pasta.isEmpty() ? VendrixHome::path() : std::move(pasta)), m_tela(tela)
{
}

QString ArquivosDoPedido::caminho(const char *nome) const
{
    // Screen 7 gives "itens007.sys". The screen number keeps the files of different order screens
    // apart; one above 999 is written with all its digits.
    return QDir(m_pasta).filePath(QStringLiteral("%1%2.sys").arg(QLatin1String(nome)).arg(m_tela, 3, 10, QChar(u'0')));
}

QString ArquivosDoPedido::caminhoDosItens() const
{
    return caminho("itens");
}

QString ArquivosDoPedido::caminhoDaFormula() const
{
    return caminho("formula");
}

QString ArquivosDoPedido::caminhoDaCaixa() const
{
    return caminho("caixa");
}

QString ArquivosDoPedido::caminhoDaSugestao() const
{
    return caminho("VendSug");
}

const QList<CampoFixo> &ArquivosDoPedido::CamposDoItem()
{
    return Item;
}

const QList<CampoFixo> &ArquivosDoPedido::CamposDaFormula()
{
    return Formula;
}

const QList<CampoFixo> &ArquivosDoPedido::CamposDaCaixa()
{
    return Caixa;
}

QString ArquivosDoPedido::Linha(const QList<CampoFixo> &campos, const CamposDaLinha &valores)
{
    QString linha;
    // Figures the reader takes back that are too wide for their places, as
    // "position=figure" after the laid-out fields.
    QStringList largos;
    for (const CampoFixo &c : campos) {
        // The gap up to the field's place: one space between fields, more
        // where the layout leaves room after a flag.
        if (linha.size() < c.inicio - 1)
            linha += QString(c.inicio - 1 - linha.size(), u' ');
        // Names are matched exactly, capitals included. A misspelt key in `valores` raises
        // nothing; its field is just written as zero or blank.
        const QVariant v = valores.value(QString::fromLatin1(c.nome));
        switch (c.tipo) {
        case CampoFixo::Tipo::Numero: {
            const QString escrito = numero(v, c.inteiros, c.decimais, false);
            const Currency exato = v.isValid() && !v.isNull() ? Currency::fromVariant(v) : Currency();
            // A unit factor of 0,001 rounds to 0,00 in its place and so differs from the exact
            // value; the tail then gets "381=" and the figure with all the decimals Currency
            // keeps.
            const bool casasAMais = c.todasAsCasas && Arredonda(exato, c.decimais) != exato;
            const QString inteiro = casasAMais ? numero(v, 1, Currency::Decimals, false) : escrito;
            const bool lido = c.leitura != CampoFixo::Leitura::Ignorado;
            if (escrito.size() <= c.largura()) {
                linha += escrito;
                if (casasAMais && lido)
                    largos << QStringLiteral("%1=%2").arg(c.inicio).arg(inteiro);
                break;
            }
            // The field's largest number keeps every later field in its
            // place; one the reader takes back goes whole after the line.
            linha += numero(v, c.inteiros, c.decimais, true);
            // A sale price of 100000,00 leaves 99999,99 in its place and "40=100000,00" in the
            // tail.
            if (lido)
                largos << QStringLiteral("%1=%2").arg(c.inicio).arg(inteiro);
            break;
        }
        case CampoFixo::Tipo::Texto:
            linha += texto(v, c.inteiros);
            break;
        case CampoFixo::Tipo::Data:
            // An invalid date turns into an empty text and thus into ten blanks, which Ler takes
            // as no date.
            linha += texto(v.toDate().toString(QStringLiteral("dd/MM/yyyy")), c.inteiros);
            break;
        }
    }
    // Neither the position nor the figure holds a blank, so blanks can separate the pairs.
    if (!largos.isEmpty())
        linha += u' ' + largos.join(u' ');
    return linha;
}

// Goes over the line twice: first the fixed places, then the tail, whose figures replace the
// capped or rounded ones. Raises the error of the first required field it cannot read, so a caller
// gets either a complete line or none.
CamposDaLinha ArquivosDoPedido::Ler(const QList<CampoFixo> &campos, const QString &linha)
{
    CamposDaLinha out;
    for (const CampoFixo &c : campos) {
        // A line cut short yields shorter or empty fields: required numbers then fail, texts come
        // out empty.
        const QString campo = linha.mid(c.inicio - 1, c.largura());
        const QString nome = QString::fromLatin1(c.nome);
        switch (c.tipo) {
        case CampoFixo::Tipo::Numero:
            if (c.leitura == CampoFixo::Leitura::Restaurado) {
                out.insert(nome, lerNumero(campo, c));
                break;
            }
            // A field the reader does not need whole is left out when it
            // holds no number.
            try {
                out.insert(nome, lerNumero(campo, c));
            } catch (const Error &) {
            }
            break;
        case CampoFixo::Tipo::Texto:
            // Trimming removes the padding and also any blanks the text itself started or ended
            // with.
            out.insert(nome, campo.trimmed());
            break;
        case CampoFixo::Tipo::Data: {
            // A box of a lot without an expiry date is written with its
            // place blank and comes back without a date.
            if (campo.trimmed().isEmpty()) {
                out.insert(nome, QDate());
                break;
            }
            const QDate d = QDate::fromString(campo.trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                throw Error(QStringLiteral("O campo %1 (\"%2\") não é uma data.").arg(nome, campo.trimmed()));
            out.insert(nome, d);
            break;
        }
        }
    }
    // A figure too wide for its place follows the laid-out fields whole, as
    // "position=figure", and stands for what its place holds.
    int fim = 0;
    // The tail starts after the furthest end among the fields, 498 for an item line, so an equals
    // sign inside a description is never taken for a pair.
    for (const CampoFixo &c : campos)
        fim = qMax(fim, c.inicio - 1 + c.largura());
    for (const QString &par : linha.mid(fim).split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(u'=');
        bool ok = false;
        // "40=100000,00" gives position 40. A piece without a number before its equals sign leaves
        // `ok` false and is skipped.
        const int inicio = igual > 0 ? par.left(igual).toInt(&ok) : 0;
        for (const CampoFixo &c : campos) {
            if (!ok || c.inicio != inicio || c.tipo != CampoFixo::Tipo::Numero)
                continue;
            const QString nome = QString::fromLatin1(c.nome);
            if (c.leitura == CampoFixo::Leitura::Restaurado)
                out.insert(nome, lerNumero(par.mid(igual + 1), c));
            else if (c.leitura == CampoFixo::Leitura::SeLegivel) {
                // The value from the place goes first: if the pair cannot be read, the field ends
                // up missing instead of holding the pattern's largest number as if it were real.
                out.remove(nome);
                try {
                    out.insert(nome, lerNumero(par.mid(igual + 1), c));
                } catch (const Error &) {
                }
            }
        }
    }
    return out;
}

QString ArquivosDoPedido::LinhaDaCaixa(const CaixaDoPedido &c)
{
    // The keys must match the names in the Caixa table, and LerCaixa looks the fields up by the
    // same ones.
    return Linha(Caixa, {{QStringLiteral("Lote"), c.Lote},
                         {QStringLiteral("Caixa"), c.Caixa},
                         {QStringLiteral("Validade"), c.Validade},
                         {QStringLiteral("Peso"), c.Peso.toVariant()},
                         {QStringLiteral("cditem"), c.cditem},
                         {QStringLiteral("autocod"), c.autocod}});
}

// Errors from Ler pass through to the caller; lerCaixa relies on that to drop a bad line.
CaixaDoPedido ArquivosDoPedido::LerCaixa(const QString &linha)
{
    const CamposDaLinha f = Ler(Caixa, linha);
    CaixaDoPedido c;
    c.Lote = f.value(QStringLiteral("Lote")).toInt();
    c.Caixa = f.value(QStringLiteral("Caixa")).toInt();
    c.Validade = f.value(QStringLiteral("Validade")).toDate();
    c.Peso = Currency::fromVariant(f.value(QStringLiteral("Peso")));
    c.cditem = f.value(QStringLiteral("cditem")).toInt();
    c.autocod = f.value(QStringLiteral("autocod")).toLongLong();
    return c;
}

QString ArquivosDoPedido::DescricaoNoArquivo(const QString &descricao)
{
    // The width is looked up in the item table, so this result follows any change to the
    // description's place.
    for (const CampoFixo &c : Item)
        if (QLatin1String(c.nome) == QLatin1String("deitem_iv"))
            return texto(descricao, c.largura()).trimmed();
    return descricao.trimmed();
}

void ArquivosDoPedido::gravaTxt(const QList<CamposDaLinha> &itens, const QList<CamposDaLinha> &formulas) const
{
    if (itens.isEmpty())
        return;
    QStringList li, lf;
    // Both sets of lines are laid out before the first write, so an error while building them
    // leaves both files untouched.
    for (const CamposDaLinha &i : itens)
        li << Linha(Item, i);
    for (const CamposDaLinha &f : formulas)
        lf << Linha(Formula, f);
    GravaArquivoSeguro(caminhoDosItens(), LinhasEmWindows1252(li));
    // Written even when empty, so that raw materials of earlier rows do not stay behind beside the
    // new item file.
    GravaArquivoSeguro(caminhoDaFormula(), LinhasEmWindows1252(lf));
}

void ArquivosDoPedido::gravaCaixa(const QList<CaixaDoPedido> &caixas) const
{
    // Here an empty list deletes the file, whereas gravaTxt leaves its files alone when there are
    // no items.
    if (caixas.isEmpty()) {
        apagar(caminhoDaCaixa());
        return;
    }
    QStringList linhas;
    for (const CaixaDoPedido &c : caixas)
        linhas << LinhaDaCaixa(c);
    GravaArquivoSeguro(caminhoDaCaixa(), LinhasEmWindows1252(linhas));
}

QList<CaixaDoPedido> ArquivosDoPedido::lerCaixa() const
{
    QList<CaixaDoPedido> out;
    for (const QString &l : linhasDoArquivo(caminhoDaCaixa())) {
        try {
            out << LerCaixa(l);
        } catch (const Error &) {
        }
    }
    return out;
}

ArquivosDoPedido::Lidos ArquivosDoPedido::lertxt() const
{
    Lidos r;
    // Without an item file the formula file is not even opened: raw materials mean nothing without
    // their rows.
    if (!QFile::exists(caminhoDosItens()))
        return r;
    const auto campo = [](const QString &nome) {
        for (const CampoFixo &c : Item)
            if (QLatin1String(c.nome) == nome)
                return c;
        return CampoFixo{};
    };
    // These two fields are checked ahead of Ler because failing them ends the whole reading, while
    // a failure in another required field only drops its line.
    const CampoFixo codigo = campo(QStringLiteral("cditem_iv"));
    const CampoFixo empresa = campo(QStringLiteral("cdemp_iv"));
    for (const QString &l : linhasDoArquivo(caminhoDosItens())) {
        try {
            lerNumero(l.mid(codigo.inicio - 1, codigo.largura()), codigo);
            lerNumero(l.mid(empresa.inicio - 1, empresa.largura()), empresa);
        } catch (const Error &e) {
            // Returning here also skips the formula file, so `formulas` stays empty whenever
            // `erro` is set from an item line.
            r.erro = e.message();
            return r;
        }
        try {
            r.itens << Ler(Item, l);
        } catch (const Error &) {
        }
    }
    for (const QString &l : linhasDoArquivo(caminhoDaFormula())) {
        try {
            CamposDaLinha f = Ler(Formula, l);
            // The quantity's place keeps two decimals; the same quantity
            // with four further along the line stands for it when the two
            // agree, so that 0,125 of a raw material is not 0,13. One too
            // wide for that copy follows the line whole: ten thousand is not
            // the copy's largest number, 9.999,9999, that rounds as it does.
            const QVariant fina = f.value(QStringLiteral("qtdeDaLinha"));
            // For 0,125 the place holds 0,13 and the copy 0,1250; the copy rounds to 0,13, agrees
            // and replaces it. A place holding 0,50 beside that copy disagrees and stands as it
            // is, as it does when the copy could not be read.
            if (fina.isValid() &&
                Arredonda(Currency::fromVariant(fina), 2) == Currency::fromVariant(f.value(QStringLiteral("qtde"))))
                f.insert(QStringLiteral("qtde"), fina);
            r.formulas << f;
        } catch (const Error &) {
            // The raw line is kept, so the caller can tell that a raw material is missing from the
            // result.
            r.formulasIlegiveis << l;
        }
    }
    return r;
}

// The item file goes first, and a failed deletion stops the rest. If a later file cannot be
// deleted, lertxt already finds no item file and brings nothing of the recorded order back.
void ArquivosDoPedido::ApagarAposGravar() const
{
    apagar(caminhoDosItens());
    apagar(caminhoDaFormula());
    apagar(caminhoDaCaixa());
    apagar(caminhoDaSugestao());
}

// The box and suggestion files are left in place.
void ArquivosDoPedido::ApagarItens() const
{
    apagar(caminhoDosItens());
    apagar(caminhoDaFormula());
}

} // namespace vx::sales::pedidos
