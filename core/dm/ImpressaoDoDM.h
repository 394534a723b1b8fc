#pragma once

#include <QString>
#include <QStringList>

namespace vx {

class TT_ORC;
class TT_RECIBO;

// The printouts the data module offers the screens. They need the receipt
// printer, which lives in devices (linked after the data module): the
// devices area implements this and the application hands it to the module
// (TDM::DefinirImpressao).
class IImpressaoDoDM
{
public:
    virtual ~IImpressaoDoDM() = default;
    // Tagged text lines on the data module's receipt printer, or into the
    // text file the port names.
    virtual void ImprimirTexto(const QStringList &Texto, const QString &porta) = 0;
    virtual void ImprimirRecibo(bool DuasVias, bool ModoGrafico, bool Assina, bool ParaFornecedor,
                                const TT_RECIBO &Recibo, quint16 a, quint16 d, quint16 m, const QStringList &mes) = 0;
    virtual void ImprimirOrcamento(const TT_ORC &T_ORC) = 0;
    // The quote with the logo and letterhead of `empresaDoLogo` (0: the
    // quote's own company). A printout without a company letterhead prints
    // as ImprimirOrcamento does.
    virtual void ImprimirOrcamentoComLogo(const TT_ORC &T_ORC, int empresaDoLogo)
    {
        (void)empresaDoLogo;
        ImprimirOrcamento(T_ORC);
    }
};

// The name under the signature line of a supplier receipt: the signer the
// payer named, else the supplier, else the receipt's payer line.
QString AssinanteDoRecibo(const TT_RECIBO &Recibo);

} // namespace vx
