#include "fiscal/nfe/forms/InutilizacaoDeNumeros.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/envio/NumeracaoDaNota.h"
#include "fiscal/nfe/component/WebServices.h"

#include <QSqlQuery>

#include <algorithm>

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
    const QString serie = QString::number(f.serie);
    const QString contador = u"T_NFS.%1.%2.%3"_s.arg(f.modelo).arg(f.cdemp).arg(serie);
    const QString colunas = f.modelo == 65 ? u"ULTNFC, SERIENFC"_s : u"ULTNFEMP, SERIENFE"_s;
    QSqlQuery emp = db.exec(u"SELECT %1 FROM T_EMP WHERE CDEMP = ?"_s.arg(colunas), {f.cdemp});
    const bool temEmpresa = emp.next();
    const qint64 ultimaDaEmpresa = temEmpresa ? emp.value(0).toLongLong() : 0;
    // The company's counter is that of its own series of the model: a range
    // of another series leaves it where it is.
    const bool serieDaEmpresa = temEmpresa && emp.value(1).toString().trimmed().toInt() == f.serie;
    emp.finish();
    // The next number the series would hand out, as the numbering reckons it.
    const qint64 proximo =
        std::max<qint64>({ultimaDaEmpresa,
                          db.scalar(u"SELECT MAX(NUMNF) FROM T_NFS WHERE CDEMP = ? AND MODELO = ? AND SERIE = ?"_s,
                                    {f.cdemp, QString::number(f.modelo), serie})
                              .toLongLong(),
                          db.scalar(u"SELECT VALOR FROM %1 WHERE NOME = ?"_s.arg(QLatin1String(Counters::Table)), {contador})
                              .toLongLong(),
                          0}) +
        1;
    // Only a range that holds that number moves the numbering past it; one
    // further ahead leaves the numbers before it to be issued (or disabled)
    // in their turn, where moving past it would skip them without a trace.
    if (f.inicial > proximo || f.final < proximo) {
        tx.commit();
        return;
    }
    if (serieDaEmpresa)
        NumeracaoDaNota::AtualizarUltimaDaEmpresa(db, f.cdemp, f.modelo, f.final);
    // The counter of the model and series that already went out, moved too
    // (made when the series has none yet): a screen holding the company as
    // it was read earlier would otherwise hand out a disabled number.
    db.command(u"INSERT INTO %1 (NOME, VALOR) VALUES (?, ?) ON CONFLICT (NOME) DO NOTHING"_s.arg(QLatin1String(Counters::Table)),
               {contador, f.final});
    db.command(u"UPDATE %1 SET VALOR = ? WHERE NOME = ? AND VALOR < ?"_s.arg(QLatin1String(Counters::Table)),
               {f.final, contador, f.final});
    tx.commit();
}

} // namespace vx::nfe
