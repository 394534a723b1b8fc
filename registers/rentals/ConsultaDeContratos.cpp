/*
 * Runs the searches behind the contract and property lists and turns their rows into plain
 * records. ConsultarContratos builds its WHERE clause from the filters in use and works out each
 * row's payment date, quantity and total. Its list is the input of TotalizarContratos, which adds
 * up those totals and asks for the money received per contract. LocaisDosContratos supplies cities
 * or districts that can serve as filter values, and ConsultarPropriedades reads a view on its own.
 * The SQL statements here only read.
 */
#include "registers/rentals/ConsultaDeContratos.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "registers/rentals/QuitacaoDaLocacao.h"

namespace vx::registers::rentals {

// `agora` comes from the caller, so all rows that need the present moment share the same one.
QList<LinhaDeContrato> ConsultarContratos(Session &s, const FiltroDeContratos &f, const QDateTime &agora)
{
    // The loop below reads the columns by position, so adding or moving one here shifts its
    // q.value indexes. The joins to customer and attendant are inner ones: a contract without a
    // match in either is not listed. The description comes from the table its kind names, and a
    // kind outside the three gives an empty text.
    QString sql = QStringLiteral(
        "SELECT l.AUTOCOD, l.LOCADOR, c.DECLI, fo.DEFOR, l.TIPODEPROPRIEDADE, "
        "CASE l.TIPODEPROPRIEDADE WHEN 'EQUIPAMENTO' THEN (SELECT e.DESCRICAO FROM T_EQUIPAMENTO e WHERE e.CODIGO = l.PROPRIEDADE) "
        "WHEN 'AUTOMÓVEL' THEN (SELECT a.DESCRICAO FROM T_AUTOMOVEL a WHERE a.CODIGO = l.PROPRIEDADE) "
        "WHEN 'IMÓVEL' THEN (SELECT i.DESCRICAO FROM T_IMOVEL i WHERE i.CODIGO = l.PROPRIEDADE) ELSE '' END, "
        "l.DTINICIO, l.TIPOLOCACAO, l.DTFINAL, l.DTPAGAMENTO, l.PRECO, v.DEVEN, l.STATUSLOC "
        // A property of the shop itself has no supplier as owner (LOCATARIO 0):
        // its contracts are listed all the same, or they could never be
        // settled or cancelled.
        "FROM T_LOCACAO l JOIN T_CLI c ON c.CDCLI = l.LOCADOR LEFT JOIN T_FOR fo ON fo.CDFOR = l.LOCATARIO "
        "JOIN T_VENDE v ON v.CDVEN = l.ATENDENTE");
    QStringList condicoes;
    QVariantList valores;
    // Adds a condition together with its value, which keeps the n-th "?" matched to the n-th bound
    // value. The column name is pasted into the SQL and must stay a literal from the calls below;
    // the filter's text goes in only as a value.
    auto igual = [&](const QString &valor, const char *coluna) {
        if (valor.trimmed().isEmpty())
            return;
        condicoes << QStringLiteral("l.%1 = ?").arg(QLatin1String(coluna));
        valores << valor.trimmed();
    };
    // A choice other than Inicio and Encerramento falls to EMISSAO, so a new value of the enum
    // needs its own branch here.
    const char *coluna = f.data == FiltroDeContratos::Data::Inicio          ? "DTINICIO"
                         : f.data == FiltroDeContratos::Data::Encerramento ? "DTPAGAMENTO"
                                                                           : "EMISSAO";
    // Either date may be missing, which leaves the period open on that side.
    if (f.ini) {
        condicoes << QStringLiteral("l.%1 >= ?").arg(QLatin1String(coluna));
        valores << procedures::sql::bind(QDateTime(*f.ini, QTime(0, 0)));
    }
    if (f.fim) {
        condicoes << QStringLiteral("l.%1 <= ?").arg(QLatin1String(coluna));
        valores << procedures::sql::bind(QDateTime(*f.fim, QTime(0, 0)));
    }
    igual(f.empresa, "CDEMP");
    igual(f.locatario, "LOCATARIO");
    igual(f.locador, "LOCADOR");
    igual(f.atendente, "ATENDENTE");
    igual(f.st, "STATUSLOC");
    igual(f.tipo, "TIPODEPROPRIEDADE");
    igual(f.modelo, "MODELO");
    igual(f.fiador, "FIADOR");
    igual(f.propriedade, "PROPRIEDADE");
    igual(f.contrato, "AUTOCOD");
    igual(f.cidade, "CIDADE");
    igual(f.bairro, "BAIRRO");
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY l.AUTOCOD");
    QList<LinhaDeContrato> linhas;
    QSqlQuery q = s.exec(sql, valores);
    while (q.next()) {
        LinhaDeContrato l;
        l.contrato = q.value(0).toLongLong();
        l.codigo = q.value(1).toInt();
        l.cliente = TextoDaCelula(q.value(2));
        l.proprietario = TextoDaCelula(q.value(3));
        l.propriedade = TextoDaCelula(q.value(4));
        l.descricao = TextoDaCelula(q.value(5));
        l.inicio = q.value(6).toDateTime();
        l.tipo = TextoDaCelula(q.value(7));
        l.final = q.value(8).toDateTime();
        // The status is read ahead of its column order because the payment date and the quantity
        // below depend on it.
        l.st = TextoDaCelula(q.value(12));
        const QDateTime pago = q.value(9).toDateTime();
        l.pagamento = (l.st == u"A" || !pago.isValid()) ? agora : pago;
        l.preco = Currency::fromVariant(q.value(10));
        l.atendente = TextoDaCelula(q.value(11));
        // Only status Q is counted up to the payment date; the others run to DTFINAL, so an open
        // contract is priced for its agreed term and not up to `agora`. With a start on 1 March,
        // DTFINAL on the 31st and payment on the 10th, Q counts from the 1st to the 10th and A
        // from the 1st to the 31st.
        l.qtd = QtdDoContrato(l.tipo, l.inicio, l.st == u"Q" ? l.pagamento : l.final);
        // A quantity that could not be worked out stays empty in `qtd` but enters the total as 0.
        l.total = TotalDaLinha(l.preco, l.qtd.value_or(0));
        linhas << l;
    }
    return linhas;
}

TotaisDeContratos TotalizarContratos(Session &s, const QList<LinhaDeContrato> &linhas)
{
    TotaisDeContratos t;
    t.locacoes = int(linhas.size());
    // `ativas` is a part of `total`, not a sum beside it: rows of 100 (A), 250 (Q) and 80 (C) give
    // total 350, canceladas 80 and ativas 100.
    for (const LinhaDeContrato &l : linhas) {
        if (l.st.toUpper() == u"C")
            t.canceladas += l.total;
        else
            t.total += l.total;
        if (l.st.toUpper() == u"A")
            t.ativas += l.total;
        // Asked once per row, cancelled ones included, so the cost grows with the length of the
        // list.
        t.recebidas += RecebidoDaLocacao(s, l.contrato);
    }
    return t;
}

QStringList LocaisDosContratos(Session &s, bool bairros, const std::optional<QDate> &ini, const std::optional<QDate> &fim)
{
    QString sql = QStringLiteral("SELECT DISTINCT %1 FROM T_LOCACAO").arg(bairros ? QStringLiteral("BAIRRO") : QStringLiteral("CIDADE"));
    QStringList c;
    QVariantList v;
    if (ini) {
        c << QStringLiteral("DTINICIO >= ?");
        v << procedures::sql::bind(QDateTime(*ini, QTime(0, 0)));
    }
    if (fim) {
        c << QStringLiteral("DTINICIO <= ?");
        v << procedures::sql::bind(QDateTime(*fim, QTime(12, 0)));
    }
    if (!c.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
    // The list opens with a blank entry, which leaves the condition out when used as the filter's
    // city or district; blank cells are skipped below so that it stays the only one.
    QStringList locais{QString()};
    QSqlQuery q = s.exec(sql, v);
    while (q.next())
        if (!TextoDaCelula(q.value(0)).isEmpty())
            locais << TextoDaCelula(q.value(0));
    return locais;
}

QList<LinhaDePropriedade> ConsultarPropriedades(Session &s)
{
    QList<LinhaDePropriedade> r;
    QSqlQuery q = s.exec(QStringLiteral("SELECT CODIGO, DESCRICAO, TIPO, MARCA, MODELO, NUMSERIE, ANOFAB, "
                                        "DATAPROXMANUTENCAO, PRCMES, PRCDIA, CONTRATOS, DTINICIO, DTFINAL, ST, OBS, "
                                        "TIPODEPROPRIEDADE FROM v_Propriedades ORDER BY DESCRICAO"));
    while (q.next()) {
        LinhaDePropriedade p;
        p.codigo = q.value(0).toInt();
        p.descricao = TextoDaCelula(q.value(1));
        p.tipo = TextoDaCelula(q.value(2));
        p.marca = TextoDaCelula(q.value(3));
        p.modelo = TextoDaCelula(q.value(4));
        p.numserie = TextoDaCelula(q.value(5));
        p.anofab = TextoDaCelula(q.value(6));
        p.proxManutencao = q.value(7).toDateTime();
        p.prcmes = Currency::fromVariant(q.value(8));
        p.prcdia = Currency::fromVariant(q.value(9));
        p.contratos = q.value(10).toInt();
        p.inicio = q.value(11).toDateTime();
        p.final = q.value(12).toDateTime();
        p.st = TextoDaCelula(q.value(13));
        p.obs = TextoDaCelula(q.value(14));
        // The view names the kind by its contract text; the registers by code.
        const QString k = TextoDaCelula(q.value(15));
        // A text that is none of the three names is read as a number: "2" gives 2, and one that is
        // not a number gives 0.
        p.tipoDePropriedade = k == u"EQUIPAMENTO" ? 1 : k == u"AUTOMÓVEL" ? 2 : k == u"IMÓVEL" ? 3 : k.toInt();
        r << p;
    }
    return r;
}

} // namespace vx::registers::rentals
