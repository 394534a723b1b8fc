/*
 * Hands out the account's two counters, own numbers and remittances, through one shared UPDATE,
 * and uses the first to number an open title. The title is read, the counter advanced, the digit
 * computed and the row written inside one transaction, so any throw before the commit leaves both
 * counter and title unchanged.
 */
#include "boleto/issue/NumeracaoDeBoletos.h"

#include "core/db/Session.h"
#include "core/entities/TT_BCO.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::boleto {

namespace {

// `coluna` goes into the SQL as text because a column name cannot be bound; callers pass fixed
// literals only, and that must stay so. No returned row means the account is gone.
qint64 avancar(Session &session, const char *coluna, int codConta, const char *regra)
{
    RequireTransaction(session, regra);
    QSqlQuery q = session.exec(u"UPDATE T_BCO SET %1 = COALESCE(%1, 0) + 1 WHERE COD = ? RETURNING %1"_s
                                   .arg(QLatin1String(coluna)),
                               {codConta});
    if (!q.next())
        throw Error(u"A conta bancária %1 não existe mais no cadastro de bancos."_s.arg(codConta));
    const qint64 valor = q.value(0).toLongLong();
    q.finish();
    return valor;
}

} // namespace

qint64 ProximoNossoNumero(Session &session, int codConta)
{
    return avancar(session, "NRBOLETO", codConta, "A numeração dos boletos");
}

int ProximaRemessa(Session &session, int codConta)
{
    return int(avancar(session, "REMESSA", codConta, "A numeração das remessas"));
}

int CodigoDoPortador(const TT_BCO &conta)
{
    bool ok = false;
    const int codigo = conta.CDBAN().trimmed().toInt(&ok);
    if (!ok)
        throw Error(u"Informe o código do banco!"_s);
    return codigo;
}

NossoNumeroDoTitulo NumerarTitulo(Session &session, const TT_BCO &conta, int autocod, const DigitoDoNossoNumero &digito)
{
    const int portador = CodigoDoPortador(conta);
    Transaction tx(session);
    QSqlQuery q = session.exec(u"SELECT NOSSONUM, DIGITONUM, STATIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod});
    if (!q.next())
        throw Error(u"O título %1 não existe mais."_s.arg(autocod));
    NossoNumeroDoTitulo out;
    out.autocod = autocod;
    out.nossoNumero = q.value(0).toString().trimmed();
    out.digito = q.value(1).toString().trimmed();
    const QString situacao = q.value(2).toString().trimmed();
    q.finish();
    // Returns before the commit with `novo` still false; this comes ahead of the status check, so
    // a settled title keeps its number too.
    if (!out.nossoNumero.isEmpty())
        return out;
    if (situacao != u"A"_s)
        throw Error(u"O título %1 não está mais em aberto: nenhum número foi dado a ele."_s.arg(autocod));

    // Padding never cuts: 42 gives "0000042", while an eight-digit number stays whole. The digit
    // is computed on the padded text.
    out.nossoNumero = QString::number(ProximoNossoNumero(session, conta.COD())).rightJustified(7, u'0');
    out.digito = digito(out.nossoNumero);
    // The WHERE repeats the earlier checks because the SELECT took no lock; zero rows means
    // another station got there first.
    const int escritos = session.command(
        u"UPDATE T_REC SET NOSSONUM = ?, DIGITONUM = ?, CODPOR = ?, "
        "EMTBOR = CASE WHEN COALESCE(EMTBOR, '') = '' THEN 'N' ELSE EMTBOR END "
        "WHERE AUTOCOD = ? AND STATIT = 'A' AND COALESCE(NOSSONUM, '') = ''"_s,
        {out.nossoNumero, out.digito, portador, autocod});
    if (escritos != 1)
        throw Error(u"O título %1 foi numerado ou baixado por outra estação; emita de novo."_s.arg(autocod));
    tx.commit();
    out.novo = true;
    return out;
}

} // namespace vx::boleto
