#pragma once

#include "core/entities/TT_ROTATEC.h"
#include "devices/escpos/TImpressaoDoDM.h"

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// The shared print form: the data module's graphic receipt (its PDF kept
// in "Recibos" of the Vendrix home, the same name written over, and
// previewed as "Relatorio.pdf" of the home in the desktop's PDF viewer) and
// the delivery, exchange and route printouts.
class Tf_relatorio final : public devices::IReciboGrafico
{
public:
    explicit Tf_relatorio(shell::IContextoDoMenu &contexto) : m_contexto(contexto) {}

    void ImprimirRecibo(bool DuasVias, bool ModoGrafico, bool Assina, bool ParaFornecedor, const TT_RECIBO &Recibo,
                        quint16 a, quint16 d, quint16 m, const QStringList &mes) override;

    // The immediate-delivery note of delivery `Entrega` (`via` 2: the second
    // copy, with the management warning), the exchange note of exchange
    // `troca` (its sale number) and the technician's route sheet of route
    // `rota`, each in the report preview.
    void ImprimirEntrega(int via, int Entrega);
    void ImprimirTroca(int via, int troca);
    void ImprimirRotaTec(int rota);
    // The same for the route entity the callers hold: its AUTOCOD.
    void ImprimirRotaTec(const TT_ROTATEC &T_ROTATEC);

    // The file the last receipt was kept in.
    const QString &UltimoArquivo() const { return m_ultimo; }

private:
    shell::IContextoDoMenu &m_contexto;
    QString m_ultimo;
};

} // namespace vx::sales
