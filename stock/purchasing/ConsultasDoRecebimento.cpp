/*
 * Answers small questions about companies, CFOPs, city prices, balances and payables by running
 * SELECTs on a borrowed session and turning the rows into plain values. The methods don't depend
 * on one another or on call order, and no result is kept between calls, so a repeated call reads
 * the database again. Flags go through marcado, and both payables lists are built by titulosLidos.
 * Single values that may be absent come back as an empty optional, which keeps "nothing recorded"
 * apart from zero or blank text.
 */
#include "stock/purchasing/ConsultasDoRecebimento.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/procedures/LeadingZeros.h"
#include "core/util/Texts.h"

#include <QSqlQuery>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// A CNPJ as digits without leading zeros, so that masks and padding compare equal.
QString semZeros(const QString &cnpj)
{
    return procedures::TiraZerosAEsq(SoNumeros(cnpj));
}

// A null or blank column gives an empty text here, so an unset flag counts as false.
bool marcado(const QVariant &v)
{
    return v.toString().trimmed() == u"S";
}

// The payables of a reading, in its order.
QList<TituloJaLancado> titulosLidos(QSqlQuery &q)
{
    // Columns are read by position, so the SELECT lists of TitulosParecidos and TitulosDaNota must
    // both keep this order, from AUTOCOD to STATIT.
    QList<TituloJaLancado> titulos;
    while (q.next())
        titulos << TituloJaLancado{q.value(0).toLongLong(),
                                   q.value(1).toString(),
                                   q.value(2).toString(),
                                   q.value(3).toString(),
                                   Currency::fromVariant(q.value(4)),
                                   q.value(5).toDateTime().date(),
                                   q.value(6).toDateTime().date(),
                                   q.value(7).toString(),
                                   q.value(8).toString()};
    return titulos;
}

} // namespace

// Only a reference is kept, so the session must outlive this object.
ConsultasDoRecebimento::ConsultasDoRecebimento(Session &session) : m_session(session) {}

bool ConsultasDoRecebimento::RecebeNotaPorXml(qint64 cdemp)
{
    return marcado(m_session.scalar(u"SELECT RecNotaPorXML FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}));
}

bool ConsultasDoRecebimento::CnpjDeEmpresaDoGrupo(const QString &cnpj)
{
    const QString procurado = semZeros(cnpj);
    // Without this exit a blank argument would match a company whose own CNPJ is blank.
    if (procurado.isEmpty())
        return false;
    // Both sides must be normalised before they are compared, so the rows are walked here instead
    // of being filtered in the SQL.
    QSqlQuery q = m_session.exec(u"SELECT CNPJEMP FROM T_EMP"_s);
    while (q.next())
        if (semZeros(q.value(0).toString()) == procurado)
            return true;
    return false;
}

bool ConsultasDoRecebimento::CfopDeTransferencia(const QString &cfop)
{
    // A CFOP may have several rows; just the one with the highest AUTOCOD is read, and flags on
    // the others don't count.
    QSqlQuery q = m_session.exec(u"SELECT MOVSN, TRANSF FROM T_CFOP WHERE CDCFOP = ? ORDER BY AUTOCOD DESC"_s, {cfop});
    return q.next() && (marcado(q.value(0)) || marcado(q.value(1)));
}

std::optional<QString> ConsultasDoRecebimento::DescricaoDoCfopDeEntrada(const QString &cfop)
{
    const QVariant descricao =
        m_session.scalar(u"SELECT DECFOP FROM T_CFOP WHERE CDCFOP = ? AND ENTSAI = 'E' ORDER BY AUTOCOD DESC"_s, {cfop});
    // A description that is empty but not null passes this test and is returned as blank text.
    if (!descricao.isValid() || descricao.isNull())
        return std::nullopt;
    return descricao.toString();
}

std::optional<EmpresaDeFaturamento> ConsultasDoRecebimento::EmpresaQueFatura(qint64 cdemp)
{
    QSqlQuery q = m_session.exec(u"SELECT APELIDO, IMPSTVEN, PISCOFINS, CUSTOPER FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    if (!q.next())
        return std::nullopt;
    return EmpresaDeFaturamento{q.value(0).toString(), Currency::fromVariant(q.value(1)),
                                Currency::fromVariant(q.value(2)), Currency::fromVariant(q.value(3))};
}

QString ConsultasDoRecebimento::NomeDaCidadeDaEmpresa(qint64 cdemp)
{
    return m_session.scalar(u"SELECT CIDEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}).toString().trimmed();
}

std::optional<qint64> ConsultasDoRecebimento::IbgeDaCidadeDaEmpresa(qint64 cdemp)
{
    // The company row holds a city name and UF but the code sits in T_CID, hence the join on both
    // texts.
    const QVariant ibge = m_session.scalar(u"SELECT c.IBGE FROM T_CID c JOIN T_EMP e ON TRIM(c.DECID) = TRIM(e.CIDEMP) "
                                           "AND TRIM(c.UF) = TRIM(e.ESTEMP) WHERE e.CDEMP = ?"_s,
                                           {cdemp});
    // Without this test a null code would be converted to 0 and pass for a real one.
    if (!ibge.isValid() || ibge.isNull())
        return std::nullopt;
    return ibge.toLongLong();
}

std::optional<PrecosNaCidade> ConsultasDoRecebimento::PrecosDaCidade(qint64 cditem, qint64 empitem, qint64 codibge)
{
    QSqlQuery q = m_session.exec(u"SELECT VALCMP, CUSTO, MARGEM, MARGEMATAC, PRECO, PRECOMIN, PRECOATAC FROM T_CUSTOCID "
                                 "WHERE CDITEM = ? AND EMPITEM = ? AND CODIBGE = ?"_s,
                                 {cditem, empitem, codibge});
    if (!q.next())
        return std::nullopt;
    // Positions 0 to 6 follow both the SELECT list and the field order of PrecosNaCidade; change
    // the three together.
    const auto valor = [&q](int coluna) { return Currency::fromVariant(q.value(coluna)); };
    return PrecosNaCidade{valor(0), valor(1), valor(2), valor(3), valor(4), valor(5), valor(6)};
}

std::optional<Currency> ConsultasDoRecebimento::SaldoNaEmpresa(qint64 cditem, qint64 empitem, qint64 cdemp)
{
    const QVariant saldo = m_session.scalar(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = ? AND EMPITEM = ? AND CDEMP = ?"_s,
                                            {cditem, empitem, cdemp});
    // A recorded balance of 0 is returned as 0, not as none.
    if (!saldo.isValid() || saldo.isNull())
        return std::nullopt;
    return Currency::fromVariant(saldo);
}

QList<TituloJaLancado> ConsultasDoRecebimento::TitulosParecidos(const QList<QDate> &vencimentos, const QString &titulo,
                                                                Currency parcela, qint64 cdfor, qint64 empfor)
{
    // Placeholders are positional: the dates are bound first, then title, lower and upper value,
    // supplier and company, as the statement names them.
    QStringList dias;
    QVariantList valores;
    for (const QDate &d : vencimentos) {
        dias << u"?"_s;
        valores << d.toString(u"yyyy-MM-dd"_s);
    }
    // The due date is compared as a day: SQLite keeps it as text with the time after it.
    const QString dia = m_session.dialect().isSQLite() ? u"substr(VENTIT, 1, 10)"_s : u"CAST(VENTIT AS DATE)"_s;
    // BETWEEN includes both ends, so an instalment of 100,00 accepts payables from 90,00 to
    // 110,00.
    valores << titulo << (parcela * qint64(9) / qint64(10)).toVariant() << (parcela * qint64(11) / qint64(10)).toVariant()
            << cdfor << empfor;
    // With no due dates the list becomes IN (NULL), which matches no row, so the title alone
    // decides. The parentheses around the OR keep the value and supplier conditions applied to
    // both alternatives.
    QSqlQuery q = m_session.exec(u"SELECT AUTOCOD, CDTIT, SEQTIT, NUMNF, VALTIT, VENTIT, DTCHE, USUSTA, STATIT FROM T_PAG "
                                 "WHERE (%1 IN (%2) OR CDTIT = ?) AND VALTIT BETWEEN ? AND ? AND CDFOR = ? AND EMPFOR = ? "
                                 "ORDER BY VENTIT"_s.arg(dia, dias.isEmpty() ? u"NULL"_s : dias.join(u", "_s)),
                                 valores);
    return titulosLidos(q);
}

QList<TituloJaLancado> ConsultasDoRecebimento::TitulosDaNota(const QString &cdtit, qint64 cdfor, qint64 empfor)
{
    // AUTOCOD settles the order of payables due on the same day.
    QSqlQuery q = m_session.exec(u"SELECT AUTOCOD, CDTIT, SEQTIT, NUMNF, VALTIT, VENTIT, DTCHE, USUSTA, STATIT FROM T_PAG "
                                 "WHERE CDTIT = ? AND CDFOR = ? AND EMPFOR = ? ORDER BY VENTIT, AUTOCOD"_s,
                                 {cdtit.trimmed(), cdfor, empfor});
    return titulosLidos(q);
}

} // namespace vx::stock
