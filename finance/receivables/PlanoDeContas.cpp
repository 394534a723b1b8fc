/*
 * Reads, checks, saves and deletes accounts of the chart kept in T_PLACON. CarregarConta turns one
 * row into a ContaDoPlano, and the saving and deleting paths both go back to it, so their
 * decisions rest on the stored row and not only on what the caller holds. GravarConta and
 * ExcluirConta each open their own transaction, and a refusal is an Error thrown before the
 * commit.
 */
#include "finance/receivables/PlanoDeContas.h"

#include "core/db/Session.h"
#include "core/dm/Referencias.h"
#include "core/dm/TitulosEComissoes.h"
#include "core/entities/TCadastroDePlanoDeContas.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

// Gives the stored form of a flag: "S" when on and a null string, not "N", when off.
QString flag(bool on)
{
    return on ? u"S"_s : QString();
}

// Reads by position, so the indexes here and the column order in Colunas must change together.
ContaDoPlano lerConta(const QSqlQuery &q)
{
    ContaDoPlano c;
    c.codred = q.value(0).toInt();
    // Leaves ctasoma empty for a null column; GravarConta later treats empty and 0 alike, as no
    // summing account.
    if (!q.value(1).isNull())
        c.ctasoma = q.value(1).toInt();
    c.codcta = q.value(2).toString().trimmed();
    c.decta = q.value(3).toString().trimmed();
    c.debcre = q.value(4).toString().trimmed().toUpper();
    c.tipo = q.value(5).toString().trimmed().toUpper();
    // Untrimmed: a blank is a place of the accounting code left untyped.
    c.contabil = q.value(6).toString();
    c.restrita = MarcaSim(q.value(7));
    c.custOp = MarcaSim(q.value(8));
    c.transf = MarcaSim(q.value(9));
    c.custoFixo = MarcaSim(q.value(10));
    c.codhist = q.value(11).toInt();
    return c;
}

constexpr char16_t Colunas[] = u"SELECT CODRED, CTASOMA, CODCTA, DECTA, DEBCRE, TIPO, CONTABIL, RESTRITA, CUSTOP, TRANSF, "
                               "CUSTOFIXO, CODHIST FROM T_PLACON WHERE CODRED = ?";

} // namespace

std::optional<ContaDoPlano> CarregarConta(Session &session, int codred)
{
    QSqlQuery q = session.exec(QString::fromUtf16(Colunas), {codred});
    if (!q.next())
        return std::nullopt;
    ContaDoPlano c = lerConta(q);
    q.finish();
    return c;
}

std::optional<ContaDoPlano> ContaSomaSintetica(Session &session, int codred)
{
    std::optional<ContaDoPlano> c = CarregarConta(session, codred);
    if (!c || !c->sintetica())
        return std::nullopt;
    return c;
}

int ContasSinteticasAbaixo(Session &session, const QString &codcta)
{
    if (codcta.trimmed().isEmpty())
        return 0;
    return session
        .scalar(u"SELECT COUNT(*) FROM T_PLACON WHERE TIPO = 'S' AND CODCTA LIKE %1"_s.arg(
                    session.dialect().concat({u"?"_s, u"'%'"_s})),
                {codcta.trimmed()})
        .toInt();
}

bool ContaTravada(Session &session, const ContaDoPlano &conta)
{
    // The count includes the account itself, hence more than 1. With synthetic accounts "1.2" and
    // "1.201" the count for "1.2" is 2 and it is locked; alone it gives 1 and stays free. Analytic
    // accounts below it do not lock it.
    return conta.sintetica() && ContasSinteticasAbaixo(session, conta.codcta) > 1;
}

int GravarConta(Session &session, const ContaDoPlano &conta)
{
    if (conta.decta.trimmed().isEmpty())
        throw Error(u"Informe a descrição da conta."_s);
    if (conta.debcre != u"D"_s && conta.debcre != u"C"_s)
        throw Error(u"Informe se a conta é lançada como débito ou crédito."_s);
    if (conta.tipo != u"A"_s && conta.tipo != u"S"_s)
        throw Error(u"Informe se a conta é analítica ou sintética."_s);
    // Opened before the lookups, so the checks on the summing account and the lock run in the same
    // transaction as the save.
    Transaction tx(session);
    const int soma = conta.ctasoma.value_or(0);
    if (soma != 0 && !ContaSomaSintetica(session, soma))
        throw Error(u"Conta inexistente ou analítica!"_s);
    // Code 0 is a new account, which has no stored row to protect. For the others the lock is
    // judged on the stored row, since the incoming one may already carry the changed type.
    if (conta.codred != 0) {
        const std::optional<ContaDoPlano> atual = CarregarConta(session, conta.codred);
        if (atual && ContaTravada(session, *atual)
            && (atual->ctasoma.value_or(0) != soma || atual->debcre != conta.debcre || atual->tipo != conta.tipo))
            throw Error(u"Essa conta é sintética e possui contas filhas, portanto só a descrição pode ser alterado!"_s);
    }
    TCadastroDePlanoDeContas r;
    r.SetCODRED(conta.codred);
    r.SetCTASOMA(soma);
    // Trimmed before the cut, so leading blanks do not use up the 40 characters.
    r.SetDECTA(conta.decta.trimmed().toUpper().left(40));
    r.SetContabil(conta.contabil);
    r.SetDEBCRE(conta.debcre);
    r.SetTIPO(conta.tipo);
    r.SetCustOp(flag(conta.custOp));
    r.SetRestrita(flag(conta.restrita));
    r.SetTransf(flag(conta.transf));
    r.SetCustoFixo(flag(conta.custoFixo));
    r.Setcodhist(conta.codhist);
    // For a new account the code is known only from this result; conta itself keeps its 0.
    const int codred = CadastroDePlanoDeCotas(session, r);
    tx.commit();
    return codred;
}

void ExcluirConta(Session &session, int codred)
{
    Transaction tx(session);
    // An unknown code is reported as an error, where the DELETE alone would simply match no row.
    if (!CarregarConta(session, codred))
        throw Error(u"A conta %1 não existe no plano de contas."_s.arg(codred));
    // Every column marked as holding an account: child accounts, the cash
    // book, titles and their settlements, payment types and the rest.
    if (const std::optional<orm::ColumnRef> uso = ReferenciaEmUso(session, u"T_PLACON", u"CODRED", codred))
        throw Error(QString::fromUtf16(MensagemRegistroEmUso),
                    u"A conta %1 é usada em %2.%3."_s.arg(codred).arg(uso->table, uso->column));
    session.command(u"DELETE FROM T_PLACON WHERE CODRED = ?"_s, {codred});
    tx.commit();
}

} // namespace vx::finance
