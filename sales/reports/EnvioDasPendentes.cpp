#include "sales/reports/EnvioDasPendentes.h"

#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "sales/reports/ReparoDosItens.h"

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios::notas {

QList<ResultadoDaPendente> EnviarPendentes(Session &s, const QList<NotaEmitida> &notas, const AcoesDoEnvio &acoes)
{
    QList<ResultadoDaPendente> out;
    QList<const NotaEmitida *> pendentes;
    for (const NotaEmitida &n : notas) {
        if (n.Cancelada() || n.Enviada())
            out.append({n.autocod, n.numnf, false, n.Cancelada() ? u"cancelada"_s : u"já enviada"_s});
        else
            pendentes << &n;
    }
    // A list of several is a batch, even when all but one of them are left
    // out: the batch's rules and its classification go by what is listed.
    const bool lote = notas.size() > 1;
    for (const NotaEmitida *n : pendentes) {
        ResultadoDaPendente r{n->autocod, n->numnf, false, {}};
        try {
            Transaction tx(s);
            RepararItensDaNota(s, n->autocod, n->cdemp, lote);
            if (lote && acoes.classificar && acoes.aplicar)
                acoes.aplicar(n->autocod, acoes.classificar(n->autocod));
            tx.commit();
            r.enviada = acoes.enviar(n->autocod, r.motivo);
        } catch (const std::exception &e) {
            GravaLogDiarioSeguro(u"btnEnviarClick"_s, u"Erro ao enviar nota"_s, &e);
            r.enviada = false;
            r.motivo = QString::fromUtf8(e.what());
            if (const auto *erro = dynamic_cast<const Error *>(&e))
                r.motivo = erro->message();
        }
        out << r;
    }
    return out;
}

QString ResumoDoEnvio(const QList<ResultadoDaPendente> &resultados)
{
    QStringList enviadas, falhas;
    for (const ResultadoDaPendente &r : resultados) {
        if (r.enviada)
            enviadas << QString::number(r.numnf);
        else
            falhas << u"%1: %2"_s.arg(r.numnf).arg(r.motivo);
    }
    QStringList l;
    l << u"Enviadas: "_s + (enviadas.isEmpty() ? u"nenhuma"_s : enviadas.join(u", "_s));
    if (!falhas.isEmpty())
        l << u"Não enviadas:"_s << falhas;
    return l.join(u'\n');
}

} // namespace vx::sales::relatorios::notas
