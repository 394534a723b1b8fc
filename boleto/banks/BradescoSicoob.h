#pragma once

#include "boleto/banks/ModeloBradesco.h"

namespace vx::boleto {

// SICOOB (correspondent 756) titles collected through Bradesco: an own
// number of the document's year, the agreement and six digits, its digit
// over "9" and that number, and a detail that names the beneficiary by
// agency and code.
class BradescoSicoob : public MembroDoModeloBradesco
{
public:
    using MembroDoModeloBradesco::MembroDoModeloBradesco;

    QString MontarBaseDigitoNossoNumero(const Titulo &t) const override;
    NossoNumeroRemessa DefineNossoNumeroDigitoRemessa(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString DefineEspecieDoc(const Titulo &t) const override;
    QString DefineTipoInscricaoSacado(const Titulo &t) const override;
    QString DefineInstrucaoProtestoBaixa(const Titulo &t) const override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;

    // yy + agreement (3) + own number (6).
    QString baseDoNossoNumero(const Titulo &t) const;

protected:
    void AcrescentarValoresDoCampoLivre(Valores &v, const Titulo &t) const override;
    void AcrescentarValoresDoDetalhe(Valores &v, const Titulo &t) const override;
};

} // namespace vx::boleto
