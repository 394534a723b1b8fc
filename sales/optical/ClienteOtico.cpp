/*
 * Reads the customer, seller and payment data an optical order depends on, without writing
 * anything. CarregarClienteOtico works out whether the customer is blocked, a state
 * CondicoesDePagamento takes as a parameter to choose its list; the code of a condition in turn
 * narrows TiposDePagamento. Both lists are built by opcoes, whose texts CodigoDaOpcao turns back
 * into codes, so the two must agree on the number of digits.
 */
#include "sales/optical/ClienteOtico.h"

#include "sales/optical/ValoresDoBanco.h"

#include "core/db/Session.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::otica {

namespace {


// Expects the code in the first column and the description in the second. The code is padded with
// zeros: 7 with 3 digits and " - " gives "007 - " and the description. Codes must fit in
// `digitos`, because CodigoDaOpcao reads back only that many characters.
QList<OpcaoDePagamento> opcoes(QSqlQuery q, int digitos, const QString &separador)
{
    QList<OpcaoDePagamento> out;
    while (q.next()) {
        const int codigo = q.value(0).toInt();
        out << OpcaoDePagamento{codigo, u"%1"_s.arg(codigo, digitos, 10, QChar(u'0')) + separador + q.value(1).toString()};
    }
    return out;
}

} // namespace

QString ClienteOtico::titulo() const
{
    QString t = decli;
    if (saldo > Currency())
        t += u"                .::   Possui um Saldo de R$ "_s + saldo.toString(2, true) + u"   ::."_s;
    return t;
}

QString ClienteOtico::aviso() const
{
    if (msnVend.trimmed().isEmpty())
        return {};
    return u"\nAVISO AO VENDEDOR\n\n"_s + msnVend;
}

ClienteOtico CarregarClienteOtico(Session &s, qint64 cdcli, const QDateTime &agora)
{
    ClienteOtico c;
    c.cdcli = cdcli;
    // The sums are subqueries, so several debits, titles or cheques cannot multiply the customer's
    // row. Credits of 100 and debits of 30 give a balance of 70; other statuses add 0. `agora` is
    // bound first because its placeholder comes first in the text.
    QSqlQuery q = s.exec(
        u"SELECT C.DECLI, C.CDEMP, C.PRECOUSA, C.OCSN, C.USOEXCLU, C.CODVENCLI, C.PERCOMRESP, C.LMTCREDCLI, C.AVAL_CLI, "
        "C.MSNVEND, C.ESTCLI, "
        "(SELECT SUM(CASE WHEN D.STATUS = 'C' THEN D.VALOR WHEN D.STATUS = 'D' THEN -D.VALOR ELSE 0 END) "
        "   FROM T_DEBCRECLI D WHERE D.CDCLI = C.CDCLI), "
        "(SELECT SUM(R.VALTIT) FROM T_REC R WHERE R.CODCLI = C.CDCLI AND R.STATIT = 'A' AND R.VENTIT < ?), "
        "(SELECT SUM(H.VALOR) FROM T_CHEQUES H WHERE H.CDCLI = C.CDCLI AND H.STATUS = 'D') "
        "FROM T_CLI C WHERE C.CDCLI = ?"_s,
        {agora, cdcli});
    // Only cdcli is filled in this case; callers must look at encontrado before using the rest.
    if (!q.next() || q.value(0).toString().trimmed().isEmpty())
        return c;
    c.encontrado = true;
    c.decli = q.value(0).toString();
    c.empcli = q.value(1).toInt();
    c.tabcli = q.value(2).toString().trimmed();
    c.exigeOC = q.value(3).toString().trimmed() == u"S";
    c.vendedorPadrao = q.value(4).toString().trimmed() == u"S" ? q.value(5).toInt() : 0;
    c.comcli = DinheiroDoBanco(q.value(6));
    c.limite = DinheiroDoBanco(q.value(7));
    // The flag is the reverse of the column: "S" turns it off, while a null or blank turns it on
    // and subjects the customer to the test below.
    c.avaliado = q.value(8).toString().trimmed() != u"S";
    c.msnVend = q.value(9).toString();
    c.estado = q.value(10).toString().trimmed();
    c.saldo = DinheiroDoBanco(q.value(11));
    c.vencidos = DinheiroDoBanco(q.value(12));
    c.chequesDevolvidos = DinheiroDoBanco(q.value(13));
    // One reason is enough: a limit of 500 with nothing overdue or returned does not block, but a
    // limit of 0 blocks even a customer without debts.
    if (c.avaliado)
        c.bloqueado = c.vencidos > Currency() || c.limite <= Currency() || c.chequesDevolvidos > Currency();
    return c;
}

// Counts one company's entries only, unlike the saldo of CarregarClienteOtico, which adds up all
// of them.
Currency SaldoNaEmpresa(Session &s, qint64 cdcli, int empcli)
{
    return DinheiroDoBanco(s.scalar(u"SELECT SUM(CASE WHEN STATUS = 'C' THEN VALOR WHEN STATUS = 'D' THEN -VALOR "
                                    "ELSE 0 END) FROM T_DEBCRECLI WHERE EMPCLI = ? AND CDCLI = ?"_s,
                                    {empcli, cdcli}));
}

// "007 - " with 3 digits gives 7. Text that is not a number gives 0, as toInt does on failure.
int CodigoDaOpcao(const QString &texto, int digitos)
{
    return texto.left(digitos).trimmed().toInt();
}

QList<OpcaoDePagamento> CondicoesDePagamento(Session &s, bool bloqueado, bool liberado)
{
    if (!bloqueado || liberado)
        return opcoes(s.exec(u"SELECT CDFPG, DEFPG FROM T_FPGTO WHERE COALESCE(DISPVEN, '') <> 'S' ORDER BY DEFPG, CDFPG"_s),
                      3, u" - "_s);
    // A condition marked DISP_BLOQ 'S' enters even when DISPVEN hides it; the parentheses tie
    // DISPVEN to the conditions without plan only.
    return opcoes(s.exec(u"SELECT F.CDFPG, F.DEFPG FROM T_FPGTO F WHERE F.DISP_BLOQ = 'S' OR "
                         "(NOT EXISTS (SELECT 1 FROM T_FPGTO2 P WHERE P.CDFPGTO = F.CDFPG) "
                         " AND COALESCE(F.DISPVEN, '') <> 'S') ORDER BY F.DEFPG, F.CDFPG"_s),
                  3, u" - "_s);
}

QList<OpcaoDePagamento> TiposDePagamento(Session &s, int cdfpg, Currency saldo, bool soInadimplentes)
{
    const bool comPlano = s.scalar(u"SELECT COUNT(*) FROM T_FPGTO2 WHERE CDFPGTO = ?"_s, {cdfpg}).toInt() > 0;
    QString sql = u"SELECT CDTPG, DETPG FROM T_TPGTO WHERE CDTPG <> 0"_s;
    // The -1 stands in for a null CODPGSALDO: NOT IN against a list containing NULL is never true
    // and would empty the combo.
    if (saldo <= Currency())
        sql += u" AND CDTPG NOT IN (SELECT COALESCE(CODPGSALDO, -1) FROM T_CONFIG)"_s;
    // The two branches are complements. COALESCE is needed in the negated one, or types with null
    // columns would appear in neither list.
    sql += comPlano ? u" AND DUP_POR_PARCCND = 'P' AND QUITPG = 'S'"_s
                    : u" AND NOT (COALESCE(DUP_POR_PARCCND, '') = 'P' AND COALESCE(QUITPG, '') = 'S')"_s;
    if (soInadimplentes)
        sql += u" AND TPG_INAD = 'S'"_s;
    return opcoes(s.exec(sql + u" ORDER BY DETPG, CDTPG"_s), 2, u"-"_s);
}

VendedorOtico LerVendedor(Session &s, int cdven)
{
    VendedorOtico v;
    QSqlQuery q = s.exec(u"SELECT TPCOMVEN, PCOMVEN, SENHA, RAMAL FROM T_VENDE WHERE CDVEN = ?"_s, {cdven});
    if (!q.next())
        return v;
    v.encontrado = true;
    v.tipocomissao = q.value(0).toString().trimmed();
    v.comissao = DinheiroDoBanco(q.value(1));
    v.senha = q.value(2).toString();
    v.ramal = q.value(3).toString();
    return v;
}

// There is no found flag here: an unknown condition gives the same empty texts as blank columns.
PrazoOtico LerPrazo(Session &s, int cdfpg)
{
    PrazoOtico p;
    QSqlQuery q = s.exec(u"SELECT RESTRV, IMPEXPSN FROM T_FPGTO WHERE CDFPG = ?"_s, {cdfpg});
    if (q.next()) {
        p.restringe = q.value(0).toString().trimmed();
        p.impExp = q.value(1).toString().trimmed();
    }
    return p;
}

QString TipoSemComissao(Session &s, int cdtpg)
{
    return s.scalar(u"SELECT NAOCOMIS FROM T_TPGTO WHERE CDTPG = ?"_s, {cdtpg}).toString().trimmed();
}

} // namespace vx::sales::otica
