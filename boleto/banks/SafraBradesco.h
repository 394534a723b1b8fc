#pragma once

#include "boleto/banks/ModeloBradesco.h"

namespace vx::boleto {

// Banco Safra (correspondent 422) titles issued on Bradesco: wallet, the
// document's year and nine digits in the own number; a remittance addressed
// to Safra whose trailer counts and totals the titles of that run.
class SafraBradesco : public MembroDoModeloBradesco
{
public:
    using MembroDoModeloBradesco::MembroDoModeloBradesco;

    QString MontarBaseDigitoNossoNumero(const Titulo &t) const override;
    QString MontarCampoNossoNumero(const Titulo &t) const override;
    QString DefineEspecieDoc(const Titulo &t) const override;
    QString DefineTipoInscricaoSacado(const Titulo &t) const override;
    void GerarRegistroHeader400(int numeroRemessa, Remessa &r) override;
    void GerarRegistroTransacao400(Titulo &t, Remessa &r) override;
    void GerarRegistroTrailler400(Remessa &r) override;

protected:
    void AcrescentarValoresDoCampoLivre(Valores &v, const Titulo &t) const override;

private:
    QString ano(const Titulo &t) const;
    // The file number of the run being written, set by its header.
    int m_numeroRemessa = 0;
};

} // namespace vx::boleto
