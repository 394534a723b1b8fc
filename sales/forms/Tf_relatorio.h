#pragma once

#include "devices/escpos/TImpressaoDoDM.h"

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// The shared print form's receipt: the data module's graphic receipt. It
// keeps the receipt's PDF in "Recibos" of the Vendrix home (the same name
// is written over) and shows it in the report preview.
class Tf_relatorio final : public devices::IReciboGrafico
{
public:
    explicit Tf_relatorio(shell::IContextoDoMenu &contexto) : m_contexto(contexto) {}

    void ImprimirRecibo(bool DuasVias, bool ModoGrafico, bool Assina, bool ParaFornecedor, const TT_RECIBO &Recibo,
                        quint16 a, quint16 d, quint16 m, const QStringList &mes) override;

    // The file the last receipt was kept in.
    const QString &UltimoArquivo() const { return m_ultimo; }

private:
    shell::IContextoDoMenu &m_contexto;
    QString m_ultimo;
};

} // namespace vx::sales
