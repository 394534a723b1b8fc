#pragma once

#include "core/report/DisplayList.h"
#include "devices/escpos/TImpressaoDoDM.h"

namespace vx {
class TDM;
}

namespace vx::devices {

// The graphic payment receipt until the sales reports bring theirs: an A4
// page (two copies when asked) with the company, number, amount, payer,
// amount in words, reference, date and signature line, shown in the
// report preview.
class TReciboEmRelatorio : public IReciboGrafico
{
public:
    using Empresa = TImpressaoDoDM::Empresa;
    explicit TReciboEmRelatorio(Empresa empresa) : m_empresa(std::move(empresa)) {}

    void ImprimirRecibo(bool DuasVias, bool ModoGrafico, bool Assina, bool ParaFornecedor, const TT_RECIBO &Recibo,
                        quint16 a, quint16 d, quint16 m, const QStringList &mes) override;

    static report::Document Montar(const TT_EMP &empresa, bool DuasVias, bool Assina, bool ParaFornecedor,
                                   const TT_RECIBO &Recibo, quint16 a, quint16 d, quint16 m, const QStringList &mes);

private:
    Empresa m_empresa;
};

// Hands the data module its printouts: the receipt printer services with
// the graphic receipt above, the current company read from its connection.
// The quote reports and the dot-matrix dialog are set by their areas on
// the returned object.
std::shared_ptr<TImpressaoDoDM> InstalarImpressaoNoDM(TDM &dm);

} // namespace vx::devices
