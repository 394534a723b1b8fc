#include "finance/payables/ContasPagas.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

namespace {

const char16_t SemDireito[] = u"Você não tem o direito \"Contas Pagas -  Extornar\".";

// A carrier code, a text of digits some write with leading zeros ("0341"),
// as the number it names: "341"; all zeros ("0", "000") is carrier 0 and a
// blank code names no carrier (NULL, equal to nothing).
QString numeroDoPortador(const QString &coluna)
{
    return u"CASE WHEN COALESCE(TRIM(%1), '') = '' THEN NULL "
           "ELSE COALESCE(NULLIF(LTRIM(TRIM(%1), '0'), ''), '0') END"_s.arg(coluna);
}

} // namespace

QList<PagamentoListado> ListarPagamentos(Session &s, const FiltroDePagas &f)
{
    QStringList onde;
    QVariantList v;
    auto add = [&](const QString &c, const QVariant &x) {
        onde << c;
        v << x;
    };
    if (f.cdemp)
        add(u"B.CDEMP = ?"_s, *f.cdemp);
    if (f.cdfor) {
        add(u"F.CDEMP = ?"_s, f.empcad);
        add(u"P.CDFOR = ?"_s, *f.cdfor);
    }
    if (f.codred > 0)
        add(u"B.CODRED = ?"_s, f.codred);
    if (!f.usuario.trimmed().isEmpty())
        add(u"TRIM(B.CODUSU) = ?"_s, f.usuario.trimmed());
    if (f.cdtpg > 0)
        add(u"B.CDTPG = ?"_s, f.cdtpg);
    if (f.codpor)
        add(numeroDoPortador(u"B.CODPOR"_s) + u" = ?"_s, QString::number(*f.codpor));
    const QString coluna = f.data == FiltroDePagas::Data::Movimento    ? u"B.DTREGISTRO"_s
                           : f.data == FiltroDePagas::Data::Vencimento ? u"P.VENTIT"_s
                                                                       : u"B.DTBAI"_s;
    if (f.ini)
        add(coluna + u" >= ?"_s, sql::bind(QVariant(f.ini->startOfDay())));
    if (f.fin)
        add(coluna + u" < ?"_s, sql::bind(QVariant(f.fin->addDays(1).startOfDay())));
    // The title, invoice and remark typed (the boxes turn them to capitals)
    // are sought whatever the case they were stored in, on both engines.
    auto contem = [&s](const QString &coluna) { return s.dialect().ciLike(coluna, u"?"_s) + u" ESCAPE '\\'"_s; };
    if (!f.titulo.trimmed().isEmpty())
        add(contem(u"P.CDTIT"_s), LikeContendo(f.titulo));
    if (!f.nf.trimmed().isEmpty())
        add(contem(u"P.NUMNF"_s), LikeContendo(f.nf));
    if (f.semChegada)
        onde << u"P.DTCHE IS NULL"_s;
    if (!f.obs.trimmed().isEmpty())
        add(contem(u"P.OBSTIT"_s), LikeContendo(f.obs));
    const QString chave = f.ordem == FiltroDePagas::Ordem::Vencimento   ? u"P.VENTIT"_s
                          : f.ordem == FiltroDePagas::Ordem::Fornecedor ? u"F.DEFOR"_s
                                                                        : u"B.DTBAI"_s;
    // A payment whose title or supplier is not found has no due date or
    // name to sort by: it comes first on both engines (PostgreSQL alone
    // would put it last), so the list and its printed groups are the same.
    const QString ordem = u"CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1"_s.arg(chave);
    QSqlQuery q = s.exec(
        u"SELECT B.AUTOCOD, B.CDEMP, B.CODPAG, B.EMPPAG, P.CDFOR, B.DTBAI, P.CDTIT, P.SEQTIT, P.NUMNF, F.DEFOR, "
        "C.DECTA, T.DETPG, (SELECT MIN(K.DEBAN) FROM T_BCO K WHERE "_s +
            numeroDoPortador(u"K.CDBAN"_s) + u" = "_s + numeroDoPortador(u"B.CODPOR"_s) +
            u"), P.OBSTIT, B.OBS, B.CODUSU, "
        "(SELECT MIN(D.STAREQ) FROM T_PDC D WHERE TRIM(D.NRNFC) = TRIM(P.NUMNF) AND D.CODFOR = P.CDFOR AND "
        "D.EMPFOR = P.EMPFOR), P.VALTIT, B.VALOR, P.VENTIT, P.DTCHE "
        "FROM T_PAGB B LEFT JOIN T_PAG P ON P.AUTOCOD = B.CODPAG AND P.CDEMP = B.EMPPAG "
        "LEFT JOIN T_FOR F ON F.CDFOR = P.CDFOR AND F.CDEMP = P.EMPFOR "
        "LEFT JOIN T_TPGTO T ON T.CDTPG = B.CDTPG LEFT JOIN T_PLACON C ON C.CODRED = B.CODRED "_s +
            (onde.isEmpty() ? QString() : u"WHERE "_s + onde.join(u" AND "_s)) + u" ORDER BY "_s + ordem +
            u", B.AUTOCOD"_s,
        v);
    QList<PagamentoListado> lista;
    while (q.next()) {
        PagamentoListado p;
        int i = 0;
        p.autocod = q.value(i++).toLongLong();
        p.cdemp = q.value(i++).toInt();
        p.codpag = q.value(i++).toInt();
        p.emppag = q.value(i++).toInt();
        p.cdfor = q.value(i++).toInt();
        p.dtbai = sql::dateTime(q.value(i++));
        for (QString *t : {&p.cdtit, &p.seqtit, &p.numnf, &p.defor, &p.decta, &p.detpg, &p.deban, &p.obstit, &p.obs2,
                           &p.codusu, &p.stareq})
            *t = TextoDaCelula(q.value(i++));
        p.valtit = sql::money(q.value(i++));
        p.valor = sql::money(q.value(i++));
        p.ventit = sql::dateTime(q.value(i++)).date();
        p.dtche = sql::dateTime(q.value(i++)).date();
        lista << p;
    }
    return lista;
}

Currency TotalPago(const QList<PagamentoListado> &lista)
{
    Currency t;
    for (const PagamentoListado &p : lista)
        t += p.valor;
    return t;
}

void GravarCorrecoesDoPagamento(Session &s, const PagamentoListado &p, CorrecaoDoPagamento digitada)
{
    using C = CorrecaoDoPagamento;
    const bool tudo = digitada == C::Tudo;
    Transaction tx(s);
    // The list keeps a typed remark of the payment in 40 characters: a
    // longer one would be shown whole and kept cut. Only the remark written
    // here is held to that: one stored longer (the cash book writes up to
    // 60), as the list read it or rewritten meanwhile elsewhere, does not
    // stop the correction of the title's fields on its row. A payment gone
    // is told as gone, whatever its row's remark.
    const QVariant guardada = s.scalar(
        u"SELECT COALESCE(OBS, '') FROM T_PAGB WHERE AUTOCOD = ? AND CDEMP = ?"_s + sql::forUpdate(s),
        {p.autocod, p.cdemp});
    if (!guardada.isValid())
        throw Error(u"Este pagamento já foi estornado em outro terminal: nada foi gravado."_s);
    const bool gravaObs2 = tudo || digitada == C::Obs2;
    if (gravaObs2 && p.obs2.size() > 40 && p.obs2 != TextoDaCelula(guardada))
        throw Error(u"A Obs 2 aceita no máximo 40 caracteres: nada foi gravado."_s);
    if (digitada != C::Obs2) {
        QStringList set;
        QVariantList v;
        if (tudo || digitada == C::Nota) {
            set << u"NUMNF = ?"_s;
            v << sql::fit(u"T_PAG"_s, u"NUMNF"_s, p.numnf);
        }
        if (tudo || digitada == C::ObsDoTitulo) {
            set << u"OBSTIT = ?"_s;
            v << sql::fit(u"T_PAG"_s, u"OBSTIT"_s, p.obstit);
        }
        if ((tudo || digitada == C::Chegada) && p.dtche.isValid()) {
            set << u"DTCHE = ?"_s;
            v << sql::bind(QVariant(p.dtche.startOfDay()));
        }
        v << p.codpag << p.emppag;
        // A correction that reaches no row is told, not shown as stored: the
        // title removed meanwhile (another terminal) keeps nothing. An
        // emptied arrival date writes nothing, and its title is still sought.
        const bool haTitulo =
            set.isEmpty()
                ? s.scalar(u"SELECT 1 FROM T_PAG WHERE AUTOCOD = ? AND CDEMP = ?"_s, {p.codpag, p.emppag}).isValid()
                : s.command(u"UPDATE T_PAG SET %1 WHERE AUTOCOD = ? AND CDEMP = ?"_s.arg(set.join(u", "_s)), v) > 0;
        if (!haTitulo)
            throw Error(u"O título deste pagamento não existe mais: nada foi gravado."_s);
    }
    if (gravaObs2
        && s.command(u"UPDATE T_PAGB SET OBS = ? WHERE AUTOCOD = ? AND CDEMP = ?"_s,
                     {sql::fit(u"T_PAGB"_s, u"OBS"_s, p.obs2), p.autocod, p.cdemp})
               == 0)
        throw Error(u"Este pagamento já foi estornado em outro terminal: nada foi gravado."_s);
    tx.commit();
}

void AlterarPagamento(Session &s, const PagamentoListado &p, CampoDoPagamento campo, const QString &valor,
                      bool podeEstornar)
{
    if (!podeEstornar)
        throw Error(QString::fromUtf16(SemDireito));
    QString coluna, existe;
    QVariant novo;
    switch (campo) {
    case CampoDoPagamento::Conta:
        coluna = u"CODRED"_s;
        existe = u"SELECT 1 FROM T_PLACON WHERE CODRED = ? AND TIPO = 'A'"_s;
        novo = valor.trimmed().toInt();
        break;
    case CampoDoPagamento::Tipo:
        coluna = u"CDTPG"_s;
        existe = u"SELECT 1 FROM T_TPGTO WHERE CDTPG = ?"_s;
        novo = valor.trimmed().toInt();
        break;
    case CampoDoPagamento::Portador:
        coluna = u"CODPOR"_s;
        existe = u"SELECT 1 FROM T_BCO WHERE TRIM(CDBAN) = ?"_s;
        novo = valor.trimmed();
        break;
    }
    if (!s.scalar(existe, {novo}).isValid())
        throw Error(u"Código %1 não encontrado: nada foi alterado."_s.arg(valor.trimmed()));
    // A change that reaches no payment is told, not taken as made.
    if (s.command(u"UPDATE T_PAGB SET %1 = ? WHERE AUTOCOD = ? AND CDEMP = ?"_s.arg(coluna), {novo, p.autocod, p.cdemp})
        == 0)
        throw Error(u"Este pagamento já foi estornado em outro terminal: nada foi alterado."_s);
}

void EstornarPagamento(Session &s, const PagamentoListado &p, bool podeEstornar)
{
    if (!podeEstornar)
        throw Error(QString::fromUtf16(SemDireito));
    Transaction tx(s);
    const QVariant valor = s.scalar(u"SELECT VALOR FROM T_PAGB WHERE AUTOCOD = ? AND CDEMP = ?"_s + sql::forUpdate(s),
                                    {p.autocod, p.cdemp});
    if (!valor.isValid())
        throw Error(u"Este pagamento já foi estornado em outro terminal: nada foi alterado."_s);
    s.command(u"DELETE FROM T_PAGB WHERE AUTOCOD = ? AND CDEMP = ?"_s, {p.autocod, p.cdemp});
    s.command(u"UPDATE T_PAG SET VLDESC = 0, STATIT = 'A', PCTIT = COALESCE(PCTIT, 0) - ? "
              "WHERE AUTOCOD = ? AND CDEMP = ?"_s,
              {sql::bind(sql::money(valor).toVariant()), p.codpag, p.emppag});
    tx.commit();
}

} // namespace vx::finance
