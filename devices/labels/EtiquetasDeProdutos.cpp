/*
 * Turns a list of product rows into printer output by three separate routes: PPLA streams for
 * Argox-type printers, text lines for dot-matrix printers, and drawing calls on the TVIVoETQ
 * component. The first two only build and return data, while the component route prints row by
 * row. That route relies on settings applied beforehand, and the model set then decides which
 * drawing branch runs. The remaining code prepares the rows: it classifies typed text, reads
 * products from JSON and works out table prices.
 */
#include "devices/labels/EtiquetasDeProdutos.h"

#include "core/db/EscaparLike.h"
#include "core/util/Digitados.h"
#include "core/util/Error.h"
#include "core/util/IniFile.h"
#include "core/util/Texts.h"
#include "devices/escpos/CodePages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace vx::devices {

namespace {

const QString secao = QStringLiteral("ETQ");

// Accepts the stored number only from 0 to maximo, so "abc" or a number too high falls back to
// padrao. maximo has to follow the enumeration: the code page, for one, later indexes seven-entry
// tables.
template<typename E>
E enumerado(const IniFile &ini, const char *chave, E padrao, int maximo)
{
    bool ok = false;
    const int v = ini.value(secao, QLatin1String(chave)).toInt(&ok);
    return ok && v >= 0 && v <= maximo ? E(v) : padrao;
}

} // namespace

ConfiguracaoEtiquetas LerConfiguracaoEtiquetas(const QString &arquivo, const ConfiguracaoEtiquetas &padrao)
{
    const IniFile ini = IniFile::load(arquivo);
    ConfiguracaoEtiquetas c = padrao;
    c.Porta = ini.value(secao, u"Porta"_s, padrao.Porta);
    c.Modelo = enumerado(ini, "Modelo", padrao.Modelo, 6);
    c.Temperatura = ini.value(secao, u"Temperatura"_s, padrao.Temperatura);
    c.MargemEsquerda = ini.value(secao, u"MargemEsquerda"_s, padrao.MargemEsquerda);
    c.Velocidade = ini.value(secao, u"Velocidade"_s, padrao.Velocidade);
    c.Avanco = ini.value(secao, u"Avanco"_s, padrao.Avanco);
    c.DPI = enumerado(ini, "DPI", padrao.DPI, 2);
    c.BackFeed = enumerado(ini, "BackFeed", padrao.BackFeed, 2);
    c.PaginaDeCodigo = enumerado(ini, "PaginaDeCodigo", padrao.PaginaDeCodigo, 6);
    c.Origem = enumerado(ini, "Origem", padrao.Origem, 2);
    // Once the key exists, only the exact text "1" switches this on; anything else switches it
    // off.
    if (ini.contains(secao, u"Memoria"_s))
        c.Memoria = ini.value(secao, u"Memoria"_s) == u"1"_s;
    return c;
}

// The file is loaded before it is written so that what its other sections hold is kept.
// Enumerations are saved by number, so reordering the enumerators would change the meaning of
// files already saved.
void GravarConfiguracaoEtiquetas(const QString &arquivo, const ConfiguracaoEtiquetas &c)
{
    IniFile ini = IniFile::load(arquivo);
    ini.setValue(secao, u"Porta"_s, c.Porta);
    ini.setValue(secao, u"Modelo"_s, QString::number(int(c.Modelo)));
    ini.setValue(secao, u"Temperatura"_s, c.Temperatura);
    ini.setValue(secao, u"MargemEsquerda"_s, c.MargemEsquerda);
    ini.setValue(secao, u"Velocidade"_s, c.Velocidade);
    ini.setValue(secao, u"Avanco"_s, c.Avanco);
    ini.setValue(secao, u"DPI"_s, QString::number(int(c.DPI)));
    ini.setValue(secao, u"BackFeed"_s, QString::number(int(c.BackFeed)));
    ini.setValue(secao, u"PaginaDeCodigo"_s, QString::number(int(c.PaginaDeCodigo)));
    ini.setValue(secao, u"Origem"_s, QString::number(int(c.Origem)));
    ini.setValue(secao, u"Memoria"_s, c.Memoria ? u"1"_s : u"0"_s);
    ini.save(arquivo);
}

void ConfigurarImpressoraEtiquetas(TVIVoETQ &etq, const ConfiguracaoEtiquetas &c)
{
    etq.Desativar();
    etq.setModelo(c.Modelo);
    etq.setPorta(c.Porta);
    TVIVoETQClass &d = etq.ETQ();
    d.DPI = c.DPI;
    d.LimparMemoria = c.Memoria;
    // Text that is no number becomes 10 here and -1 for the speed below; a negative speed makes
    // the EPL2 and TSPL drivers send no speed command.
    d.Temperatura = InteiroOu(c.Temperatura, 10);
    d.Velocidade = InteiroOu(c.Velocidade, -1);
    d.BackFeed = c.BackFeed;
    d.Origem = c.Origem;
    d.PaginaDeCodigo = c.PaginaDeCodigo;
    // The C3Tech layouts pass bare numbers, such as columns 0, 35 and 71, which are millimetres
    // only because of this unit.
    d.Unidade = TVIVoETQUnidade::etqMilimetros;
    etq.MargemEsquerda = InteiroOu(c.MargemEsquerda, 0);
    etq.Ativar();
}

QString PrecoEtiqueta(const Currency &preco)
{
    return preco.toString(2, true);
}

// The whole text is parsed before the list is touched, so refused JSON leaves the list as it was.
// New rows keep the default quantity of 1.
void AdicionarDoJson(QList<ItemEtiqueta> &lista, const QByteArray &json)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isArray())
        throw Error(u"Lista de produtos inválida."_s);
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        // Going through a variant lets the code arrive as a JSON number or as text: 15 and "15"
        // both give 15.
        const qint64 codigo = o.value(u"Codigo"_s).toVariant().toLongLong();
        bool existe = false;
        // The list is searched as it grows, so a code repeated inside the same JSON is also
        // skipped and its first occurrence wins.
        for (const ItemEtiqueta &i : std::as_const(lista))
            existe = existe || i.cditem == codigo;
        if (existe)
            continue;
        QString preco = o.value(u"PrecoNov"_s).toVariant().toString();
        preco.remove(u'.').remove(u'-').remove(u'/');
        ItemEtiqueta item;
        item.cditem = codigo;
        item.deitem = o.value(u"Descricao"_s).toString();
        item.preco = Currency::parse(preco).value_or(Currency());
        item.undven = o.value(u"UndVen"_s).toString();
        item.barcodeit = o.value(u"BarcodeIT"_s).toString();
        lista.append(item);
    }
}

// One letter anywhere makes it a search, whatever the length. Otherwise only the length counts:
// "789100" is a code, "7891000" a barcode, and empty text counts as a code.
TipoDigitado ClassificarDigitado(const QString &texto)
{
    for (QChar c : texto)
        if (c.isLetter())
            return TipoDigitado::Pesquisa;
    return texto.size() < 7 ? TipoDigitado::Codigo : TipoDigitado::Barras;
}

Currency PrecoDaTabela(const Currency &base, const Currency &taxa, bool acrescimo)
{
    // base x (100 + rate) / 100 in ten-thousandths, halves away from zero
    // as all money here.
    const qint64 d = Currency::Scale * 100;
    // taxa.raw() is already the rate times Scale, so it adds directly to 100 times Scale. With a
    // Scale of 10000, 10% on 2.00 gives a factor of 1100000; 20000 times that, divided by 1000000,
    // is 22000, or 2.20.
    const qint64 fator = d + (acrescimo ? taxa.raw() : -taxa.raw());
    qint64 p = 0;
    // Both operands are scaled integers, so their product can pass 64 bits long before the price
    // itself would.
    if (__builtin_mul_overflow(base.raw(), fator, &p))
        throw Error(u"Preço fora do limite."_s);
    // Integer division cuts towards zero, so half the divisor is added with the sign of p: 500.5
    // ten-thousandths become 501, and -500.5 become -501.
    return Currency::fromRaw((p >= 0 ? p + d / 2 : p - d / 2) / d);
}

QString PrefixoLike(const QString &texto)
{
    return EscaparLike(texto) + u'%';
}

namespace {

// Records end in CR LF and printer commands open with byte 2, so a control byte inside a
// description could cut a record or start a command; each becomes a blank. The cast matters where
// char is signed: without it accented letters, from 128 up, would count as negative and be blanked
// too.
QByteArray ansi(const QString &t)
{
    QByteArray b = TextoAnsi(t);
    for (char &c : b)
        if (quint8(c) < 32)
            c = ' ';
    return b;
}

// Pads but never cuts: 42 gives "000042", while 1234567 keeps its seven digits.
QByteArray codigo6(qint64 c)
{
    return QByteArray::number(c).rightJustified(6, '0');
}

QByteArray quatro(int v)
{
    return QByteArray::number(v).rightJustified(4, '0');
}

QByteArray abertura(const char *escuridao, const char *calor)
{
    return QByteArray("\x02L\r\n\x02m\r\nD11\r\n") + escuridao + "\r\n" + calor + "\r\n";
}

QByteArray linha(const QByteArray &l)
{
    return l + "\r\n";
}

// Writes one of the three labels across, with col spliced into each record. semBarras selects
// another arrangement: the bar record is still written, but the line with "COD:" gives way to the
// description alone.
QByteArray registrosBr33(const ItemEtiqueta &i, const QByteArray &col, bool semBarras)
{
    const QByteArray preco = ansi(PrecoEtiqueta(i.preco));
    const QByteArray barras = ansi(i.barcodeit.left(13));
    if (semBarras)
        return linha("111200000340" + col + " Valor: R$ " + preco) + linha("1F5208000500" + col + barras)
            + linha("111100000100" + col + ansi(i.deitem.left(20)));
    return linha("111200000340" + col + " Valor: R$ " + preco)
        + linha("111100000120" + col + "COD:" + ansi(QString::number(i.cditem).left(6)) + " " + ansi(i.deitem.left(20)))
        + linha("1F5208000750" + col + barras);
}

} // namespace

// BrEtq3x1 lays the copies of all rows side by side and returns a single stream, while the other
// layouts return one stream per copy. A quantity of 0 or less adds nothing, and an empty list
// gives an empty result.
QList<QByteArray> StreamsArgox(LayoutArgox layout, const QList<ItemEtiqueta> &itens, const OpcoesArgox &op)
{
    QList<QByteArray> streams;
    // The literals are split after \x02 because E and f are hexadecimal digits; joined, they would
    // be read as part of the escape.
    const QByteArray fim = linha("Q0001") + linha("\x02" "E") + linha("\x02" "f320");
    if (layout == LayoutArgox::BrEtq3x1) {
        // Rows are first spread into one pointer per copy, so a strip can mix products: quantities
        // 2 and 2 give A A B, then B.
        QList<const ItemEtiqueta *> copias;
        for (const ItemEtiqueta &i : itens)
            for (int c = 0; c < i.quant; ++c)
                copias.append(&i);
        // One stream, a strip of three labels at a time; no empty strip is
        // fed after the last one.
        const QByteArray fimTira = linha("Q001") + linha("\x02" "E") + linha("\x02" "f320");
        QByteArray s;
        for (qsizetype n = 0; n < copias.size(); ++n) {
            const ItemEtiqueta &i = *copias[n];
            const int posicao = int(n % 3);
            if (posicao == 0)
                s += abertura("c0100", "H11");
            // The first strip starts five units further along: its columns are 355, 705 and 1055,
            // those of later strips 350, 700 and 1050.
            const int c = (n < 3 ? 355 : 350) + posicao * 350;
            const QByteArray col = quatro(c);
            if (op.semCodigoDeBarras) {
                // Each label in its own column, not all on top of each other.
                s += linha("1F520800050" + col + ansi(i.barcodeit.left(13)));
                s += linha("11110000010" + col + ansi(i.deitem.left(20)));
            } else {
                s += linha("31130000550" + quatro(c - 50) + "COD:" + ansi(QString::number(i.cditem).left(6)).rightJustified(6, '0'));
                s += linha("33120000650" + quatro(c - 50) + " R$ " + ansi(PrecoEtiqueta(i.preco)));
                s += linha("3F520000432" + col + ansi(i.barcodeit.left(13)));
                s += linha("31130000220" + col + "COD:" + codigo6(i.cditem));
                s += linha("31120000160" + col + ansi(op.hoje.toString(u"dd/MM/yyyy"_s)));
                s += linha("31120000130" + col + ansi(i.deitem.left(27)));
                s += linha("31120000100" + col + ansi(op.apelidoEmpresa));
            }
            // Closes a full strip, and also a last one left partly filled: four copies close at n
            // = 2 and n = 3.
            if (posicao == 2 || n + 1 == copias.size())
                s += fimTira;
        }
        if (!s.isEmpty())
            streams.append(s);
        return streams;
    }
    for (const ItemEtiqueta &i : itens) {
        const QByteArray preco = ansi(PrecoEtiqueta(i.preco));
        const QByteArray cod = codigo6(i.cditem);
        QByteArray corpo;
        QByteArray inicio = abertura("c0400", "H12");
        switch (layout) {
        case LayoutArgox::Barras10x4:
            corpo = linha("131100000900300COD: " + cod + "  -  R$ " + preco) + linha("121100000500220" + ansi(i.deitem.left(60)))
                + linha("1F7312001450320" + ansi(i.barcodeit.left(13)));
            break;
        case LayoutArgox::Barras6x4:
            corpo = linha("1F7312001800120" + ansi(i.barcodeit.trimmed().left(13))) + linha("131100000900080 Valor: R$ " + preco)
                + linha("121100000600080COD: " + cod + " " + ansi(i.deitem.left(35)));
            break;
        case LayoutArgox::Barras8_5x4:
            corpo = linha("141100000850080VALOR: R$ " + preco) + linha("121100000350080COD:" + cod + " " + ansi(i.deitem.left(35)))
                + linha("1F7312001600080" + ansi(i.barcodeit.trimmed().left(13)));
            break;
        case LayoutArgox::BrEtq8x3:
            corpo = linha("1F7312001300210" + ansi(i.barcodeit.left(13))) + linha("131100000730190COD: " + cod + "  -  R$ " + preco)
                + linha("121100000330160" + ansi(i.deitem.left(60)));
            break;
        case LayoutArgox::Br33x22x3:
            inicio = abertura("c0100", "H11");
            // All three labels across carry the same product, so quant counts strips here: 2 gives
            // six labels.
            for (const char *col : {"0020", "0370", "0715"})
                corpo += registrosBr33(i, col, op.semCodigoDeBarras);
            break;
        case LayoutArgox::BrEtq3x1: break;
        }
        // One stream per copy: the port is a file that every copy rewrites.
        for (int c = 0; c < i.quant; ++c)
            streams.append(inicio + corpo + fim);
    }
    return streams;
}

QStringList LinhasMatricial(const QList<ItemEtiqueta> &itens, bool duasColunas, const QString &extra)
{
    // The shop's padding: one blank more than the length asked, a longer
    // text kept whole (the right column pads to 1, so every text there is
    // longer).
    auto preenche = [](const QString &t, int n) { return PreencheTexto(t, u" "_s, u"R"_s, qint8(n)); };
    // Control codes of ESC/P printers: 15 condenses the type, 14 doubles its width until the line
    // ends, 18 ends the condensing. Since 14 lasts for one line only, the price line has to send
    // it again.
    const QChar condensado(15), expandido(14), normal(18);
    QList<const ItemEtiqueta *> copias;
    for (const ItemEtiqueta &i : itens)
        for (int c = 0; c < i.quant; ++c)
            copias.append(&i);
    QStringList l;
    auto precoUnd = [](const ItemEtiqueta &i) { return PrecoEtiqueta(i.preco) + u' ' + i.undven; };
    if (!duasColunas) {
        for (const ItemEtiqueta *i : copias) {
            // Each label takes nine lines, blanks included, so a line added or dropped here shifts
            // all labels after it. extra appears in this layout only.
            l << QString(condensado) + expandido + u"Codigo: "_s + preenche(QString::number(i->cditem), 22) << u" "_s
              << QString(condensado) + preenche(i->deitem, 60)
              << preenche(QString(expandido) + u"          R$ : "_s + precoUnd(*i), 44) << u" "_s
              << u" "_s + normal + extra << u" "_s << u" "_s << u" "_s;
        }
        return l;
    }
    // The two labels in a row may be different products, as the copies are spread before pairing.
    // Each row takes six lines. A left text longer than its field is not cut and pushes the right
    // one along.
    for (qsizetype n = 0; n < copias.size(); n += 2) {
        const ItemEtiqueta &a = *copias[n];
        const ItemEtiqueta *b = n + 1 < copias.size() ? copias[n + 1] : nullptr;
        l << QString(condensado) + expandido + u"Codigo: "_s + preenche(QString::number(a.cditem), 22)
                 + (b ? u"Codigo: "_s + preenche(QString::number(b->cditem), 1) : QString())
          << u" "_s
          << QString(condensado) + preenche(a.deitem, 60) + (b ? preenche(b->deitem, 1) : QString())
          << preenche(QString(expandido) + u"          R$ : "_s + precoUnd(a), 44)
                 + (b ? preenche(u"R$ : "_s + precoUnd(*b), 1) : QString())
          << u" "_s << u" "_s + normal;
    }
    return l;
}

namespace {

// Must come after the drawing calls, since Imprimir prints what they built. A quantity below 1
// still prints one label here, while StreamsArgox and LinhasMatricial give none.
void copias(TVIVoETQ &etq, const ItemEtiqueta &i, int avanco)
{
    etq.Imprimir(std::max(i.quant, 1), avanco);
    etq.Desativar();
}

} // namespace

void ImprimirC3Tech108x30(TVIVoETQ &etq, const QList<ItemEtiqueta> &itens, int avanco)
{
    using O = TVIVoETQOrientacao;
    using B = TVIVoTipoCodBarra;
    using X = TVIVoETQBarraExibeCodigo;
    for (const ItemEtiqueta &i : itens) {
        const QString preco = PrecoEtiqueta(i.preco);
        switch (etq.Modelo()) {
        case TVIVoETQModelo::etqZPLII:
            etq.ImprimirCaixa(3, 3, 90, 5, 5, 0, 4);
            etq.ImprimirTexto(O::orNormal, u"T"_s, 10, 10, 3, 3, i.deitem, 0, true);
            etq.ImprimirTexto(O::orNormal, u"S"_s, 10, 10, 8, 3, i.mrcitem);
            etq.ImprimirBarras(O::orNormal, B::barEAN13, 2, 2, 13, 5, i.barcodeit, 10, X::becSIM);
            etq.ImprimirCaixa(13, 32, 56, 17, 1, 1, 0);
            etq.ImprimirTexto(O::orNormal, u"G"_s, 40, 80, 18, 35, u"R$"_s);
            etq.ImprimirTexto(O::orNormal, u"G"_s, 55, 100, 15, 50, preco);
            break;
        case TVIVoETQModelo::etqEscLabel:
            // A colour stays set for the elements drawn after it, so DefinirCorPadrao is called
            // before the texts to keep the box's colours off them.
            etq.DefinirCor(0xFF0000, 255, 0x00FFFF, 200);
            etq.ImprimirCaixa(2, 1, 85, 7, 7, 0, 4);
            etq.DefinirCorPadrao();
            etq.ImprimirTexto(O::orNormal, u"T"_s, 9, 9, 3, 3, i.deitem, 0, true);
            etq.ImprimirTexto(O::orNormal, u"S"_s, 9, 7, 9, 3, i.mrcitem);
            etq.DefinirCor(0x0000FF, 255, 0xFFFFFF, 0);
            etq.ImprimirBarras(O::orNormal, B::barEAN13, 2, 2, 15, 5, i.barcodeit, 10, X::becSIM);
            etq.DefinirCor(0x000000, 255, 0x008000, 150);
            etq.ImprimirCaixa(13, 32, 56, 17, 1, 1, 0);
            etq.DefinirCorPadrao();
            etq.ImprimirTexto(O::orNormal, u"G"_s, 40, 80, 18, 35, u"R$"_s);
            etq.ImprimirTexto(O::orNormal, u"G"_s, 55, 100, 15, 50, preco);
            break;
        default:
            etq.DefinirCorPadrao();
            etq.ImprimirTexto(O::orNormal, 1, 1, 1, 3, 3, i.deitem.left(50));
            etq.ImprimirBarras(O::orNormal, B::barEAN13, 2, 2, 13, 5, i.barcodeit, 14, X::becSIM);
            etq.ImprimirTexto(O::orNormal, 3, 3, 2, 16, 35, u"R$"_s);
            etq.ImprimirTexto(O::orNormal, 3, 4, 4, 12, 50, preco);
            break;
        }
        copias(etq, i, avanco);
    }
}

void ImprimirC3Tech33x22x3(TVIVoETQ &etq, const QList<ItemEtiqueta> &itens, int avanco)
{
    using O = TVIVoETQOrientacao;
    using B = TVIVoTipoCodBarra;
    using X = TVIVoETQBarraExibeCodigo;
    for (const ItemEtiqueta &i : itens) {
        const QString preco = PrecoEtiqueta(i.preco);
        // One pass per label across, all with the same product, so quant counts strips of three.
        for (int coluna : {0, 35, 71}) {
            if (etq.Modelo() == TVIVoETQModelo::etqZPLII) {
                etq.ImprimirTexto(O::orNormal, u"0"_s, 20, 30, 2, coluna, preco);
                etq.ImprimirTexto(O::orNormal, u"0"_s, 20, 20, 6, coluna, i.deitem);
                etq.ImprimirBarras(O::orNormal, B::barEAN13, 2, 2, 8, coluna, i.barcodeit, 10, X::becPadrao);
            } else {
                etq.ImprimirBarras(O::orNormal, B::barEAN13, 2, 2, 8, coluna, i.barcodeit, 10, X::becPadrao);
                etq.ImprimirTexto(O::orNormal, 2, 1, 1, 4, coluna, i.deitem.left(18));
                // Characters 19 to 26 of the description move to the price line: "ACHOCOLATADO EM
                // PO 400G" prints its first 18 on their own line and " 400G R$ 7,90" here. With
                // only blanks left over, the line is just "R$ 7,90".
                const QString resto = i.deitem.mid(18, 8);
                etq.ImprimirTexto(O::orNormal, 2, 1, 1, 1, coluna,
                                  resto.trimmed().isEmpty() ? u"R$ "_s + preco : resto + u" R$ "_s + preco);
            }
        }
        etq.FinalizarEtiqueta(1, 0);
        copias(etq, i, avanco);
    }
}

} // namespace vx::devices
