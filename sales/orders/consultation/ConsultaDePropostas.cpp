#include "sales/orders/consultation/ConsultaDePropostas.h"

#include "core/db/Session.h"
#include "core/shell/Senhas.h"
#include "core/util/Error.h"
#include "sales/orders/consultation/FiltroDaConsulta.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace vx::sales::consulta {

using namespace Qt::StringLiterals;

namespace {

std::optional<QDate> dataDaCaixa(const QString &texto, bool &valida)
{
    try {
        valida = true;
        return LerData(texto);
    } catch (const Error &) {
        valida = false;
        return std::nullopt;
    }
}

} // namespace

std::optional<RecusaDasPropostas> ValidarFiltroDasPropostas(const FiltroDasPropostas &f)
{
    using Campo = RecusaDasPropostas::Campo;
    if (!f.podeVerTodas && !f.vendedor)
        return RecusaDasPropostas{Campo::Vendedor,
                                  u"Você não tem acesso a ver todas as propostas, escolha um vendedor e informe a senha!"_s};
    bool valida = true;
    dataDaCaixa(f.ini, valida);
    if (!valida)
        return RecusaDasPropostas{Campo::Inicio, u"Data inicial inválida!"_s};
    dataDaCaixa(f.fin, valida);
    if (!valida)
        return RecusaDasPropostas{Campo::Fim, u"Data final inválida!"_s};
    return std::nullopt;
}

ListaDePropostas ListarPropostas(Session &s, const FiltroDasPropostas &f)
{
    if (const auto recusa = ValidarFiltroDasPropostas(f))
        throw Error(recusa->mensagem);
    ListaDePropostas lista;
    if (f.vendedor && !f.administrador) {
        const QString guardada = s.scalar(u"SELECT SENHA FROM T_VENDE WHERE CDVEN = ?"_s, {*f.vendedor}).toString();
        if (!shell::VerificarSenha(f.senha, guardada))
            return lista;
    }

    QString sql =
        u"SELECT O.CDORC, O.CDEMP, O.DATA, O.CDCLI, O.NOMCLI, V.DEVEN, F.DEFPG, T.DETPG, "
        "O.TOTAL, O.NRVEN, O.ENTREGA, O.OBSLONGORC, C.FONECLI, C.CIDCLI, C.EMAILCLI, "
        "CASE WHEN O.NRVEN IS NULL THEN 'A' WHEN O.NRVEN > 0 AND EXISTS (SELECT 1 FROM T_ITORC I WHERE I.CDORC = O.CDORC "
        "AND I.EMPORC = O.CDEMP AND COALESCE(I.QTDEATE, 0) < I.QTDE) THEN 'P' WHEN O.NRVEN > 0 THEN 'E' ELSE '' END "
        "AS STATUS FROM T_ORC O LEFT JOIN T_TPGTO T ON T.CDTPG = O.TPG LEFT JOIN T_FPGTO F ON F.CDFPG = O.FPG "
        "LEFT JOIN T_VENDE V ON V.CDVEN = O.CDVEN INNER JOIN T_CLI C ON C.CDCLI = O.CDCLI AND C.CDEMP = O.EMPCLI "
        "WHERE 1 = 1"_s;
    QVariantList v;
    bool valida = true;
    const QString coluna = f.pelaEntrega ? u"O.ENTREGA"_s : u"O.DATA"_s;
    if (const auto ini = dataDaCaixa(f.ini, valida)) {
        sql += u" AND %1 >= ?"_s.arg(coluna);
        v << ini->startOfDay();
    }
    if (const auto fin = dataDaCaixa(f.fin, valida)) {
        sql += u" AND %1 <= ?"_s.arg(coluna);
        v << QDateTime(*fin, QTime(23, 59, 59));
    }
    if (const QString c = f.cliente.trimmed(); !c.isEmpty()) {
        sql += u" AND O.NOMCLI LIKE ?"_s;
        v << u"%"_s + c + u"%"_s;
    }
    if (const QString i = f.item.trimmed(); !i.isEmpty()) {
        sql += u" AND EXISTS (SELECT 1 FROM T_ITORC I WHERE I.CDORC = O.CDORC AND I.EMPORC = O.CDEMP AND I.DEITEM LIKE ?)"_s;
        v << u"%"_s + i + u"%"_s;
    }
    if (f.vendedor) {
        sql += u" AND O.CDVEN = ?"_s;
        v << *f.vendedor;
    }
    if (f.situacao == u"N"_s)
        sql += u" AND O.NRVEN = 0"_s;
    else if (f.situacao == u"A"_s)
        sql += u" AND O.NRVEN > 0"_s;
    if (f.empresa) {
        sql += u" AND O.CDEMP = ?"_s;
        v << *f.empresa;
    }
    if (const QString p = f.placa.trimmed(); !p.isEmpty()) {
        sql += u" AND EXISTS (SELECT 1 FROM T_VEICULOS R WHERE R.TD = 'O' AND R.NUMDOC = O.CDORC AND R.EMPDOC = O.CDEMP "
               "AND R.PLACA = ?)"_s;
        v << p;
    }
    sql += u" ORDER BY O.CDORC DESC, O.CDEMP"_s;

    QSqlQuery q = s.exec(sql, v);
    while (q.next()) {
        const QSqlRecord r = q.record();
        const auto t = [&r](const char *c) { return r.value(QString::fromLatin1(c)).toString().trimmed(); };
        PropostaListada p;
        p.cdorc = r.value(u"CDORC"_s).toLongLong();
        p.cdemp = r.value(u"CDEMP"_s).toInt();
        p.cdcli = r.value(u"CDCLI"_s).toLongLong();
        p.data = MomentoDoBanco(r.value(u"DATA"_s));
        p.entrega = MomentoDoBanco(r.value(u"ENTREGA"_s));
        p.nomcli = t("NOMCLI");
        p.deven = t("DEVEN");
        p.defpg = t("DEFPG");
        p.detpg = t("DETPG");
        p.status = t("STATUS");
        p.obslongorc = t("OBSLONGORC");
        p.fonecli = t("FONECLI");
        p.cidcli = t("CIDCLI");
        p.emailcli = t("EMAILCLI");
        if (!r.value(u"NRVEN"_s).isNull())
            p.nrven = r.value(u"NRVEN"_s).toLongLong();
        p.total = Currency::fromVariant(r.value(u"TOTAL"_s));
        lista.total += p.total;
        lista.propostas << p;
    }
    return lista;
}

void ExcluirProposta(Session &s, qint64 cdorc, int cdemp)
{
    Transaction tx(s);
    s.command(u"DELETE FROM T_ITORC WHERE CDORC = ? AND EMPORC = ?"_s, {cdorc, cdemp});
    s.command(u"DELETE FROM T_ORC WHERE CDORC = ? AND CDEMP = ?"_s, {cdorc, cdemp});
    tx.commit();
}

} // namespace vx::sales::consulta
