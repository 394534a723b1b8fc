/*
 * Turns a sale's rows into ready-to-print text for the expedition printers and sends that text
 * out. RequisicoesDaVenda reads the sale, its delivery address, the supplying locations and the
 * printer names, then walks the locations: the main text grows across the whole loop, while each
 * remote separation becomes a job of its own. The small helpers lay out the lines both kinds of
 * slip share. Building prints nothing; EnviarRequisicoes takes the finished jobs, encodes them and
 * reports the printers that failed.
 */
#include "sales/counter/RequisicoesDaVenda.h"

#include "core/db/Session.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "core/db/ValoresSql.h"
#include "sales/counter/ColunasDeTexto.h"

#include <QStringEncoder>

namespace vx::sales {

namespace {

using namespace texto;

// Length of the dashed rules under the headings and above the footer, for separations and for
// requisitions.
constexpr int RegraDaSeparacao = 135, RegraDaRequisicao = 139;

// The result is compared again later, to choose the printer and to skip delivered sales, so these
// texts are more than labels. An unknown code gives an empty string, and the sale is then handled
// like any that is not immediate.
QString tipoDeEntrega(const QString &tpent)
{
    const QString t = tpent.trimmed().toUpper();
    return t == u"I" ? QStringLiteral("IMEDIATA") : t == u"V" ? QStringLiteral("VEM BUSCAR")
         : t == u"E" ? QStringLiteral("ENTREGAR") : t == u"J" ? QStringLiteral("JA ENTREGUE") : QString();
}

// Read once per sale and shared by all its slips. The address fields stay empty when the sale has
// no row in T_ENDENT.
struct Cabecalho
{
    QString tipo, entrega, nome, endereco, bairro, cidade, uf, complemento, referencia;
    int cdcli = 0;
};

// A location that supplies items of the sale; impExped is its own printer, which receives the
// remote separation.
struct Local
{
    int cdemp = 0;
    QString apelido, endereco, bairro, fone, impExped;
};

// Filled by position in itens(). Several neighbouring fields are QString, so swapping two of them
// would still compile and print values in the wrong columns.
struct Item
{
    int local = 0, cditem = 0;
    Currency qtde, preco;
    QString unidade, descricao, marca, endereco, obs;
    bool imediata = false;
};

// The quantity arrives as text because the callers differ in decimals: two on most slips, three on
// remote separations. That parameter hides the function of the same name, hence the texto:: on the
// price. Description and brand are cut one short of their field (60 of 61, 17 of 18), which leaves
// room for a blank before the next column.
QString linhaDoItem(const Item &i, const QString &quantidade)
{
    return zeros(i.local, 3) + u' ' + esq(QString::number(i.cditem), 7) + u' ' + dir(quantidade, 8) + u' '
           + dir(i.unidade, 3) + u' ' + esq(Esquerda(i.descricao, 60), 61) + u' ' + esq(texto::quantidade(i.preco, 2), 8)
           + u' ' + esq(Esquerda(i.marca, 17), 18) + u' ' + esq(i.endereco, 18);
}

// The item's note on its own line, as the configuration wants it.
void nota(QStringList &l, const Item &i, bool itemComple)
{
    // With itemComple on, only "-" suppresses the line, so an empty note still prints 23 blanks;
    // with it off, only an empty note does, and "-" is printed.
    if (itemComple ? i.obs != u"-" : !i.obs.isEmpty())
        l << QString(23, u' ') + i.obs;
}

QString titulos()
{
    // The padding to 87 counts the heading text alone: SI is joined in front after leftJustified
    // has run. Changes to the widths in linhaDoItem have to be matched here.
    return SI + QStringLiteral("EMP ITEM        QTDE UND DESCRICAO").leftJustified(87) + QStringLiteral("PRECO    ")
           + QStringLiteral("FABRICANTE").leftJustified(19) + QStringLiteral("LOCAL DE ESTOQUE");
}

void cliente(QStringList &l, const Cabecalho &c, bool comBrancoNoCodigo)
{
    l << DC2 + SI + QStringLiteral("CLIENTE :") + esq(c.nome, 61) + (comBrancoNoCodigo ? QStringLiteral(" COD. ")
                                                                                      : QStringLiteral(" COD."))
             + QString::number(c.cdcli)
      << QString(9, u' ') + c.endereco + QStringLiteral(", ") + c.bairro
      // The delivery address has no phones of its own.
      << QString(9, u' ') + c.cidade + QStringLiteral(", ") + c.uf + QStringLiteral(" FONE: ") + QStringLiteral(", ");
}

// Reads the sale's items supplied by one location. filtro and ordem are pasted into the SQL text,
// so they must be fixed fragments written in the code; values belong in the bound list. An empty
// or null ST counts like 'S', and the left join keeps an item that has no stock row, with its
// stock address blank.
QList<Item> itens(Session &s, const PedidoDeRequisicao &p, int local, const QString &filtro, const QString &ordem)
{
    QSqlQuery q = s.exec(QStringLiteral("SELECT r.cdemp, r.cditem, i.QTDESOL_IV, i.UNDITEM_IV, i.DEITEM_IV, i.PRECPRA_IV, "
                                        "i.MARCA_IV, s.ENDEST, i.OBS2, i.ENTIMED_SN FROM T_ITSRQV r "
                                        "JOIN T_ITSVEN i ON i.NRVEN_IV = r.nrven_v AND i.EMPVEN = r.empven "
                                        "AND i.CDITEM_IV = r.cditem AND i.QTDESOL_IV = r.qtde "
                                        "AND (i.ST = 'S' OR i.ST = '' OR i.ST IS NULL) "
                                        "LEFT JOIN T_SALDOIT s ON s.CDITEM = r.cditem AND s.CDEMP = r.cdemp "
                                        "AND s.EMPITEM = r.empitem "
                                        "WHERE r.nrven_v = ? AND r.empven = ? AND r.cdemp = ? %1 ORDER BY %2")
                             .arg(filtro, ordem),
                         {p.pedido, p.cdempVenda, local});
    QList<Item> l;
    // The order here is that of Item, not of the SELECT: column 5, the price, comes before columns
    // 3 and 4, unit and description.
    while (q.next())
        l.append({q.value(0).toInt(), q.value(1).toInt(), sql::lerDinheiro(q.value(2)), sql::lerDinheiro(q.value(5)),
                  TextoDaCelula(q.value(3)), TextoDaCelula(q.value(4)), TextoDaCelula(q.value(6)), TextoDaCelula(q.value(7)), TextoDaCelula(q.value(8)), TextoDaCelula(q.value(9)).toUpper() == u"S"});
    return l;
}

} // namespace

// Throws Error when the sale does not exist. The list comes back empty when the goods were already
// delivered, when no location supplies items, or when the company in use is the only location and
// only requisitions are wanted.
QList<TrabalhoDeExpedicao> RequisicoesDaVenda(Session &s, const PedidoDeRequisicao &p)
{
    Cabecalho c;
    // The left join keeps a sale whose customer row is missing; its name then prints blank.
    QSqlQuery v = s.exec(QStringLiteral("SELECT v.TPENT, v.PRZENT_V, v.CDCLI_V, c.DECLI FROM T_VENDAS v LEFT JOIN T_CLI c "
                                        "ON c.CDCLI = v.CDCLI_V AND c.CDEMP = v.EMPCLI WHERE v.NRVEN_V = ? AND v.CDEMP_V = ?"),
                         {p.pedido, p.cdempVenda});
    if (!v.next())
        throw Error(QStringLiteral("O pedido %1 não foi encontrado.").arg(p.pedido));
    c.tipo = tipoDeEntrega(TextoDaCelula(v.value(0)));
    const QDate prazo = sql::lerData(v.value(1));
    c.entrega = prazo.isValid() ? prazo.toString(QStringLiteral("dd/MM/yy")) : QString();
    c.cdcli = v.value(2).toInt();
    c.nome = TextoDaCelula(v.value(3));
    v.finish();
    QSqlQuery e = s.exec(QStringLiteral("SELECT ENDE, BAIR, CIDA, UF, COMPLEM, PREF FROM T_ENDENT WHERE NRVEN = ? AND CDEMP = ?"),
                         {p.pedido, p.cdempVenda});
    if (e.next()) {
        c.endereco = TextoDaCelula(e.value(0));
        c.bairro = TextoDaCelula(e.value(1));
        c.cidade = TextoDaCelula(e.value(2));
        c.uf = TextoDaCelula(e.value(3));
        c.complemento = TextoDaCelula(e.value(4));
        c.referencia = TextoDaCelula(e.value(5));
    }
    e.finish();

    QList<Local> locais;
    // The IN subquery yields each location once, however many items it supplies, and the ordering
    // by code fixes the sequence of the slips.
    QSqlQuery l = s.exec(QStringLiteral("SELECT e.CDEMP, e.APELIDO, e.ENDEMP, e.BAIEMP, e.FONEMP, e.IMPEXPED FROM T_EMP e "
                                        "WHERE e.CDEMP IN (SELECT r.cdemp FROM T_ITSRQV r WHERE r.nrven_v = ? AND "
                                        "r.empven = ?) ORDER BY e.CDEMP"),
                         {p.pedido, p.cdempVenda});
    while (l.next())
        locais.append({l.value(0).toInt(), TextoDaCelula(l.value(1)), TextoDaCelula(l.value(2)), TextoDaCelula(l.value(3)), TextoDaCelula(l.value(4)), TextoDaCelula(l.value(5))});
    l.finish();
    // Printers of the company in use, for the main job. Without a row both names stay empty, and
    // EnviarRequisicoes later counts that job as failed.
    QSqlQuery u = s.exec(QStringLiteral("SELECT IMPEXPED, IMPIMEDI FROM T_EMP WHERE CDEMP = ?"), {p.empresaEmUso});
    const bool temEmUso = u.next();
    const QString impExped = temEmUso ? TextoDaCelula(u.value(0)) : QString(), impImedi = temEmUso ? TextoDaCelula(u.value(1)) : QString();
    u.finish();

    const bool jaEntregue = c.tipo == u"JA ENTREGUE";
    const QString data = p.agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // n is the number of item lines, not the sum of their quantities. Remote separations write
    // their own footer, with the computer's name in place of its address.
    auto rodape = [&](QStringList &t, int regra, int n) {
        t << QString(regra, u'-')
          << QStringLiteral("ITENS: ") + QString::number(n) + QStringLiteral("   DATA: ") + data
                 + QStringLiteral("   ENTREGAR:") + c.entrega + QStringLiteral("       TERMINAL: ") + p.terminal;
    };
    auto enderecoEntrega = [&](QStringList &t) {
        t << QStringLiteral("Complemento: ") + c.complemento << QStringLiteral("Ponto de Ref. :") + c.referencia
          << QString();
    };

    QList<TrabalhoDeExpedicao> trabalhos;
    QStringList principal;
    for (const Local &loc : locais) {
        const bool proprio = loc.cdemp == p.empresaEmUso;
        // The test does not depend on the location, so a delivered sale leaves on the first pass
        // with nothing built.
        if (jaEntregue)
            break;
        // The company's own separation leaves out items marked as delivered at once. It prints
        // even if no item remains, with "ITENS: 0" in the footer.
        if (proprio && !p.impSomenteReq) {
            const QList<Item> lista = itens(s, p, loc.cdemp, QStringLiteral("AND COALESCE(i.ENTIMED_SN, 'N') <> 'S'"),
                                            QStringLiteral("r.cdemp, s.ENDEST, r.cditem"));
            principal << SI + SO + QStringLiteral("SEPARACAO / VENDAS: ") + zeros(p.pedido, 6) + QStringLiteral("  ")
                             + c.tipo + QStringLiteral("       (") + p.vendedor + u')';
            cliente(principal, c, true);
            enderecoEntrega(principal);
            principal << titulos() << QString(RegraDaSeparacao, u'-');
            for (const Item &i : lista) {
                principal << linhaDoItem(i, quantidade(i.qtde, 2));
                nota(principal, i, p.itemComple);
            }
            rodape(principal, RegraDaSeparacao, int(lista.size()));
        }
        // A company sends no requisition to itself; what follows is for the other locations.
        if (proprio)
            continue;
        // No filter here: the requisition also lists the items marked as delivered at once.
        const QList<Item> lista =
            itens(s, p, loc.cdemp, QString(), QStringLiteral("r.cdemp, s.ENDEST, r.cditem"));
        principal << SI + SO + QStringLiteral("REQUISICAO P/LOJA: ") + loc.apelido
                  << DC2 + QStringLiteral("ENDEREÇO: ") + loc.endereco + QStringLiteral(", ") + loc.bairro
                         + QStringLiteral(", Fone: ") + loc.fone
                  << SI + SO + QStringLiteral("DE VENDAS PEDIDO NR: ") + zeros(p.pedido, 6);
        cliente(principal, c, false);
        principal << titulos() << QString(RegraDaRequisicao, u'-');
        for (const Item &i : lista) {
            principal << linhaDoItem(i, quantidade(i.qtde, 2));
            nota(principal, i, p.itemComple);
        }
        rodape(principal, RegraDaRequisicao, int(lista.size()));

        // impSomenteReq wins over impDepRem: with both set, no remote separation is made.
        if (p.impSomenteReq || !p.impDepRem)
            continue;
        // An immediate sale lists all the location's items and marks those already handed over.
        // For other sales the filter drops rows with ENTIMED_SN 'S' and keeps those whose MP is
        // 'N', empty or null. The order is by item code here, not by stock address.
        const bool imediata = c.tipo == u"IMEDIATA";
        const QList<Item> remotos =
            itens(s, p, loc.cdemp,
                  imediata ? QString()
                           : QStringLiteral("AND COALESCE(i.ENTIMED_SN, 'N') <> 'S' AND COALESCE(i.MP, 'N') IN ('N', '')"),
                  QStringLiteral("r.cdemp, r.cditem"));
        // Nothing to separate there: the next location still prints.
        if (remotos.isEmpty())
            continue;
        QStringList remoto;
        remoto << QStringLiteral(" ") << SI + SO + QStringLiteral("SEPARACAO / VENDAS: ") + zeros(p.pedido, 6)
                   + QStringLiteral(" (") + c.tipo + QStringLiteral(")  ") + p.vendedor;
        cliente(remoto, c, true);
        enderecoEntrega(remoto);
        remoto << titulos() + SI + QStringLiteral("COD. FABRICANTE") << QString(RegraDaSeparacao, u'-');
        for (const Item &i : remotos) {
            if (i.imediata) {
                remoto << linhaDoItem(i, quantidade(i.qtde, 2))
                       << QStringLiteral("                           MERCADORIA JA ENTREGUE");
            } else {
                remoto << linhaDoItem(i, quantidade(i.qtde, 3));
            }
            nota(remoto, i, p.itemComple);
        }
        remoto << QString(RegraDaSeparacao, u'-')
               << QStringLiteral("ITENS: ") + QString::number(remotos.size()) + QStringLiteral("         DATA: ") + data
                      + QStringLiteral("          TERMINAL: ") + p.computador;
        // Each empty entry becomes a line break in the join below, which feeds the paper past the
        // last printed line.
        for (int n = 0; n < 18; ++n)
            remoto << QString();
        trabalhos.append({loc.impExped, remoto.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")});
    }
    // Still empty when no location added a slip; without this test a job of blank lines would go
    // to the printer.
    if (!principal.isEmpty()) {
        for (int n = 0; n < 14; ++n)
            principal << QString();
        principal << ESC + u'm';
        // ESC w is added after the join so that it follows the last line break. Immediate sales go
        // to the IMPIMEDI printer, the others to IMPEXPED.
        trabalhos.append({c.tipo == u"IMEDIATA" ? impImedi : impExped,
                          principal.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + ESC + u'w'});
    }
    return trabalhos;
}

// Each job has its own try, so one failing printer does not hold back the rest. Only Error is
// caught; another exception type ends the loop and reaches the caller. A printer with two failed
// jobs is listed twice.
QStringList EnviarRequisicoes(const QList<TrabalhoDeExpedicao> &trabalhos, shell::IPortaDeImpressao &porta)
{
    QStringList falhas;
    QStringEncoder cp1252("windows-1252");
    for (const TrabalhoDeExpedicao &t : trabalhos) {
        try {
            // A blank name takes the same path as a failed send. The message is not kept: the
            // caller receives just the name, here a blank one.
            if (t.impressora.trimmed().isEmpty())
                throw Error(QStringLiteral("Impressora Expedicao Desligada!"));
            porta.Enviar(t.impressora, cp1252.encode(shell::LimparTextoParaImpressao(t.texto)));
        } catch (const Error &) {
            falhas << t.impressora;
        }
    }
    return falhas;
}

} // namespace vx::sales
