#include "fiscal/nfe/forms/InutilizacaoDeNumeros.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/envio/NumeracaoDaNota.h"
#include "fiscal/nfe/component/WebServices.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;

void VerificarInutilizacao(Session &db, const FaixaParaInutilizar &f)
{
    if (f.inicial <= 0 || f.final <= 0)
        throw Error(u"Informe os números inicial e final da faixa."_s);
    if (f.inicial > f.final)
        throw Error(u"O número inicial (%1) deve ser menor ou igual ao número final (%2)."_s.arg(f.inicial).arg(f.final));
    const QVariant gravada =
        db.scalar(u"SELECT MIN(NUMNF) FROM T_NFS WHERE CDEMP = ? AND MODELO = ? AND SERIE = ? AND NUMNF BETWEEN ? AND ?"_s,
                  {f.cdemp, QString::number(f.modelo), QString::number(f.serie), f.inicial, f.final});
    if (!gravada.isNull() && gravada.toInt() > 0)
        throw Error(u"A faixa de %1 a %2 contém a nota %3 já gravada (modelo %4, série %5) e não pode ser inutilizada."_s
                        .arg(f.inicial)
                        .arg(f.final)
                        .arg(gravada.toInt())
                        .arg(f.modelo)
                        .arg(f.serie));
}

QString EnviarInutilizacao(TVIVoNFe &componente, const FaixaParaInutilizar &f)
{
    componente.WebServices().Inutiliza(f.cnpj, f.justificativa, f.ano, f.modelo, f.serie, f.inicial, f.final);
    return componente.WebServices().Inutilizacao.Protocolo();
}

void AvancarNumeracaoAposInutilizar(Session &db, const FaixaParaInutilizar &f)
{
    Transaction tx(db);
    NumeracaoDaNota::AtualizarUltimaDaEmpresa(db, f.cdemp, f.modelo, f.final);
    // The counter of the model and series (as the numbering names it) that
    // already went out, moved too: a screen holding the company as it was
    // read earlier would otherwise hand out a disabled number.
    db.command(u"UPDATE %1 SET VALOR = ? WHERE NOME = ? AND VALOR < ?"_s.arg(QLatin1String(Counters::Table)),
               {f.final, u"T_NFS.%1.%2.%3"_s.arg(f.modelo).arg(f.cdemp).arg(f.serie), f.final});
    tx.commit();
}

} // namespace vx::nfe
