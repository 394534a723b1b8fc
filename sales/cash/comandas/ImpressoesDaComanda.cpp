/*
 * Lays out and prints three kinds of paper: slips with a tab's new items per product group, the
 * delivery ticket of a whole tab, and separation lists of a finished sale. For each, one function
 * only reads the database and returns lines of text with printer tags, and a second one sends them
 * to a printer. Slips and tickets go through an IImpressoraDaEstacao, separation lists through the
 * TDM to the printer named by the group. Only the slips keep track of what was printed, by marking
 * each item after its slip is out. Columns are made by padding and cutting, so widths in one line
 * depend on each other.
 */
#include "sales/cash/comandas/ImpressoesDaComanda.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/Texts.h"
#include "devices/escpos/TImpressaoDoDM.h"
#include "devices/escpos/TVIVoPosPrinter.h"

#include <QSqlQuery>

namespace vx::sales {

using namespace Qt::StringLiterals;

namespace {

// The width passes through a qint8, so it cannot exceed 127; the largest one used here is 63.
QString padR(const QString &t, int n)
{
    return PreencheTexto(t, QStringLiteral(" "), QStringLiteral("R"), qint8(n));
}

// The counterpart of padR, with the same limit on n.
QString padL(const QString &t, int n)
{
    return PreencheTexto(t, QStringLiteral(" "), QStringLiteral("L"), qint8(n));
}

QString brancos(int n)
{
    return QString(n, u' ');
}

QString data(const QDateTime &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// A quantity with at most `decimais` decimals and no trailing zeros
// ("0.##", "0.####"), grouped by thousands when asked (",0.####").
QString quantidade(Currency v, int decimais, bool milhares)
{
    // The number is first written with all its decimals and then shortened, so 2 asked with four
    // decimals prints as a plain 2.
    return SemZerosNoFim(v.toString(decimais, milhares));
}

// A text fitted to exactly n characters: cut, or blanks on the right.
QString ajustado(const QString &t, int n)
{
    return t.left(n).leftJustified(n, u' ');
}

} // namespace

// Gives the second line of a text whose first line took `primeira` characters, or nothing when it
// all fitted. A blank at the cut stays as a leading blank and uses up one column, which is why
// callers may pass a smaller limit for that case. Cutting "ABCD EFGH" at 4 with limits 3 and 4
// gives " EFG"; "ABCDEFGH" gives "EFGH". What goes beyond the limit is not printed.
QString Continuacao(const QString &texto, int primeira, int comBranco, int semBranco)
{
    if (texto.size() <= primeira)
        return {};
    if (texto.at(primeira) == u' ')
        return u' ' + texto.mid(primeira + 1, comBranco).trimmed();
    return texto.mid(primeira, semBranco).trimmed();
}

// Wraps at blanks, putting the prefix on the first line and as many blanks on the others, so the
// text stays in one column. The width counts the text alone, without prefix or tags, and must be
// at least 1 or the loop would never advance. A blank text gives no line at all, not even the
// prefix.
QStringList QuebrarTexto(const QString &texto, int largura, const QString &prefixo, const QString &abre,
                         const QString &fecha)
{
    QString resto = texto;
    // Line breaks become blanks first, since one inside a line would upset both the width count
    // and the tags around it.
    resto.replace(u'\r', u' ').replace(u'\n', u' ');
    resto = resto.trimmed();
    QStringList out;
    QString p = prefixo;
    while (!resto.isEmpty()) {
        QString linha;
        if (resto.size() > largura) {
            int corte = largura;
            // Looks backwards for the last blank within the width. With width 10, "PAO DE QUEIJO"
            // has its blank at the 7th character, so the lines are "PAO DE" and "QUEIJO". A word
            // longer than the width has no blank to offer and is cut at the width itself.
            for (int i = largura; i >= 2; --i)
                if (resto.at(i - 1) == u' ') {
                    corte = i;
                    break;
                }
            linha = resto.left(corte).trimmed();
            resto = resto.mid(corte).trimmed();
        } else {
            linha = resto;
            resto.clear();
        }
        out << abre + p + linha + fecha;
        // From the second line on, only the width of the prefix remains.
        p = brancos(int(prefixo.size()));
    }
    return out;
}

// Opens the printer, sends the joined lines and closes it again on both the normal and the failing
// path. The ending decides two independent steps: CorteParcial cuts only, EscW sends the ESC w
// command only, and CorteParcialEEscW does both.
void ImpressoraDaEstacao::Imprimir(const QStringList &linhas, FimDaImpressao fim)
{
    devices::TVIVoPosPrinter p;
    devices::TImpressaoDoDM::ConfigurarPosPrinter(p);
    p.Ativar();
    try {
        p.Buffer.setText(linhas.join(u'\n'));
        p.Imprimir();
        p.PularLinhas(2);
        if (fim != FimDaImpressao::EscW)
            p.CortarPapel(true);
        if (fim != FimDaImpressao::CorteParcial)
            p.ImprimirCmd(QByteArray("\x1Bw"));
    } catch (...) {
        // Without this a failed print would leave the printer active; the error still goes on to
        // the caller.
        p.Desativar();
        throw;
    }
    p.Desativar();
}

// ---------------------------------------------------------------- tab slips

QList<SlipDaComanda> SlipsDaComanda(Session &s, const Comanda &c, const QDateTime &agora)
{
    TDMComanda dm(s);
    QList<SlipDaComanda> out;
    for (const GrupoParaImprimir &g : dm.GetGruposdeItensDaComanda(c.AUTOCOD, c.NRCOMAN, c.CDEMP)) {
        // Only items not yet marked "S" are taken, so a second printing shows just what was
        // launched since. The printer name is trimmed on both sides, because stored names may
        // carry blanks that would spoil the comparison.
        QSqlQuery q = s.exec(
            QStringLiteral("SELECT C.AUTOCOD, C.CDITEM, C.QTDITEM, I.DEITEM, C.OBSITEM, V.DEVEN FROM T_COMANDAIT C "
                           "JOIN T_ITENS I ON I.CDITEM = C.CDITEM JOIN T_GRITENS G ON G.CDGRU = I.CDGRUIT "
                           "JOIN T_VENDE V ON V.CDVEN = C.CDVEN "
                           "WHERE C.CODCOMAN = ? AND C.CDEMP = ? AND G.CDGRU = ? "
                           "AND TRIM(COALESCE(G.IMPRESSORADASEPARACAO, '')) = ? "
                           "AND (C.IMPRIMIU IS NULL OR TRIM(C.IMPRIMIU) <> 'S') ORDER BY C.CDITEM, C.AUTOCOD"),
            {c.AUTOCOD, c.CDEMP, g.cdgru, g.impressora.trimmed()});
        SlipDaComanda slip{g, {}, {}};
        QStringList &l = slip.linhas;
        QString vendedor;
        while (q.next()) {
            // The heading waits for the first row, so a group without pending items stays empty
            // and is dropped below. The seller shown at the foot is the one of this first row,
            // even if later rows have others.
            if (slip.itens.isEmpty()) {
                l << u"<n>"_s + CentralizaTexto(QStringLiteral("COMANDA NR.: %1").arg(c.AUTOCOD), 45) + u"</N>"_s
                  << u"<n>"_s + CentralizaTexto(c.NRCOMAN, 45) + u"</N>"_s << QString()
                  << QStringLiteral("<n>CÓD  QTDE   DESCRICAO           </N>") << QStringLiteral("</linha_simples>");
                vendedor = q.value(5).toString().trimmed();
            }
            const qint64 autocod = q.value(0).toLongLong();
            const int cditem = q.value(1).toInt();
            const QString desc = q.value(3).toString().trimmed();
            const QString nota = q.value(4).toString().trimmed();
            l << u"<n>"_s + padR(QString::number(cditem), 5)
                     + quantidade(Currency::fromVariant(q.value(2)), 4, true) + brancos(3) + desc.left(32) + u"</N>"_s;
            // Of a 50-character description, 32 go on the item's line and the other 18 here, set
            // in by 12 columns.
            if (desc.size() > 32)
                l << u"<n>"_s + padR(brancos(12) + Continuacao(desc, 32, 39, 40), 40) + u"</N>"_s;
            if (!nota.isEmpty()) {
                l << QStringLiteral(" ") << brancos(6) + padR(nota.left(32), 40);
                if (nota.size() > 32)
                    l << brancos(6) + padR(Continuacao(nota, 32, 60, 60), 40);
            }
            // The complements of this item, each in at most two lines of 32 characters; anything
            // past the 64th is left out.
            QSqlQuery f = s.exec(QStringLiteral("SELECT DEITEM_IV FROM T_FORMULA_COMANDA WHERE id_comandait = ? "
                                                "ORDER BY AUTOCOD"),
                                 {autocod});
            bool primeiro = true;
            while (f.next()) {
                if (primeiro)
                    l << QString();
                primeiro = false;
                const QString d = f.value(0).toString().trimmed();
                l << u"      <i>"_s + padR(d.left(32), 40) + u"</i>"_s;
                if (d.size() >= 33)
                    l << u"      <i>"_s + padR(d.mid(32, 32), 40) + u"</i>"_s;
            }
            l << QString();
            // Both keys are kept so that ImprimirComanda can mark exactly the items that stand on
            // this slip, and none launched in the meantime.
            slip.itens << ItemImpresso{autocod, cditem};
        }
        if (slip.itens.isEmpty())
            continue;
        l << QString() << QStringLiteral("</linha_simples>")
          << u"<n>EM: "_s + data(agora) + padL(u"POR: "_s + vendedor.left(15), 26) + u"</N>"_s;
        out << slip;
    }
    return out;
}

// All slips are built before the first one prints, and the number of slips printed is returned; 0
// means nothing was pending.
int ImprimirComanda(Session &s, const Comanda &c, IImpressoraDaEstacao &impressora, const QDateTime &agora)
{
    TDMComanda dm(s);
    int impressos = 0;
    for (const SlipDaComanda &slip : SlipsDaComanda(s, c, agora)) {
        // Printing comes before marking: if the printer fails, the items of this slip keep their
        // old state and appear again next time. Marking first would lose them for the kitchen or
        // the counter.
        impressora.Imprimir(slip.linhas, FimDaImpressao::CorteParcial);
        for (const ItemImpresso &i : slip.itens) {
            const QString r = dm.AtualizaStatusdaImpressaoDoItem(i.autocod, i.cditem, QStringLiteral("S"), c);
            // Any answer but "OK" is the message of a failure. It stops the run after this slip is
            // already on paper, and the remaining slips are not printed.
            if (r != u"OK")
                throw Error(r);
        }
        ++impressos;
    }
    return impressos;
}

// ---------------------------------------------------------------- dispatch

namespace {

// Column widths of the delivery ticket, one set per font. Both sets below are filled by position,
// so a new field needs its value at the same place in each.
struct Larguras
{
    int cabecalho, endereco, titEsq, titDir, itDesc, itEsq, itPreco, itDir, contDesc, nota, notaLinha, total, por,
        tel, motoristaRotulo, motorista, motoristaLinha;
};

// Widths must be changed together. In an item line, quantity 4 and description 35 fill 39 of the
// 40 columns on the left, and two prices of 6 with a blank between them fill 13 of the 22 on the
// right: 62 columns in all.
constexpr Larguras Condensada{64, 64, 30, 32, 35, 40, 6, 22, 44, 40, 42, 63, 47, 25, 46, 50, 52};
// The same sum for the wider letters: 4 and 26 fill the 30 on the left, 5, 1 and 5 go into the 13
// on the right, 43 columns in all.
constexpr Larguras Normal{45, 43, 17, 27, 26, 30, 5, 13, 30, 30, 30, 45, 29, 17, 28, 34, 34};

// Hyphens are dropped before the count, so numbers stored with or without them print alike:
// 12345678 becomes 1234-5678 and 912345678 becomes 91234-5678.
QString telefone(const QString &fone)
{
    QString f = fone;
    f.remove(u'-');
    f = f.trimmed();
    if (f.size() == 8)
        return f.left(4) + u'-' + f.mid(4, 4);
    return f.left(5) + u'-' + f.mid(5, 4);
}

} // namespace

// Builds the item lines first and the heading after them, because a tab without items must give an
// empty list and not a heading alone. The delivery part at the end depends on the shop's setting
// and on the driver.
QStringList TextoDaSaida(Session &s, const ComandaAtualizada &ca, const ClienteDaEntrega &cli, const DadosDaLoja &loja,
                         bool condensado, const QDateTime &agora)
{
    const Comanda &c = ca.comanda;
    QSqlQuery q = s.exec(QStringLiteral("SELECT I.DEITEM, V.DEVEN, C.QTDITEM, C.PRECO, C.OBSITEM FROM T_COMANDAIT C "
                                        "JOIN T_ITENS I ON I.CDITEM = C.CDITEM JOIN T_VENDE V ON V.CDVEN = C.CDVEN "
                                        "WHERE C.CODCOMAN = ? AND C.CDEMP = ? ORDER BY C.AUTOCOD"),
                         {c.AUTOCOD, c.CDEMP});
    const Larguras &w = condensado ? Condensada : Normal;
    QStringList l;
    // In condensed print each line carries its own font tags; an empty line stays empty, since
    // tags around nothing would make it a different line.
    const auto linha = [&](const QString &t) {
        l << (condensado && !t.isEmpty() ? u"<c><n>"_s + t + u"</N></c>"_s : t);
    };
    const QString branco = condensado ? QStringLiteral("<c><n> </N></c>") : QStringLiteral(" ");
    const QString regua = condensado ? QStringLiteral("<c></linha_simples></c>") : QStringLiteral("</linha_simples>");
    // The label ends at column 32 and the amount takes 9 more; the 41 together are then pushed to
    // the right edge, column 63 condensed or 45 normal.
    const auto valor = [&](const QString &rotulo, Currency v) {
        linha(padL(padL(rotulo, 32) + padL(v.toString(), 9), w.total));
    };

    int itens = 0;
    QString vendedor;
    QStringList corpo;
    while (q.next()) {
        if (itens == 0)
            vendedor = q.value(1).toString().trimmed();
        ++itens;
        const QString desc = q.value(0).toString().trimmed();
        const Currency qtd = Currency::fromVariant(q.value(2));
        const Currency preco = Currency::fromVariant(q.value(3));
        const QString nota = q.value(4).toString().trimmed();
        // The line total is worked out here from quantity and price; the subtotal further down
        // comes from the tab's own TOTAL and is not the sum of these.
        corpo << padR(padR(quantidade(qtd, 2, false), 4) + padR(desc.left(w.itDesc), w.itDesc), w.itEsq)
                     + padL(padL(preco.toString(), w.itPreco) + u' ' + padL((qtd * preco).toString(), w.itPreco),
                            w.itDir);
        if (desc.size() > w.itDesc)
            corpo << padR(brancos(5) + Continuacao(desc, w.itDesc, w.itDesc, w.itDesc), w.contDesc);
        if (!nota.isEmpty()) {
            corpo << padR(brancos(5) + nota.left(w.nota), w.notaLinha);
            if (nota.size() > w.nota)
                corpo << padR(brancos(5) + Continuacao(nota, w.nota, w.nota, w.nota), w.notaLinha);
            // A zero character stands for the separator, since it cannot be confused with a
            // printed text. The body passes through linha() later, which would wrap the ready-made
            // blank line in its tags a second time.
            corpo << QString(QChar(0));  // the blank separator line, placed below
        }
    }
    // An empty list tells DarSaidaNaComanda that there is nothing to print.
    if (itens == 0)
        return {};

    l << (condensado ? QStringLiteral("<c></zera></c>") : QStringLiteral("</zera>"));
    linha(CentralizaTexto(loja.fantasia.trimmed(), w.cabecalho));
    linha(CentralizaTexto(u"End:"_s + loja.endereco.trimmed() + u", Nr:"_s + loja.numemp.trimmed(), w.cabecalho));
    linha(CentralizaTexto(loja.bairro.trimmed() + u", "_s + loja.cidEmit.trimmed() + u'/' + loja.ufemp.trimmed(),
                          w.endereco));
    linha(CentralizaTexto(u"TEL.: "_s + loja.foneemp, w.endereco));
    l << branco;
    linha(CentralizaTexto(QStringLiteral("COMANDA NR.: %1").arg(c.AUTOCOD), w.cabecalho));
    linha(CentralizaTexto(c.NRCOMAN, w.cabecalho));
    l << regua;
    linha(padR(QStringLiteral("QTDE   DESCRICAO"), w.titEsq) + padL(QStringLiteral("PRECO   TOTAL"), w.titDir));
    l << regua;
    for (const QString &t : corpo) {
        if (t == QString(QChar(0)))
            l << branco;
        else
            linha(t);
    }
    l << regua;
    valor(QStringLiteral("SUBTOTAL: "), c.TOTAL);
    valor(QStringLiteral("TAXA DE ENTREGA : "), c.VlrAcresc);
    linha(padL(QString(21, u'-'), w.total));
    valor(QStringLiteral("VALOR TOTAL : "), c.TOTAL + c.VlrAcresc);
    l << QString() << regua;
    linha(QStringLiteral("ITENS: %1").arg(itens));
    linha(padR(u"EM:"_s + data(c.DTABERT), 15) + padL(u"POR:"_s + vendedor.left(18), w.por));
    linha(u"HORA: "_s + c.DTABERT.toString(QStringLiteral("HH:mm")));
    l << QString() << QString() << QString();

    // The delivery part needs both the setting and a driver on the tab; without either, the ticket
    // ends after the totals.
    if (loja.controlaSaidaDaComanda && !c.MOTORISTA.trimmed().isEmpty()) {
        // The generic consumer has no record of its own to name the buyer, so the name typed on
        // the tab is used, and the lines with number, district, city and reference are left out.
        const bool consumidor = c.CDCLI == loja.CODCONS;
        linha(padR(QStringLiteral("ENTREGAR"), 42));
        l << QStringLiteral("<c></linha_simples></c>");
        const QString nome = (consumidor ? c.NOMECLI : cli.DECLI).trimmed();
        linha(padR(u"NOME: "_s + nome.left(25), 27) + padL(u"TEL:"_s + telefone(cli.FONECLI), w.tel));
        // The first line holds 25 characters of the name and this one up to 34 more, so 59 at most
        // are printed.
        if (nome.size() > 25)
            linha(brancos(6) + nome.mid(25, 34));
        // Prints a text in one or two lines of 34 characters, the second set in by 6 to stand
        // under the first. Anything past the 68th character is not printed.
        const auto comContinuacao = [&](const QString &rotulo, const QString &texto) {
            const QString t = texto.trimmed();
            linha(rotulo + t.left(34));
            if (t.size() > 34)
                linha(brancos(6) + t.mid(34, 34));
        };
        comContinuacao(QStringLiteral("END.: "), cli.ENDCLI);
        if (!consumidor) {
            const QString bairro = cli.BAICLI.trimmed();
            linha(padR(u"NR.: "_s + cli.NUMCLI.left(5), 6) + padL(u"BAIR.: "_s + bairro.left(15), 31));
            if (bairro.size() > 15)
                linha(brancos(10) + padL(bairro.mid(15, 15), 30));
            const QString cidade = cli.CIDCLI.trimmed();
            linha(padR(u"CEP:"_s + cli.CEPCLI.trimmed(), 15) + padR(u"CID.:"_s + cidade.left(13), 17)
                  + padL(u"UF:"_s + cli.ESTCLI, 5));
            // The city goes on in pieces of 13 under its own column, up to 39 characters in three
            // lines.
            if (cidade.size() > 13)
                linha(brancos(15) + cidade.mid(13, 13));
            if (cidade.size() > 26)
                linha(brancos(15) + cidade.mid(26, 13));
            if (!cli.COMENT.trimmed().isEmpty())
                comContinuacao(QStringLiteral("REF.: "), cli.COMENT);
        }
        if (!c.OBSCOMANDA.trimmed().isEmpty())
            comContinuacao(QStringLiteral("OBS.: "), c.OBSCOMANDA);
        l << branco << QStringLiteral("<c></linha_simples></c>");
        linha(u"SAIDA: "_s + data(agora) + padL(QStringLiteral("Motorista:"), w.motoristaRotulo));
        linha(u"HORA: "_s + agora.toString(QStringLiteral("HH:mm"))
              + padL(c.MOTORISTA.trimmed().left(w.motorista), w.motoristaLinha));
        l << branco;
        if (c.TROCOPARA > Currency())
            valor(QStringLiteral("RECEBER: "), c.TROCOPARA);
        const Currency base = c.TROCOPARA > Currency() ? c.TROCOPARA - c.TOTAL : Currency();
        if (base > Currency())
            valor(QStringLiteral("TROCO: "), c.TROCOPARA - c.TOTAL - c.VlrAcresc);
        for (int i = 0; i < 9; ++i)
            l << QString();
        // The normal print is ended with EscW, for which Imprimir does not cut the paper, so the
        // cut travels in the text. The condensed one is cut by its own ending, CorteParcialEEscW.
        if (!condensado)
            l << QStringLiteral("</corte_total>");
    }
    return l;
}

// Returns false, with nothing sent to the printer, when the tab has no items. The ending chosen
// here must agree with the cut tag that TextoDaSaida writes.
bool DarSaidaNaComanda(Session &s, const Comanda &comanda, const DadosDaLoja &loja, bool condensado,
                       IImpressoraDaEstacao &impressora, const QDateTime &agora)
{
    TDMComanda dm(s);
    const ClienteDaEntrega cliente = dm.PegaEnderecoDoCliente(comanda.CDCLI);
    // The tab is read again, so the ticket shows the totals, driver and notes as stored now and
    // not as the caller last saw them.
    const std::optional<ComandaAtualizada> c = dm.PegadadosDaComanda(comanda);
    if (!c)
        throw Error(QStringLiteral("A comanda não tem número."));
    const QStringList linhas = TextoDaSaida(s, *c, cliente, loja, condensado, agora);
    if (linhas.isEmpty())
        return false;
    impressora.Imprimir(linhas, condensado ? FimDaImpressao::CorteParcialEEscW : FimDaImpressao::EscW);
    return true;
}

// ---------------------------------------------------------------- separation

QList<ListaDeSeparacao> ListasDeSeparacao(Session &s, qint64 nrven, int cdemp, const DadosDaLoja &loja,
                                          const QDateTime &agora)
{
    QString nota, numero;
    {
        // The query lives in its own block and is gone before the next ones start. If the sale is
        // not found, the lists simply have no note and use nrven as their number.
        QSqlQuery v = s.exec(QStringLiteral("SELECT OBSLONGPED, OBSVEN_V, OBSENT, ficha FROM T_VENDAS WHERE NRVEN_V = ? "
                                            "AND CDEMP_V = ?"),
                             {nrven, cdemp});
        qint64 ficha = 0;
        if (v.next()) {
            // Stops at the first of the three notes that is not blank; the others are not printed.
            for (int i = 0; i < 3 && nota.isEmpty(); ++i)
                nota = v.value(i).toString().trimmed();
            ficha = v.value(3).toLongLong();
        }
        // The ticket number is used only in ticket mode and when it is not 0; otherwise the sale
        // number takes its place.
        numero = QString::number(loja.PDVMODOFICHA && ficha != 0 ? ficha : nrven);
    }
    const QString rotulo = loja.PDVMODOFICHA ? QStringLiteral("FICHA NR.:") : QStringLiteral("PEDIDO NR.:");
    // Label and number together fill 24 columns: "PEDIDO NR.:" has 11, the number 4512 has 4, so 9
    // blanks go between. A very long number still keeps one blank.
    const int espacos = qMax(1, 24 - int(rotulo.size()) - int(numero.size()));

    // Groups without a printer are left out here, so their items appear on no list.
    QSqlQuery g = s.exec(
        QStringLiteral("SELECT DISTINCT G.CDGRU, COALESCE(G.DEGRU, ''), COALESCE(G.IMPRESSORADASEPARACAO, '') "
                       "FROM T_ITSVEN V JOIN T_ITENS I ON I.CDITEM = V.CDITEM_IV AND I.CDEMP = V.EMPITEM "
                       "JOIN T_GRITENS G ON G.CDGRU = I.CDGRUIT WHERE V.NRVEN_IV = ? AND V.EMPVEN = ? "
                       "AND (V.ST = 'S' OR V.ST IS NULL) AND TRIM(COALESCE(G.IMPRESSORADASEPARACAO, '')) <> '' "
                       "ORDER BY G.CDGRU"),
        {nrven, cdemp});
    // The groups are copied and the query finished before the queries per group begin.
    QList<std::tuple<int, QString, QString>> grupos;
    while (g.next())
        grupos << std::make_tuple(g.value(0).toInt(), g.value(1).toString().trimmed(), g.value(2).toString().trimmed());
    g.finish();

    QList<ListaDeSeparacao> out;
    for (const auto &[cdgru, degru, impressora] : grupos) {
        // The seller comes by a LEFT JOIN, so an item without one is still listed. The other
        // conditions repeat those of the group query and must change along with them, or a group
        // could lose items.
        QSqlQuery q = s.exec(
            QStringLiteral("SELECT V.REGISTRO, V.CDITEM_IV, V.DEITEM_IV, V.OBS, V.QTDESOL_IV, E.DEVEN FROM T_ITSVEN V "
                           "JOIN T_ITENS I ON I.CDITEM = V.CDITEM_IV AND I.CDEMP = V.EMPITEM "
                           "JOIN T_GRITENS G ON G.CDGRU = I.CDGRUIT LEFT JOIN T_VENDE E ON E.CDVEN = V.CDVEN_IV "
                           "WHERE V.NRVEN_IV = ? AND V.EMPVEN = ? AND (V.ST = 'S' OR V.ST IS NULL) AND G.CDGRU = ? "
                           "AND TRIM(COALESCE(G.IMPRESSORADASEPARACAO, '')) = ? ORDER BY V.REGISTRO, V.CDITEM_IV"),
            {nrven, cdemp, cdgru, impressora});
        QStringList l;
        QString vendedor;
        bool algum = false;
        while (q.next()) {
            // Label, number, sector, note and column titles are written once, when the first row
            // proves that the group has something to list.
            if (!algum) {
                vendedor = q.value(5).toString().trimmed();
                l << QStringLiteral("</zera>")
                  << u"<e><a><n>"_s + rotulo + brancos(espacos) + numero + u"</N></a></e>"_s
                  << QStringLiteral("</linha_simples>") << QString()
                  << u"<a>"_s + CentralizaTexto(QStringLiteral("SEPARACAO"), 48) + u"</a>"_s << QString();
                if (!degru.isEmpty())
                    l << u"SETOR: "_s + degru;
                if (!nota.isEmpty())
                    l << QuebrarTexto(u"OBS: "_s + nota, 40, {}, {}, {});
                l << QStringLiteral("</linha_simples>") << QStringLiteral("COD   QTDE   DESCRICAO")
                  << QStringLiteral("</linha_simples>");
            }
            algum = true;
            const qint64 registro = q.value(0).toLongLong();
            // Code in 8 columns and quantity in 5: the wrapped description starts at column 14 on
            // each of its lines and, with its 30 characters, ends at 43.
            const QString prefixo = ajustado(q.value(1).toString().trimmed(), 8)
                                    + ajustado(quantidade(Currency::fromVariant(q.value(4)), 4, false), 5);
            l << QuebrarTexto(q.value(2).toString().trimmed(), 30, prefixo, QStringLiteral("<n>"),
                              QStringLiteral("</n>"));
            const QString obs = q.value(3).toString().trimmed();
            if (!obs.isEmpty())
                l << QuebrarTexto(u"OBS: "_s + obs, 34, brancos(6), {}, {});
            // A formula line carries the sold item's description; the
            // separation needs what goes into it, so the raw material's own.
            QSqlQuery f = s.exec(QStringLiteral("SELECT COALESCE(M.DEITEM, F.DEITEM_IV) FROM T_FORMULA_PEDIDO F "
                                                "LEFT JOIN T_ITENS M ON M.CDITEM = F.MATPRIMA AND M.CDEMP = F.EMPITEMMP "
                                                "WHERE F.NRVEN = ? AND F.EMPVEN = ? AND F.ID_ITSVEN = ? "
                                                "ORDER BY F.AUTOCOD"),
                                 {nrven, cdemp, registro});
            bool primeiro = true;
            // One blank line parts the item from its formula, and only when there is a formula
            // line to show.
            while (f.next()) {
                if (primeiro)
                    l << QString();
                primeiro = false;
                l << QuebrarTexto(f.value(0).toString().trimmed(), 34, brancos(6), QStringLiteral("<i>"),
                                  QStringLiteral("</i>"));
            }
            l << QString();
        }
        // No row means no heading was written either, so the group gives no list at all.
        if (!algum)
            continue;
        l << QString() << QStringLiteral("</linha_simples>")
          << u"<n>EM: "_s + data(agora) + padL(u"POR: "_s + vendedor.left(15), 26) + u"</N>"_s;
        out << ListaDeSeparacao{impressora, l};
    }
    return out;
}

// Builds all the lists before printing the first and sends each to its group's printer. Nothing is
// marked as printed, so calling it again prints the same lists again.
void imprimePedidoSeparacao(Session &s, qint64 nrven, int cdemp, const DadosDaLoja &loja, TDM &dm,
                            const QDateTime &agora)
{
    // The text is cleaned as a whole and then split again, as ImprimirTexto takes a list of lines.
    for (const ListaDeSeparacao &lista : ListasDeSeparacao(s, nrven, cdemp, loja, agora))
        dm.ImprimirTexto(shell::LimparTextoParaImpressao(lista.linhas.join(u'\n')).split(u'\n'),
                                lista.impressora);
}

} // namespace vx::sales
